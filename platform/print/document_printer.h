#pragma once
// Printing a formatted text document on an open print job: the document is laid out for the
// printer at the width and height of a page rectangle and each layout page goes onto its own
// printer page, inside that rectangle.

#include "platform/print/printer.h"

#include <QRect>

class QTextDocument;

namespace platform::print {

// Draws source on the open job of canvas within page (device pixels), starting a new printer
// page for every layout page after the first. The source document is not changed.
void PrintDocument(PrinterCanvas& canvas, const QTextDocument& source, const QRect& page);

}  // namespace platform::print
