#pragma once
// The built-in content of the editor window: the help text of the script language (Memo1), the
// twelve demo scripts P01 .. P12 (RichEdit4) and the font-samples script (RichEdit7). Each is a
// cp1252 text file with CR LF line ends (mathscript/content), compiled in as a resource.
//
// Help text: 15 pages headed "- 01 -" .. "- 15 -"; a line holding only "." separates two pages
// (printing starts a new page there). Demo scripts: each from a line "begin" to its line
// "end.", the scripts separated by lines of dashes.

#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"

#include <QString>

namespace tedit_u {

enum class EditorContent { HelpText, DemoScripts, FontSamples };

// The text of one piece, decoded from cp1252 (line ends CR LF as stored).
QString EditorContentText(EditorContent which);

// Fills the help memo, the demo scripts and the font samples (plain text); a null box is left
// out.
void LoadEditorContent(platform::Memo* help, platform::RichEdit* demos,
                       platform::RichEdit* fontSamples);

}  // namespace tedit_u
