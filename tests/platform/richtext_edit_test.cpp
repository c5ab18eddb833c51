// The rich-edit control: selection attributes, rich and plain files, formatted ranges between
// boxes, clipboard commands.
#include "richtext_support.h"

#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"
#include "platform/text.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace platform {
// GoogleTest finds this printer by argument-dependent lookup, so it has to stand in the namespace
// of CharAttributes. Failed comparisons then show name, size, colour and styles instead of raw
// bytes.
inline void PrintTo(const CharAttributes& a, std::ostream* os) {
  *os << a.name.toStdString() << ' ' << a.size << ' ' << a.color.name().toStdString() << " b"
      << a.style.bold << " i" << a.style.italic << " u" << a.style.underline << " s"
      << a.style.strikeOut;
}
}  // namespace platform

namespace {

using platform::CharAttributes;
using platform::RichEdit;
using platform::richtext::FontStyles;

// RTF gives font sizes in half points: \fs28 is 14 points and \fs20 is 10. The first colour entry
// is empty and stands for the automatic colour, so \cf1 is red. \'dc is the Ü of code page 1252.
// The tests below take their expected words, sizes and colours from here.
const QByteArray kSample =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
    "{\\f1\\fmodern\\fcharset0 Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs28\\b \\'dcberschrift\\par\\pard\\b0\\fs20 Ein {\\cf1 rotes} Wort\\line "
    "und {\\f1\\i kursiv}\\par}";

TEST(RichEdit, LoadsRtfAndTurnsSoftBreaksIntoLines) {
  RichEdit box;
  box.SetRtfText(kSample);
  // The two \par end paragraphs and the \line splits the second one, which makes three lines. The
  // last \par appears as the final CR LF of the text and starts no fourth line.
  EXPECT_EQ(box.LinesCount(), 3) << "\\line is a line of the model";
  EXPECT_EQ(box.Line(0), QStringLiteral("Überschrift"));
  EXPECT_EQ(box.Line(1), "Ein rotes Wort");
  EXPECT_EQ(box.Line(2), "und kursiv");
  EXPECT_EQ(box.Text(), QStringLiteral("Überschrift\r\nEin rotes Wort\r\nund kursiv\r\n"));
  EXPECT_EQ(box.SelStart(), 0);
}

struct AttrCase {
  const char* word;
  const char* name;
  int size;
  QColor color;
  FontStyles style;
};

TEST(RichEdit, ReadsSelectionAttributes) {
  RichEdit box;
  // Set before the load, so that text without a colour of its own can be told from black text: it
  // must report 1, 2, 3.
  box.SetFontColor(QColor(1, 2, 3));
  box.SetRtfText(kSample);
  const AttrCase cases[] = {
      {"berschrift", "Arial", 14, QColor(1, 2, 3), {true, false, false, false}},
      {"rotes", "Arial", 10, QColor(255, 0, 0), {false, false, false, false}},
      {"kursiv", "Courier New", 10, QColor(1, 2, 3), {false, true, false, false}},
  };
  for (const auto& c : cases) {
    // The words come from Latin-1 literals, and the heading is searched without its first letter
    // to keep them plain ASCII. Start 0 and length -1 search to the end of the text.
    const int at = box.FindText(QString::fromLatin1(c.word), 0, -1,
                                int(platform::richtext::FindOption::MatchCase));
    ASSERT_GE(at, 0) << c.word;
    // Three characters stay inside each word, so the selection never mixes two formats.
    box.Select(at, 3);
    const CharAttributes a = box.SelAttributes();
    EXPECT_EQ(a.name, c.name) << c.word;
    EXPECT_EQ(a.size, c.size) << c.word;
    EXPECT_EQ(a.color, c.color) << c.word << " (automatic colour is the box's font colour)";
    EXPECT_EQ(a.style, c.style) << c.word;
  }
}

TEST(RichEdit, CaretWithoutSelectionReadsTheCharacterBeforeIt) {
  RichEdit box;
  box.SetRtfText(kSample);
  // The caret lands between the o and the t of rotes, so the character before it is a red one.
  box.SetSelStart(box.FindText("rotes", 0, -1) + 2);
  EXPECT_EQ(box.SelAttributes().color, QColor(255, 0, 0));
}

TEST(RichEdit, SetsSelectionAttributes) {
  RichEdit box;
  box.SetText("eins zwei drei");
  box.Select(5, 4);
  // Characters 5 to 8 are zwei. This sets the attributes in one call, while drei, at 10 to 13,
  // gets its own through the single setters below; both ways must read back alike.
  box.SetSelAttributes({"Arial", 20, QColor(0, 128, 0), {true, true, true, true}});
  const CharAttributes set = box.SelAttributes();
  EXPECT_EQ(set, (CharAttributes{"Arial", 20, QColor(0, 128, 0), {true, true, true, true}}));
  box.Select(0, 4);
  EXPECT_FALSE(box.SelAttributes().style.bold) << "only the selection changed";

  box.Select(10, 4);
  box.SetSelFontName("Courier New");
  box.SetSelFontSize(8);
  box.SetSelColor(QColor(0, 0, 255));
  box.SetSelStyle({false, false, true, false});
  const CharAttributes d = box.SelAttributes();
  EXPECT_EQ(d.name, "Courier New");
  EXPECT_EQ(d.size, 8);
  EXPECT_EQ(d.color, QColor(0, 0, 255));
  EXPECT_EQ(d.style, (FontStyles{false, false, true, false}));

  // The attributes survive the box's own RTF.
  RichEdit copy;
  copy.SetRtfText(box.RtfText());
  copy.Select(5, 4);
  EXPECT_EQ(copy.SelAttributes(), set);
  copy.Select(10, 4);
  EXPECT_EQ(copy.SelAttributes(), d);
}

TEST(RichEdit, AttributesAtTheCaretApplyToWhatIsTypedNext) {
  RichEdit box;
  box.SetText("ab");
  box.SetSelStart(2);
  // Nothing is selected, so the style has no text to change and must wait at the caret. The c
  // inserted next takes it, while the a before stays as it was.
  box.SetSelStyle({true, false, false, false});
  box.SetSelText("c");
  box.Select(2, 1);
  EXPECT_TRUE(box.SelAttributes().style.bold);
  box.Select(0, 1);
  EXPECT_FALSE(box.SelAttributes().style.bold);
}

TEST(RichEdit, ChangesEveryFontSize) {
  RichEdit box;
  box.SetFontSize(12);
  box.SetRtfText(kSample);
  // The heading goes from 14 to 12 points and rotes from 10 to 8: the difference is added to each
  // run's own size.
  box.ChangeAllFontSizes(-2);
  box.Select(0, 1);
  EXPECT_EQ(box.SelAttributes().size, 12);
  box.Select(box.FindText("rotes", 0, -1), 1);
  EXPECT_EQ(box.SelAttributes().size, 8);
  RichEdit plain;
  plain.SetFontSize(12);
  // This text carries no size of its own, so the change has to start from the box's 12 points and
  // give 15.
  plain.SetText("ohne eigene Größe");
  plain.ChangeAllFontSizes(3);
  plain.Select(0, 1);
  EXPECT_EQ(plain.SelAttributes().size, 15) << "text in the box font changes too";
  const QByteArray before = box.RtfText();
  box.ChangeAllFontSizes(0);
  EXPECT_EQ(box.RtfText(), before) << "0 changes nothing";
}

TEST(RichEdit, ChangesEverySizeOnceAlsoWhereRunsMerge) {
  // Runs of 10, 12, 14, 10 and 12 points: after +2 the first run has the size of the second,
  // and Qt joins equal neighbours while the sizes change.
  RichEdit box;
  box.SetFontSize(12);
  // The letter f stands outside the groups and starts at 12 points. If the run joined from a and b
  // were changed a second time, a would read 14 instead of 12.
  box.SetRtfText("{\\rtf1 {\\fs20 a}{\\fs24 b}{\\fs28 c}{\\fs20 d}{\\fs24 e}f\\par}");
  box.ChangeAllFontSizes(2);
  const int expected[] = {12, 14, 16, 12, 14, 14};
  for (int i = 0; i < 6; ++i) {
    box.Select(i, 1);
    EXPECT_EQ(box.SelAttributes().size, expected[i]) << "character " << i;
  }
  box.ChangeAllFontSizes(-2);
  box.Select(1, 1);
  EXPECT_EQ(box.SelAttributes().size, 12) << "-2 undoes +2";
}

TEST(RichEdit, BoxFontGivenInPixelsCountsInPoints) {
  // The editor's script text has a font 16 pixels high: 12 points at 96 pixels per inch.
  RichEdit box;
  QFont f = box.font();
  // A QFont with a pixel size reports -1 as its point size, so the size in points must be worked
  // out: 16 * 72 / 96 = 12.
  f.setPixelSize(16);
  box.setFont(f);
  box.SetText("x");
  box.Select(0, 1);
  EXPECT_EQ(box.SelAttributes().size, 12);
  EXPECT_EQ(box.DefAttributes().size, 12);
  box.ChangeAllFontSizes(2);
  box.Select(0, 1);
  EXPECT_EQ(box.SelAttributes().size, 14) << "the change starts from the box's size";
}

TEST(RichEdit, RichFilesRoundTrip) {
  const QString dir = testsupport::MakeTempFolder();
  RichEdit box;
  box.SetRtfText(kSample);
  ASSERT_TRUE(box.SaveToFile(dir + "/text.rtf"));
  EXPECT_TRUE(platform::richtext::IsRtf(testsupport::ReadFile(dir + "/text.rtf")));
  RichEdit back;
  ASSERT_TRUE(back.LoadFromFile(dir + "/text.rtf"));
  EXPECT_EQ(back.Text(), box.Text());
  // Equal text alone would also pass if formats were lost, so the formatted content is compared as
  // well.
  EXPECT_EQ(richtext_test::Describe(*back.document()), richtext_test::Describe(*box.document()));
}

TEST(RichEdit, PlainFilesAreCp1252WithCrLf) {
  const QString dir = testsupport::MakeTempFolder();
  RichEdit box;
  box.SetPlainText(true);
  box.SetText(QStringLiteral("Grüße €\nzweite"));
  ASSERT_TRUE(box.SaveToFile(dir + "/text.txt"));
  // The bytes fc, df and 80 are ü, ß and € in code page 1252. The lone LF is written as CR LF, and
  // the last line gets a break too. The literal is split before the e because e is a hex digit and
  // would be read as part of \xdf.
  EXPECT_EQ(testsupport::ReadFile(dir + "/text.txt"),
            "Gr\xfc\xdf"
            "e \x80\r\nzweite\r\n");

  // The data begins like RTF, yet the plain switch decides and the braces stay visible. The last
  // line has no break in the file, and Text adds none.
  testsupport::WriteFile(dir + "/in.txt", "{\\rtf1 \\b x}\r\n\xe4");
  ASSERT_TRUE(box.LoadFromFile(dir + "/in.txt"));
  EXPECT_EQ(box.Text(), QStringLiteral("{\\rtf1 \\b x}\r\nä")) << "plain mode shows RTF as text";
}

TEST(RichEdit, RichModeLoadsATextFileAsPlainText) {
  const QString dir = testsupport::MakeTempFolder();
  // The data does not begin like RTF, so the box takes it as text although it is in rich mode.
  testsupport::WriteFile(dir + "/in.txt", "a\r\n\xfc\r\n");
  RichEdit box;
  box.SetFontName("Courier New");
  ASSERT_TRUE(box.LoadFromFile(dir + "/in.txt"));
  EXPECT_EQ(box.Text(), QStringLiteral("a\r\nü\r\n"));
  EXPECT_EQ(box.LinesCount(), 2);
  box.Select(0, 1);
  EXPECT_EQ(box.SelAttributes().name, "Courier New") << "plain text shows in the box font";
}

TEST(RichEdit, AFileThatCannotBeReadLeavesTheBox) {
  RichEdit box;
  // The old text shows whether a failed load clears the box before it knows that the file can be
  // read.
  box.SetText("bleibt");
  EXPECT_FALSE(box.LoadFromFile(testsupport::MakeTempFolder() + "/fehlt.rtf"));
  EXPECT_EQ(box.Text(), "bleibt");
  EXPECT_FALSE(box.SaveToFile(testsupport::MakeTempFolder() + "/kein/ordner.rtf"));
}

TEST(RichEdit, MovesFormattedRangesWithoutTheClipboard) {
  // A known text on the clipboard shows at the end whether moving the range went through it.
  QApplication::clipboard()->setText("unberührt");
  RichEdit source, target;
  source.SetRtfText(kSample);
  source.Select(source.FindText("rotes", 0, -1), 5);
  target.SetText("vorher  nachher");
  // Position 7 lies between the two spaces, so the inserted word ends up with one on either side.
  target.SetSelStart(7);
  target.InsertFragment(source.SelectionFragment());
  EXPECT_EQ(target.Text(), "vorher rotes nachher");
  target.Select(7, 5);
  EXPECT_EQ(target.SelAttributes().color, QColor(255, 0, 0));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("unberührt"));

  RichEdit plain;
  plain.SetPlainText(true);
  plain.InsertFragment(source.SelectionFragment());
  plain.Select(0, 5);
  EXPECT_EQ(plain.SelText(), "rotes");
  EXPECT_NE(plain.SelAttributes().color, QColor(255, 0, 0)) << "a plain box takes only text";
}

TEST(RichEdit, RangesAcrossLinesKeepTheLineModel) {
  RichEdit source, target;
  source.SetRtfText(kSample);
  // LineStart(2) is 29: 11 characters and a break of 2, then 14 characters and another 2. The
  // selection thus ends with a break, which leaves an empty last paragraph in the target that does
  // not count as a line.
  source.Select(0, source.LineStart(2));  // the first two lines with their breaks
  target.InsertFragment(source.SelectionFragment());
  EXPECT_EQ(target.Lines(), (QStringList{QStringLiteral("Überschrift"), "Ein rotes Wort"}));
  EXPECT_EQ(target.Text(), QStringLiteral("Überschrift\r\nEin rotes Wort\r\n"));
}

TEST(RichEdit, ClipboardCommandsCarryRichText) {
  RichEdit source, target;
  source.SetRtfText(kSample);
  source.Select(source.FindText("rotes", 0, -1), 5);
  source.CopyToClipboard();
  // The clipboard keeps ownership of this object, so it is looked at before the clipboard changes
  // again.
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasFormat("text/rtf"));
  target.PasteFromClipboard();
  EXPECT_EQ(target.Text(), "rotes");
  target.Select(0, 5);
  EXPECT_EQ(target.SelAttributes().color, QColor(255, 0, 0));

  // Copying left the selection in place, so this cuts rotes and leaves the spaces from both sides
  // of it. It also fills the clipboard, so the refused paste below had something to insert.
  source.CutToClipboard();
  EXPECT_EQ(source.Line(1), "Ein  Wort");
  target.SetReadOnly(true);
  target.PasteFromClipboard();
  EXPECT_EQ(target.Text(), "rotes") << "a read-only box takes no paste";
}

TEST(RichEdit, InsertRtfAtTheSelection) {
  RichEdit box;
  box.SetText("a X b");
  box.Select(2, 1);
  box.InsertRtf("{\\rtf1 {\\b fett}}");
  EXPECT_EQ(box.Text(), "a fett b");
  box.Select(2, 4);
  EXPECT_TRUE(box.SelAttributes().style.bold);
}

TEST(RichEdit, StreamsFollowThePlainTextSwitch) {
  RichEdit box;
  box.SetText("x");
  // The same call gives RTF in rich mode and code page text with CR LF after the switch.
  EXPECT_TRUE(platform::richtext::IsRtf(box.SaveToBytes()));
  box.SetPlainText(true);
  EXPECT_EQ(box.SaveToBytes(), "x\r\n");
  box.LoadFromBytes("\xe4");
  EXPECT_EQ(box.Text(), QStringLiteral("ä"));
}

TEST(RichEdit, CaretPositionAndScrolling) {
  RichEdit box;
  // The box is far too low for 200 lines, so that there is something to scroll.
  box.resize(200, 60);
  box.show();
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QStringLiteral("Zeile %1").arg(i);
  box.SetLines(lines);
  box.SetCaretPos(150, 3);
  EXPECT_EQ(box.CaretLine(), 150);
  EXPECT_EQ(box.CaretColumn(), 3);
  EXPECT_EQ(box.SelStart(), box.LineStart(150) + 3);
  box.ScrollToCaret();
  EXPECT_GT(box.verticalScrollBar()->value(), 0);
  box.ScrollToTop();
  EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

TEST(RichEdit, AssignFromCopiesAsFarAsPlainTextAllows) {
  RichEdit source, rich, plain;
  source.SetRtfText(kSample);
  rich.AssignFrom(source);
  EXPECT_EQ(richtext_test::Describe(*rich.document()), richtext_test::Describe(*source.document()));
  // The heading is bold in the source, so a bold first character here would mean that formats came
  // along with the text.
  plain.SetPlainText(true);
  plain.AssignFrom(source);
  EXPECT_EQ(plain.Text(), source.Text());
  plain.Select(0, 1);
  EXPECT_FALSE(plain.SelAttributes().style.bold);
  RichEdit back;
  back.AssignFrom(plain);
  EXPECT_EQ(back.Text(), source.Text()) << "plain text into a rich box";
}

TEST(RichEdit, PointsAndCharacters) {
  RichEdit box;
  box.resize(300, 200);
  box.show();
  box.SetText("erste Zeile\r\nzweite [Zeile]");
  box.SetSelStart(box.FindText("[", 0, -1) + 1);
  const QPoint caret = box.CaretPoint();
  // The caret stands before the Z. One pixel right and three down leads off the caret's edge into
  // that letter, and the lookup must give the same position back.
  EXPECT_EQ(box.CharFromPoint(caret + QPoint(1, 3)), box.SelStart())
      << "the point of the caret is the point of its character";
  box.SetSelStart(0);
  EXPECT_LT(box.CaretPoint().y(), caret.y()) << "the first line is above the second";
  box.SetCaretPos(1, 99);
  EXPECT_EQ(box.SelStart(), box.TextLength()) << "the column is clamped to the line";
  // A negative line is taken as the first one, so column 2 gives position 2.
  box.SetCaretPos(-5, 2);
  EXPECT_EQ(box.SelStart(), 2);
}

TEST(RichEdit, DefaultAttributesAreTheBoxFont) {
  RichEdit box;
  const CharAttributes def{"Courier New", 16, QColor(10, 20, 30), {true, false, false, false}};
  box.SetDefAttributes(def);
  EXPECT_EQ(box.DefAttributes(), def);
  box.SetText("x");
  box.Select(0, 1);
  EXPECT_EQ(box.SelAttributes(), def) << "plain text shows in the default attributes";
}

TEST(RichEdit, SetTextUsesTheDefaultAttributes) {
  RichEdit box;
  // The old text starts with a bold, centred heading. SetText must drop both the character format
  // and the paragraph's alignment, or the new word would inherit them.
  box.SetRtfText(kSample);
  box.SetText("neu");
  box.Select(0, 3);
  EXPECT_FALSE(box.SelAttributes().style.bold);
  EXPECT_EQ(box.SelAttributes().name, box.FontName());
  EXPECT_EQ(box.document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter, 0);
}

TEST(RichEdit, PlainBoxTakesRangesAcrossLinesAsLines) {
  RichEdit source, plain;
  source.SetRtfText(kSample);
  source.Select(0, source.LineStart(2) + 3);
  plain.SetPlainText(true);
  plain.InsertFragment(source.SelectionFragment());
  EXPECT_EQ(plain.Lines(), (QStringList{QStringLiteral("Überschrift"), "Ein rotes Wort", "und"}));
}

TEST(Memo, PlainFilesAndLines) {
  const QString dir = testsupport::MakeTempFolder();
  testsupport::WriteFile(dir + "/m.txt", " \r\nprogramm\r\n\xfc");
  platform::Memo memo;
  ASSERT_TRUE(memo.LoadFromFile(dir + "/m.txt"));
  EXPECT_EQ(memo.Lines(), (QStringList{" ", "programm", QStringLiteral("ü")}));
  // The last line had no break, so adding puts one in front of the new line, and saving ends the
  // file with another. The failed load afterwards leaves these four lines.
  memo.AddLine("Name: x");
  ASSERT_TRUE(memo.SaveToFile(dir + "/out.txt"));
  EXPECT_EQ(testsupport::ReadFile(dir + "/out.txt"), " \r\nprogramm\r\n\xfc\r\nName: x\r\n");
  EXPECT_FALSE(memo.LoadFromFile(dir + "/fehlt.txt"));
  EXPECT_EQ(memo.LinesCount(), 4);
}

}  // namespace
