#pragma once
// The interpreter's boxes: its messages and the name asked for the xy list file. The core
// shows no window itself; the editor window installs the system's dialogs here at its creation
// (mathscript/tedit_u_dialogboxes.h). Until then a message shows nothing and an input box
// answers with its default text.

#include <QString>

#include <functional>

namespace tedit_u {

struct ScriptBoxState {
  std::function<void(const QString& text)> Message;
  // The text entered, or def when cancelled.
  std::function<QString(const QString& title, const QString& prompt, const QString& def)> Input;
};
inline ScriptBoxState Boxes;

// The one message box of the interpreter's lines and commands.
void ScriptMessage(const QString& text);
// The one input box of the interpreter's commands.
QString ScriptInput(const QString& title, const QString& prompt, const QString& def);

}  // namespace tedit_u
