/*
 * Prints a formatted text by laying out its own copy at the size of the page rectangle and
 * painting one slice of that layout per printer page.
 */
#include "platform/print/document_printer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <memory>

namespace platform::print {

void PrintTextDocument(PrinterCanvas& canvas, const QTextDocument& source, const QRect& page) {
  QPainter* p = canvas.Painter();
  if (!p) return;
  std::unique_ptr<QTextDocument> doc(source.clone());
  doc->documentLayout()->setPaintDevice(&Printer());
  doc->setPageSize(page.size());
  const int pages = std::max(1, doc->pageCount());
  for (int i = 0; i < pages; ++i) {
    if (i > 0) canvas.NewPage();
    p->save();
    // With a height of 1000, i = 1 shifts the painter up by 1000, so layout row 1000 lands at
    // page.top().
    p->translate(page.left(), page.top() - i * page.height());
    const QRectF area(0, i * page.height(), page.width(), page.height());
    p->setClipRect(area);
    doc->drawContents(p, area);
    p->restore();
  }
}

}  // namespace platform::print
