// The Qt form of the dialog interface: German buttons, parented to the active window so that the
// box opens above the topmost main window.
#include "platform/dialogs.h"

#include "platform/form.h"
#include "platform/keys.h"
#include "platform/print/printer.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace platform::dialogs {

namespace {

// The box is transient for the window it belongs to (the topmost main window during a show),
// so a window manager stacks it above that window.
QWidget* Parent() { return platform::OwnerWindow(); }

QString ForDisplay(const QString& text) { return DisplayText(text); }

// An empty caption becomes the application name, so a caller that passes none still gets a titled
// box.
QString Caption(const QString& c) { return c.isEmpty() ? QApplication::applicationName() : c; }

// The installed box lives in a function-local static, made at first use, so it can be set before a
// dialog object exists. Returning a reference lets SetPlacedBox assign it and MessageAtPlace read
// it.
PlacedBox& PlacedBoxOfUnit() {
  static PlacedBox box;
  return box;
}

QMessageBox::Icon ToQt(Icon i) {
  switch (i) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
    default:
      return QMessageBox::NoIcon;
  }
}

// Each call builds its Qt dialog on the stack and runs it modally with exec, so results must be
// read before the call returns. The hold pause lasts for the surrounding scope and has to exist
// before exec starts.
class QtDialogs : public Dialogs {
 public:
  void Message(const QString& text, const QString& caption) override {
    Box(text, caption, Buttons::Ok, Icon::None);
  }

  void MessageAt(const QString& text, int x, int y) override {
    // NoButton keeps Qt from adding a standard button of its own; the one added below carries the
    // label.
    QMessageBox box(QMessageBox::NoIcon, Caption(QString()), ForDisplay(text),
                    QMessageBox::NoButton, Parent());
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.move(x, y);
    platform::keys::InputHoldPause pause;  // the box takes its own clicks
    box.exec();
  }

  bool MessageAtPlace(const QString& text, const QString& caption, QPoint& place) override {
    // An installed box takes over the whole call. It gets text and caption unconverted and must
    // update place itself, as nothing below runs.
    if (PlacedBoxOfUnit()) return PlacedBoxOfUnit()(text, caption, place);
    QMessageBox box(QMessageBox::NoIcon, Caption(caption), ForDisplay(text), QMessageBox::NoButton,
                    Parent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.move(place);
    {
      platform::keys::InputHoldPause pause;  // the box takes its own clicks
      box.exec();
    }
    // The position is read back after exec, so a caller that keeps place can reopen the box where
    // the user left it.
    place = box.pos();
    return box.clickedButton() == ok;
  }

  Answer Box(const QString& text, const QString& caption, Buttons buttons, Icon icon) override {
    QMessageBox box(ToQt(icon), Caption(caption), ForDisplay(text), QMessageBox::NoButton,
                    Parent());
    // Texts like "< a bis z >" are the system's own, never markup.
    box.setTextFormat(Qt::PlainText);
    // Buttons that a box doesn't get stay null, and the evaluation after exec relies on that.
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
      case Buttons::Ok:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        break;
      case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        break;
      case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        break;
      case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        break;
    }
    platform::keys::InputHoldPause pause;  // the box takes its own clicks
    box.exec();
    QAbstractButton* c = box.clickedButton();
    // The test of c comes first because unused buttons are null as well: in a YesNo box without a
    // clicked button, c == ok alone would compare null with null and answer Ok.
    if (c && c == ok) return Answer::Ok;
    if (c && c == yes) return Answer::Yes;
    if (c && c == no) return Answer::No;
    if (c && c == cancel) return Answer::Cancel;
    // Closed by the window frame or Esc.
    return buttons == Buttons::Ok ? Answer::Ok : (cancel ? Answer::Cancel : Answer::No);
  }

  QString Input(const QString& title, const QString& prompt, const QString& def) override {
    // Cancelling and confirming the unchanged default give the same result here; callers that must
    // tell them apart use InputQuery.
    auto r = InputQuery(title, prompt, def);
    return r ? *r : def;
  }

  std::optional<QString> InputQuery(const QString& title, const QString& prompt,
                                    const QString& def) override {
    QInputDialog d(Parent());
    d.setWindowTitle(title);
    d.setLabelText(ForDisplay(prompt));
    d.setTextValue(def);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Abbrechen"));
    platform::keys::InputHoldPause pause;
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // An empty entry confirmed with OK comes back as an empty string, which is distinct from
    // nothing.
    return d.textValue();
  }

  std::optional<QString> OpenFile(const FileDialogRequest& req) override {
    return Run(req, QFileDialog::AcceptOpen);
  }

  std::optional<QString> SaveFile(const FileDialogRequest& req) override {
    return Run(req, QFileDialog::AcceptSave);
  }

  bool PrintSetup() override {
    // The choices made here are those of the one printer every print job uses.
    QPrintDialog d(&platform::print::Printer(), Parent());
    platform::keys::InputHoldPause pause;
    return d.exec() == QDialog::Accepted;
  }

  std::optional<QFont> ChooseFont(const QFont& initial) override {
    QFontDialog d(initial, Parent());
    platform::keys::InputHoldPause pause;
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.selectedFont();
  }

 private:
  // Both file dialogs share this path and differ in the accept mode and the file mode.
  std::optional<QString> Run(const FileDialogRequest& req, QFileDialog::AcceptMode mode) {
    QFileDialog d(Parent(), req.title, req.startDir, req.filter);
    d.setAcceptMode(mode);
    d.setOption(QFileDialog::DontUseNativeDialog, false);
    // ExistingFile makes the open dialog insist on a file that is there. Saving keeps the default
    // mode, since a new name must be accepted.
    if (mode == QFileDialog::AcceptOpen) d.setFileMode(QFileDialog::ExistingFile);
    // With "txt" as suffix, an entered "abc" is returned as "abc.txt".
    if (!req.defaultExt.isEmpty()) d.setDefaultSuffix(req.defaultExt);
    if (!req.fileName.isEmpty()) d.selectFile(req.fileName);
    platform::keys::InputHoldPause pause;
    // The check for an empty list protects first(), which requires at least one element.
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().first();
  }
};

}  // namespace

QString DisplayText(const QString& text) {
  QString t = text;
  // CR LF has to go first; replacing single CRs before it would turn one line end into two.
  // "a\r\nb\rc" becomes "a\nb\nc".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QChar('\r'), QChar('\n'));
  return t;
}

// Passing nullptr leaves an empty function, which MessageAtPlace tests before it calls, so the
// plain box returns. The setting is shared by all QtDialogs objects.
void SetPlacedBox(PlacedBox box) { PlacedBoxOfUnit() = std::move(box); }

std::unique_ptr<Dialogs> MakeQtDialogs() { return std::make_unique<QtDialogs>(); }

}  // namespace platform::dialogs
