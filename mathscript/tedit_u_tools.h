#pragma once
// The editor window's text and file tools: opening, appending and saving script files as plain
// or rich text, printing the help and the script text, statistics of marked numbers, renumbering
// of numbered headers, tabs, the left margin, the txz conversion of marked lines, find and
// replace. The window's menu, keys and dialogs call them; the file state is EditorFile
// (mathscript/core/tedit_u_texttools.h), the folder Editor.CurrentFolder.
//
// Script files are cp1252 text with CR LF line ends, or rich text (".rtf", through
// platform/richtext). The file label is Form2->Label1 ("Datei: " + name).

#include "mathscript/core/tedit_u_texttools.h"
#include "platform/find_dialog.h"
#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"

#include <QString>

namespace tedit_u {

inline const QString FileLabelPrefix = QStringLiteral("Datei: ");
inline const QString ScriptFileFilter =
    QStringLiteral("ANSI-Textdateien (*.txt);;RTF-Textdateien (*.rtf);;Alle Dateien (*)");
inline const QString FirstOpenHint = QStringLiteral(
    " Zuerst auf den gewünschten Ordner klicken    \r"
    " und dann auf die gewünschte Datei (txt,rtf). ");
inline const QString DataErrorText = QStringLiteral("Daten-Fehler");
inline const QString ChangesText = QStringLiteral(" Änderungsstellen = ");
inline const QString TxzAddNeedsSelectionText =
    QStringLiteral("Nur markierte Textzeilen werden umgewandelt ( + txz ) !");
inline const QString TxzRemoveNeedsSelectionText =
    QStringLiteral("Nur markierte Textzeilen werden umgewandelt ( - txz ) !");

// --- files ------------------------------------------------------------------------------------

// The open dialog, then the file into the edit (plain text unless ".rtf"). The file is read
// first: text and file state change only when it could be read; otherwise "Daten-Fehler"
// titled "Problem".
void LoadScriptFile(platform::RichEdit* edit);
// The name rules, the save dialog (asks before overwriting) and the file at exactly the chosen
// path: ".rtf" as rich text, anything else as plain text.
void SaveScriptFile(platform::RichEdit* edit);

// --- printing ---------------------------------------------------------------------------------

// Each memo line at x = 400 printer pixels, line height a 74th of the printable height; a line
// starting with "." starts a new page (and is not printed), as does a line past the page end.
void PrintHelpMemo(platform::Memo* memo);
// The selection, or the pieces between page marks, each through the work edit and its own
// print dialog; a cancelled dialog ends the printing. The caret goes to the start.
void PrintEditorText(platform::RichEdit* text, platform::RichEdit* work);

// --- statistics, headers, tabs, margin --------------------------------------------------------

// The statistics of the marked numbers of Form2->RichEdit1 inserted below the selection
// (without a selection the message "Kein Zahlenbereich markiert ! "). ScriptError stays false.
void ShowNumberStatistics();
// Renumbers the header lines ("#" and two digits at the start of a line) from "#01" up to the
// one numbered "#00"; the number renumbered. Caret to the start, focus to the text.
int RenumberHeaders(platform::RichEdit* edit);
// The question " Kopfzeilen #NN neu nummerieren ?      "; on Yes RenumberHeaders and the
// message of how many headers it renumbered.
void AskAndRenumberHeaders(platform::RichEdit* edit);
// Every TAB becomes one blank; the message " Änderungsstellen = " + count.
void ReplaceTabsBySpaces(platform::RichEdit* edit);
// Asks N; N > 0 indents every line but the first by N blanks (an empty one gets a blank first),
// N < 0 removes |N| leading blanks from every line but the first that has them.
void ShiftLeftMargin(platform::RichEdit* edit);

// --- txz conversion ---------------------------------------------------------------------------

// Ctrl+F7 (Add) and Shift+F7 (Remove) on the selection of text, through the work edit; without
// a selection the message naming the direction.
void ConvertSelectionTxz(platform::RichEdit* text, platform::RichEdit* work,
                         TxzDirection direction);

// --- find and replace -------------------------------------------------------------------------
// The window owns FindDialog1 (FindKind::Find) and ReplaceDialog1 (FindKind::Replace), opened
// with Execute at a screen point. FindDialog1's OnFind calls FindDialog1Find, ReplaceDialog1's
// OnFind calls ReplaceDialog1Find and its OnReplace ReplaceDialog1Replace, each with RichEdit1.

// From the end of the selection (or the caret) to the end of the text; a hit is selected and
// scrolled into view; true when found. Focus to the text.
bool FindDialog1Find(platform::RichEdit* text, const platform::dialogs::FindDialog& dialog);
bool ReplaceDialog1Find(platform::RichEdit* text, const platform::dialogs::FindDialog& dialog);
// The same search; the hit replaced by the dialog's replacement.
bool EditorReplaceNext(platform::RichEdit* text, const platform::dialogs::FindDialog& dialog);
// From the start: every hit replaced, the search going on behind the inserted text; the count.
int EditorReplaceAll(platform::RichEdit* text, const platform::dialogs::FindDialog& dialog);
// The replace dialog's buttons: one replacement, or all when the dialog asks for all.
void ReplaceDialog1Replace(platform::RichEdit* text, const platform::dialogs::FindDialog& dialog);

}  // namespace tedit_u
