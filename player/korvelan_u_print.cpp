// Printing from the player: memo lines as text, pictures scaled to the page, a window area and
// rich texts split into print jobs at the page mark "µ".
#include "formula/gtools_u.h"
#include "platform/dialogs.h"
#include "platform/print/printer.h"
#include "platform/text.h"
#include "player/form_helpers.h"
#include "player/korvelan_u.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace korvelan_u {

namespace print = platform::print;

namespace {

using form_helpers::RoundInt;

const QString kIndent = QStringLiteral("    ");

// Prints the document on the open job within page, one printer page per layout page.
void PrintDocument(print::PrinterCanvas& canvas, const QTextDocument& source, const QRect& page) {
  std::unique_ptr<QTextDocument> doc(source.clone());
  doc->documentLayout()->setPaintDevice(&print::Printer());
  doc->setPageSize(page.size());
  QPainter* p = canvas.Painter();
  const int pages = std::max(1, doc->pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) canvas.NewPage();
    p->save();
    p->translate(page.left(), page.top() - i * page.height());
    const QRectF area(0, i * page.height(), page.width(), page.height());
    p->setClipRect(area);
    doc->drawContents(p, area);
    p->restore();
  }
}

// Lowers every character's size by delta points (sizes stay at least 1).
void ChangeRichTextSize(QTextDocument* doc, int delta) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      QTextCharFormat f = frag.charFormat();
      double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc->defaultFont().pointSizeF();
      if (size <= 0) size = 10;
      f.setFontPointSize(std::max(1.0, size - delta));
      QTextCursor c(doc);
      c.setPosition(frag.position());
      c.setPosition(frag.position() + frag.length(), QTextCursor::KeepAnchor);
      c.setCharFormat(f);
    }
  }
}

void PrintPiece(controls_placeholder::RichEdit* source, controls_placeholder::RichEdit* scratch,
                int from, int to, bool leadingBlankLine, int job) {
  QTextCursor sel(source->document());
  sel.setPosition(std::clamp(from, 0, source->document()->characterCount() - 1));
  sel.setPosition(std::clamp(to, 0, source->document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
  const QTextDocumentFragment piece = sel.selection();
  scratch->clear();
  if (Form1 && Form1->RichEdit2) {
    scratch->setFont(Form1->RichEdit2->font());
    scratch->document()->setDefaultFont(Form1->RichEdit2->font());
  }
  QTextCursor c(scratch->document());
  if (leadingBlankLine) c.insertText(QStringLiteral(" \n"));
  c.insertFragment(piece);
  ReplacePageMarks(scratch);
  ChangeRichTextSize(scratch->document(), 2);
  if (BeforePrintJob) BeforePrintJob(job);
  print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) return;
  const int left = RoundInt(canvas.PageWidth() * 8 / 100.0);
  const int top = left / 4;
  PrintDocument(canvas, *scratch->document(),
                QRect(left, top, canvas.PageWidth() - left, canvas.PageHeight() - top));
  canvas.EndDoc();
}

}  // namespace

void PrintMemoText(controls_placeholder::Memo* memo) {
  if (!memo) return;
  print::PrinterCanvas canvas;
  if (!canvas.BeginDoc()) {
    platform::dialogs::Get().Box(QStringLiteral(" KEIN Druckerzugriff ! "),
                                 QStringLiteral("Problem"), platform::dialogs::Buttons::Ok,
                                 platform::dialogs::Icon::Error);
    return;
  }
  QFont f = memo->font();
  f.setPointSize(10);
  canvas.SetFont(f);
  const int lineHeight = std::max(1, canvas.TextHeight(QStringLiteral("Ag")));
  int y = 0;
  auto write = [&](const QString& text) {
    if (y + lineHeight > canvas.PageHeight()) {
      canvas.NewPage();
      y = 0;
    }
    canvas.TextOut(0, y, text);
    y += lineHeight;
  };
  write(kIndent);
  write(kIndent);
  for (const QString& line : memo->toPlainText().split(QChar('\n'))) {
    if (platform::text::Trim(line).startsWith(QChar('#'))) {
      canvas.NewPage();
      y = 0;
      write(kIndent);
    } else {
      write(kIndent + line);
    }
  }
  canvas.EndDoc();
}

void PrintBitmapPage(const QImage& picture, double fraction) {
  if (picture.isNull() || picture.width() <= 0) return;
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

void PrintFormArea(QWidget* image, double fraction) {
  if (!image) return;
  const QImage area = image->grab().toImage().convertToFormat(QImage::Format_RGB888);
  gtools_u::PrintBitmap(area, fraction);
}

int PrintRichEditPaged(controls_placeholder::RichEdit* source,
                       controls_placeholder::RichEdit* scratch) {
  if (!source || !scratch) return 0;
  int jobs = 0;
  const QTextCursor selection = source->textCursor();
  if (selection.hasSelection()) {
    PrintPiece(source, scratch, selection.selectionStart(), selection.selectionEnd(), false,
               ++jobs);
  } else {
    const QString mark = QStringLiteral("µ");
    QTextDocument* doc = source->document();
    int start = 0;
    QTextCursor found = doc->find(mark, start, QTextDocument::FindCaseSensitively);
    if (found.isNull()) {
      PrintPiece(source, scratch, 0, doc->characterCount() - 1, true, ++jobs);
    } else {
      while (!found.isNull()) {
        const int markPos = found.selectionStart();
        // The character just before the mark (normally a line break) is left out.
        PrintPiece(source, scratch, start, std::max(start, markPos - 1), true, ++jobs);
        start = markPos + 1;
        found = doc->find(mark, start, QTextDocument::FindCaseSensitively);
      }
      PrintPiece(source, scratch, start, doc->characterCount() - 1, false, ++jobs);
    }
  }
  QTextCursor c = source->textCursor();
  c.setPosition(0);
  source->setTextCursor(c);
  return jobs;
}

}  // namespace korvelan_u
