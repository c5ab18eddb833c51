#pragma once
// Printing a formatted text: the document is laid out on the printer at the width of a page
// rectangle and printed page by page into that rectangle of the job's pages.

#include "platform/print/printer.h"

#include <QRect>
#include <QTextDocument>

namespace platform::print {

// Prints the document on the open job within page, one printer page per layout page (the job's
// current page first).
void PrintTextDocument(PrinterCanvas& canvas, const QTextDocument& source, const QRect& page);

}  // namespace platform::print
