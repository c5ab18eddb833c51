#pragma once
// The text-file open and save dialogs of the player and the routines of the index editor.

#include "platform/richtext/rich_edit.h"

#include <QString>

class QLabel;

namespace korvelan_u {

struct TextFileState {
  bool TextDialogUsed = false;
  QString TextFileName;
};
inline TextFileState TextFiles;

void LoadTextFileIntoEditor(platform::RichEdit* edit);
void SaveTextFileFromEditor(platform::RichEdit* edit);
// The folder the text dialogs start in: LastTextFolder, or the player's start folder when that
// is empty or lies inside the show folder (whose files the end of a show deletes).
QString TextDialogStartFolder();

// Index editor.
void ShowRichEdit1Position(platform::RichEdit* edit, QLabel* label);
// The file name of an index line that may be opened from the show folder: no folder part, no
// "..", nothing else than a plain name; "" when refused.
QString IndexLineName(const QString& line);

}  // namespace korvelan_u
