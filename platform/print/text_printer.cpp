/*
 * Prints lines one below the other, with y_ as the top of the next line. Open resets y_ and sets
 * the font before measuring the line height with it; WriteLine advances y_.
 */
#include "platform/print/text_printer.h"

#include <QPainter>

#include <algorithm>

namespace platform::print {

TextPrinter::TextPrinter(const QFont& font) : font_(font) {}

TextPrinter::~TextPrinter() {
  if (canvas_.Printing()) canvas_.EndDoc();
}

bool TextPrinter::Open(const QString& title) {
  if (canvas_.Printing() || !canvas_.BeginDoc(title)) return false;
  canvas_.SetFont(font_);
  if (QPainter* p = canvas_.Painter()) p->setPen(Qt::black);
  lineHeight_ = std::max(1, canvas_.TextHeight(QStringLiteral("Ag")));
  y_ = 0;
  return true;
}

void TextPrinter::Put(const QString& piece) {
  // With a page height of 100 and lines of 30, y_ = 60 fits and 90 moves on. At y_ = 0 even an
  // oversized line stays.
  if (y_ > 0 && y_ + lineHeight_ > canvas_.PageHeight()) {
    canvas_.NewPage();
    y_ = 0;
  }
  if (!piece.isEmpty()) canvas_.TextOut(0, y_, piece);
}

void TextPrinter::WriteLine(const QString& line) {
  if (!canvas_.Printing()) return;
  const QStringList pieces = line.split(QChar('\f'));
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) {
      canvas_.NewPage();
      y_ = 0;
    }
    // Only the last piece ends the line; the ones before a form feed stay on their line.
    Put(pieces[i]);
  }
  y_ += lineHeight_;
}

bool TextPrinter::Close() {
  if (!canvas_.Printing()) return false;
  return canvas_.EndDoc();
}

}  // namespace platform::print
