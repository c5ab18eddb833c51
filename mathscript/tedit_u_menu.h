#pragma once
// The editor window's main menu: one row per entry (where it stands, its component name, its
// caption, its action). BuildEditorMenu makes the menu bar's menus and entries from the rows;
// each entry is a QAction named after its component ("Neu1").

#include <span>

class TForm2;

namespace tedit_u {

enum class MenuPlace { Bar, File, Edit };

struct EditorMenuRow {
  MenuPlace place;
  const char* name;
  const char* caption;  // UTF-8
  void (*action)(TForm2& form);
};

std::span<const EditorMenuRow> EditorMenuRows();
void BuildEditorMenu(TForm2* form);

// F5 down now or pressed since the last query (the run's key hook when set).
bool F5Down();

}  // namespace tedit_u
