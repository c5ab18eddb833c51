// Printing from the player: memo lines as text, pictures scaled to the page, a window area and
// rich texts split into print jobs at the page mark "µ".
#include "player/korvelan_u_print.h"
#include "formula/gtools_u.h"
#include "platform/dialogs.h"
#include "platform/form_helpers.h"
#include "platform/print/document_printer.h"
#include "platform/print/printer.h"
#include "platform/print/text_printer.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_textmarks.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace korvelan_u {

namespace print = platform::print;

namespace {

using platform::form_helpers::RoundInt;

const QString kIndent = QStringLiteral("    ");

// Prints the classic range [from, from + length) of source as one job through scratch.
void PrintPiece(platform::RichEdit* source, platform::RichEdit* scratch, int from, int length,
                bool leadingBlankLine, int job) {
  source->Select(from, length);
  const QTextDocumentFragment piece = source->SelectionFragment();
  scratch->Clear();
  if (Form1 && Form1->RichEdit2) {
    scratch->setFont(Form1->RichEdit2->font());
    scratch->document()->setDefaultFont(Form1->RichEdit2->font());
    scratch->document()->setDefaultTextOption(Form1->RichEdit2->document()->defaultTextOption());
  }
  // The blank line takes the box's own font, not the lowered size the previous job left in the
  // box's typing format.
  scratch->setCurrentCharFormat(QTextCharFormat());
  if (leadingBlankLine) scratch->SetSelText(QStringLiteral(" \r\n"));
  scratch->InsertFragment(piece);
  ReplacePageMarks(scratch);
  scratch->ChangeAllFontSizes(-2);
  if (BeforePrintJob) BeforePrintJob(job);
  print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) return;
  const int left = RoundInt(canvas.PageWidth() * 8 / 100.0);
  const int top = left / 4;
  print::PrintTextDocument(canvas, *scratch->document(),
                           QRect(left, top, canvas.PageWidth() - left, canvas.PageHeight() - top));
  canvas.EndDoc();
}

}  // namespace

void PrintMemoText(platform::Memo* memo) {
  if (!memo) return;
  QFont f = memo->font();
  f.setPointSize(10);
  print::TextPrinter printer(f);
  if (!printer.Open()) {
    platform::dialogs::Get().Box(QStringLiteral(" KEIN Druckerzugriff ! "),
                                 QStringLiteral("Problem"), platform::dialogs::Buttons::Ok,
                                 platform::dialogs::Icon::Error);
    return;
  }
  printer.WriteLine(kIndent);
  printer.WriteLine(kIndent);
  for (const QString& line : memo->toPlainText().split(QChar('\n'))) {
    if (platform::text::Trim(line).startsWith(QChar('#'))) {
      printer.WriteLine(QStringLiteral("\f"));
      printer.WriteLine(kIndent);
    } else {
      printer.WriteLine(kIndent + line);
    }
  }
  printer.Close();
}

void PrintBitmapPage(platform::picture::Image* image, double fraction) {
  if (!image || !image->HasPicture()) return;
  const QImage& picture = image->Picture().Image();
  const double r = static_cast<double>(picture.height()) / picture.width();
  print::SetOrientation(r > 1.0 ? print::Orientation::Portrait : print::Orientation::Landscape);
  print::PrinterCanvas canvas;
  if (canvas.BeginDoc()) {
    int w = RoundInt(canvas.PageWidth() * fraction);
    int h = RoundInt(w * r);
    if (h > canvas.PageHeight()) {
      h = RoundInt(canvas.PageHeight() * fraction);
      w = RoundInt(h * (1 / r));
    }
    canvas.StretchDraw(QRect(0, 0, w, h), picture);
    canvas.EndDoc();
  }
  print::SetOrientation(print::Orientation::Portrait);
}

void PrintFormArea(platform::picture::Image* image, double fraction) {
  if (!image || !image->HasPicture()) return;
  // The control's client area of the picture, as a 24-bit copy, measured against the clip
  // rectangle of the printer canvas.
  gtools_u::PrintBitmap(image->Picture().Image(), image->size(), fraction);
}

void PrintRichEditText(platform::RichEdit* box) {
  if (!box) return;
  print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) return;
  const int left = RoundInt(canvas.PageWidth() * 8 / 100.0);
  const int top = left / 4;
  print::PrintTextDocument(canvas, *box->document(),
                           QRect(left, top, canvas.PageWidth() - left, canvas.PageHeight() - top));
  canvas.EndDoc();
}

int PrintRichEditPaged(platform::RichEdit* source, platform::RichEdit* scratch) {
  if (!source || !scratch) return 0;
  int jobs = 0;
  if (source->SelLength() > 0) {
    PrintPiece(source, scratch, source->SelStart(), source->SelLength(), false, ++jobs);
  } else {
    const QString mark = QStringLiteral("µ");
    int start = 0;
    int found = source->FindText(mark, start, -1);
    if (found < 0) {
      PrintPiece(source, scratch, 0, source->TextLength(), true, ++jobs);
    } else {
      while (found >= 0) {
        // The character just before the mark (normally a line break) is left out.
        PrintPiece(source, scratch, start, std::max(0, found - 1 - start), true, ++jobs);
        start = found + 1;
        found = source->FindText(mark, start, -1);
      }
      PrintPiece(source, scratch, start, source->TextLength() - start, false, ++jobs);
    }
  }
  source->SetSelStart(0);
  return jobs;
}

}  // namespace korvelan_u
