// Writing RTF: what the reader reads back from the writer's output equals what was written.
#include "richtext_support.h"

#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

using platform::richtext::WriteRtf;
using richtext_test::Describe;
using richtext_test::Load;

// Builds documents through QTextCursor, writes them as RTF, loads the result and compares the two.
// The comparison uses the raw text and Describe, which lists the visible formatting by paragraph
// and run. Build supplies one document with many kinds of formatting for several of the tests, and
// Chars makes its character formats. Other tests look at the written bytes themselves, to pin down
// the header, the escapes and the number of table entries.
QTextCharFormat Chars(const QString& family, double size, bool bold, bool italic) {
  QTextCharFormat f;
  // An empty family or a size of 0 leaves the property unset, so callers can also test runs that
  // use the defaults. Describe prints such runs with an empty family and size 0.
  if (!family.isEmpty()) f.setFontFamilies(QStringList{family});
  if (size > 0) f.setFontPointSize(size);
  f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(italic);
  f.setFontUnderline(false);
  f.setFontStrikeOut(false);
  return f;
}

// A document with every kind of formatting the writer knows.
void Build(QTextDocument& doc) {
  QTextCursor c(&doc);
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  // A new document already has one empty block, so the first format is set on that block.
  // insertBlock would leave an empty paragraph in front.
  c.setBlockFormat(centre);
  c.insertText(QStringLiteral("Überschrift"), Chars("Arial", 14, true, false));
  QTextBlockFormat indented;
  indented.setAlignment(Qt::AlignJustify);
  // The margins are whole pixels, and at 15 twips each they become whole twips: 48 gives 720 and
  // -24 gives -360. The round trip therefore compares equal without a tolerance.
  indented.setLeftMargin(48);
  indented.setRightMargin(24);
  indented.setTextIndent(-24);
  indented.setTopMargin(16);
  indented.setBottomMargin(8);
  indented.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
  c.insertBlock(indented);
  c.insertText(QStringLiteral("Grüße, "), Chars("Times New Roman", 12, false, false));
  QTextCharFormat red = Chars("Times New Roman", 12, false, true);
  red.setForeground(QColor(200, 0, 0));
  c.insertText(QStringLiteral("rot"), red);
  QTextCharFormat marked = Chars("", 0, false, false);
  marked.setFontUnderline(true);
  marked.setBackground(QColor(255, 255, 0));
  c.insertText(QStringLiteral(" markiert"), marked);
  // 10.5 points are 21 half points, so this size still fits the whole number that \fs takes.
  QTextCharFormat struck = Chars("Courier New", 10.5, false, false);
  struck.setFontStrikeOut(true);
  c.insertText(QStringLiteral(" weg"), struck);
  QTextCharFormat sup = Chars("", 0, false, false);
  sup.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
  c.insertText(QStringLiteral("2"), sup);
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  right.setLineHeight(20, QTextBlockFormat::FixedHeight);
  c.insertBlock(right);
  c.insertText(QStringLiteral("Tab\there {}\\ \u20ac \u03a9 \U0001F600 a\u00a0b\u2028weiter"),
               Chars("", 0, false, false));
  QTextBlockFormat page;
  page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  c.insertBlock(page);
  c.insertText(QStringLiteral("Neue Seite"), Chars("Arial", 9, false, false));
  // The document ends with an empty paragraph, so a lost or doubled final break changes the text.
  c.insertBlock(QTextBlockFormat());
}

TEST(RtfWriter, RoundTripKeepsTextAndFormatting) {
  QTextDocument doc;
  Build(doc);
  const QByteArray rtf = WriteRtf(doc);
  auto back = Load(rtf);
  EXPECT_EQ(back->toRawText(), doc.toRawText());
  // Equal text alone would not notice lost formatting, so the described paragraphs and runs are
  // compared too.
  EXPECT_EQ(Describe(*back), Describe(doc));
  // And the output of a second round is the same bytes.
  EXPECT_EQ(WriteRtf(*back), rtf);
}

TEST(RtfWriter, ManyFontsAndColoursKeepTheirEntries) {
  // 300 runs over 60 fonts and 50 colours, each used several times and not in table order.
  QTextDocument doc;
  QTextCursor c(&doc);
  for (int i = 0; i < 300; ++i) {
    // 7 and 60 share no factor, so i * 7 % 60 reaches all 60 fonts, five times each, in the order
    // 0, 7, 14 and so on. In the same way i * 13 % 50 reaches all 50 colours, six times each.
    QTextCharFormat f = Chars(QStringLiteral("Schrift %1").arg(i * 7 % 60), 0, false, false);
    f.setForeground(QColor(i * 13 % 50, 100, 200));
    c.insertText(QStringLiteral("w%1 ").arg(i), f);
  }
  const QByteArray rtf = WriteRtf(doc);
  // 60 fonts and the default entry make 61. A writer that added an entry for each run would give
  // far more.
  EXPECT_EQ(rtf.count("\\fnil"), 61) << "the default font and each font once";
  EXPECT_EQ(rtf.count("\\red"), 50) << "each colour once";
  auto back = Load(rtf);
  EXPECT_EQ(Describe(*back), Describe(doc));
}

TEST(RtfWriter, WritesTheHeaderTablesAndEscapes) {
  QTextDocument doc;
  Build(doc);
  const QByteArray rtf = WriteRtf(doc);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << rtf.left(40).constData();
  EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0"));
  EXPECT_TRUE(rtf.contains(" Arial;}"));
  EXPECT_TRUE(rtf.contains("{\\colortbl;\\red200\\green0\\blue0;"));
  EXPECT_TRUE(rtf.contains("\\'dcberschrift")) << "cp1252 characters as \\'hh";
  EXPECT_TRUE(rtf.contains("\\'80")) << "the euro sign is cp1252 0x80";
  EXPECT_TRUE(rtf.contains("\\u937?")) << "omega has no cp1252 code";
  EXPECT_TRUE(rtf.contains("\\u-10179?\\u-8704?")) << "outside the BMP: two UTF-16 units";
  EXPECT_TRUE(rtf.contains("\\{\\}\\\\"));
  EXPECT_TRUE(rtf.contains("\\tab "));
  EXPECT_TRUE(rtf.contains("\\line "));
  EXPECT_TRUE(rtf.contains("\\page"));
  EXPECT_TRUE(rtf.endsWith("}\r\n"));
  // The cast matters where char is signed: a byte such as 0xE4 would be negative there and pass
  // the comparison.
  for (char ch : rtf) EXPECT_TRUE(static_cast<unsigned char>(ch) < 128) << "7-bit output";
}

TEST(RtfWriter, EmptyDocumentAndFinalBreak) {
  QTextDocument empty;
  EXPECT_EQ(Load(WriteRtf(empty))->toRawText(), "");
  QTextDocument two;
  QTextCursor c(&two);
  c.insertText("a");
  c.insertBlock();
  // The text is "a" followed by an empty paragraph. Dropping the final break would give one block,
  // and writing an extra one would give three.
  EXPECT_EQ(Load(WriteRtf(two))->blockCount(), 2) << "the final break survives, no more";
}

TEST(RtfWriter, RealDocumentsRoundTrip) {
  for (const char* name :
       {"schultext.rtf", "schultext-pandoc.rtf", "fragen.rtf", "fragen-pandoc.rtf"}) {
    QFile f(QStringLiteral(KORVELAN_SOURCE_DIR "/tests/platform/data/richtext/") +
            QLatin1String(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    // The document as first loaded is the reference, not the bytes of the file, since the writer
    // need not repeat the control words of the source.
    auto doc = Load(f.readAll());
    auto back = Load(WriteRtf(*doc));
    EXPECT_EQ(back->toRawText(), doc->toRawText()) << name;
    EXPECT_EQ(Describe(*back), Describe(*doc)) << name;
  }
}

TEST(RtfWriter, FragmentsAreWrittenAlone) {
  QTextDocument doc;
  Build(doc);
  QTextCursor c(&doc);
  // Block 1 starts with "Grüße, ", which is seven characters, so the offsets 7 to 10 enclose
  // exactly "rot".
  c.setPosition(doc.findBlockByNumber(1).position() + 7);
  c.setPosition(doc.findBlockByNumber(1).position() + 10, QTextCursor::KeepAnchor);
  auto back = Load(WriteRtf(c.selection()));
  EXPECT_EQ(back->toRawText(), "rot");
  // The colour is an index into a table in RTF, so a fragment needs a colour table of its own for
  // the red to survive.
  EXPECT_EQ(richtext_test::FormatAt(*back, "rot").foreground().color(), QColor(200, 0, 0));
}

}  // namespace
