/*
 * Forwards messages and questions to the installed Boxes hooks, testing each first because calling
 * an empty std::function throws.
 */
#include "mathscript/core/tedit_u_boxes.h"

namespace tedit_u {

void ScriptMessage(const QString& text) {
  if (Boxes.Message) Boxes.Message(text);
}

QString ScriptInput(const QString& title, const QString& prompt, const QString& def) {
  return Boxes.Input ? Boxes.Input(title, prompt, def) : def;
}

}  // namespace tedit_u
