#pragma once
// The printer and its canvas.
//
// The program has one printer (QPrinter at high resolution): the print and printer set-up dialogs
// choose it, every job prints on it. A job is drawn on a PrinterCanvas, whose coordinates are the
// printer's device pixels with (0, 0) at the top-left corner of the printable area; ClipRect is
// that area, as a classic printer canvas reports it. Tests (and "print to file") send jobs to a
// PDF file instead of the printer.

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

class QPainter;
class QPrinter;

namespace platform::print {

// The program's printer, created on first use.
QPrinter& Printer();

// Sends the following jobs to a PDF file (path) or back to the printer (""); the page size,
// orientation and margins of Printer() stay as they are.
void SetPdfOutput(const QString& path);
QString PdfOutput();

enum class Orientation { Portrait, Landscape };
void SetOrientation(Orientation o);
Orientation GetOrientation();

class PrinterCanvas {
 public:
  PrinterCanvas();
  ~PrinterCanvas();  // ends a job that is still open
  PrinterCanvas(const PrinterCanvas&) = delete;
  PrinterCanvas& operator=(const PrinterCanvas&) = delete;

  // Starts a job (its first page); false when the printer cannot be opened.
  bool BeginDoc(const QString& title = QString());
  // Ends the page and starts the next one.
  bool NewPage();
  // Ends the job; its pages go to the printer (or file).
  bool EndDoc();
  // Throws the job away.
  void Abort();
  bool Printing() const;

  // The printable area in device pixels, from (0, 0); empty when no job runs.
  QRect ClipRect() const;
  int PageWidth() const;
  int PageHeight() const;
  // Device pixels per inch.
  int Resolution() const;

  // Draws the picture stretched into r, without smoothing (a classic StretchDraw).
  void StretchDraw(const QRect& r, const QImage& picture);
  // Text with its top-left corner at (x, y), in the canvas font.
  void TextOut(int x, int y, const QString& text);
  void SetFont(const QFont& font);
  QFont Font() const;
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;

  // The painter of the running job, for drawing that the canvas does not wrap; null when idle.
  QPainter* Painter();

 private:
  std::unique_ptr<QPainter> painter_;
  QFont font_;
};

}  // namespace platform::print
