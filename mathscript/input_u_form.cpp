/*
 * Shows a one-row grid for typing values and hands them back as one comma-separated text.
 * SetupInputGrid has to run first: it fills the shared Grid state and the cells, and activation
 * then derives the widths and the label from that state. Enter checks a cell and moves on, and
 * closing gathers the cells into Grid.InputResult. The window position is kept in tedit_u::Editor,
 * which the selection window uses as well, so both open where the last one was closed.
 */
#include "mathscript/input_u.h"

#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/input_u_grid.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_scriptboxes.h"
#include "platform/text.h"

#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

TForm27* Form27 = nullptr;

TForm27::TForm27(QWidget* parent) : platform::Form(QStringLiteral("Form27"), parent) {
  setWindowTitle(QStringLiteral("Dateneingabe (Tab/Ret/Esc/Ok)"));
  setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  StringGrid1 = new QTableWidget(1, 1, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setGeometry(2, 2, 359, 36);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(34);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(70);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
  // Key presses reach the grid itself first, so the filter is what lets Enter run GridEnter.
  StringGrid1->installEventFilter(this);
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { GridDoubleClick(); });
  Button1 = new QPushButton(QStringLiteral("<ok>"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(367, 2, 76, 39);
  QFont bf(QStringLiteral("Arial"));
  Button1->setFont(bf);
  connect(Button1, &QPushButton::clicked, this, [this] { Close(); });
  Bevel1 = new QFrame(this);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setGeometry(2, 38, 359, 3);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 53);
}

void TForm27::FormCreate() {
  QFont bf = Button1->font();
  bf.setBold(true);
  Button1->setFont(bf);
  tedit_u::ScaleDialogForm(this);
  Button1->move(StringGrid1->x() + StringGrid1->width() + 2, Button1->y());
  resize(Button1->width() + Button1->x() + 5, height());
  Label1->move(5, StringGrid1->y() + StringGrid1->height() + 15);
  // Taken after ScaleDialogForm, so it is the scaled width. Activation computes from this fixed
  // base and not from the current width, otherwise the grid would change size with each opening.
  input_u::Grid.InputGridBaseWidth = StringGrid1->width();
  QFont f = tedit_u::DialogFont();
  setFont(f);
  QFont gf = f;
  gf.setPointSize(f.pointSize() + 3);
  StringGrid1->setFont(gf);
}

// Sizes the window for the current number of columns. With a base width of 359 and a button 76
// wide, one column gives 90 + 38 = 128 pixels; three columns give 269 + 38 = 307.
void TForm27::FormActivate() {
  using input_u::Grid;
  const int n = std::max(1, Grid.InputCols);
  // With several columns the width is shared among one more than exist: 307 / 4 = 76 for three
  // columns. The spare place at the right end is where the button goes.
  const int divisor = n > 1 ? n + 1 : n;
  const int gridWidth =
      int(std::nearbyint(double(Grid.InputGridBaseWidth) / (4.0 / n))) + Button1->width() / 2;
  StringGrid1->resize(gridWidth, StringGrid1->height());
  const int colWidth = gridWidth / divisor;
  StringGrid1->horizontalHeader()->setDefaultSectionSize(colWidth);
  for (int c = 0; c < StringGrid1->columnCount(); ++c) StringGrid1->setColumnWidth(c, colWidth);
  if (n == 1) {
    Button1->move(StringGrid1->x() + gridWidth + 2, Button1->y());
  } else {
    Button1->move(StringGrid1->x() + gridWidth - colWidth + 2, Button1->y());
    // The button now lies over the grid's empty right end and has to be above it to be seen and
    // clicked.
    Button1->raise();
  }
  Bevel1->resize(Button1->x() + Button1->width() - 2, Bevel1->height());
  Label1->setText(Grid.InputLabelText);
  // The label must have its final size before the window's width and height are computed from it.
  Label1->adjustSize();
  resize(std::max(Button1->x() + Button1->width() + 10, Label1->x() + Label1->width() + 10),
         Label1->y() + Label1->height() + 15);
  move(tedit_u::Editor.DialogLeft, tedit_u::Editor.DialogTop);
  StringGrid1->setFocus();
  StringGrid1->setCurrentCell(0, 0);
}

void TForm27::FormClose() {
  input_u::CollectInputGrid();
  tedit_u::Editor.DialogLeft = x();
  tedit_u::Editor.DialogTop = y();
}

// Return and the keypad's Enter are consumed here, so the table does not handle them too; other
// events go on to the base class.
bool TForm27::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      GridEnter();
      return true;
    }
  }
  return platform::Form::eventFilter(watched, event);
}

// A cell that is no number is emptied and stays current, so the user has to type it again. After a
// valid last cell the first one becomes current and the focus goes to the button.
void TForm27::GridEnter() {
  // currentColumn() is -1 when no cell is current; column 0 is used then.
  const int c = std::max(0, StringGrid1->currentColumn());
  QTableWidgetItem* item = StringGrid1->item(0, c);
  if (!item) {
    item = new QTableWidgetItem;
    StringGrid1->setItem(0, c, item);
  }
  const QString checked = input_u::CheckedCellText(item->text());
  item->setText(checked);
  if (checked.isEmpty()) return;
  if (c + 1 < StringGrid1->columnCount()) {
    StringGrid1->setCurrentCell(0, c + 1);
  } else {
    StringGrid1->setCurrentCell(0, 0);
    Button1->setFocus();
  }
}

// CalcResult is read only after the calculator call. Without InvarAskFlag the cell gets the value
// CalcResult already holds.
void TForm27::GridDoubleClick() {
  if (tedit_u::Inputs.InvarAskFlag && Form13 != nullptr) Form13->ShowModal();
  const int c = std::max(0, StringGrid1->currentColumn());
  QTableWidgetItem* item = StringGrid1->item(0, c);
  if (!item) {
    item = new QTableWidgetItem;
    StringGrid1->setItem(0, c, item);
  }
  item->setText(zunkal_u::CalcWindow.CalcResult);
}

namespace input_u {

// The state is set even when the window does not exist. Defaults are matched to cells by position:
// "1,2" with three columns gives "1", "2" and an empty cell, and surplus defaults are ignored.
void SetupInputGrid(int mode, int cols, const QString& pointName, const QString& defaults,
                    const QString& prompt) {
  Grid.InputCols = std::clamp(cols, 1, 200);
  Grid.InputDefaultList = defaults.split(u',');
  Grid.InputLabelText = mode == 1 ? prompt : GridPointLabel + pointName;
  if (!Form27) return;
  Form27->StringGrid1->setColumnCount(Grid.InputCols);
  for (int i = 0; i < Grid.InputCols; ++i) {
    const QString text = i < Grid.InputDefaultList.size()
                             ? platform::text::Trim(Grid.InputDefaultList[i])
                             : QString();
    Form27->StringGrid1->setItem(0, i, new QTableWidgetItem(text));
  }
}

// A decimal comma becomes a point because the comma separates the cells: "1,5" and "2" give
// "1.5,2". Empty cells keep their place, so three of them give ",,".
void CollectInputGrid() {
  QString result;
  if (Form27) {
    QTableWidget* g = Form27->StringGrid1;
    for (int c = 0; c < g->columnCount(); ++c) {
      QTableWidgetItem* item = g->item(0, c);
      QString t = item ? platform::text::Trim(item->text()) : QString();
      t.replace(u',', u'.');
      result += t + u',';
      // The table owns its items and deletes the old one here, so its text has to be read before.
      g->setItem(0, c, new QTableWidgetItem(QStringLiteral(" ")));
    }
  }
  // Removes the comma after the last cell; on an empty result it does nothing.
  result.chop(1);
  Grid.InputResult = result;
}

QString CheckedCellText(const QString& text) {
  QString t = text;
  t.replace(u',', u'.');
  double v = 0;
  if (platform::text::ParseNumber(t, v) != platform::text::NumberStatus::Ok) return QString();
  return t;
}

// This also sets InputGridBaseWidth back to 359, so a scaled width is lost until FormCreate runs
// again.
void ResetUnit() { Grid = {}; }

}  // namespace input_u
