// The math page: a text page whose first line held "$", holding a script that the function
// keys run on the interpreter's script text (Form2->RichEdit1), line by line or whole.
#include "player/korvelan_u_mathpage.h"

#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_content.h"
#include "mathscript/tedit_u_library.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_print.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_textdialogs.h"
#include "player/korvelan_u_textpage.h"
#include "player/show/korvelan_u_plotmath.h"

#include <QEvent>
#include <QKeyEvent>

#include <utility>

namespace korvelan_u {

namespace pic = platform::picture;
using platform::RichEdit;

namespace {

// The classic scroll-bar colour that an emptied side picture is filled with.
constexpr pic::Color kScrollBarColour = pic::Color::Rgb(200, 200, 200);

platform::dialogs::Dialogs& Dlg() { return platform::dialogs::Get(); }

// Hides Panel7 and paints the whole of Image5 in kScrollBarColour. The drawing goes straight to
// the canvas, so PictureChanged has to follow it to announce the new contents.
void ClearSidePicture() {
  TForm1* f = Form1;
  f->Panel7->hide();
  pic::Canvas& c = f->Image5->Canvas();
  c.brush.style = pic::BrushStyle::Solid;
  c.brush.color = kScrollBarColour;
  c.FillRect({0, 0, f->Image5->Picture().Width(), f->Image5->Picture().Height()});
  f->Image5->PictureChanged();
}

// CompressScript on the page from its first line, runs of blanks kept.
void CompressPage() {
  tedit_u::RichEditScriptText text(Form1->RichEdit2);
  tedit_u::CompressScript(text, 0, tedit_u::BlankRuns::Keep);
}

// A script run of the math page: Esc during it answers "Prozess abgebrochen !", and the keys
// held meanwhile are dropped when it ends (the Esc that stopped it reaches no other handler).
class MathRun {
 public:
  MathRun() {
    MathPage.MathRunActive = true;
    MathPage.MathRunEscPending = false;
  }
  // hold_ is destroyed only after this body, so the held keys are discarded while the input hold
  // still stands. An Esc that is still down here is noted in MathRunEscPending, so that its
  // release, which comes after the run, can still be claimed through MathRunTakesEsc.
  ~MathRun() {
    platform::keys::DiscardHeldKeys();
    MathPage.MathRunActive = false;
    MathPage.MathRunEscPending = platform::keys::IsDown(platform::keys::WatchedKey::Esc);
  }
  // A copy would clear MathRunActive in its own destructor while the first run was still going on.
  MathRun(const MathRun&) = delete;
  MathRun& operator=(const MathRun&) = delete;

 private:
  platform::keys::InputHold hold_;
};

// The page text handed to the interpreter, run whole from its start, and the result back.
void RunPageScript() {
  RichEdit* page = Form1->RichEdit2;
  // Without the interpreter form or its run hook the page keeps its text.
  if (!Form2 || !RunQuestionScript) return;
  Form2->RichEdit1->SetText(page->Text());
  Form2->RichEdit1->SetSelStart(0);
  {
    // The inner block ends the run state before the result is copied back to the page.
    const MathRun run;
    RunQuestionScript();
  }
  page->SetText(Form2->RichEdit1->Text());
}

// Runs the caret line against a copy of the whole page, so that the line index means the same line
// in both editors. Whatever the line changed in Form2->RichEdit1 then replaces the page text.
// Empty lines are removed only at the end, because removing them earlier would shift the lines
// away from the index taken from the caret.
void RunCaretLine() {
  RichEdit* page = Form1->RichEdit2;
  if (!Form2) return;
  const int line = page->CaretLine();
  const QString lineText = page->Line(line);
  Form2->RichEdit1->SetText(page->Text());
  {
    tedit_u::RichEditScriptText text(Form2->RichEdit1);
    const tedit_u::ScriptTextScope scope(text);
    const MathRun run;
    tedit_u::ExecuteScriptLine(line, lineText);
  }
  page->SetText(Form2->RichEdit1->Text());
  RemoveEmptyRichLines(page);
}

void ClearPage() {
  // Declining the question leaves text, font and side picture as they were.
  if (!Dlg().Question(ClearMathPageQuestion)) return;
  ResetMathEditorFont();
  Form1->RichEdit2->Clear();
  Form1->RichEdit2->SetReadOnly(false);
  ClearSidePicture();
}

void CompressKey() {
  ResetMathEditorFont();
  CompressPage();
  Form1->RichEdit2->SetReadOnly(false);
  ClearSidePicture();
}

void ToggleGraphic() {
  MathPage.MathGraphicShown = !MathPage.MathGraphicShown;
  Form1->Panel7->setVisible(MathPage.MathGraphicShown);
  if (MathPage.MathGraphicShown) Form1->Panel7->raise();
}

// Memo7 is filled when the help is first shown and keeps its text afterwards. The focus goes back
// to the page in both cases, because the function keys are handled by RichEdit2's own key handler.
void ToggleHelp() {
  TForm1* f = Form1;
  Show.MathHelpShown = !Show.MathHelpShown;
  if (Show.MathHelpShown) {
    if (f->Memo7->Text().isEmpty())
      f->Memo7->SetText(tedit_u::EditorContentText(tedit_u::EditorContent::HelpText));
    f->Memo7->raise();
    f->Memo7->show();
  } else {
    f->Memo7->hide();
  }
  f->RichEdit2->setFocus();
}

void SavePage() {
  // KeepAskMode covers the whole save and is cleared at the end, so an early return added in
  // between would have to clear it as well.
  Show.KeepAskMode = true;
  Form1->Panel7->hide();
  TextFiles.TextFileName =
      platform::files::JoinPath(tedit_u::StartEnv.LastTextFolder, QStringLiteral("mskript.txt"));
  SaveTextFileFromEditor(Form1->RichEdit2);
  Form1->RichEdit2->SetReadOnly(false);
  Show.KeepAskMode = false;
}

void LoadPage() {
  Show.KeepAskMode = true;
  Form1->Panel7->hide();
  LoadTextFileIntoEditor(Form1->RichEdit2);
  // The font is set after loading so that it covers the loaded text, and the page is compressed
  // last, when the line added by the font reset is already there.
  ResetMathEditorFont();
  Form1->RichEdit2->SetSelLength(0);
  CompressPage();
  Form1->RichEdit2->SetReadOnly(false);
  Show.KeepAskMode = false;
}

// Replaces the page with a numbered demo script, but only on an editable page. The answer and the
// resource are both checked before the page is cleared, so a wrong number or a missing script
// leaves the current text in place.
void LoadDemo() {
  RichEdit* page = Form1->RichEdit2;
  if (page->ReadOnly()) return;
  const DemoChoice choice = ParseDemoAnswer(Dlg().Input(DemoCaption, DemoScriptPrompt(), "1"));
  if (choice.status != DemoAnswer::Ok) {
    Dlg().Message(WrongScriptNumberText);
    return;
  }
  const std::optional<QByteArray> script = tedit_u::ScriptResource(choice.resource);
  if (!script) {
    Dlg().Message(tedit_u::LibraryNotFoundText(QString::number(choice.resource)));
    return;
  }
  page->Clear();
  page->SetPlainText(true);
  page->SetText(platform::text::FromCp1252(*script));
  ResetMathEditorFont();
  // ResetMathEditorFont has selected the whole text and added a line at its end, so the caret and
  // the view are moved back to the top.
  page->SetCaretPos(0, 0);
  page->ScrollToTop();
  page->setFocus();
}

void RunWholeScript() {
  TForm1* f = Form1;
  RichEdit* page = f->RichEdit2;
  MathPage.RunScriptDone = true;
  CentrePanel7();
  ResetAnswerFields();
  page->hide();
  RemoveEmptyRichLines(page);
  f->RichEdit3->SetPlainText(true);
  // The copy for RestoreMathPageScript must be taken before RunPageScript, which overwrites the
  // page with the interpreter's text. The page stays hidden after the run until that restore shows
  // it again.
  f->RichEdit3->SetText(page->Text());
  RunPageScript();
  Dlg().Message(ScriptEndedText);
  f->Panel7->hide();
  RestorePanel7();
}

void RunInPlace() {
  // This run saves no copy in RichEdit3, so the mark that F10 left for the restore is withdrawn.
  MathPage.RunScriptDone = false;
  RemoveEmptyRichLines(Form1->RichEdit2);
  RunPageScript();
}

// Replaces the page without asking, taking the text that BuildMathPageControls put into Memo8.
void LoadSample() {
  TForm1* f = Form1;
  f->RichEdit2->Clear();
  f->Panel7->hide();
  f->RichEdit2->SetText(f->Memo8->Text());
  ResetMathEditorFont();
  CompressPage();
}

void PrintHelpKey() {
  if (Show.MathHelpShown) PrintMemoText(Form1->Memo7);
}

// The function keys of the page without Shift or Ctrl.
struct MathKey {
  int key;
  void (*run)();
};
constexpr MathKey kMathKeys[] = {
    {Qt::Key_F1, RunCaretLine},    {Qt::Key_F2, ClearPage},   {Qt::Key_F3, CompressKey},
    {Qt::Key_F4, ToggleGraphic},   {Qt::Key_F5, ToggleHelp},  {Qt::Key_F6, PrintHelpKey},
    {Qt::Key_F7, SavePage},        {Qt::Key_F8, LoadPage},    {Qt::Key_F9, LoadDemo},
    {Qt::Key_F10, RunWholeScript}, {Qt::Key_F11, RunInPlace},
};

}  // namespace

void RestoreMathPageScript() {
  TForm1* f = Form1;
  f->RichEdit2->SetPlainText(true);
  f->RichEdit2->SetText(f->RichEdit3->Text());
  RestorePanel7();
  ClearSidePicture();
  f->RichEdit2->show();
  f->RichEdit2->setFocus();
  MathPage.RunScriptDone = false;
}

// During a run every call answers true and changes nothing. Afterwards the exchange reads and
// clears the pending mark in one step: if Esc was still down when the run ended, the next call
// returns true and the one after it false.
bool MathRunTakesEsc() {
  if (MathPage.MathRunActive) return true;
  return std::exchange(MathPage.MathRunEscPending, false);
}

void ResetMathEditorFont() {
  RichEdit* page = Form1->RichEdit2;
  Form1->Panel5->hide();
  // Gives the selection below at least one character to format, even on an empty page. Each call
  // adds another such line.
  page->AddLine(QStringLiteral(" "));
  page->SelectAll();
  page->SetSelFontName(QStringLiteral("Courier New"));
  page->SetSelFontSize(12);
  page->SetSelStyle({.bold = true});
  page->SetSelLength(0);
  // The calls above format the existing text through the selection; these two set the font of the
  // editor itself. The selection is dropped first, so that typing does not replace the whole text.
  page->SetFontSize(12);
  page->SetFontStyle({.bold = true});
}

QString SampleScriptText() {
  return QStringLiteral(
      "begin\r\n"
      "// Der Inkreis eines Dreiecks\r\n"
      "// Die drei Eckpunkte A, B und C werden abgefragt.\r\n"
      "input2(A)\r\n"
      "input2(B)\r\n"
      "input2(C)\r\n"
      "// Koordinatensystem von -10 bis 10 mit Raster\r\n"
      "KOR(10,1)\r\n"
      "// Das Dreieck ABC als geschlossener Linienzug\r\n"
      "LIN(A,B,C,A)\r\n"
      "// Der Inkreis: Mittelpunkt I und Radius r\r\n"
      "KRI(A,B,C)\r\n"
      "pause(Inkreis mit dem Radius r = <r>)\r\n"
      "end.");
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::RichEdit2KeyUp(int key, Qt::KeyboardModifiers shift) {
  if (!Show.MathPageMode) return;
  Panel5->hide();
  // The tests below compare the complete modifier set, so the keypad bit has to go first: Shift
  // with the keypad bit becomes plain Shift and still matches.
  shift &= ~Qt::KeypadModifier;
  if (key == Qt::Key_F11 && shift == Qt::ShiftModifier) {
    LoadSample();
    return;
  }
  if (shift == Qt::ControlModifier || shift == Qt::ShiftModifier) return;
  for (const MathKey& row : kMathKeys) {
    if (row.key != key) continue;
    row.run();
    return;
  }
}

void TForm1::BuildMathPageControls() {
  Memo8 = new platform::Memo(this);
  Memo8->setObjectName(QStringLiteral("Memo8"));
  Memo8->SetText(SampleScriptText());
  Memo8->hide();
  // The earlier handler is copied into the new one and runs before RichEdit2MouseDown, so
  // RichEdit2 must exist and have its first handler by now. OnKeyUp below is simply replaced.
  auto previous = RichEdit2->OnMouseDown;
  RichEdit2->OnMouseDown = [this, previous](QMouseEvent* e) {
    if (previous) previous(e);
    RichEdit2MouseDown();
  };
  RichEdit2->OnKeyUp = [this](QKeyEvent* e) { RichEdit2KeyUp(e->key(), e->modifiers()); };
  InstallPanel7Guard(this);
}
