/*
 * Turns a document into RTF bytes by walking its blocks twice. The first walk gives each font
 * family and colour an index; the second writes paragraphs and their runs, looking those indexes
 * up. The body is built before the header, and Run then puts the font and colour tables in front
 * of it. All writing methods append to the one buffer out_, so their order of calls is the order
 * of the output. A Writer serves a single Run, because the buffer is not cleared at the end.
 */
#include "platform/richtext/rtf_writer.h"

#include "platform/richtext/cp1252_table.h"
#include "platform/text.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

namespace platform::richtext {

namespace {

// RTF measures in twips, 1440 to the inch, and pixels count as 96 to the inch: 20 px become 300
// twips.
constexpr double kTwipsPerPixel = 1440.0 / 96.0;

// Whole number of a measure, rounded half to even and kept in the range RTF readers take.
long long Whole(double v) {
  // Clamping does not catch NaN, and converting one to an integer is undefined, so it becomes 0
  // here. Otherwise 2.5 gives 2 and 3.5 gives 4.
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(platform::text::RoundHalfEven(std::clamp(v, -2.0e9, 2.0e9)));
}

// Only the first family of the list is used. An empty result means the run names no font, and
// callers then write no \f.
QString FamilyOf(const QTextCharFormat& f) {
  const QStringList families = f.fontFamilies().toStringList();
  return families.isEmpty() ? QString() : families.first();
}

class Writer {
 public:
  explicit Writer(const QTextDocument& doc) : doc_(doc) {}
  QByteArray Run();

 private:
  void CollectTables();
  int FontIndex(const QString& family);
  int ColorIndex(const QColor& c);
  void WriteParagraph(const QTextBlock& b);
  void WriteRun(const QTextCharFormat& f, const QString& text);
  void WriteText(const QString& text);
  void Word(const char* w) { out_ += w; }
  void Word(const char* w, long long n) {
    out_ += w;
    out_ += QByteArray::number(n);
  }

  // Only referenced, so the document must outlive the Writer.
  const QTextDocument& doc_;
  // The tables in order, and each entry's index (a text can use thousands of fonts and
  // colours, and every run looks its own up).
  QStringList fonts_;
  QHash<QString, int> fontIndex_;
  QList<QColor> colors_;
  QHash<QRgb, int> colorIndex_;
  QByteArray out_;
};

int Writer::FontIndex(const QString& family) {
  auto it = fontIndex_.constFind(family);
  if (it != fontIndex_.constEnd()) return it.value();
  const int i = static_cast<int>(fonts_.size());
  fonts_ << family;
  fontIndex_.insert(family, i);
  return i;
}

// Indexes start at 1: the first colour is appended, then the list's size is its index. The key
// leaves out alpha, so colours that differ only in transparency share an entry.
int Writer::ColorIndex(const QColor& c) {
  const QColor rgb = c.toRgb();
  auto it = colorIndex_.constFind(rgb.rgb());
  if (it != colorIndex_.constEnd()) return it.value();
  colors_ << rgb;
  const int i = static_cast<int>(colors_.size());  // entry 0 is the automatic colour
  colorIndex_.insert(rgb.rgb(), i);
  return i;
}

void Writer::CollectTables() {
  // Must come first, so that the default font gets index 0.
  FontIndex(doc_.defaultFont().family());
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      QString family = FamilyOf(f);
      if (!family.isEmpty()) FontIndex(family);
      if (f.foreground().style() != Qt::NoBrush) ColorIndex(f.foreground().color());
      if (f.background().style() != Qt::NoBrush) ColorIndex(f.background().color());
    }
  }
}

QByteArray Writer::Run() {
  CollectTables();
  QByteArray body;
  std::swap(out_, body);
  bool first = true;
  for (QTextBlock b = doc_.begin(); b.isValid(); b = b.next()) {
    // Breaks go between paragraphs, not after each: two paragraphs give one \par, and no empty
    // paragraph follows the last.
    if (!first) {
      const bool page = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
      out_ += page ? "\\page\r\n" : "\\par\r\n";
    }
    first = false;
    WriteParagraph(b);
  }
  // Moves the finished body aside and leaves out_ empty, so that WriteText can be used for the
  // font names in the header.
  std::swap(out_, body);
  out_ += "{\\rtf1\\ansi\\ansicpg1252\\uc1\r\n{\\fonttbl";
  for (int i = 0; i < fonts_.size(); ++i) {
    out_ += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
    WriteText(fonts_[i]);
    out_ += ";}";
  }
  // The lone ";" is entry 0, the automatic colour, which matches the indexes ColorIndex gives out.
  out_ += "}\r\n{\\colortbl;";
  for (const QColor& c : colors_)
    out_ += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
            "\\blue" + QByteArray::number(c.blue()) + ";";
  out_ += "}\r\n";
  out_ += body;
  out_ += "}\r\n";
  return out_;
}

void Writer::WriteParagraph(const QTextBlock& b) {
  const QTextBlockFormat f = b.blockFormat();
  // Resets what the previous paragraph set, which is why measures of 0 can be left out below.
  Word("\\pard");
  const Qt::Alignment a = f.alignment();
  if (a & Qt::AlignHCenter)
    Word("\\qc");
  else if (a & Qt::AlignJustify)
    Word("\\qj");
  else if (a & Qt::AlignRight)
    Word("\\qr");
  else
    Word("\\ql");
  struct Measure {
    const char* word;
    double px;
  };
  for (const Measure& m : {Measure{"\\li", f.leftMargin()}, Measure{"\\ri", f.rightMargin()},
                           Measure{"\\fi", f.textIndent()}, Measure{"\\sb", f.topMargin()},
                           Measure{"\\sa", f.bottomMargin()}}) {
    long long twips = Whole(m.px * kTwipsPerPixel);
    if (twips != 0) Word(m.word, twips);
  }
  switch (f.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
      if (Whole(f.lineHeight()) != 100) {
        // With \slmult1 the value counts in 240ths of a line: 150 percent becomes 360. At 100
        // percent nothing is needed after \pard.
        Word("\\sl", Whole(f.lineHeight() * 240.0 / 100.0));
        Word("\\slmult1");
      }
      break;
    case QTextBlockFormat::MinimumHeight:
      Word("\\sl", Whole(f.lineHeight() * kTwipsPerPixel));
      Word("\\slmult0");
      break;
    case QTextBlockFormat::FixedHeight:
      // The sign tells the two kinds apart: 20 px is written as 300 for a minimum height and as
      // -300 for a fixed one.
      Word("\\sl", -Whole(f.lineHeight() * kTwipsPerPixel));
      Word("\\slmult0");
      break;
    default:
      break;
  }
  // Ends the last control word and is read as part of it, not as text.
  out_ += ' ';
  for (auto it = b.begin(); !it.atEnd(); ++it) {
    const QTextFragment frag = it.fragment();
    WriteRun(frag.charFormat(), frag.text());
  }
}

void Writer::WriteRun(const QTextCharFormat& f, const QString& text) {
  out_ += '{';
  const qsizetype open = out_.size();
  const QString family = FamilyOf(f);
  if (!family.isEmpty()) Word("\\f", FontIndex(family));
  // Sizes are in half points, so 10.5 pt becomes \fs21.
  if (f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0)
    Word("\\fs", Whole(f.fontPointSize() * 2));
  if (f.fontWeight() >= QFont::DemiBold) Word("\\b");
  if (f.fontItalic()) Word("\\i");
  if (f.fontUnderline()) Word("\\ul");
  if (f.fontStrikeOut()) Word("\\strike");
  if (f.foreground().style() != Qt::NoBrush) Word("\\cf", ColorIndex(f.foreground().color()));
  if (f.background().style() != Qt::NoBrush)
    Word("\\highlight", ColorIndex(f.background().color()));
  if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript) Word("\\super");
  if (f.verticalAlignment() == QTextCharFormat::AlignSubScript) Word("\\sub");
  // Without the blank, bold "old" would read as the control word \bold. Where no word was written,
  // the blank itself would become text.
  if (out_.size() > open) out_ += ' ';  // ends the last control word
  WriteText(text);
  out_ += '}';
}

void Writer::WriteText(const QString& text) {
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    switch (u) {
      case '\\':
        out_ += "\\\\";
        continue;
      case '{':
        out_ += "\\{";
        continue;
      case '}':
        out_ += "\\}";
        continue;
      case '\t':
        out_ += "\\tab ";
        continue;
      case 0x2028:
        out_ += "\\line ";
        continue;
      case 0x2029:
        out_ += "\\par ";
        continue;
      case 0x00A0:
        out_ += "\\~";
        continue;
      default:
        break;
    }
    // U+FFFC is the placeholder Qt keeps in the text for an embedded object such as an image; it
    // has no text to write.
    if (u < 0x20 || u == 0xFFFC) continue;
    if (u < 0x80) {
      out_ += static_cast<char>(u);
      continue;
    }
    if (auto byte = CharToCp1252(ch)) {
      const unsigned char b = *byte;
      static const char* hex = "0123456789abcdef";
      out_ += "\\'";
      out_ += hex[b >> 4];
      out_ += hex[b & 15];
      continue;
    }
    out_ += "\\u" + QByteArray::number(static_cast<int>(static_cast<int16_t>(u))) + "?";
  }
}

}  // namespace

QByteArray WriteRtf(const QTextDocument& doc) { return Writer(doc).Run(); }

// The fragment is laid into a temporary document, whose own default font therefore becomes \f0.
QByteArray WriteRtf(const QTextDocumentFragment& fragment) {
  QTextDocument doc;
  QTextCursor c(&doc);
  c.insertFragment(fragment);
  return WriteRtf(doc);
}

}  // namespace platform::richtext
