#pragma once
// The script library of the editor window: the built-in scripts under their numeric resource
// ids (library script NNN under NNN + 600, demo script n under 1000 + n), the index (resource
// 600, rich text) shown in RichEdit3, and the library mode in which a click on an index entry
// loads that script into the script text and runs it.

#include "platform/richtext/rich_edit.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class TForm2;

namespace tedit_u {

inline constexpr int kLibraryIndexId = 600;
inline constexpr int kLibraryScriptBase = 600;
inline constexpr int kDemoScriptBase = 1000;

// The bytes of the built-in resource with this id, or nothing when there is none.
std::optional<QByteArray> ScriptResource(int id);
// Tests put other resources in place (nullptr restores the built-in ones).
void SetScriptResourceSource(std::function<std::optional<QByteArray>(int id)> source);

// Resource 600 into the box as rich text, all of it at 10 points, nothing selected.
void LoadLibraryIndex(platform::RichEdit* box);

// Library mode on: the file, edit, run and help menus off; the labels, the script text and its
// panel and the graphic panel hidden.
void LibraryOn(TForm2& form);
// Library mode off: the menus on, the labels and the script text back, the graphic panel
// hidden, the caret at the start of the script text, which gets the focus.
void LibraryOff(TForm2& form);

// The number NNN of an index line as it stands between "#" and ":" (three digits kept), or
// nothing when the trimmed line is empty, holds no "#" or no ":", or NNN is no whole number.
std::optional<QString> LibraryEntryNumber(const QString& line);

// The message of a script that cannot be loaded.
QString LibraryNotFoundText(const QString& fileName);

}  // namespace tedit_u
