// The key tables of the editor window and their actions.
#include "mathscript/tedit_u_keys.h"

#include "formula/gtools_u.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_editorops.h"
#include "mathscript/tedit_u_graphicsave.h"
#include "mathscript/tedit_u_richscript.h"
#include "mathscript/tedit_u_targets.h"
#include "mathscript/tedit_u_tools.h"
#include "platform/dialogs.h"
#include "platform/form_helpers.h"
#include "platform/print/document_printer.h"
#include "platform/text.h"

#include <QKeyEvent>


namespace tedit_u {

namespace {

namespace text = platform::text;
using platform::dialogs::Get;

// --- script text -----------------------------------------------------------------------------

void DeleteCaretLine(TForm2& f) { f.RichEdit1->DeleteLine(f.RichEdit1->CaretLine()); }

// The page mark in the editor's base font; the attributes at the caret come back afterwards.
void InsertPageMark(TForm2& f) {
  // The caret's attributes are read before the switch to the base font and put back last;
  // otherwise text typed after the mark would keep the base font.
  const platform::CharAttributes held = f.RichEdit1->SelAttributes();
  f.RichEdit1->SetSelAttributes(Editor.EditorDefAttributes);
  f.RichEdit1->SetSelText(PageMark);
  f.RichEdit1->SetSelAttributes(held);
}

// F1 has two paths. A caret line that reads "compress" once trimmed and lower-cased, such as "
// Compress ", is taken as a command on the script text; any other line is executed on its own.
void RunCaretLine(TForm2& f) {
  const int line = f.RichEdit1->CaretLine();
  const QString lineText = f.RichEdit1->Line(line);
  if (text::LowerCase(text::Trim(lineText)) == QStringLiteral("compress")) {
    RichEditScriptText script(f.RichEdit1);
    CompressScript(script, 1, BlankRuns::Keep);
    return;
  }
  Run.ScriptRunning = false;
  ExecuteScriptLine(line, lineText);
}

// One line per character code 1..255: the character (a blank for TAB, LF and CR), a TAB and
// the code.
void AppendCharacterTable(TForm2& f) {
  for (int code = 1; code <= 255; ++code) {
    // TAB separates the two columns and LF or CR would break the row, so these three codes show as
    // a blank. Code 65 gives "A", a TAB and "65"; code 128 goes through Windows-1252 and gives the
    // euro sign.
    const QChar c = (code == 9 || code == 10 || code == 13)
                        ? QChar(' ')
                        : text::Cp1252ToChar(static_cast<unsigned char>(code));
    f.RichEdit1->AddLine(QString(c) + QChar('\t') + QString::number(code));
  }
}

void ToggleGraphicKey(TForm2& f) { ToggleGraphicPanel(f, HelpMemo::Hide); }

void LoadPictureKey(TForm2& f) {
  // A picture is loaded only while the graphic panel is switched on; otherwise the user is told to
  // switch it on first.
  if (!f.Panel3->isHidden()) return LoadPictureIntoGraphic();
  Get().Message(QStringLiteral("Zuerst <Grafik Ein> anklicken !"));
}

void ToggleJpegRedirect(TForm2&) {
  // The flag is flipped first, so the branch below acts on the new state. PrintOrSaveGraphicPage
  // reads the same flag to choose between printing and a JPEG file.
  Editor.JpegRedirect = !Editor.JpegRedirect;
  if (Editor.JpegRedirect) {
    const QString answer =
        Get().Input(QStringLiteral("Druckumleitung in JPEG-Bilder: EIN "),
                    QStringLiteral("Erste Bildnummer"), QString::number(GraphicDraw.PicCounter));
    // Blanks around the answer are ignored, and an answer that is no whole number sets the counter
    // to 0 instead of keeping the old one.
    GraphicDraw.PicCounter = text::TextToInt(text::Trim(answer)).value_or(0);
  } else {
    Get().Message(QStringLiteral("Druckumleitung in JPEG-Bilder: AUS "));
  }
}

void OpenCalculator(TForm2&) {
  // Without a Form13 the key does nothing.
  if (Form13) Form13->ShowModal();
}

void TxzForward(TForm2& f) { ConvertSelectionTxz(f.RichEdit1, f.RichEdit2, TxzDirection::Add); }

void TxzBackward(TForm2& f) { ConvertSelectionTxz(f.RichEdit1, f.RichEdit2, TxzDirection::Remove); }

void InsertSpecialCharacters(TForm2& f) {
  // acute accent, apostrophe, en dash, plus-minus, bullet, middle dot, multiplication sign,
  // one quarter, one half, three quarters, pilcrow
  const QString chars =
      QStringLiteral(" \u00B4 ' \u2013 \u00B1 \u2022 \u00B7 \u00D7 \u00BC \u00BD \u00BE \u00B6  ");
  f.RichEdit1->SetSelText(chars);
}

void InsertSelectTemplate(TForm2& f) {
  f.RichEdit1->SetSelText(QStringLiteral("select((1) Wiederholen  (0) Zurück: s,1)\r") +
                          QStringLiteral("ifeq(s,1,start1)\r") +
                          QStringLiteral("ifeq(s,0,start0)\r") + QStringLiteral(" "));
}

void NumberStatisticsKey(TForm2& f) {
  ShowNumberStatistics();
  f.RichEdit1->setFocus();
}

void FontSamples(TForm2& f) {
  // Library mode hides both of these (LibraryOn), so the samples cannot replace a library script's
  // text there. Outside it, the whole script text is replaced.
  if (f.Panel1->isHidden() || f.RichEdit1->isHidden()) return;
  f.RichEdit1->SetText(f.RichEdit7->Text());
  GotoTextPosition(f.RichEdit1, 1, 1);
  f.RichEdit1->setFocus();
}

void ShiftF9Unused(TForm2&) { Get().Message(QStringLiteral("<Shift F9> derzeit unbelegt !")); }

void SetGraphFontSize(int size) {
  // The new size has to be in Graphic before the next two calls: neither takes it as an argument.
  // F10 returns to GraphFontSize0, while Shift+F10 and Ctrl+F10 move the current size by one, for
  // example from 12 to 13 or 11.
  Graphic.GraphFontSize = size;
  TakeGraphicFontSettings();
  Get().Message(GraphFontSizeMessage());
}

void StandardGraphFont(TForm2&) { SetGraphFontSize(Graphic.GraphFontSize0); }
void LargerGraphFont(TForm2&) { SetGraphFontSize(Graphic.GraphFontSize + 1); }
void SmallerGraphFont(TForm2&) { SetGraphFontSize(Graphic.GraphFontSize - 1); }

void ToggleGraphicBold(TForm2& f) {
  Graphic.GraphicBold = !Graphic.GraphicBold;
  TakeGraphicFontSettings();
  // The bold flag is also set directly on the canvas of the visible graphic.
  f.Image1->Canvas().font.bold = Graphic.GraphicBold;
  Get().Message(Graphic.GraphicBold ? QStringLiteral(" Fettschrift in Grafik EIN ")
                                    : QStringLiteral(" Fettschrift in Grafik AUS "));
}

// The list on its own job, inside a margin of 6 % of the page width (twice that on the right
// and at the bottom); the job's title is one blank.
void PrintLibraryList(TForm2& f) {
  if (!Get().PrintSetup()) return;
  platform::print::PrinterCanvas canvas;
  // A cancelled setup or a job that does not start leaves before anything is drawn, so EndDoc runs
  // only for a job that was begun.
  if (!canvas.BeginDoc(QStringLiteral(" "))) return;
  // The margin comes from the page width in both directions. At a width of 5000, m is 300 and the
  // text area is 5000 - 900 = 4100 wide, which leaves 300 on the left and 600 on the right.
  const int m = platform::form_helpers::RoundInt(canvas.PageWidth() * 6 / 100.0);
  platform::print::PrintTextDocument(
      canvas, *f.RichEdit3->document(),
      QRect(m, m, canvas.PageWidth() - 3 * m, canvas.PageHeight() - 3 * m));
  canvas.EndDoc();
}

constexpr KeyShift kNone = KeyShift::None;
constexpr KeyShift kShift = KeyShift::Shift;
constexpr KeyShift kCtrl = KeyShift::Ctrl;

// No pair of key and shift state occurs twice, so the order of the rows does not matter.
// Ctrl+Enter needs two rows because Qt reports the main key as Key_Return and the keypad key as
// Key_Enter. F8 has no plain row, so it does nothing by itself.
const EditorKeyRow kScriptTextKeys[] = {
    {Qt::Key_Y, kCtrl, "Ctrl+Y", DeleteCaretLine},
    {Qt::Key_Return, kCtrl, "Ctrl+Enter", InsertPageMark},
    {Qt::Key_Enter, kCtrl, "Ctrl+Enter", InsertPageMark},
    {Qt::Key_F1, kNone, "F1", RunCaretLine},
    {Qt::Key_F2, kNone, "F2", AppendCharacterTable},
    {Qt::Key_F3, kNone, "F3", ToggleGraphicKey},
    {Qt::Key_F5, kNone, "F5", PrintOrSaveGraphicPage},
    {Qt::Key_F5, kCtrl, "Ctrl+F5", LoadPictureKey},
    {Qt::Key_F5, kShift, "Shift+F5", ToggleJpegRedirect},
    {Qt::Key_F7, kNone, "F7", OpenCalculator},
    {Qt::Key_F7, kCtrl, "Ctrl+F7", TxzForward},
    {Qt::Key_F7, kShift, "Shift+F7", TxzBackward},
    {Qt::Key_F8, kShift, "Shift+F8", InsertSpecialCharacters},
    {Qt::Key_F8, kCtrl, "Ctrl+F8", InsertSelectTemplate},
    {Qt::Key_F9, kNone, "F9", NumberStatisticsKey},
    {Qt::Key_F9, kCtrl, "Ctrl+F9", FontSamples},
    {Qt::Key_F9, kShift, "Shift+F9", ShiftF9Unused},
    {Qt::Key_F10, kNone, "F10", StandardGraphFont},
    {Qt::Key_F10, kShift, "Shift+F10", LargerGraphFont},
    {Qt::Key_F10, kCtrl, "Ctrl+F10", SmallerGraphFont},
    {Qt::Key_F11, kNone, "F11", RunFromCaret},
    {Qt::Key_F12, kNone, "F12", ToggleGraphicBold},
};

// These serve releases that reach the window itself. ConnectEditorEvents accepts the releases it
// passes on from RichEdit1 and RichEdit3, which keeps a shared key such as F5 from acting twice.
const EditorKeyRow kWindowKeys[] = {
    {Qt::Key_F5, kNone, "F5", PrintOrSaveGraphicPage},
    {Qt::Key_F5, kCtrl, "Ctrl+F5", LoadPictureKey},
    {Qt::Key_F5, kShift, "Shift+F5", ToggleJpegRedirect},
    {Qt::Key_F7, kNone, "F7", OpenCalculator},
};

// F9 prints the list here instead of showing the number statistics. Ctrl+F5 has no row, and it
// does not fall back to the plain F5 row, because exactly Ctrl never matches kNone.
const EditorKeyRow kLibraryKeys[] = {
    {Qt::Key_F3, kNone, "F3", ToggleGraphicKey},
    {Qt::Key_F5, kNone, "F5", PrintOrSaveGraphicPage},
    {Qt::Key_F5, kShift, "Shift+F5", ToggleJpegRedirect},
    {Qt::Key_F9, kNone, "F9", PrintLibraryList},
    {Qt::Key_F10, kNone, "F10", StandardGraphFont},
    {Qt::Key_F10, kShift, "Shift+F10", LargerGraphFont},
    {Qt::Key_F10, kCtrl, "Ctrl+F10", SmallerGraphFont},
    {Qt::Key_F12, kNone, "F12", ToggleGraphicBold},
};

}  // namespace

KeyShift KeyShiftOf(Qt::KeyboardModifiers modifiers) {
  // Qt adds the keypad flag to keys of the numeric block. Left in, Ctrl with the keypad's Enter
  // would not equal ControlModifier and would count as None.
  const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
  if (m == Qt::ShiftModifier) return KeyShift::Shift;
  if (m == Qt::ControlModifier) return KeyShift::Ctrl;
  return KeyShift::None;
}

// The spans only point at the constant tables above, which last as long as the program, so callers
// may keep them.
std::span<const EditorKeyRow> ScriptTextKeys() { return kScriptTextKeys; }
std::span<const EditorKeyRow> WindowKeys() { return kWindowKeys; }
std::span<const EditorKeyRow> LibraryKeys() { return kLibraryKeys; }

bool RunKeyRow(std::span<const EditorKeyRow> rows, TForm2& form, int key,
               Qt::KeyboardModifiers modifiers) {
  // The modifiers are those at the release of the key: when Ctrl is let go before F5, the plain F5
  // row matches.
  const KeyShift shift = KeyShiftOf(modifiers);
  for (const EditorKeyRow& row : rows) {
    // The first matching row ends the search. The result says only that a row was found, not that
    // its action did anything; F5 with a hidden graphic still returns true.
    if (row.key != key || row.shift != shift) continue;
    row.action(form);
    return true;
  }
  return false;
}

void ToggleGraphicPanel(TForm2& f, HelpMemo help) {
  // F3 asks for the help to be hidden, whereas a click on Label7 leaves it as it is.
  if (help == HelpMemo::Hide) f.Memo1->hide();
  // The horizontal place is worked out anew on each call, so a dragged panel loses it, while its
  // height on the window is kept. With a text 801 wide at x = 10, 600.75 is rounded to 601 and the
  // panel goes to 611.
  f.Panel3->move(
      platform::form_helpers::RoundInt(f.RichEdit1->width() * 3 / 4.0) + f.RichEdit1->x(),
      f.Panel3->y());
  f.Panel3->raise();
  f.Panel3->setVisible(f.Panel3->isHidden());
  // The graphic is marked as shown even when the panel has just been hidden. isHidden() looks at a
  // widget's own flag and not at its parent's, so the test in PrintOrSaveGraphicPage still passes
  // afterwards.
  f.Image1->show();
}

void PrintOrSaveGraphicPage(TForm2& f) {
  if (f.Image1->isHidden()) return;
  // The redirect is tested before the print setup, so saving as JPEG opens no print dialog.
  if (Editor.JpegRedirect) return SaveGraphicAsJpeg();
  if (!Get().PrintSetup()) return;
  gtools_u::PrintBitmap(f.Image1->Picture().Image(), 1.0);
}

void RunFromCaret(TForm2& f) {
  f.Memo1->hide();
  RunScript(1);
  // The position is read after the run. Dragging the graphic panel updates it, so that the message
  // comes up below the panel.
  Get().MessageAt(QStringLiteral("Skript-Ende"), Editor.MsgPosX, Editor.MsgPosY);
  f.RichEdit1->setFocus();
  f.RichEdit1->SetSelLength(3);
}

}  // namespace tedit_u

void TForm2::RichEdit1KeyUp(int key, Qt::KeyboardModifiers shift) {
  // The caret label is refreshed on every release, also for keys without a row such as the arrows,
  // which is how it follows the caret.
  tedit_u::ShowCaretPosition(RichEdit1, Label2);
  tedit_u::RunKeyRow(tedit_u::ScriptTextKeys(), *this, key, shift);
}

void TForm2::FormKeyUp(int key, Qt::KeyboardModifiers shift) {
  tedit_u::RunKeyRow(tedit_u::WindowKeys(), *this, key, shift);
}

void TForm2::RichEdit3KeyUp(int key, Qt::KeyboardModifiers shift) {
  tedit_u::RunKeyRow(tedit_u::LibraryKeys(), *this, key, shift);
}

void TForm2::keyReleaseEvent(QKeyEvent* e) {
  // While a key is held down, Qt also sends releases marked as auto-repeat. Skipping them lets a
  // toggle or a print run once for each real release.
  if (!e->isAutoRepeat()) FormKeyUp(e->key(), e->modifiers());
  e->accept();
}
