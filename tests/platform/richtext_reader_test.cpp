// Reading RTF: the constructs that word processors and the classic rich-edit control write,
// each in a small document written here, and the real-world documents of the test data.
#include "richtext_support.h"

#include "platform/richtext/rtf_reader.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using richtext_test::Blocks;
using richtext_test::Bold;
using richtext_test::Family;
using richtext_test::FormatAt;
using richtext_test::Load;

// Loads small RTF documents and test data files, then checks the resulting QTextDocument for
// paragraphs, characters and formats. Most tests wrap a body in a shared header through Doc, load
// it, and look up a word with FormatAt or BlockAt to read the format at that place. Tests that
// depend on the header itself spell out the whole document instead. The last two tests call the
// reader's other entry points, for inserting at a cursor and for recognising RTF.
const QByteArray kFonts =
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}"
    "{\\f2\\fnil\\fcharset2 Symbol;}}";

// The header fixes what the indexes in a body mean: \deff1 makes Times New Roman the default font,
// \cf1 is red and \cf2 is blue. The colour table opens with an empty entry, so \cf0 stands for the
// automatic colour. The closing brace is added here, so a body must keep its own braces balanced.
QByteArray Doc(const QByteArray& body) {
  return "{\\rtf1\\ansi\\ansicpg1252\\deff1" + kFonts +
         "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}" + body + "}";
}

QByteArray Fixture(const char* name) {
  QFile f(QStringLiteral(KORVELAN_SOURCE_DIR "/tests/platform/data/richtext/") +
          QLatin1String(name));
  // An ASSERT cannot be used in a function that returns a value. If the file does not open, the
  // test is marked as failed and goes on with empty data.
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
  return f.readAll();
}

TEST(RtfReader, HeadingInBoldArial14) {
  // \fs counts half points, so \fs28 is 14 points and \fs20 is 10. The last \par closes the second
  // paragraph and opens an empty one, which is why three blocks are expected.
  auto doc = Load(Doc("\\pard\\f0\\fs28\\b Kapitel 1\\b0\\fs20\\par\\f1 Text danach\\par"));
  EXPECT_EQ(Blocks(*doc), (QStringList{"Kapitel 1", "Text danach", ""}));
  const QTextCharFormat h = FormatAt(*doc, "Kapitel");
  EXPECT_EQ(Family(h), "Arial");
  EXPECT_EQ(h.fontPointSize(), 14.0);
  EXPECT_TRUE(Bold(h));
  const QTextCharFormat t = FormatAt(*doc, "Text");
  EXPECT_EQ(Family(t), "Times New Roman");
  EXPECT_EQ(t.fontPointSize(), 10.0);
  EXPECT_FALSE(Bold(t));
}

TEST(RtfReader, DefaultFontAppliesWithoutAnFWord) {
  auto doc = Load(Doc("Ohne Schriftwahl"));
  EXPECT_EQ(Family(FormatAt(*doc, "Ohne")), "Times New Roman") << "\\deff1";
  // fontPointSize returns 0 when the format holds no size, so this tells an unset size from a
  // chosen one.
  EXPECT_EQ(FormatAt(*doc, "Ohne").fontPointSize(), 0.0) << "no size given: the box's size";
}

TEST(RtfReader, ColouredWord) {
  // One blank after a control word belongs to the word. Of the two blanks after \cf0 the second is
  // text, and without it the result would read "blauesWort".
  auto doc = Load(Doc("Ein {\\cf1 rotes} und ein \\cf2 blaues\\cf0  Wort"));
  EXPECT_EQ(Blocks(*doc), QStringList{"Ein rotes und ein blaues Wort"});
  EXPECT_EQ(FormatAt(*doc, "rotes").foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(FormatAt(*doc, "blaues").foreground().color(), QColor(0, 0, 255));
  // NoBrush means that no foreground was set at all. A reader that wrote black for the automatic
  // colour would fail here.
  EXPECT_EQ(FormatAt(*doc, "Ein").foreground().style(), Qt::NoBrush) << "automatic colour";
  EXPECT_EQ(FormatAt(*doc, "Wort").foreground().style(), Qt::NoBrush) << "\\cf0 is automatic";
}

struct ParaCase {
  const char* body;
  // The word picks the paragraph to check, so it has to occur in the body.
  const char* word;
  Qt::Alignment align;
  const char* why;
};

TEST(RtfReader, ParagraphAlignment) {
  const ParaCase cases[] = {
      {"\\pard\\qc Mitte\\par", "Mitte", Qt::AlignHCenter, "centred"},
      {"\\pard\\qr Rechts\\par", "Rechts", Qt::AlignRight, "right"},
      {"\\pard\\qj Block\\par", "Block", Qt::AlignJustify, "justified"},
      {"\\qc Mitte\\par\\pard Links\\par", "Links", Qt::AlignLeft, "\\pard resets"},
      {"{\\pard\\qc Mitte\\par}Danach", "Danach", Qt::AlignLeft,
       "paragraph format ends with its group"},
      {"\\pard\\qc ohne Absatzende", "ohne", Qt::AlignHCenter,
       "the last paragraph keeps its format"},
  };
  for (const auto& c : cases) {
    auto doc = Load(Doc(c.body));
    // The mask removes vertical flags before the comparison. Qt reports an unset alignment as
    // left, so a paragraph without any alignment word matches AlignLeft.
    EXPECT_EQ(richtext_test::BlockAt(*doc, c.word).alignment() & Qt::AlignHorizontal_Mask, c.align)
        << c.why;
  }
}

TEST(RtfReader, ParagraphIndentsAndSpacing) {
  // A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel: 360 / 15 = 24, 240 / 15 = 16 and
  // 120 / 15 = 8. The negative \fi gives a hanging first line, with its sign kept.
  auto doc = Load(Doc("\\pard\\li720\\ri360\\fi-360\\sb240\\sa120\\sl360\\slmult1 Einzug\\par"));
  const QTextBlockFormat f = richtext_test::BlockAt(*doc, "Einzug");
  EXPECT_DOUBLE_EQ(f.leftMargin(), 48.0) << "720 twips are half an inch: 48 pixels at 96 dpi";
  EXPECT_DOUBLE_EQ(f.rightMargin(), 24.0);
  EXPECT_DOUBLE_EQ(f.textIndent(), -24.0);
  EXPECT_DOUBLE_EQ(f.topMargin(), 16.0);
  EXPECT_DOUBLE_EQ(f.bottomMargin(), 8.0);
  EXPECT_EQ(f.lineHeightType(), int(QTextBlockFormat::ProportionalHeight));
  // With \slmult1 the value of \sl counts 240ths of a line, so 360 / 240 gives 150 percent. The
  // type is checked as well, because the number alone could also be a height in pixels.
  EXPECT_DOUBLE_EQ(f.lineHeight(), 150.0) << "\\sl360\\slmult1: one and a half lines";
}

struct TextCase {
  const char* body;
  // Expected text in UTF-8. Some literals are split after a hex escape because C++ takes every hex
  // digit that follows into the escape: in "\xa4dchen" the "dc" would be swallowed.
  const char* text;
  const char* why;
};

TEST(RtfReader, CharactersAndEscapes) {
  const TextCase cases[] = {
      {"M\\'e4dchen",
       "M\xc3\xa4"
       "dchen",
       "\\'e4 is cp1252"},
      {"M\\u228?dchen",
       "M\xc3\xa4"
       "dchen",
       "\\u228 with its fallback skipped"},
      {"\\uc0 M\\u228 dchen",
       "M\xc3\xa4"
       "dchen",
       "\\uc0: no fallback"},
      {"\\uc2 \\u8364 XYEuro",
       "\xe2\x82\xac"
       "Euro",
       "\\uc2 skips two characters"},
      {"\\u8364\\'80 Euro", "\xe2\x82\xac Euro", "a hex fallback is skipped"},
      {"\\u-3913?", "\xef\x82\xb7", "negative \\u is 65536 less"},
      {"\\'80\\'84\\'93", "\xe2\x82\xac\xe2\x80\x9e\xe2\x80\x9c", "cp1252 is not Latin-1"},
      {"a\\tab b", "a\tb", "tab"},
      {"\\{x\\}\\\\", "{x}\\", "escaped braces and backslash"},
      {"a\\~b",
       "a\xc2\xa0"
       "b",
       "no-break space"},
      {"Ab\\-teilung", "Abteilung", "optional hyphen dropped"},
      {"\\bullet\\endash\\emdash", "\xe2\x80\xa2\xe2\x80\x93\xe2\x80\x94", "named characters"},
      {"\\lquote x\\rquote \\ldblquote y\\rdblquote",
       "\xe2\x80\x98x\xe2\x80\x99\xe2\x80\x9cy\xe2\x80\x9d",
       "quotes (the blank after a word belongs to it)"},
      {"Zeile\r\nfortgesetzt", "Zeilefortgesetzt", "line breaks in the data are no text"},
      {"\\unknownword Text", "Text", "an unknown word is ignored"},
      {"{\\*\\unknowndest hidden}sichtbar", "sichtbar", "\\* destinations are skipped"},
      {"{\\*\\generator Msftedit 5.41;}Text", "Text", "generator skipped"},
      {"vor{\\pict\\wmetafile8\\picw100\\pich100 0102abcdef{\\*\\blipuid 1}}nach", "vornach",
       "pictures are skipped"},
      {"{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt Link}}", "Link",
       "a field shows its result"},
      {"{\\object\\objemb{\\*\\objclass Paint}{\\*\\objdata 0102}{\\result Bild}}", "Bild",
       "an object shows its result"},
      {"{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}Text", "Text",
       "style sheet and info skipped"},
      {"a\\bin3 {}\\b", "ab", "binary data is skipped"},
      {"{\\listtext\\'95\\tab}Punkt", "\xe2\x80\xa2\tPunkt", "list fallback text is kept"},
  };
  for (const auto& c : cases) {
    auto doc = Load(Doc(c.body));
    // The bodies have no \par, so each document stays a single block and the raw text holds no
    // paragraph separator.
    EXPECT_EQ(doc->toRawText(), QString::fromUtf8(c.text)) << c.why;
  }
}

TEST(RtfReader, LineIsASoftBreakAndParAndPageEndParagraphs) {
  auto doc = Load(Doc("eins\\line zwei\\par drei\\page vier"));
  // \line puts U+2028 into the running paragraph, so "eins" and "zwei" share a block, while \par
  // and \page each start a new one.
  EXPECT_EQ(Blocks(*doc), (QStringList{QStringLiteral("eins\u2028zwei"), "drei", "vier"}));
  // The page break belongs to the block after \page. The check on block 1 makes sure that the
  // paragraph which \page ended did not get the flag.
  EXPECT_TRUE(doc->findBlockByNumber(2).blockFormat().pageBreakPolicy() &
              QTextFormat::PageBreak_AlwaysBefore);
  EXPECT_FALSE(doc->findBlockByNumber(1).blockFormat().pageBreakPolicy() &
               QTextFormat::PageBreak_AlwaysBefore);
}

TEST(RtfReader, NestedGroupsRestoreFormatting) {
  // Each closing brace must bring back the state at its opening brace and no older one: "d" loses
  // the italic of the inner group but keeps the bold of the outer one.
  auto doc = Load(Doc("a{\\b b{\\i c}d}e"));
  EXPECT_EQ(doc->toRawText(), "abcde");
  // Each letter occurs once in the text, so the search by letter hits exactly the run that is
  // meant.
  struct Case {
    const char* ch;
    bool bold, italic;
  } cases[] = {{"a", false, false},
               {"b", true, false},
               {"c", true, true},
               {"d", true, false},
               {"e", false, false}};
  for (const auto& c : cases) {
    const QTextCharFormat f = FormatAt(*doc, c.ch);
    EXPECT_EQ(Bold(f), c.bold) << c.ch;
    EXPECT_EQ(f.fontItalic(), c.italic) << c.ch;
  }
}

TEST(RtfReader, CharacterFormatting) {
  // The capital letters serve as search words: the lookup is case-sensitive and takes the first
  // hit, so a marker must not appear earlier in the text. Doubled blanks again leave one blank as
  // text.
  auto doc =
      Load(Doc("\\ul U\\ulnone  N \\uldb D\\ul0  \\strike S\\strike0  x\\super 2\\nosupersub "
               "H\\sub 2\\sub0 O {\\highlight1 M} \\b\\i\\fs30 P\\plain  R"));
  EXPECT_TRUE(FormatAt(*doc, "U").fontUnderline());
  EXPECT_FALSE(FormatAt(*doc, "N").fontUnderline());
  EXPECT_TRUE(FormatAt(*doc, "D").fontUnderline()) << "double underline shows as underline";
  EXPECT_TRUE(FormatAt(*doc, "S").fontStrikeOut());
  EXPECT_EQ(FormatAt(*doc, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
  // "H" comes after \nosupersub, so this proves that the superscript of the "2" before it has
  // ended.
  EXPECT_EQ(FormatAt(*doc, "H").verticalAlignment(), QTextCharFormat::AlignNormal);
  // \highlight takes an index into the colour table, and entry 1 of the shared header is red.
  EXPECT_EQ(FormatAt(*doc, "M").background().color(), QColor(255, 0, 0));
  const QTextCharFormat p = FormatAt(*doc, "P");
  EXPECT_TRUE(Bold(p) && p.fontItalic());
  EXPECT_EQ(p.fontPointSize(), 15.0);
  const QTextCharFormat r = FormatAt(*doc, "R");
  EXPECT_FALSE(Bold(r) || r.fontItalic()) << "\\plain resets";
  EXPECT_EQ(r.fontPointSize(), 0.0);
  EXPECT_EQ(Family(r), "Times New Roman") << "\\plain returns to the default font";
}

TEST(RtfReader, RunsOfOneFormatShareItAndTablesReadLateStillApply) {
  // Formats are built once per set of properties; a table that comes after text changes what
  // the same properties mean from there on.
  auto doc = Load(
      "{\\rtf1 {\\f1\\cf1 a}{\\b b}{\\f1\\cf1 c}{\\fonttbl{\\f1 Arial;}}"
      "{\\colortbl;\\red0\\green0\\blue255;}{\\f1\\cf1 d}{\\b e}}");
  // Font 1 has no table entry yet when "a" and "c" are read, so the family stays unset. The same
  // holds for colour 1, which leaves no brush behind.
  EXPECT_EQ(Family(FormatAt(*doc, "a")), "");
  EXPECT_EQ(Family(FormatAt(*doc, "c")), "");
  EXPECT_FALSE(FormatAt(*doc, "c").hasProperty(QTextFormat::ForegroundBrush));
  // "d" has the same control words as "a" and "c" but comes after the tables. A format kept from
  // the earlier runs and used again here would have neither Arial nor blue.
  EXPECT_EQ(Family(FormatAt(*doc, "d")), "Arial");
  EXPECT_EQ(FormatAt(*doc, "d").foreground().color(), QColor(0, 0, 255));
  // Bold does not depend on the tables, so it has to hold for the run before them and the run
  // after them alike.
  EXPECT_TRUE(Bold(FormatAt(*doc, "b")) && Bold(FormatAt(*doc, "e")));
  EXPECT_FALSE(Bold(FormatAt(*doc, "d")));
}

TEST(RtfReader, FontTableWithCharsetsAndAlternatives) {
  auto doc = Load(
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt "
      "Times New Roman};}{\\f1\\fnil\\fcharset2 Symbol;}\\f2\\fswiss\\fcharset238 Arial CE;}"
      "\\f2 Ost{\\f1 S}\\f0  West}");
  // Entry \f2 stands directly in the font table without braces. Its name must end at the semicolon
  // and must not take anything from the \f1 group before it.
  EXPECT_EQ(Family(FormatAt(*doc, "Ost")), "Arial CE") << "an entry without its own group";
  EXPECT_EQ(Family(FormatAt(*doc, "S")), "Symbol");
  EXPECT_EQ(Family(FormatAt(*doc, "West")), "Liberation Serif") << "\\falt is skipped";
}

TEST(RtfReader, TableCellsBecomeTabSeparatedLines) {
  auto doc =
      Load(Doc("\\trowd\\cellx1000\\cellx2000\\pard\\intbl A\\cell B\\cell\\row"
               "\\trowd\\cellx1000\\cellx2000\\pard\\intbl C\\cell D\\cell\\row\\pard Ende"));
  // The last \cell of a row adds no tab at the end, and \row closes the line. The text after the
  // table therefore starts in a block of its own, with no empty one between.
  EXPECT_EQ(Blocks(*doc), (QStringList{"A\tB", "C\tD", "Ende"}));
}

TEST(RtfReader, RichEditControlOutput) {
  // What the Windows rich-edit control writes for a short German text.
  auto doc = Load(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 "
      "Arial;}{\\f1\\fnil\\fcharset0 Courier New;}}\r\n{\\colortbl ;\\red0\\green128\\blue0;}\r\n"
      "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\qc\\b\\f0\\fs28 "
      "\\'dcberschrift\\par\r\n\\pard\\b0\\fs20 Normal \\cf1\\i gr\\'fcn\\cf0\\i0  und "
      "\\ul unterstrichen\\ulnone\\par\r\n\\f1 #1\\f0\\par\r\n}\r\n");
  // The line breaks after \par and after the tables are only layout of the data and add neither
  // text nor paragraphs. The fourth, empty block comes from the last \par before the closing
  // brace.
  EXPECT_EQ(Blocks(*doc), (QStringList{QStringLiteral("Überschrift"),
                                       QStringLiteral("Normal grün und unterstrichen"), "#1", ""}));
  const QTextCharFormat h = FormatAt(*doc, QStringLiteral("Über"));
  EXPECT_TRUE(Bold(h));
  EXPECT_EQ(h.fontPointSize(), 14.0);
  EXPECT_EQ(Family(h), "Arial");
  EXPECT_EQ(richtext_test::BlockAt(*doc, "schrift").alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  // \cf1 and \i come in one after the other and both must reach this word, with \'fc decoded
  // inside the same run.
  const QTextCharFormat g = FormatAt(*doc, QStringLiteral("grün"));
  EXPECT_TRUE(g.fontItalic());
  EXPECT_EQ(g.foreground().color(), QColor(0, 128, 0));
  EXPECT_TRUE(FormatAt(*doc, "unter").fontUnderline());
  EXPECT_EQ(Family(FormatAt(*doc, "#1")), "Courier New");
}

TEST(RtfReader, OfficeSuiteDocument) {
  auto doc = Load(Fixture("schultext.rtf"));
  const QStringList blocks = Blocks(*doc);
  // ASSERT rather than EXPECT, because the indexing below would run past the end of a shorter
  // list.
  ASSERT_GE(blocks.size(), 8);
  EXPECT_EQ(blocks[0], "Die Pflanzenzelle");
  EXPECT_EQ(blocks[1], "Eine Zelle besteht aus Zellwand, Zellmembran und dem Zellkern.");
  EXPECT_EQ(blocks[2], QStringLiteral("\u2022\tChloroplasten")) << "the list's bullet text";
  EXPECT_EQ(blocks[4], QStringLiteral("rechtsbündig"));
  EXPECT_TRUE(blocks.contains("Teil\tAufgabe"));
  EXPECT_TRUE(blocks.contains(QStringLiteral("Groß: äöüß ÄÖÜ €")));
  const QTextCharFormat h = FormatAt(*doc, "Pflanzenzelle");
  EXPECT_TRUE(Bold(h));
  EXPECT_EQ(h.fontPointSize(), 24.0);
  EXPECT_EQ(Family(h), "Liberation Sans Unicode MS");
  // The search is case-sensitive, so it passes over "zelle" in the heading and finds the word in
  // "Eine Zelle besteht".
  EXPECT_TRUE(Bold(FormatAt(*doc, "Zelle ")));
  EXPECT_FALSE(Bold(FormatAt(*doc, "Eine")));
  EXPECT_EQ(Family(FormatAt(*doc, "Eine")), "Liberation Serif") << "\\deff3";
  EXPECT_TRUE(FormatAt(*doc, "Zellwand").fontItalic());
  EXPECT_TRUE(FormatAt(*doc, "Zellmembran").fontUnderline());
  EXPECT_EQ(FormatAt(*doc, "Zellkern").foreground().color(), QColor(0, 0, 255));
  EXPECT_EQ(richtext_test::BlockAt(*doc, "rechts").alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(FormatAt(*doc, QStringLiteral("Groß")).fontPointSize(), 20.0);
}

TEST(RtfReader, ConverterDocument) {
  auto doc = Load(Fixture("schultext-pandoc.rtf"));
  const QStringList blocks = Blocks(*doc);
  // value(0) gives an empty string for an empty list, so a failed load shows as a mismatch and not
  // as an access out of range.
  EXPECT_EQ(blocks.value(0), "Die Pflanzenzelle");
  EXPECT_TRUE(blocks.contains(QStringLiteral("\u2022\tChloroplasten")));
  EXPECT_TRUE(blocks.contains(QStringLiteral("Groß: äöüß ÄÖÜ €")));
  EXPECT_TRUE(Bold(FormatAt(*doc, "Pflanzenzelle")));
  EXPECT_EQ(FormatAt(*doc, "Pflanzenzelle").fontPointSize(), 18.0);
  EXPECT_EQ(Family(FormatAt(*doc, "Eine")), "Helvetica");
  EXPECT_TRUE(Bold(FormatAt(*doc, "Zelle ")));
  EXPECT_FALSE(Bold(FormatAt(*doc, "besteht")));
}

TEST(RtfReader, QuestionFilesKeepTheirMarkers) {
  // Both files must give the same marker paragraphs, although their RTF comes from different
  // sources.
  for (const char* name : {"fragen.rtf", "fragen-pandoc.rtf"}) {
    auto doc = Load(Fixture(name));
    const QStringList blocks = Blocks(*doc);
    // contains on a string list compares whole entries. The marker must be a paragraph by itself,
    // and a stray blank or tab next to it would fail the test.
    EXPECT_TRUE(blocks.contains("#1")) << name;
    EXPECT_TRUE(blocks.contains("Nenne die Hauptstadt von Italien: [Rom]")) << name;
    EXPECT_TRUE(blocks.contains("~")) << name;
    EXPECT_TRUE(blocks.contains("Letzte Frage: Wie viele Beine hat eine Spinne? [8]")) << name;
    EXPECT_TRUE(blocks.contains("#0")) << name;
    // Both words are in the same paragraph, so the bold run has to end inside it.
    EXPECT_TRUE(Bold(FormatAt(*doc, "Letzte"))) << name;
    EXPECT_FALSE(Bold(FormatAt(*doc, "Wie viele"))) << name;
  }
}

TEST(RtfReader, InsertsAtACursor) {
  QTextDocument doc;
  doc.setPlainText("vorher nachher");
  QTextCursor c(&doc);
  // Position 7 lies behind "vorher ", which is six letters and a blank.
  c.setPosition(7);
  platform::richtext::ReadRtf(Doc("{\\b fett }"), c);
  EXPECT_EQ(doc.toRawText(), "vorher fett nachher");
  // The cursor ends behind the inserted text: 7 plus the five characters of "fett " is 12. The
  // caller can go on inserting from there.
  EXPECT_EQ(c.position(), 12);
  EXPECT_TRUE(Bold(FormatAt(doc, "fett")));
  // The bold of the inserted run must not spread to the text that was already behind the cursor.
  EXPECT_FALSE(Bold(FormatAt(doc, "nachher")));
}

TEST(RtfReader, RecognisesRtf) {
  EXPECT_TRUE(platform::richtext::IsRtf("{\\rtf1 x}"));
  // Blanks and line breaks before the opening brace are accepted.
  EXPECT_TRUE(platform::richtext::IsRtf(" \r\n{\\rtf1 x}"));
  EXPECT_FALSE(platform::richtext::IsRtf("rtf"));
  EXPECT_FALSE(platform::richtext::IsRtf(""));
  // Data that ends inside the signature is not RTF. The check must also cope with input shorter
  // than what it looks for.
  EXPECT_FALSE(platform::richtext::IsRtf("{\\rt"));
}

}  // namespace
