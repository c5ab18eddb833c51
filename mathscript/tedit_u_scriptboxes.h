#pragma once
// The dialogs of a running script: the message and input boxes built at run time, the fonts and
// fitting shared by all script dialogs, and the dialog port of the input statements (the
// data-entry and selection windows). Every script dialog opens at Editor.DialogLeft/DialogTop
// and writes its own position back there when it closes, however it is closed.

#include "platform/form.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tedit_u {

enum class DialogElement { Text, Edit, MessageButton, InputButton };

// The point size of an element of the script boxes for the editor font size b and the screen
// height: b (b+2 for the edit field, b-1 for the input button), b-2, b-3, b-4 above 1000, 1200,
// 1400 pixels.
int DialogFontSize(int b, int screenHeight, DialogElement element);
// The editor font, regular, with the screen reductions.
QFont DialogFont();
// Creation-time fitting of the data-entry and selection windows to the screen.
void ScaleDialogForm(QWidget* form);

// The 52 letters A..Z a..z measured in the font: width div 52 and the height.
QSize GetAverageCharWidth(const QFont& font);
// The message box width in average characters (at least 16; the longest line but the last).
int MessageBoxWidthChars(const QString& text);

// The message box: true when closed with its button.
bool ScriptMessageBox(const QString& caption, const QString& text);
// The same at place, which becomes the box's position when it closed (the shared dialog place
// is neither read nor written).
bool ScriptMessageBoxAt(const QString& caption, const QString& text, QPoint& place);
// The message box captioned "<Esc><ok>" (pause texts, "Abbruch: Fehler 1", "Falsche Eingabe").
void ShowEscMessage(const QString& text);
// The one-line input box: true and value := the text when closed with its button.
bool ScriptInputBox(const QString& caption, const QString& prompt, QString& value);

// The message and input box window (built in code, shown modally).
class ScriptBoxForm : public platform::Form {
  Q_OBJECT
 public:
  enum class Kind { Message, Input };
  // Opens at place and writes its own position back there when it closes.
  ScriptBoxForm(Kind kind, const QString& caption, const QString& text, const QString& value,
                QPoint& place);
  QLabel* Label = nullptr;
  QLineEdit* Edit = nullptr;  // input box only
  QPushButton* Button = nullptr;

 protected:
  void FormClose() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QPoint& place_;
};

// What the input statements need beyond the windows: clearing the editor's graphic after a
// select answered 0 (the graphic installs it).
struct ScriptDialogHookState {
  std::function<void()> ClearGraphic;
};
inline ScriptDialogHookState ScriptDialogHooks;

// Installs the windows as the input statements' dialog port, and the script message box as the
// box of platform::dialogs' MessageAtPlace (the editor window's creation).
void UseScriptDialogs();

}  // namespace tedit_u
