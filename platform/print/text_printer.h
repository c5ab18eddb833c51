#pragma once
// The printer opened as a text file: each written line stands below the previous one in the
// printer font, in black, from the top of the printable area. A form feed character ends the
// page; what follows it on the same line, and the end of that line, are on the next page (so a
// line holding only a form feed leaves one empty line at the top of the new page). A line that
// no longer fits on the page goes to the top of the next one.

#include "platform/print/printer.h"

#include <QFont>
#include <QString>

namespace platform::print {

class TextPrinter {
 public:
  explicit TextPrinter(const QFont& font);
  ~TextPrinter();  // ends a job that is still open
  TextPrinter(const TextPrinter&) = delete;
  TextPrinter& operator=(const TextPrinter&) = delete;

  // Starts the job; false when the printer cannot be opened.
  bool Open(const QString& title = QString());
  // Writes a line and ends it. Nothing happens while no job is open.
  void WriteLine(const QString& line);
  // Ends the job; false when nothing was open or the job failed.
  bool Close();

 private:
  void Put(const QString& piece);

  PrinterCanvas canvas_;
  QFont font_;
  int lineHeight_ = 1;
  int y_ = 0;
};

}  // namespace platform::print
