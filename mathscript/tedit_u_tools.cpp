// The editor's text and file tools on its rich edits.

#include "mathscript/tedit_u_tools.h"

#include "mathscript/core/tedit_u_run.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/form_helpers.h"
#include "platform/print/document_printer.h"
#include "platform/print/printer.h"
#include "platform/text.h"

#include <QLabel>
#include <QTextDocumentFragment>

namespace tedit_u {

namespace {

namespace dialogs = platform::dialogs;
namespace files = platform::files;
using platform::RichEdit;
using platform::form_helpers::RoundInt;
using platform::text::Trim;

void ShowDataError() {
  dialogs::Get().Box(DataErrorText, QStringLiteral("Problem"), dialogs::Buttons::Ok,
                     dialogs::Icon::Error);
}

void SetFileLabel(const QString& name) {
  if (Form2 && Form2->Label1) Form2->Label1->setText(FileLabelPrefix + name);
}

constexpr int kMaxMarginShift = 1000;

// The comparison is case-sensitive and relies on TakeFileState having lower-cased the extension.
bool IsRtfExt(const QString& ext) { return ext == QStringLiteral(".rtf"); }

// Folder, extension and name of a path the file dialog returned; the dialog's folder becomes
// the current one, as the dialogs of the editor always did.
void TakeFileState(const QString& path) {
  // From here on LoadScriptFile omits its first-time hint and SaveScriptFile suggests the bare
  // file name instead of a full path.
  EditorFile.FileDialogUsed = true;
  const QString dir = files::ExtractFileDir(path);
  Editor.CurrentFolder = dir + QChar('/');
  EditorFile.CurrentFileExt = platform::text::LowerCase(files::ExtractFileExt(path));
  EditorFile.CurrentFileName = files::ExtractFileName(path);
  if (!dir.isEmpty()) files::SetCurrentDir(dir);
}

dialogs::FileDialogRequest ScriptFileRequest() {
  dialogs::FileDialogRequest req;
  req.filter = ScriptFileFilter;
  return req;
}

}  // namespace

// --- files ------------------------------------------------------------------------------------

void LoadScriptFile(RichEdit* edit) {
  if (!edit) return;
  dialogs::FileDialogRequest req = ScriptFileRequest();
  req.defaultExt = QStringLiteral("txt");
  // Until a dialog has returned a path, a folder of up to three characters, such as "C:/", is
  // passed as the start folder and a longer one as the file name.
  if (!EditorFile.FileDialogUsed) {
    dialogs::Get().Message(FirstOpenHint);
    if (Editor.CurrentFolder.size() < 4)
      req.startDir = Editor.CurrentFolder;
    else
      req.fileName = Editor.CurrentFolder;
  } else {
    req.startDir = Editor.CurrentFolder;
  }
  const std::optional<QString> chosen = dialogs::Get().OpenFile(req);
  if (!chosen) return;
  // Read first: an unreadable file changes neither the text nor the file state.
  const std::optional<QByteArray> bytes = files::ReadSmallFile(*chosen);
  if (!bytes) {
    ShowDataError();
    return;
  }
  // The file state comes before the mode, because the extension just taken decides it: ".rtf"
  // loads as rich text, any other extension as plain text. The mode in turn must be set before the
  // bytes are loaded.
  TakeFileState(*chosen);
  edit->SetPlainText(!IsRtfExt(EditorFile.CurrentFileExt));
  edit->Clear();
  edit->LoadFromBytes(*bytes);
  if (!EditorFile.CurrentFileName.isEmpty()) SetFileLabel(EditorFile.CurrentFileName);
}

void SaveScriptFile(RichEdit* edit) {
  if (!edit) return;
  // A text of nothing but blanks is not written. The current name is forgotten with it, so the
  // next save asks for one again.
  if (Trim(edit->Text()).isEmpty()) {
    EditorFile.CurrentFileName.clear();
    SetFileLabel(QString());
    return;
  }
  if (EditorFile.CurrentFileName.isEmpty()) {
    const QString answer = dialogs::Get().Input(
        QStringLiteral("Dateinamen eingeben"), QStringLiteral("Extension = \".txt\" oder \".rtf\""),
        QStringLiteral("datei.txt"));
    // Three outcomes: no value is an invalid name and is reported, an empty name ends the save
    // silently, and anything else becomes the current name.
    const std::optional<QString> name = TypedSaveName(answer);
    if (!name) {
      dialogs::Get().Message(InvalidFileNameText);
      return;
    }
    if (name->isEmpty()) return;
    EditorFile.CurrentFileName = *name;
  }
  dialogs::FileDialogRequest req = ScriptFileRequest();
  req.startDir = Editor.CurrentFolder;
  // Before the first file dialog the name is joined with the current folder; afterwards the start
  // folder alone leads there.
  req.fileName = EditorFile.FileDialogUsed
                     ? EditorFile.CurrentFileName
                     : files::JoinPath(Editor.CurrentFolder, EditorFile.CurrentFileName);
  // The dialog takes the extension without its dot, so ".rtf" is passed as "rtf".
  req.defaultExt = EditorFile.CurrentFileExt.startsWith(QChar('.'))
                       ? EditorFile.CurrentFileExt.mid(1)
                       : EditorFile.CurrentFileExt;
  const std::optional<QString> chosen = dialogs::Get().SaveFile(req);
  if (!chosen) return;
  // The path exactly as the dialog returned it (the dialog asked before overwriting it).
  TakeFileState(*chosen);
  // The mode follows the extension chosen in the dialog, which may differ from the one the text
  // was loaded with, and has to be set before the text is written.
  edit->SetPlainText(!IsRtfExt(EditorFile.CurrentFileExt));
  if (!edit->SaveToFile(*chosen)) {
    ShowDataError();
    return;
  }
  SetFileLabel(EditorFile.CurrentFileName);
}

// --- printing ---------------------------------------------------------------------------------

void PrintHelpMemo(platform::Memo* memo) {
  if (!memo) return;
  platform::print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) return;
  QFont font = memo->font();
  font.setPointSize(10);
  canvas.SetFont(font);
  const int pageHeight = canvas.ClipRect().height();
  // The page is divided into 74 rows. With a page height of 7400, h is 100, the first line is
  // drawn at 300 and the 71st at 7300, ending exactly at the bottom; the 72nd opens a new page.
  const int h = std::max(1, RoundInt(pageHeight / 74.0));
  int n = 0;
  for (const QString& line : memo->Lines()) {
    // A line past the bottom goes to the next page rather than off the paper.
    if (line.startsWith(QChar('.')) || 2 * h + (n + 1) * h + h > pageHeight) {
      canvas.NewPage();
      n = 0;
      if (line.startsWith(QChar('.'))) continue;
    }
    ++n;
    canvas.TextOut(400, 2 * h + n * h, line);
  }
  canvas.EndDoc();
}

namespace {

// Cancelled stands only for a print setup that was declined, which ends the whole printing. A job
// that does not begin counts as Printed, so the caller goes on to the next piece.
enum class PrintOutcome { Printed, Cancelled };

// The range [from, from + length) of text as one print job through the work edit.
PrintOutcome PrintPiece(RichEdit* text, RichEdit* work, int from, int length) {
  // The piece is taken through the selection to keep its formatting. This moves the selection of
  // text, which is why PrintEditorText puts the caret back to 0 on its way out.
  text->Select(from, length);
  const QTextDocumentFragment piece = text->SelectionFragment();
  // The work edit is emptied and given the editor's font and attributes for each piece, so nothing
  // of the previous piece carries over. Two lines holding a single blank go in above the fragment.
  work->Clear();
  work->setFont(Editor.EditorFont);
  work->document()->setDefaultFont(Editor.EditorFont);
  work->SetDefAttributes(Editor.EditorDefAttributes);
  work->SetSelText(QStringLiteral(" \r\n \r\n"));
  work->InsertFragment(piece);
  // The setup is asked for every piece: a text with two page marks makes three jobs and can show
  // the dialog three times.
  if (!dialogs::Get().PrintSetup()) return PrintOutcome::Cancelled;
  platform::print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) return PrintOutcome::Printed;
  // The left margin is 8 percent of the page width and the top margin a quarter of that: a width
  // of 5000 gives 400 and 100, with 4600 left for the text.
  const int m = RoundInt(canvas.PageWidth() * 8 / 100.0);
  const int top = m / 4;
  platform::print::PrintTextDocument(
      canvas, *work->document(), QRect(m, top, canvas.PageWidth() - m, canvas.PageHeight() - top));
  canvas.EndDoc();
  return PrintOutcome::Printed;
}

}  // namespace

void PrintEditorText(RichEdit* text, RichEdit* work) {
  if (!text || !work) return;
  // A selection is printed as one piece, without a search for page marks inside it.
  if (text->SelLength() > 0) {
    PrintPiece(text, work, text->SelStart(), text->SelLength());
    text->SetSelStart(0);
    return;
  }
  const platform::richtext::FindOptions exact = int(platform::richtext::FindOption::MatchCase);
  int start = 0;
  for (int found = text->FindText(PageMark, start, -1, exact); found >= 0;
       found = text->FindText(PageMark, start, -1, exact)) {
    if (PrintPiece(text, work, start, found - start) == PrintOutcome::Cancelled) {
      text->SetSelStart(0);
      return;
    }
    // The mark itself is skipped and so never printed. Marks at 100 and 250 give the pieces from 0
    // to 100, from behind the first mark to 250, and from behind the second to the end. The loop's
    // next search already uses this new start.
    start = found + int(PageMark.size());
  }
  // The rest behind the last mark, or the whole text when it holds none.
  PrintPiece(text, work, start, text->TextLength() - start);
  text->SetSelStart(0);
}

// --- statistics, headers, tabs, margin --------------------------------------------------------

void ShowNumberStatistics() {
  // The error flag is cleared before and after the evaluation, so neither an earlier script error
  // nor one raised by the statistics remains set.
  Run.ScriptError = false;
  if (!Form2 || !Form2->RichEdit1) return;
  RichEdit* edit = Form2->RichEdit1;
  if (edit->SelLength() <= 0) {
    dialogs::Get().Message(NoNumberRangeText);
    edit->setFocus();
    return;
  }
  // The line is determined from the position behind the last selected character, before anything
  // is inserted that could shift it.
  const int endLine = edit->LineFromPosition(edit->SelStart() + edit->SelLength());
  // The adapter lets InsertNumberStatistics work on the edit as script lines. It lives to the end
  // of the function, where its destructor sets the edit's line writes to Immediate.
  RichEditScriptText script(edit);
  const QString message = InsertNumberStatistics(script, edit->SelText(), endLine);
  if (!message.isEmpty()) dialogs::Get().Message(message);
  Run.ScriptError = false;
  edit->setFocus();
}

int RenumberHeaders(RichEdit* edit) {
  if (!edit) return 0;
  // All edits come from one snapshot of the lines. They stay valid while being applied because
  // each replacement overwrites exactly as many characters as it has: three characters at column 2
  // replace columns 2 to 4, and nothing behind them moves.
  const std::vector<HeaderEdit> edits = FindHeaderEdits(edit->Lines());
  // Through the selection, so that the header keeps its character attributes.
  for (const HeaderEdit& e : edits) {
    edit->Select(edit->LineStart(e.line) + e.column, int(e.replacement.size()));
    edit->SetSelText(e.replacement);
  }
  edit->SetSelStart(0);
  edit->setFocus();
  return int(edits.size());
}

void AskAndRenumberHeaders(RichEdit* edit) {
  if (!dialogs::Get().Question(RenumberQuestionText)) return;
  // The renumbering runs while the message text is being built, so the box reports finished work;
  // a null edit reports 0.
  dialogs::Get().Message(RenumberedText(RenumberHeaders(edit)));
}

void ReplaceTabsBySpaces(RichEdit* edit) {
  if (!edit) return;
  // Each tab becomes exactly one blank, whatever its displayed width, so the positions of the
  // other characters do not change.
  const int count =
      ReplaceAllInEdit(edit, QStringLiteral("\t"), QStringLiteral(" "), LetterCase::Match);
  dialogs::Get().Message(ChangesText + QString::number(count));
}

void ShiftLeftMargin(RichEdit* edit) {
  if (!edit) return;
  const QString answer = dialogs::Get().Input(
      QStringLiteral("Leere linke Randspalten (N)"),
      QStringLiteral("(N > 0) einfügen oder (N < 0) entfernen"), QStringLiteral("0"));
  // An answer that is not a whole number yields no value and ends the command without a message,
  // just as 0 does.
  const std::optional<int> n = platform::text::TextToInt(Trim(answer));
  // Beyond a thousand columns an answer is taken as a slip of the finger (two thousand million
  // blanks per line would exhaust the memory).
  if (!n || *n == 0 || *n > kMaxMarginShift || *n < -kMaxMarginShift) return;
  int count = 0;
  const int lines = edit->LinesCount();
  if (*n > 0) {
    const QString blanks(*n, QChar(' '));
    // Empty lines first receive one blank of their own; with N = 3 they therefore end up with
    // four. This pass does not add to the count.
    for (int i = 1; i < lines; ++i) {
      if (edit->Line(i).isEmpty()) {
        edit->SetSelStart(edit->LineStart(i));
        edit->SetSelText(QStringLiteral(" "));
      }
    }
    for (int i = 1; i < lines; ++i) {
      // The line start is asked for afresh on each pass, because every insertion moves the lines
      // that follow.
      edit->SetSelStart(edit->LineStart(i));
      edit->SetSelText(blanks);
      ++count;
    }
  } else {
    const int k = -*n;
    const QString blanks(k, QChar(' '));
    for (int i = 1; i < lines; ++i) {
      // A line is shortened by all k blanks or not at all: with N = -4 a line with three leading
      // blanks stays as it is and is not counted.
      if (!edit->Line(i).startsWith(blanks)) continue;
      edit->Select(edit->LineStart(i), k);
      edit->SetSelText(QString());
      ++count;
    }
  }
  dialogs::Get().Message(ChangesText + QString::number(count));
  edit->ScrollToCaret();
}

// --- txz conversion ---------------------------------------------------------------------------

void ConvertSelectionTxz(RichEdit* text, RichEdit* work, TxzDirection direction) {
  if (!text || !work) return;
  if (text->SelLength() <= 0) {
    dialogs::Get().Message(direction == TxzDirection::Add ? TxzAddNeedsSelectionText
                                                          : TxzRemoveNeedsSelectionText);
    return;
  }
  // The selection is converted once, before it is overwritten; the same result goes into the work
  // edit and replaces the selected text.
  const QString converted = ConvertTxzText(text->SelText(), direction);
  // The work edit keeps its rich mode: printing pastes formatted pieces into it.
  work->SetText(converted);
  text->SetSelText(converted);
  text->setFocus();
}

// --- find and replace -------------------------------------------------------------------------

namespace {

// The next hit of the dialog's text from the end of the selection; selected when found.
bool FindNext(RichEdit* text, const dialogs::FindDialog& dialog) {
  const QString what = dialog.FindText();
  if (what.isEmpty()) return false;
  // Searching from the end of the selection steps past the current hit: one at 10 with 4
  // characters makes the next search start at 14. Without a selection it starts at the caret. The
  // search does not wrap round, so false means no hit up to the end of the text.
  const int from = text->SelStart() + text->SelLength();
  const int at = text->FindText(what, from, -1, dialog.Options());
  if (at < 0) return false;
  text->Select(at, int(what.size()));
  text->ScrollToCaret();
  return true;
}

}  // namespace

bool FindDialog1Find(RichEdit* text, const dialogs::FindDialog& dialog) {
  if (!text) return false;
  const bool found = FindNext(text, dialog);
  // The focus goes to the text even when nothing was found.
  text->setFocus();
  return found;
}

bool ReplaceDialog1Find(RichEdit* text, const dialogs::FindDialog& dialog) {
  return FindDialog1Find(text, dialog);
}

bool EditorReplaceNext(RichEdit* text, const dialogs::FindDialog& dialog) {
  // Search and replacement are one step: FindNext selects the hit, and the selected text is
  // overwritten at once. Without a hit the text stays unchanged.
  if (!text || !FindNext(text, dialog)) return false;
  text->SetSelText(dialog.ReplaceText());
  return true;
}

int EditorReplaceAll(RichEdit* text, const dialogs::FindDialog& dialog) {
  // This starts at the beginning of the text, not at the selection. Since the search resumes
  // behind each insertion, replacing "a" by "aa" terminates: "aba" becomes "aabaa" with a count of
  // 2.
  return ReplaceAllInEdit(text, dialog.FindText(), dialog.ReplaceText(), dialog.Options());
}

void ReplaceDialog1Replace(RichEdit* text, const dialogs::FindDialog& dialog) {
  if (!text) return;
  if (dialog.ReplaceAllPressed())
    EditorReplaceAll(text, dialog);
  else
    EditorReplaceNext(text, dialog);
  text->setFocus();
}

}  // namespace tedit_u
