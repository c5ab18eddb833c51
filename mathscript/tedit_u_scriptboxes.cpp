/*
 * Builds the modal boxes of a running script and answers its input statements through one port
 * object. UseScriptDialogs installs that port, whose methods either open a ScriptBoxForm or fill
 * the shared state of the data-entry or selection window, show it and read the result from the
 * same state. Boxes opened without an explicit place go through AtSharedPlace, which copies
 * Editor.DialogLeft and DialogTop into a local point, lets the form update it on closing and
 * stores it again. Sizes start from the editor font, are reduced for tall screens and then
 * measured, so the whole box layout scales with the average character.
 */
#include "mathscript/tedit_u_scriptboxes.h"

#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/input_u.h"
#include "mathscript/input_u_grid.h"
#include "mathscript/select_u.h"
#include "mathscript/select_u_choice.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/form_scaling.h"
#include "platform/keys.h"
#include "platform/screen.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace tedit_u {

namespace {

// In the default rounding mode halves go to the even neighbour: 12.5 * 5 = 62.5 gives 62, while
// 12.5 * 7 = 87.5 gives 88.
int Px(double v) { return int(std::nearbyint(v)); }

// A QFont whose size was set in pixels reports a point size of -1; the separately kept
// EditorFontSize then serves as the base.
int BaseSize() {
  const int p = Editor.EditorFont.pointSize();
  return p > 0 ? p : Editor.EditorFontSize;
}

// Only family and style come from DialogFont. The size is computed anew from BaseSize, as deriving
// it from the already reduced dialog font would apply the screen reduction twice.
QFont ElementFont(DialogElement e, bool bold) {
  QFont f = DialogFont();
  f.setPointSize(std::max(1, DialogFontSize(BaseSize(), platform::screen::Height(), e)));
  f.setBold(bold);
  return f;
}

class StatementDialogs final : public ScriptDialogPort {
 public:
  void EscMessage(const QString& text) override { ShowEscMessage(text); }
  bool InputBox(const QString& caption, const QString& prompt, QString& value) override {
    return ScriptInputBox(caption, prompt, value);
  }
  QString EnterData(const GridRequest& r) override {
    // The grid state is filled before the window opens, and the result is read from that same
    // state once the modal loop has ended.
    input_u::SetupInputGrid(r.Mode, r.Cols, r.PointName, r.Defaults, r.Prompt);
    if (!Form27) return QString();
    Form27->ShowModal();
    return input_u::Grid.InputResult;
  }
  int Select(const SelectRequest& r) override {
    select_u::Select.SelectText = r.Text;
    select_u::Select.SelectMode = r.Mode;
    select_u::Select.SelectCount = r.Count;
    select_u::Select.SelectZeroFlag = r.ZeroFlag;
    // -1 keeps a missing window apart from an answer of 0, which is the one that clears the
    // graphic.
    if (!Form28) return -1;
    Form28->ShowModal();
    return select_u::Select.SelectResult;
  }
  bool EscPressed() override { return platform::keys::Query(platform::keys::WatchedKey::Esc); }
  void ClearGraphic() override {
    if (ScriptDialogHooks.ClearGraphic) ScriptDialogHooks.ClearGraphic();
  }
};

}  // namespace

// The last test that holds wins, so above 1000 pixels the extra for the element no longer counts.
// With b = 12 an edit field gets 14 at a height of 1000, 10 at 1080, 9 at 1400 and 8 at 1440.
int DialogFontSize(int b, int screenHeight, DialogElement element) {
  int size = b;
  if (element == DialogElement::Edit) size = b + 2;
  if (element == DialogElement::InputButton) size = b - 1;
  if (screenHeight > 1000) size = b - 2;
  if (screenHeight > 1200) size = b - 3;
  if (screenHeight > 1400) size = b - 4;
  return size;
}

QFont DialogFont() {
  QFont f = Editor.EditorFont;
  f.setBold(false);
  f.setItalic(false);
  f.setPointSize(
      std::max(1, DialogFontSize(BaseSize(), platform::screen::Height(), DialogElement::Text)));
  return f;
}

// Only one dimension is stretched here: 1280 x 1024 has the ratio 0.8 and widens the form by 1.25,
// whereas 1920 x 1080 has 0.5625 and makes it taller by 1.40625. A ratio of exactly 0.625 counts
// as wide, and a screen width of 0 takes that branch too, without a division.
void ScaleDialogForm(QWidget* form) {
  const int sw = platform::screen::Width();
  const int sh = platform::screen::Height();
  if (sw > 0 && double(sh) / sw > 0.625)
    form->resize(platform::ScaledPixels(form->width(), sw / 1024.0), form->height());
  else
    form->resize(form->width(), platform::ScaledPixels(form->height(), sh / 768.0));
  const int ppi = platform::screen::PixelsPerInch();
  if (ppi > 0 && ppi != 96) platform::ScaleControls(form, 96.0 / ppi);
}

// The division truncates, so 400 pixels for the 52 letters give a width of 7; a very small font
// can yield 0, which the form raises to 1.
QSize GetAverageCharWidth(const QFont& font) {
  const QFontMetrics m(font);
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QSize s = m.size(Qt::TextSingleLine, letters);
  return {s.width() / 52, s.height()};
}

int MessageBoxWidthChars(const QString& text) {
  int w = std::max(16, int(text.size()));
  int largest = 0;
  qsizetype from = 0;
  for (;;) {
    const qsizetype cr = text.indexOf(QChar(13), from);
    if (cr < 0) break;
    // The carriage return is counted with its line. A line of 20 characters, a return and 30 more
    // give 21, not 51; if no terminated line exceeds 16 with its return, the length of the whole
    // text stays in force.
    largest = std::max(largest, int(cr - from + 1));
    from = cr + 1;
  }
  if (largest > 16) w = largest;
  return w;
}

// The form keeps a reference to place, so the caller's point must outlive it. The controls are
// children of the form and are deleted with it.
ScriptBoxForm::ScriptBoxForm(Kind kind, const QString& caption, const QString& text,
                             const QString& value, QPoint& place)
    : platform::Form(QStringLiteral("ScriptBox")), place_(place) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setStyleSheet(QStringLiteral("ScriptBoxForm { background: rgb(210,210,210); }"));
  const QFont font = DialogFont();
  setFont(font);
  const QSize c = GetAverageCharWidth(font);
  const int cx = std::max(1, c.width());
  const int cy = std::max(1, c.height());
  Label = new QLabel(platform::dialogs::DisplayText(text), this);
  Label->setFont(ElementFont(DialogElement::Text, false));
  Label->setWordWrap(true);
  Button = new QPushButton(QStringLiteral("<Ok>"), this);
  Button->setDefault(true);
  connect(Button, &QPushButton::clicked, this, [this] { SetModalResult(platform::mrOk); });
  if (kind == Kind::Message) {
    // With cx = 8, cy = 16 and w = 16 the client area is 144 wide, the label at most 128 and the
    // button 100 x 28 at x = 22. The label must have its final height before the button is placed
    // below it.
    const int w = MessageBoxWidthChars(text);
    const int clientWidth = cx * w + 16;
    Label->setMaximumWidth(cx * w);
    Label->move(2 * cx, cy);
    Label->resize(Label->sizeHint().boundedTo(QSize(cx * w, 10000)));
    Label->adjustSize();
    Button->setFont(ElementFont(DialogElement::MessageButton, true));
    const int bw = Px(12.5 * cx);
    Button->setGeometry((clientWidth - bw) / 2, Label->y() + Label->height() + 15, bw,
                        Px(1.75 * cy));
    resize(clientWidth, Button->y() + Button->height() + 12);
  } else {
    // 41 characters of text and field with a margin of two on either side: cx = 8 gives a width of
    // 360 and a field of 328 starting at 16.
    const int clientWidth = 45 * cx;
    Label->setMaximumWidth(41 * cx);
    Label->move(2 * cx, cy);
    Label->adjustSize();
    Edit = new QLineEdit(value, this);
    Edit->setFont(ElementFont(DialogElement::Edit, false));
    Edit->setMaxLength(255);
    Edit->setGeometry(Label->x(), Label->y() + Label->height() + 5, 41 * cx,
                      Edit->sizeHint().height());
    Edit->selectAll();
    Edit->setFocus();
    Button->setFont(ElementFont(DialogElement::InputButton, true));
    const int bw = Px(12.5 * cx - 25);
    Button->setGeometry((clientWidth - bw) / 2, Edit->y() + Edit->height() + 12, bw,
                        Px(2.25 * cy - 5));
    resize(clientWidth, Button->y() + Button->height() + 12);
  }
  move(place_);
}

// For a window pos() and move() both include the frame, so a box reopened at the stored place does
// not creep.
void ScriptBoxForm::FormClose() { place_ = pos(); }

// Return and the keypad's Enter end the box through the button's click, hence with mrOk; other
// keys keep the form's own handling.
void ScriptBoxForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    Button->click();
    return;
  }
  platform::Form::keyPressEvent(e);
}

namespace {

// Runs show with the shared dialog place and writes the place back.
template <typename Show>
bool AtSharedPlace(Show show) {
  // The place is stored back whatever show returns, so a cancelled box also passes its position
  // on.
  QPoint place(Editor.DialogLeft, Editor.DialogTop);
  const bool ok = show(place);
  Editor.DialogLeft = place.x();
  Editor.DialogTop = place.y();
  return ok;
}

}  // namespace

bool ScriptMessageBoxAt(const QString& caption, const QString& text, QPoint& place) {
  ScriptBoxForm box(ScriptBoxForm::Kind::Message, caption, text, QString(), place);
  return box.ShowModal() == platform::mrOk;
}

bool ScriptMessageBox(const QString& caption, const QString& text) {
  return AtSharedPlace([&](QPoint& place) { return ScriptMessageBoxAt(caption, text, place); });
}

void ShowEscMessage(const QString& text) { ScriptMessageBox(QStringLiteral("<Esc><ok>"), text); }

bool ScriptInputBox(const QString& caption, const QString& prompt, QString& value) {
  return AtSharedPlace([&](QPoint& place) {
    ScriptBoxForm box(ScriptBoxForm::Kind::Input, caption, prompt, value, place);
    // A cancelled box leaves value untouched; the text is read while the form still exists.
    if (box.ShowModal() != platform::mrOk) return false;
    value = box.Edit->text();
    return true;
  });
}

void UseScriptDialogs() {
  // Static because Inputs.Port keeps a plain pointer to it; calling this again installs the same
  // object.
  static StatementDialogs port;
  Inputs.Port = &port;
  // The placed box works on the caller's point directly. Its callers, such as ShowRunMessage, do
  // their own reading and storing of the shared place.
  platform::dialogs::SetPlacedBox([](const QString& text, const QString& caption, QPoint& place) {
    return ScriptMessageBoxAt(caption, text, place);
  });
}

}  // namespace tedit_u
