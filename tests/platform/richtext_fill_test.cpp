// The two ways the RTF reader fills a document (through the cursor, and straight into the
// document's text store) give the same document: the same text, paragraphs, fragments and
// formats, the same soft-break report, the same positions of other cursors and no undo steps.
#include "richtext_support.h"

#include "platform/richtext/document_fill.h"
#include "platform/richtext/rich_edit.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/text_lines.h"

#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using platform::richtext::FillPath;
using platform::richtext::LoadRtf;
using platform::richtext::RtfReadResult;

QByteArray Fixture(const char* name) {
  QFile f(QStringLiteral(KORVELAN_SOURCE_DIR "/tests/platform/data/richtext/") +
          QLatin1String(name));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

// The first difference between the documents' content, or "" when there is none: text, then
// paragraph by paragraph the block format, the block's character format and every fragment
// with its text and character format (each format compared with all its properties).
std::string FirstDifference(const QTextDocument& a, const QTextDocument& b) {
  const QString ta = a.toRawText(), tb = b.toRawText();
  if (ta != tb) {
    qsizetype at = 0;
    while (at < ta.size() && at < tb.size() && ta[at] == tb[at]) ++at;
    return "text from position " + std::to_string(at) + ": \"" + ta.mid(at, 12).toStdString() +
           "\" against \"" + tb.mid(at, 12).toStdString() + "\"";
  }
  if (a.blockCount() != b.blockCount()) return "paragraph count";
  QTextBlock x = a.begin(), y = b.begin();
  for (int n = 0; x.isValid() && y.isValid(); x = x.next(), y = y.next(), ++n) {
    const std::string at = "paragraph " + std::to_string(n) + ": ";
    if (x.blockFormat() != y.blockFormat()) return at + "block format";
    if (x.charFormat() != y.charFormat()) return at + "block character format";
    auto i = x.begin(), j = y.begin();
    for (int k = 0; !i.atEnd() && !j.atEnd(); ++i, ++j, ++k) {
      const QTextFragment f = i.fragment(), g = j.fragment();
      const std::string frag = at + "fragment " + std::to_string(k) + ": ";
      if (f.position() != g.position() || f.length() != g.length()) return frag + "extent";
      if (f.text() != g.text()) return frag + "text";
      if (f.charFormat() != g.charFormat()) return frag + "character format";
    }
    if (i.atEnd() != j.atEnd()) return at + "fragment count";
  }
  return "";
}

struct Loaded {
  std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
  RtfReadResult result;
  int otherCursor = -1;  // where a cursor made before the load ends
  int otherAnchor = -1;
};

Loaded LoadBy(const QByteArray& rtf, FillPath path) {
  Loaded l;
  l.doc->setPlainText(QStringLiteral("old text\nin two lines"));
  QTextCursor other(l.doc.get());
  other.setPosition(5);
  l.result = LoadRtf(rtf, *l.doc, path);
  l.otherCursor = other.position();
  l.otherAnchor = other.anchor();
  return l;
}

// Loads the data both ways and checks that the results agree.
void ExpectSameBothWays(const QByteArray& rtf, const std::string& why) {
  const Loaded byCursor = LoadBy(rtf, FillPath::Cursor);
  const Loaded direct = LoadBy(rtf, FillPath::Direct);
  EXPECT_EQ(FirstDifference(*byCursor.doc, *direct.doc), "") << why;
  EXPECT_EQ(byCursor.result.softBreaks, direct.result.softBreaks) << why;
  EXPECT_EQ(byCursor.otherCursor, direct.otherCursor) << why;
  EXPECT_EQ(byCursor.otherAnchor, direct.otherAnchor) << why;
  EXPECT_EQ(direct.doc->availableUndoSteps(), 0) << why;
  EXPECT_TRUE(direct.doc->isUndoRedoEnabled()) << why << ": undo is back on after the load";
}

// Paragraphs as a word processor writes them, like the benchmark's document.
QByteArray Generated(int paragraphs) {
  QByteArray out =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\froman\\fcharset0 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;"
      "\\red0\\green0\\blue255;}\\viewkind4\\uc1\r\n";
  for (int n = 0; n < paragraphs; ++n) {
    out += "\\pard\\sa120\\f" + QByteArray::number(n % 2) + "\\fs" +
           QByteArray::number(20 + 2 * (n % 4)) + (n % 7 == 0 ? "\\qc\\b " : "\\ql ") + "Absatz " +
           QByteArray::number(n) +
           ": Die Sch\\'fcler l\\'f6sen {\\i Aufgaben} mit {\\cf1 roten} und {\\cf2\\ul blauen} "
           "W\\'f6rtern, Preis 5 \\u8364? und \\u937?-Zeichen.\\tab Ende\\b0\\par\r\n";
  }
  return out + "}";
}

TEST(RtfFill, FixturesGiveTheSameDocumentBothWays) {
  for (const char* name :
       {"schultext.rtf", "schultext-pandoc.rtf", "fragen.rtf", "fragen-pandoc.rtf"}) {
    const QByteArray rtf = Fixture(name);
    ASSERT_FALSE(rtf.isEmpty()) << name;
    ExpectSameBothWays(rtf, name);
  }
}

TEST(RtfFill, ConstructsGiveTheSameDocumentBothWays) {
  const struct {
    QByteArray rtf;
    const char* why;
  } cases[] = {
      {Generated(60), "runs in several formats, paragraph formats changing"},
      {"{\\rtf1 eins\\line zwei\\u8232?drei\\par vier}", "soft line breaks"},
      {"{\\rtf1 a\\page b\\pagebb c\\par\\pard d}", "page breaks"},
      {"{\\rtf1\\trowd\\cellx100\\cellx200 A\\cell B\\cell\\row C\\cell\\cell\\row}", "a table"},
      {"{\\rtf1 a\\u64976?b\\u64977?c{\\b d\\u64976?}e}", "frame markers split paragraphs"},
      {"{\\rtf1 \\u55357?\\u56832?x\\u56832?y\\u55357?}", "surrogates, paired and lone"},
      {"{\\rtf1 vorher{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}"
       "\\f0\\cf1 nachher}",
       "tables after text"},
      {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Link}} {\\object{\\result R}}}",
       "fields and objects"},
      {"{\\rtf1\\li200\\ri100\\fi-50\\sb10\\sa20\\sl-300 a\\par\\sl360\\slmult1 b\\par\\qr c"
       "\\par\\qj d\\par}",
       "indents and line spacing"},
      {"{\\rtf1 {\\super x}{\\sub y}{\\strike z}{\\highlight2 w}\\plain v}", "character kinds"},
      {"{\\rtf1 \\par\\par\\par}", "empty paragraphs"},
      {"", "no data"},
      {"{\\rtf1 ende ohne Absatz", "a truncated document"},
  };
  for (const auto& c : cases) ExpectSameBothWays(c.rtf, c.why);
}

TEST(RtfFill, GarbageGivesTheSameDocumentBothWays) {
  std::mt19937 random(20261226);
  static const char* bits[] = {
      "{",       "}",      "\\",         "\\par ", "\\u",      "\\'",       "\\fonttbl",
      "\\f1 ",   "\\cf2 ", "\\colortbl", "\\b ",   "\\i0 ",    "\\line ",   "\\page ",
      "\\cell ", "\\row ", "\\pard ",    "\\qc ",  "\\li300 ", "\\u64976 ", "\\plain "};
  for (int round = 0; round < 30; ++round) {
    QByteArray data(2048, '\0');
    for (auto& b : data) b = static_cast<char>(random() % 256);
    data.prepend("{\\rtf1 ");
    for (int i = 0; i < 400; ++i)
      data.insert(static_cast<qsizetype>(random() % data.size()),
                  bits[random() % (sizeof(bits) / sizeof(bits[0]))]);
    ExpectSameBothWays(data, "garbage round " + std::to_string(round));
  }
}

TEST(RtfFill, ReportsSoftBreaks) {
  QTextDocument doc;
  EXPECT_TRUE(LoadRtf("{\\rtf1 a\\line b}", doc).softBreaks);
  EXPECT_TRUE(LoadRtf("{\\rtf1 a\\u8232?b}", doc).softBreaks) << "given as a character";
  EXPECT_FALSE(LoadRtf("{\\rtf1 a\\par b\\tab c}", doc).softBreaks);
  EXPECT_FALSE(LoadRtf("{\\rtf1 {\\*\\foo \\line} a}", doc).softBreaks) << "skipped text";
}

TEST(RtfFill, RichEditLoadMatchesTheCursorFill) {
  // The box's document after a load equals a document filled through the cursor whose soft
  // breaks were turned into lines; the caret is at the start.
  for (const QByteArray& rtf : {Fixture("schultext.rtf"),
                                QByteArray("{\\rtf1 eins\\line zwei{\\b drei\\line}\\par vier}")}) {
    platform::RichEdit box;
    box.SetText(QStringLiteral("vorher"));
    box.LoadFromBytes(rtf);
    QTextDocument reference;
    LoadRtf(rtf, reference, FillPath::Cursor);
    platform::richtext::TextLines lines(&reference);
    lines.SplitSoftBreaks();
    EXPECT_EQ(FirstDifference(reference, *box.document()), "") << rtf.left(40).toStdString();
    EXPECT_EQ(box.SelStart(), 0);
    // Loading records no undo steps (turning soft breaks into lines afterwards does).
    if (!rtf.contains("\\line")) {
      EXPECT_FALSE(box.document()->isUndoAvailable());
    }
  }
}

// Writing into the middle of a text: cursors before the insertion point, at it (one that keeps
// its place on inserts, one with a selection reaching over it) and behind it end in the same
// places both ways, and the document reports the same cursor moves when the edit ends.
struct FilledMiddle {
  std::unique_ptr<QTextDocument> doc = std::make_unique<QTextDocument>();
  std::vector<std::pair<int, int>> cursors;  // position and anchor of each watched cursor
  std::map<int, int> reportedMoves;          // the document's cursor reports by position
  bool hadTextAfterFirstRun = false;
};

FilledMiddle FillMiddle(FillPath path) {
  FilledMiddle r;
  r.doc->setUndoRedoEnabled(false);
  r.doc->setPlainText(QStringLiteral("Anfang und Ende\nzweite Zeile"));
  QTextCursor before(r.doc.get()), at(r.doc.get()), keeps(r.doc.get()), across(r.doc.get()),
      behind(r.doc.get());
  before.setPosition(3);
  at.setPosition(7);
  keeps.setPosition(7);
  keeps.setKeepPositionOnInsert(true);
  across.setPosition(2);
  across.setPosition(12, QTextCursor::KeepAnchor);
  behind.setPosition(20);
  QObject::connect(r.doc.get(), &QTextDocument::cursorPositionChanged,
                   [&r](const QTextCursor& c) { ++r.reportedMoves[c.position()]; });
  QTextCursor fillAt(r.doc.get());
  fillAt.setPosition(7);
  fillAt.beginEditBlock();
  {
    platform::richtext::DocumentFill fill(fillAt, path);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    const int b = fill.CharFormat(bold), c = fill.CharFormat(red);
    const int centre = fill.BlockFormat(centred), plain = fill.BlockFormat(QTextBlockFormat());
    fill.InsertText(QStringLiteral("fett "), b);
    r.hadTextAfterFirstRun = fill.BlockHasText();
    fill.InsertText(QStringLiteral("rot"), c);
    fill.InsertBlock(centre, b);
    fill.InsertText(QStringLiteral("mitte"), c);
    fill.SetBlockFormat(plain);
    fill.InsertText(QStringLiteral("zwei\nZeilen"), b);  // goes through the cursor
    fill.InsertText(QStringLiteral(" weiter"), c);
    fill.InsertBlock(plain, c);
    fill.SetBlockFormat(centre);
    fill.InsertText(QStringLiteral("Schluss "), b);
    fill.Settle();
  }
  fillAt.endEditBlock();
  for (const QTextCursor* k : {&before, &at, &keeps, &across, &behind, &fillAt})
    r.cursors.emplace_back(k->position(), k->anchor());
  return r;
}

TEST(RtfFill, CursorsEndTheSameWhenFillingInTheMiddle) {
  const FilledMiddle byCursor = FillMiddle(FillPath::Cursor);
  const FilledMiddle direct = FillMiddle(FillPath::Direct);
  EXPECT_EQ(FirstDifference(*byCursor.doc, *direct.doc), "");
  EXPECT_EQ(byCursor.cursors, direct.cursors);
  EXPECT_EQ(byCursor.reportedMoves, direct.reportedMoves);
  EXPECT_TRUE(direct.hadTextAfterFirstRun);
  // The fill itself is seen: the text went in at position 7, the cursor at 3 stayed, the one
  // that keeps its place stayed at 7 (its anchor did not: the document keeps only the
  // position) and the fill's own cursor ended behind what it wrote.
  EXPECT_TRUE(direct.doc->toPlainText().startsWith(QStringLiteral("Anfang fett rot\nmitte")))
      << direct.doc->toPlainText().toStdString();
  ASSERT_EQ(direct.cursors.size(), 6u);
  EXPECT_EQ(direct.cursors[0], std::make_pair(3, 3));
  const int written = int(QStringLiteral("fett rot\nmittezwei\nZeilen weiter\nSchluss ").size());
  EXPECT_EQ(direct.cursors[2], std::make_pair(7, 7 + written));
  EXPECT_EQ(direct.cursors[5], std::make_pair(7 + written, 7 + written));
  EXPECT_EQ(direct.cursors[4], std::make_pair(20 + written, 20 + written));
}

}  // namespace
