#pragma once
// The editor window's keys, acted on when a key is released: the script text (RichEdit1), the
// window itself and the library list (RichEdit3) each have a table of rows (key, shift state,
// action).
//
// Rows compare the whole shift state: a Shift row fires only when exactly Shift is held, a Ctrl
// row only when exactly Ctrl is held, and a row without a modifier fires in every other state
// (no modifier, Alt, Shift+Ctrl, ...), so that Alt+F1 counts as F1.

#include <Qt>

#include <span>

class TForm2;

namespace tedit_u {

enum class KeyShift { None, Shift, Ctrl };

// Exactly Shift, exactly Ctrl, or anything else (the keypad flag does not count).
KeyShift KeyShiftOf(Qt::KeyboardModifiers modifiers);

struct EditorKeyRow {
  int key;
  KeyShift shift;
  const char* name;  // as the key is written ("Ctrl+F5")
  void (*action)(TForm2& form);
};

std::span<const EditorKeyRow> ScriptTextKeys();
std::span<const EditorKeyRow> WindowKeys();
std::span<const EditorKeyRow> LibraryKeys();

// Runs the row of the table that the key and shift state match; false when none does.
bool RunKeyRow(std::span<const EditorKeyRow> rows, TForm2& form, int key,
               Qt::KeyboardModifiers modifiers);

// The actions that menus and labels share with keys.
// Hides the help when asked, places the graphic panel right of three quarters of the text,
// brings it to the front and toggles it; the graphic itself is made visible.
enum class HelpMemo { Hide, Keep };
void ToggleGraphicPanel(TForm2& form, HelpMemo help);
// F5: prints the graphic (print dialog, whole page width) or, with JpegRedirect, saves it as a
// JPEG file; nothing while the graphic is hidden.
void PrintOrSaveGraphicPage(TForm2& form);
// F11: runs the script from the caret line, then "Skript-Ende" at MsgPosX/MsgPosY and three
// characters selected at the caret.
void RunFromCaret(TForm2& form);

// Routes the controls' key and mouse events to the window's handlers (the constructor).
void ConnectEditorEvents(TForm2* form);

}  // namespace tedit_u
