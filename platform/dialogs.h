#pragma once
// Every message, question, input and file box of the system goes through this interface, so
// tests can answer them. The Qt implementation shows German buttons and parents each box to the
// active window (the main window stays on top of everything else).

#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
namespace platform::dialogs {

class FindDialog;

enum class Icon { None, Information, Warning, Error, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
  QString title;
  QString startDir;
  QString fileName;    // proposed name
  QString filter;      // Qt filter text, e.g. "Texte (*.txt);;Alle (*)"
  QString defaultExt;  // added when the chosen name has none ("txt")
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Plain message with an OK button; caption "" means the program's title.
  virtual void Message(const QString& text, const QString& caption = QString()) = 0;
  // The same at a screen position (top-left corner).
  virtual void MessageAt(const QString& text, int x, int y) = 0;
  // A box with its caption at a screen place (its top-left corner); place becomes where the box
  // stood when it closed, however it was closed (the user may have moved it). True when it was
  // closed with its button.
  virtual bool MessageAtPlace(const QString& text, const QString& caption, QPoint& place) = 0;
  // General box with caption, buttons and icon; the answer pressed (Cancel / No when closed).
  virtual Answer Box(const QString& text, const QString& caption, Buttons buttons, Icon icon) = 0;
  // Input box: the text entered, or `def` when cancelled.
  virtual QString Input(const QString& title, const QString& prompt, const QString& def) = 0;
  // Input box that tells cancel apart: nothing when cancelled.
  virtual std::optional<QString> InputQuery(const QString& title, const QString& prompt,
                                            const QString& def) = 0;
  // File dialogs: the chosen path, or nothing when cancelled.
  virtual std::optional<QString> OpenFile(const FileDialogRequest& req) = 0;
  virtual std::optional<QString> SaveFile(const FileDialogRequest& req) = 0;
  // Printer set-up / print dialog; false when cancelled.
  virtual bool PrintSetup() = 0;
  // Font dialog preset with `initial`: the chosen font, or nothing when cancelled.
  virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
  // Opens a modeless find or replace box at a screen point (top-left corner).
  virtual void ShowFindDialog(FindDialog& box, int x, int y);

  // Question box: caption "Frage", Yes and No, question icon; true only for Yes.
  bool Question(const QString& text);
};

// The active implementation (the Qt one unless a test installed another).
Dialogs& Get();
// Installs an implementation (tests); returns the previous one. nullptr restores the Qt one.
std::unique_ptr<Dialogs> Install(std::unique_ptr<Dialogs> d);
std::unique_ptr<Dialogs> MakeQtDialogs();
// The box that MessageAtPlace shows in the Qt implementation: a unit whose boxes have a layout of
// their own installs it (the script dialogs); unset (or nullptr), a plain message box.
using PlacedBox = std::function<bool(const QString& text, const QString& caption, QPoint& place)>;
void SetPlacedBox(PlacedBox box);
// A box text as Qt shows it: the system breaks lines with CR or CR LF, Qt's labels only at LF.
QString DisplayText(const QString& text);

}  // namespace platform::dialogs
