/*
 * Keeps one QPrinter for the program and draws each job on it through a QPainter that lives as
 * long as the job. painter_ is therefore the job state: BeginDoc creates it, EndDoc and Abort drop
 * it, and the canvas's drawing calls do nothing without it. Output path and orientation belong to
 * the shared printer, so they are set before BeginDoc.
 */
#include "platform/print/printer.h"

#include "platform/text.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace platform::print {

namespace {

// Empty while jobs go to the printer; Abort reads it to find the file to remove.
QString g_pdf;

}  // namespace

QPrinter& Printer() {
  // Kept for the whole run: the dialogs' choices live in it.
  static auto* printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

void SetPdfOutput(const QString& path) {
  g_pdf = path;
  QPrinter& p = Printer();
  if (path.isEmpty()) {
    p.setOutputFileName(QString());
    p.setOutputFormat(QPrinter::NativeFormat);
  } else {
    // Set explicitly, because QPrinter picks PDF by itself only for names ending in .pdf.
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
  }
}

QString PdfOutput() { return g_pdf; }

void SetOrientation(Orientation o) {
  Printer().setPageOrientation(o == Orientation::Landscape ? QPageLayout::Landscape
                                                           : QPageLayout::Portrait);
}

Orientation GetOrientation() {
  return Printer().pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait;
}

PrinterCanvas::PrinterCanvas() : font_(QStringLiteral("Arial"), 10) {}

PrinterCanvas::~PrinterCanvas() {
  if (Printing()) EndDoc();
}

bool PrinterCanvas::BeginDoc(const QString& title) {
  if (Printing()) return false;
  QPrinter& p = Printer();
  p.setDocName(title);
  // Puts the painter's origin at the corner of the printable area, which ClipRect reports as (0,
  // 0).
  p.setFullPage(false);
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(&p)) {
    // Printing() tests this pointer, so a failed start must not leave a painter behind.
    painter_.reset();
    return false;
  }
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_->setFont(font_);
  return true;
}

bool PrinterCanvas::NewPage() { return Printing() && Printer().newPage(); }

bool PrinterCanvas::EndDoc() {
  if (!Printing()) return false;
  bool ok = painter_->end();
  painter_.reset();
  return ok;
}

void PrinterCanvas::Abort() {
  if (!Printing()) return;
  // The PDF engine cannot abort: the job is ended and its file removed.
  const bool aborted = Printer().abort();
  painter_->end();
  painter_.reset();
  // Runs after end(), when the engine has finished with the file.
  if (!aborted && !g_pdf.isEmpty()) QFile::remove(g_pdf);
}

bool PrinterCanvas::Printing() const { return painter_ != nullptr; }

QRect PrinterCanvas::ClipRect() const {
  if (!Printing()) return QRect();
  QRectF r = Printer().pageRect(QPrinter::DevicePixel);
  // Only the size of the page rectangle is used, since its offset is already in the painter's
  // origin; a size that does not convert counts as 0.
  return QRect(0, 0, platform::text::RoundToInt(r.width()).value_or(0),
               platform::text::RoundToInt(r.height()).value_or(0));
}

int PrinterCanvas::PageWidth() const { return ClipRect().width(); }
int PrinterCanvas::PageHeight() const { return ClipRect().height(); }
int PrinterCanvas::Resolution() const { return Printer().resolution(); }

void PrinterCanvas::StretchDraw(const QRect& r, const QImage& picture) {
  if (!Printing() || r.isEmpty() || picture.isNull()) return;
  painter_->drawImage(r, picture);
}

void PrinterCanvas::TextOut(int x, int y, const QString& text) {
  if (!Printing()) return;
  QFontMetrics fm(painter_->font(), &Printer());
  // drawText takes the baseline: y = 100 with an ascent of 30 draws at 130.
  painter_->drawText(x, y + fm.ascent(), text);
}

void PrinterCanvas::SetFont(const QFont& font) {
  font_ = font;
  if (Printing()) painter_->setFont(font_);
}

QFont PrinterCanvas::Font() const { return font_; }

int PrinterCanvas::TextWidth(const QString& text) const {
  // Measured with font_ and the printer's metrics, so it works before a job starts too.
  return QFontMetrics(font_, &Printer()).horizontalAdvance(text);
}

int PrinterCanvas::TextHeight(const QString& text) const {
  Q_UNUSED(text);  // one height for every text of a font, as the classic canvas gives
  return QFontMetrics(font_, &Printer()).height();
}

QPainter* PrinterCanvas::Painter() { return painter_.get(); }

}  // namespace platform::print
