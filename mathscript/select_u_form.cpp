/*
 * Offers a row of radio buttons and turns the chosen one into a number for the script. The
 * caller's settings are in the shared Select state; activation builds the buttons from it and
 * closing writes SelectResult back. A button's id is its index in the list from SelectItems, and
 * SelectResultFor relies on the same order, so the two functions must be changed together.
 */
#include "mathscript/select_u.h"

#include "mathscript/select_u_choice.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "platform/screen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>

#include <algorithm>

TForm28* Form28 = nullptr;

TForm28::TForm28(QWidget* parent) : platform::Form(QStringLiteral("Form28"), parent) {
  setWindowTitle(QStringLiteral("Auswahlbox"));
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setStyleSheet(QStringLiteral("QGroupBox { background: silver; }"));
  RadioGroup1->setGeometry(5, 0, 321, 56);
  row_ = new QHBoxLayout(RadioGroup1);
  items_ = new QButtonGroup(this);
  items_->setExclusive(true);
  // idClicked comes from user clicks only, so the setChecked call in ClickItem does not trigger it
  // again.
  connect(items_, &QButtonGroup::idClicked, this, [this](int id) { ClickItem(id); });
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
}

void TForm28::FormCreate() {
  move(tedit_u::Editor.DialogLeft, tedit_u::Editor.DialogTop);
  const QFont f = tedit_u::DialogFont();
  setFont(f);
  setStyleSheet(QStringLiteral("TForm28 { background: rgb(210,210,210); }"));
  // pointSize() is -1 for a font set in pixels; the stored size is used then.
  const int b = tedit_u::Editor.EditorFont.pointSize() > 0 ? tedit_u::Editor.EditorFont.pointSize()
                                                           : tedit_u::Editor.EditorFontSize;
  QFont rf = f;
  rf.setBold(true);
  rf.setPointSize(b + 2);
  QFont lf = f;
  lf.setPointSize(b + 2);
  if (platform::screen::PixelsPerInch() > 96) {
    rf.setPointSize(b + 4);
    lf.setPointSize(b + 4);
  }
  // Applied after the resolution step and partly overrides it. With b = 12 and a screen higher
  // than 1000, the label gets 10 points, while the buttons keep 14 or 16 but lose the bold.
  if (platform::screen::Height() > 1000) {
    rf.setBold(false);
    lf.setPointSize(std::max(1, b - 2));
  }
  RadioGroup1->setFont(rf);
  Label1->setFont(lf);
  tedit_u::ScaleDialogForm(this);
  // Only the scaled width is kept; the height goes back to 56.
  RadioGroup1->setGeometry(5, 0, RadioGroup1->width(), 56);
  Label1->move(5, RadioGroup1->y() + RadioGroup1->height() + 10);
  select_u::Select.SelectBaseWidth = RadioGroup1->width();
}

int TForm28::ItemIndex() const {
  const int id = items_->checkedId();
  return id < 0 ? -1 : id;
}

// An unknown index leaves the choice as it is, but the window still closes.
void TForm28::ClickItem(int i) {
  if (QAbstractButton* b = items_->button(i)) b->setChecked(true);
  Close();
}

void TForm28::FormActivate() {
  using select_u::Select;
  move(tedit_u::Editor.DialogLeft, tedit_u::Editor.DialogTop);
  // The buttons are made anew each time, so no earlier choice remains and ItemIndex starts at -1.
  // buttons() returns a copy of the list, so removing inside the loop does not disturb it.
  for (QAbstractButton* b : items_->buttons()) {
    items_->removeButton(b);
    delete b;
  }
  const QStringList texts =
      select_u::SelectItems(Select.SelectMode, Select.SelectCount, Select.SelectZeroFlag);
  for (int i = 0; i < texts.size(); ++i) {
    auto* r = new QRadioButton(texts[i], RadioGroup1);
    items_->addButton(r, i);
    row_->addWidget(r);
  }
  // One item takes an eighth of the base width: 321 / 8 = 40. Three items in mode 0 take 160 with
  // the extra "0" and 120 without it; mode 6 doubles the unit to 240.
  const int u = Select.SelectBaseWidth / 8;
  const int n = Select.SelectCount;
  int width = u * n;
  if (Select.SelectMode <= 2) {
    width = Select.SelectZeroFlag ? u * (Select.SelectMode == 2 ? 2 : 1) * n : u * (n + 1);
  } else if (Select.SelectMode == 6) {
    width = 2 * u * n;
  }
  RadioGroup1->resize(std::max(width, 1), RadioGroup1->height());
  Label1->setText(Select.SelectText);
  Label1->adjustSize();
  const int right =
      std::max(RadioGroup1->x() + RadioGroup1->width(), Label1->x() + Label1->width());
  resize(10 + right, Label1->y() + Label1->height() + 15);
  if (Select.SelectMode <= 2 && Select.SelectZeroFlag)
    Label1->move((width - Label1->width()) / 2 + RadioGroup1->x(), Label1->y());
  RadioGroup1->setFocus();
  // Clears an earlier Esc, which would otherwise turn the next choice into a cancel.
  Select.SelectCancel = false;
}

void TForm28::FormClose() {
  using select_u::Select;
  Select.SelectResult =
      select_u::SelectResultFor(Select.SelectMode, Select.SelectCount, Select.SelectZeroFlag,
                                ItemIndex(), Select.SelectCancel);
  tedit_u::Editor.DialogLeft = x();
  tedit_u::Editor.DialogTop = y();
}

void TForm28::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    // Set before closing, because FormClose passes the flag to SelectResultFor.
    select_u::Select.SelectCancel = true;
    Close();
    return;
  }
  platform::Form::keyReleaseEvent(e);
}

namespace select_u {

QStringList SelectItems(int mode, int count, bool zeroFlag) {
  QStringList out;
  // The limit of 26 keeps the letter modes within a to z.
  const int n = std::clamp(count, 1, 26);
  if (mode == 2 || mode == 6) {
    out << QStringLiteral("nein") << QStringLiteral("?") << QStringLiteral("ja");
  } else {
    for (int i = 0; i < n; ++i) {
      if (mode == 1 || mode == 5)
        out << QString(QChar(u'a' + i));
      else if (mode == 3)
        out << QString::number(i);
      else
        out << QString::number(i + 1);
    }
  }
  if (mode <= 2 && !zeroFlag) out << QStringLiteral("0");
  return out;
}

// Modes 3 and 6 return the index itself, -1 for none. The others count from 1, so no choice gives
// 0. In modes 0 to 2 with count 3, the extra "0" has index 3, so r is 4 = count + 1 and becomes 0;
// a cancel gives -1 there, which keeps it apart from that 0.
int SelectResultFor(int mode, int count, bool zeroFlag, int itemIndex, bool cancel) {
  if (mode == 3 || mode == 6) return itemIndex;
  int r = itemIndex + 1;
  if (mode <= 2) {
    if (!zeroFlag && r == count + 1) r = 0;
    if (cancel) r = -1;
  }
  return r;
}

void ResetUnit() { Select = {}; }

}  // namespace select_u
