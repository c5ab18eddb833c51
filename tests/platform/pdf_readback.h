#pragma once
// Reads printed PDF files back with poppler's tools: page size (pdfinfo), the pictures on a page
// (pdfimages -list), the words of a page with their places (pdftotext -bbox) and the box that the
// drawing covers on a rendered page (pdftoppm).

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdfreadback {

inline QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

struct Info {
  int pages = 0;
  QSizeF pagePoints;  // width x height in points (1/72 inch)
};

inline Info ReadInfo(const QString& pdf) {
  Info info;
  const QString out = Run("pdfinfo", {pdf});
  auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(out);
  if (pages.hasMatch()) info.pages = pages.captured(1).toInt();
  auto size = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(out);
  if (size.hasMatch())
    info.pagePoints = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
  return info;
}

struct PdfImage {
  int page = 0, width = 0, height = 0;
  QString color;
  int bpc = 0;
  int xppi = 0, yppi = 0;  // pixels per inch as placed on the page, rounded by the tool
};

inline std::vector<PdfImage> ReadImages(const QString& pdf) {
  std::vector<PdfImage> images;
  const QStringList lines = Run("pdfimages", {"-list", pdf}).split('\n');
  for (const QString& line : lines) {
    const QStringList f = line.simplified().split(' ');
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
    if (f.size() < 14 || f[2] != "image") continue;
    PdfImage im;
    im.page = f[0].toInt();
    im.width = f[3].toInt();
    im.height = f[4].toInt();
    im.color = f[5];
    im.bpc = f[7].toInt();
    im.xppi = f[12].toInt();
    im.yppi = f[13].toInt();
    images.push_back(im);
  }
  return images;
}

// The words of one page (1-based) with the top of each word's box in points, as pdftotext's
// bounding-box output gives them, in reading order.
struct PdfWord {
  QString text;
  double top = 0;
};

inline std::vector<PdfWord> ReadWords(const QString& pdf, int page) {
  std::vector<PdfWord> words;
  const QString n = QString::number(page);
  const QString out = Run("pdftotext", {"-bbox", "-f", n, "-l", n, pdf, "-"});
  static const QRegularExpression word(
      "<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>");
  for (auto it = word.globalMatch(out); it.hasNext();) {
    const auto m = it.next();
    words.push_back({m.captured(2), m.captured(1).toDouble()});
  }
  return words;
}

// Renders the first page at dpi and returns the box of its pixels that are not white.
inline QRect DrawnBox(const QString& pdf, int dpi, QSize* pageSize = nullptr) {
  const QString prefix = pdf + ".render";
  Run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", pdf, prefix});
  QImage page(prefix + ".png");
  if (pageSize) *pageSize = page.size();
  QRect box;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      QColor c = page.pixelColor(x, y);
      if (c.red() < 200 || c.green() < 200 || c.blue() < 200) box |= QRect(x, y, 1, 1);
    }
  return box;
}

}  // namespace pdfreadback
