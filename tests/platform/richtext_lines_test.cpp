// The classic line and position model, shared by the rich-edit control and the memo: lines by
// 0-based index, no line for an empty text or after a final line break, and text positions that
// count a line break as two characters.
#include "richtext_support.h"

#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"
#include "platform/richtext/text_lines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>

namespace {

// A document with a layout, as an edit's document (it then reports every change to the line
// model), and the line model over it.
struct LaidOutLines {
  // Runs while lines is being initialised, so the layout already exists when the model receives
  // the document. Asking for the layout creates it; the returned pointer is not needed.
  static QTextDocument* WithLayout(QTextDocument& d) {
    (void)d.documentLayout();
    return &d;
  }
  // Must stay declared before lines: members are initialised in the order of declaration, and
  // lines is built on this document. Destruction runs the other way, so the model goes before its
  // document. The structured bindings in the tests below also rely on this order.
  QTextDocument doc;
  platform::richtext::TextLines lines{WithLayout(doc)};
};

// Each test body is compiled and run once for each box type, with a fresh box every time. The base
// class depends on the type parameter, so the tests have to reach the box through this.
template <class Box>
class LineModel : public ::testing::Test {
 protected:
  Box box;
};

using Boxes = ::testing::Types<platform::RichEdit, platform::Memo>;
TYPED_TEST_SUITE(LineModel, Boxes);

struct CountCase {
  const char* text;
  int lines;
  const char* why;
};

TYPED_TEST(LineModel, CountsLinesLikeTheClassicControl) {
  const CountCase cases[] = {
      {"", 0, "an empty text has no lines"},
      {"a", 1, "one line without a break"},
      {"a\r\n", 1, "a final line break starts no new line"},
      {"a\r\nb", 2, "two lines"},
      {"a\r\nb\r\n", 2, "two lines with a final break"},
      {"\r\n", 1, "one empty line"},
      {"a\r\n\r\n", 2, "an empty line before the final break counts"},
      {"a\nb\rc", 3, "LF and CR alone break lines too"},
  };
  for (const auto& c : cases) {
    // One box serves all rows, so SetText must replace what the row before left behind.
    this->box.SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(this->box.LinesCount(), c.lines) << c.why;
  }
}

TYPED_TEST(LineModel, ReadsLinesAndWholeText) {
  // The input mixes LF and CR LF, while the whole text comes back with CR LF throughout.
  this->box.SetText("eins\nzwei\r\ndrei");
  EXPECT_EQ(this->box.Text(), "eins\r\nzwei\r\ndrei");
  EXPECT_EQ(this->box.Line(0), "eins");
  EXPECT_EQ(this->box.Line(2), "drei");
  EXPECT_EQ(this->box.Line(3), "") << "a line past the end reads as empty";
  EXPECT_EQ(this->box.Line(-1), "");
  EXPECT_EQ(this->box.Lines(), (QStringList{"eins", "zwei", "drei"}));
}

// One row of an edit table. The index has no meaning for add. The test of the change count applies
// its rows to a running text and leaves start, expected and the outer reason unused.
struct LineEdit {
  const char* start;
  const char* op;  // "add", "insert", "delete", "set"
  int index;
  const char* arg;
  const char* expected;
  const char* why;
};

// Picks the call by the name in op; a name other than the four leaves the box as it is.
template <class Box>
void Apply(Box& box, const LineEdit& e) {
  const QString op = QString::fromLatin1(e.op);
  if (op == "add") box.AddLine(QString::fromLatin1(e.arg));
  if (op == "insert") box.InsertLine(e.index, QString::fromLatin1(e.arg));
  if (op == "delete") box.DeleteLine(e.index);
  if (op == "set") box.SetLine(e.index, QString::fromLatin1(e.arg));
}

TYPED_TEST(LineModel, ChangesLinesByIndex) {
  // The later rows aim at a replacement that writes only what differs. For abc and abXbc the
  // shared start is ab and the shared end bc, four characters out of an old line of three. The b
  // may count for one side only, or the new line would come out too short. The rows with runs of
  // one letter meet the same limit.
  const LineEdit cases[] = {
      {"", "add", 0, "x", "x\r\n", "adding to an empty text ends the line with a break"},
      {"x\r\n", "add", 0, "y", "x\r\ny\r\n", "adding after a final break keeps one at the end"},
      {"a", "add", 0, "b", "a\r\nb", "adding behind a last line without a break"},
      {"a\r\nb", "insert", 0, "z", "z\r\na\r\nb", "insert before the first line"},
      {"a\r\nb", "insert", 1, "z", "a\r\nz\r\nb", "insert in the middle"},
      {"a\r\nb", "insert", 2, "z", "a\r\nb\r\nz", "insert at the count adds at the end"},
      {"a\r\nb", "insert", 3, "z", "a\r\nb", "insert past the end does nothing"},
      {"a\r\nb", "insert", -1, "z", "a\r\nb", "a negative index does nothing"},
      {"a\r\nb\r\nc", "delete", 1, "", "a\r\nc", "delete a middle line with its break"},
      {"a\r\nb\r\n", "delete", 0, "", "b\r\n", "delete the first line"},
      {"a\r\nb", "delete", 1, "", "a\r\n", "the last line without a break loses its text"},
      {"a\r\nb", "delete", 2, "", "a\r\nb", "delete past the end does nothing"},
      {"a", "delete", 0, "", "", "deleting the only line empties the text"},
      {"a\r\nb\r\nc", "set", 1, "XY", "a\r\nXY\r\nc", "replace a line"},
      {"a\r\nb\r\n", "set", 1, "", "a\r\n\r\n", "a line set to empty stays a line"},
      {"a\r\nb", "set", 2, "z", "a\r\nb", "setting a line past the end does nothing"},
      {"a\r\nb", "set", 0, "1\r\n2", "1\r\n2\r\nb", "a break in the new text splits the line"},
      {"a = a+1 = 2.00\r\nb", "set", 0, "a = a+1 = 13.00", "a = a+1 = 13.00\r\nb",
       "a new value between a shared start and end"},
      {"aaa\r\nb", "set", 0, "aa", "aa\r\nb", "the old line a longer run of the same letter"},
      {"aa\r\nb", "set", 0, "aaaa", "aaaa\r\nb", "the new line a longer run"},
      {"abc\r\nd", "set", 0, "abXbc", "abXbc\r\nd", "start and end overlap in the old line"},
      {"x\r\ny", "set", 1, "y", "x\r\ny", "the same text again"},
      {"abc\r\nd", "set", 0, "a\r\nc", "a\r\nc\r\nd", "a break between the shared parts"},
  };
  for (const auto& c : cases) {
    this->box.SetText(QString::fromLatin1(c.start));
    Apply(this->box, c);
    EXPECT_EQ(this->box.Text(), QString::fromLatin1(c.expected)) << c.why;
  }
}

TYPED_TEST(LineModel, ChangeCountSeesEveryChangeOfTheText) {
  this->box.SetText("a\r\nb");
  quint64 seen = this->box.ChangeCount();
  // The rows build on each other: a, b becomes a, c, then z, a, c, then a, c again, and at last a,
  // c, q. Reordering them could turn a step into one that changes nothing.
  const LineEdit changes[] = {
      {"", "set", 1, "c", "", "a line replaced"},
      {"", "insert", 0, "z", "", "a line inserted"},
      {"", "delete", 0, "", "", "a line deleted"},
      {"", "add", 0, "q", "", "a line added"},
  };
  for (const auto& c : changes) {
    Apply(this->box, c);
    // The test asks for a different count, not for exactly one more, so a change may raise it by
    // several.
    EXPECT_NE(this->box.ChangeCount(), seen) << c.why;
    seen = this->box.ChangeCount();
  }
  this->box.SetLine(0, this->box.Line(0));
  EXPECT_EQ(this->box.ChangeCount(), seen) << "the same text again changes nothing";
  // This cursor works on the document directly, so the model can learn of the insertion only from
  // the document.
  QTextCursor cursor(this->box.document());
  cursor.insertText("typed");
  EXPECT_NE(this->box.ChangeCount(), seen) << "a change made past the line model";
}

TYPED_TEST(LineModel, PositionsCountALineBreakAsTwoCharacters) {
  auto& edit = this->box;
  edit.SetText("ab\r\ncd\r\nef");
  // Three lines of two characters and two breaks of two make 2 + 2 + 2 + 2 + 2 = 10, and the lines
  // start at 0, 4 and 8.
  EXPECT_EQ(edit.TextLength(), 10);
  EXPECT_EQ(edit.LineStart(0), 0);
  EXPECT_EQ(edit.LineStart(1), 4);
  EXPECT_EQ(edit.LineStart(2), 8);
  EXPECT_EQ(edit.LineStart(3), -1);

  // Line 2, column 2 by the arithmetic of the classic callers: (2 + 2) * 2 + 2 - 1.
  edit.SetSelStart(9);
  EXPECT_EQ(edit.CaretLine(), 2);
  EXPECT_EQ(edit.CaretColumn(), 1);
  EXPECT_EQ(edit.SelStart(), 9);

  // Positions 1 to 4 are b, CR, LF and c, so a selection across a break counts it in full.
  edit.Select(1, 4);
  EXPECT_EQ(edit.SelLength(), 4);
  EXPECT_EQ(edit.SelText(), "b\r\nc") << "the break is two characters of the selection";

  edit.Select(4, 2);
  EXPECT_EQ(edit.SelText(), "cd");
  // Replaces the two characters from position 4 by three, so the caret ends at 4 + 3 = 7.
  edit.SetSelText("XYZ");
  EXPECT_EQ(edit.Text(), "ab\r\nXYZ\r\nef");
  EXPECT_EQ(edit.SelStart(), 7) << "the caret goes behind the inserted text";
  EXPECT_EQ(edit.SelLength(), 0);

  // The break after ab takes positions 2 and 3. Selecting both removes the paragraph boundary
  // itself.
  edit.Select(2, 2);
  edit.SetSelText("");
  EXPECT_EQ(edit.Text(), "abXYZ\r\nef") << "selecting CR LF and deleting joins the lines";

  // The text is now abXYZ, a break at 5 and 6, then ef. The document holds a break as one
  // character and has no place for position 6, so the position falls back to 5.
  edit.SetSelStart(6);  // between CR and LF
  EXPECT_EQ(edit.SelStart(), 5) << "a position inside a break is the end of the line";

  edit.SetSelStart(1000);
  EXPECT_EQ(edit.SelStart(), edit.TextLength()) << "positions past the end are clamped";
}

TYPED_TEST(LineModel, SelectedTextIsThatPartOfTheWholeText) {
  auto& edit = this->box;
  // The lines start at 0, 6, 8 and 19, and the text is 25 characters long. The table covers an
  // empty line, a tab and the final break.
  edit.SetText("eins\r\n\r\nzwei\tdrei\r\nvier\r\n");
  const QString text = edit.Text();
  struct Case {
    int start, length;
    const char* why;
  };
  const Case cases[] = {
      {0, 0, "nothing selected"},
      {0, 4, "a line without its break"},
      {0, 6, "a line with its break"},
      {4, 4, "two breaks around an empty line"},
      {5, 3, "from inside a break: the selection starts at the end of the line"},
      {8, 9, "across a tab"},
      {0, 1000, "everything, past the end"},
      {int(text.size()), 5, "behind the final break"},
  };
  for (const Case& c : cases) {
    edit.Select(c.start, c.length);
    // Start and length are read back from the box, because it may have moved them. Start 5 with
    // length 3 lies inside the first break: the selection begins at 4 and still ends at 8, so its
    // length is 4.
    EXPECT_EQ(edit.SelText(), text.mid(edit.SelStart(), edit.SelLength())) << c.why;
  }
  edit.Select(4, 4);
  EXPECT_EQ(edit.SelText(), "\r\n\r\n");
  // Start plus length does not fit into an int here, so the end has to be limited before the two
  // are added. The selection covers 25 - 2 = 23 characters.
  edit.Select(2, std::numeric_limits<int>::max());
  EXPECT_EQ(edit.SelStart(), 2) << "the largest length selects to the end";
  EXPECT_EQ(edit.SelLength(), text.size() - 2);
}

TYPED_TEST(LineModel, ShiftEnterStartsANewLine) {
  auto& edit = this->box;
  edit.SetText("ab");
  edit.SetSelStart(1);
  // In a QTextEdit, Shift+Return by default inserts a line separator inside the paragraph. The
  // line model counts paragraphs, so the boxes must turn the key into a real break.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&edit, &press);
  EXPECT_EQ(edit.Lines(), (QStringList{"a", "b"})) << "no soft break inside a line";
  EXPECT_EQ(edit.Text(), "a\r\nb");
  // The a takes one position and the new break two, so the caret stands at 3.
  EXPECT_EQ(edit.SelStart(), 3);
}

TYPED_TEST(LineModel, PositionBehindAFinalBreakIsOnTheLineAfterTheLast) {
  auto& edit = this->box;
  edit.SetText("ab\r\n");
  EXPECT_EQ(edit.LinesCount(), 1);
  EXPECT_EQ(edit.LineStart(1), 4);
  edit.SetSelStart(4);
  EXPECT_EQ(edit.CaretLine(), 1);
  EXPECT_EQ(edit.CaretColumn(), 0);
}

// One search. A length of -1 reaches to the end of the text, and the expected value is a position
// of the line model, or -1 for no hit.
struct FindCase {
  const char* what;
  int start, length, options;
  int expected;
  const char* why;
};

TYPED_TEST(LineModel, FindsTextInARange) {
  using platform::richtext::FindOption;
  // The options are bits and can be combined; 0 ignores case and accepts hits inside words.
  const int match = int(FindOption::MatchCase), word = int(FindOption::WholeWord);
  auto& edit = this->box;
  // The lines start at 0, 8 and 17, and the text ends at 25. Romantik begins at 17, so Rom there
  // ends at 20. From start 4 a range of 15 ends at 19 and misses it, while 16 just reaches it.
  edit.SetText("#1 Rom\r\n#10 rom\r\nRomantik");
  const FindCase cases[] = {
      {"Rom", 0, -1, match, 3, "first hit"},
      {"rom", 0, -1, match, 12, "case-sensitive search skips Rom"},
      {"rom", 0, -1, 0, 3, "case-insensitive search finds Rom"},
      {"Rom", 4, -1, match, 17, "the search starts at its start"},
      {"Rom", 4, 12, match, -1, "and stops at the end of its range"},
      {"Rom", 4, 15, match, -1, "a hit must end inside the range"},
      {"Rom", 4, 16, match, 17, "a hit that just fits"},
      {"#1", 0, -1, 0, 0, "#1 comes first"},
      {"#10", 0, -1, 0, 8, "positions count the CR LF of each break"},
      {"\r\n#1", 0, -1, 0, 6, "line breaks can be searched for"},
      {"Rom\r\n#10", 0, -1, match, 3, "a hit across a line break"},
      {"ROM\r\n#10 ROM\r\nrom", 0, -1, 0, 3, "a hit across two breaks, any case"},
      {"\n#", 7, -1, 0, 7, "a search that starts between CR and LF"},
      {"rom", 12, -1, match | word, 12, "a whole word at the end of a line"},
      {"Rom", 16, -1, word, -1, "Romantik at the start of a line is no whole word"},
      {"tik", 20, 5, match, 22, "a hit that ends at the end of the text"},
      {"antik", 17, 7, match, -1, "a hit one character longer than the range"},
      {"Rom", 8, -1, match | word, -1, "Romantik is no whole word Rom"},
      {"rom", 0, -1, word, 3, "whole word, any case"},
      {"", 0, -1, 0, -1, "an empty search finds nothing"},
      {"xyz", 0, -1, 0, -1, "absent"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(edit.FindText(QString::fromLatin1(c.what), c.start, c.length, c.options), c.expected)
        << c.why;
}

TYPED_TEST(LineModel, IgnoringCaseChangesOnlyAsciiLetters) {
  auto& edit = this->box;
  edit.SetText(QStringLiteral("Übung"));
  // Only A to Z are matched regardless of case. BUNG would fit bung, but ü and Ü stay different
  // letters, so the search fails at the first character.
  EXPECT_EQ(edit.FindText(QStringLiteral("üBUNG"), 0, -1), -1)
      << "umlauts keep their case, as the system's case rules say";
  EXPECT_EQ(edit.FindText(QStringLiteral("ÜBUNG"), 0, -1), 0);
}

TYPED_TEST(LineModel, SearchSeesEditsMadeAfterAnEarlierSearch) {
  auto& edit = this->box;
  edit.SetText("abc");
  EXPECT_EQ(edit.FindText("c", 0, -1), 2);
  // The new line puts two characters and a break in front, which moves the c from 2 to 2 + 4 = 6.
  // A result or text kept from the first search would still give 2.
  edit.InsertLine(0, "xx");
  EXPECT_EQ(edit.FindText("c", 0, -1), 6);
  EXPECT_EQ(edit.Text(), "xx\r\nabc");
}

TYPED_TEST(LineModel, OptionsAndHooks) {
  auto& edit = this->box;
  edit.SetReadOnly(true);
  EXPECT_TRUE(edit.ReadOnly());
  edit.SetWordWrap(false);
  EXPECT_FALSE(edit.WordWrap());
  edit.SetWordWrap(true);
  EXPECT_TRUE(edit.WordWrap());
  int changes = 0;
  edit.OnChange = [&] { ++changes; };
  edit.AddLine("x");
  EXPECT_GT(changes, 0);
  edit.Clear();
  EXPECT_EQ(edit.LinesCount(), 0);
  edit.SetFontName("Courier New");
  edit.SetFontSize(10);
  edit.SetFontStyle({true, false, false, false});
  EXPECT_EQ(edit.FontName(), "Courier New");
  EXPECT_EQ(edit.FontSize(), 10);
  EXPECT_TRUE(edit.FontStyle().bold);
  // Setting a pixel size takes the place of the point size set above, so FontSize has to convert:
  // 16 * 72 / 96 = 12.
  QFont pixels = edit.font();
  pixels.setPixelSize(16);
  edit.setFont(pixels);
  EXPECT_EQ(edit.FontSize(), 12) << "16 pixels at 96 pixels per inch are 12 points";
  using platform::richtext::ScrollBars;
  for (ScrollBars bars :
       {ScrollBars::None, ScrollBars::Vertical, ScrollBars::Horizontal, ScrollBars::Both}) {
    edit.SetBars(bars);
    EXPECT_EQ(edit.Bars(), bars);
  }
  edit.SetBars(ScrollBars::None);
  EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  edit.SetColor(QColor(230, 230, 240));
  EXPECT_EQ(edit.Color(), QColor(230, 230, 240));
  edit.SetTextMargins(QMargins(-10, -10, -10, -10));
  // The margins are read back and added to, so the negative values must have been kept: -10 + 10 =
  // 0. Values cut off at 0 would give 10 here.
  edit.SetTextMargins(edit.TextMargins() + QMargins(10, 10, 10, 10));
  EXPECT_EQ(edit.TextMargins(), QMargins(0, 0, 0, 0));
}

// The lines as the document itself holds them: its paragraphs without an empty last one.
QStringList DocumentLines(const QTextDocument& doc) {
  QStringList out = richtext_test::Blocks(doc);
  // A document always has at least one paragraph, so an empty text gives one empty entry and,
  // after this, no lines. A text of a and a final break gives a and an empty entry, and so one
  // line.
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

TYPED_TEST(LineModel, LinesFollowEveryChangeOfTheDocument) {
  auto& model = this->box;
  QTextDocument* doc = model.document();
  model.SetText("a = 1\r\nb = 2\r\nc");
  struct Step {
    const char* why;
    std::function<void()> change;
  };
  // The steps run in this order on one box, and the undo and redo steps depend on the ones before
  // them. A new step in between changes what they take back.
  const Step steps[] = {
      {"a line replaced", [&] { model.SetLine(1, "b = 20"); }},
      {"the same line replaced again", [&] { model.SetLine(1, "b = 21"); }},
      {"a break in the new text", [&] { model.SetLine(0, "x\r\ny"); }},
      {"typed past the line model",
       [&] {
         QTextCursor c(doc);
         c.setPosition(1);
         c.insertText("Q");
       }},
      {"a same-length replacement past the model",
       [&] {
         // One character is replaced by one, so paragraph count and text length stay the same. A
         // model that looked only at sizes would miss this change.
         QTextCursor c(doc);
         c.setPosition(0);
         c.setPosition(1, QTextCursor::KeepAnchor);
         c.insertText("W");
       }},
      {"a paragraph added past the model",
       [&] {
         QTextCursor c(doc);
         c.movePosition(QTextCursor::End);
         // Adds a paragraph without telling the model, so its number of lines must follow as well
         // as the texts.
         c.insertBlock();
         c.insertText("new");
       }},
      {"undone", [&] { doc->undo(); }},
      {"undone again", [&] { doc->undo(); }},
      {"redone", [&] { doc->redo(); }},
      {"a line inserted", [&] { model.InsertLine(1, "ins"); }},
      {"a line deleted", [&] { model.DeleteLine(0); }},
      {"a line replaced after the others", [&] { model.SetLine(2, "last"); }},
      {"the replacement undone", [&] { doc->undo(); }},
      {"the whole text", [&] { model.SetText("p\r\nq"); }},
      {"cleared", [&] { model.Clear(); }},
      {"a line added", [&] { model.AddLine("z"); }},
      {"a line added behind a final break", [&] { model.AddLine("y"); }},
  };
  for (const auto& s : steps) {
    (void)model.Line(0);  // the model has read the lines before the change
    s.change();
    // The expected lines are read from the document's paragraphs each time and not written into
    // the table, so the test needs no knowledge of what undo brings back.
    EXPECT_EQ(model.Lines(), DocumentLines(*doc)) << s.why;
    EXPECT_EQ(model.LinesCount(), DocumentLines(*doc).size()) << s.why;
    // The length of a block counts its separator, so 1 means an empty last paragraph. With more
    // than one paragraph that is a final break, which Lines leaves out but Text must show. A
    // single empty paragraph is the empty text and gets none.
    EXPECT_EQ(model.Text(),
              DocumentLines(*doc).join("\r\n") +
                  (doc->blockCount() > 1 && doc->lastBlock().length() == 1 ? QStringLiteral("\r\n")
                                                                           : QString()))
        << s.why;
  }
}

TYPED_TEST(LineModel, LinesReadInsideAnOpenEditBlockShowTheDocument) {
  auto& model = this->box;
  model.SetText("abc\r\ndef");
  // Makes the model read its lines first, so that there are old texts it could wrongly go on using
  // below.
  EXPECT_EQ(model.Line(1), "def");
  const quint64 before = model.ChangeCount();
  QTextCursor outer(model.document());
  // Qt holds back its change report until the outermost edit block ends. Reads made in between
  // cannot wait for that report.
  outer.beginEditBlock();
  outer.setPosition(1);
  outer.setPosition(2, QTextCursor::KeepAnchor);
  outer.insertText("X");
  EXPECT_EQ(model.Line(0), "aXc") << "a change whose report is still held back";
  // Cursor positions count a break as one character. The first line takes 0 to 2 and the break 3,
  // so 4 is the d; in the line model's positions it would be 5.
  outer.setPosition(4);
  outer.setPosition(5, QTextCursor::KeepAnchor);
  outer.insertText("Y");
  EXPECT_EQ(model.Line(1), "Yef") << "a second change of the same length in the same block";
  // The model's own write now happens inside a block that someone else opened. It must start from
  // the changed text aXc and not from the abc read before.
  model.SetLine(0, "aXcd");
  EXPECT_EQ(model.Lines(), (QStringList{"aXcd", "Yef"})) << "a line set inside the block";
  outer.endEditBlock();
  EXPECT_NE(model.ChangeCount(), before);
  // The reports arrive at the end of the block, after the model has already written a line itself.
  // They must not bring back older texts.
  EXPECT_EQ(model.Lines(), (QStringList{"aXcd", "Yef"}));
  model.SetLine(1, "Yeff");
  EXPECT_EQ(model.Lines(), DocumentLines(*model.document()));
  QTextCursor empty(model.document());
  // A block without a change may end with no report at all. The model must not go on waiting for
  // one, and the write after it has to land in the right line.
  empty.beginEditBlock();
  empty.endEditBlock();
  model.SetLine(0, "u");
  EXPECT_EQ(model.Lines(), (QStringList{"u", "Yeff"})) << "after a block that changed nothing";
}

// Many mixed edits, through the model and past it; after each the model reads what the
// document holds.
TYPED_TEST(LineModel, LinesStayInStepWithTheDocumentOverManyEdits) {
  auto& model = this->box;
  QTextDocument* doc = model.document();
  model.SetText("a = a+1 = 1.00\r\n_loop\r\nifls(a,9,loop)\r\nend.");
  // The generator gives the same numbers for a fixed seed on every platform, so a failing step can
  // be repeated. The values are reduced with a remainder because the results of the standard
  // distributions differ between libraries.
  std::mt19937 random(22);
  const QStringList pieces = {"a = a+1 = 9.00", "", "x", "12.50", "a\r\nb", "\r\n", "zz"};
  for (int step = 0; step < 400; ++step) {
    // At least 1, so that an empty text still yields the indices 0 and 1.
    const int count = std::max(1, model.LinesCount());
    // The remainder gives 0 to count, which includes the index one past the last line. Every
    // seventh step takes 1 off, so -1 can occur too. Indices without a line must leave model and
    // document in step as well.
    const int line = int(random() % unsigned(count + 1)) - (step % 7 == 0 ? 1 : 0);
    const QString piece = pieces[int(random() % unsigned(pieces.size()))];
    // Two of the six values replace a line, so about a third of the steps do, while the other
    // actions get a sixth each.
    switch (random() % 6) {
      case 0:
      case 1:
        model.SetLine(line, piece);
        break;
      case 2:
        model.InsertLine(line, piece);
        break;
      case 3:
        // Deletes only while more than two lines are left, so that the text does not keep running
        // empty.
        if (model.LinesCount() > 2) model.DeleteLine(line);
        break;
      case 4: {
        QTextCursor c(doc);
        // The character count includes the final separator and is at least 1. The remainder is
        // therefore defined and gives a valid cursor position, up to the very end of the text.
        c.setPosition(int(random() % unsigned(doc->characterCount())));
        // Inserts the first character of the piece, or a k for the empty piece, so this step does
        // change the document.
        c.insertText(piece.left(1).isEmpty() ? QStringLiteral("k") : piece.left(1));
        break;
      }
      default:
        doc->undo();
        break;
    }
    // Stops at the first difference, because later steps would only carry the same error on.
    ASSERT_EQ(model.Lines(), DocumentLines(*doc)) << "step " << step;
  }
}

// Every replaced line is a step of its own for undo, as typing would be.
TYPED_TEST(LineModel, EachReplacedLineIsOneUndoStep) {
  auto& model = this->box;
  model.SetText("a = a+1 = 1.00\r\nb");
  // Drops what SetText may have left on the stack, so that the three replacements alone remain to
  // be undone.
  model.document()->clearUndoRedoStacks();
  model.SetLine(0, "a = a+1 = 2.00");
  // The same place in the same line changes twice in a row, which is where steps could run
  // together. The second undo would then lead straight back to 1.00 instead of 2.00.
  model.SetLine(0, "a = a+1 = 10.00");
  model.SetLine(1, "c");
  model.document()->undo();
  EXPECT_EQ(model.Lines(), (QStringList{"a = a+1 = 10.00", "b"}));
  model.document()->undo();
  EXPECT_EQ(model.Lines(), (QStringList{"a = a+1 = 2.00", "b"}));
  model.document()->undo();
  EXPECT_EQ(model.Lines(), (QStringList{"a = a+1 = 1.00", "b"}));
  EXPECT_FALSE(model.document()->isUndoAvailable());
}

}  // namespace

// Deferred line writes: the model answers with the new texts at once, the document gets them at
// the next flush, and the change count counts each SetLine once.
TEST(TextLinesDeferred, SetLineCountsAtOnceAndWritesTheDocumentAtTheFlush) {
  QTextDocument doc;
  platform::richtext::TextLines lines(&doc);
  // The document still has its one empty paragraph, but the model counts no lines, so index 0 does
  // not exist yet.
  lines.SetLine(0, QString());  // nothing to set in an empty text
  doc.setPlainText(QStringLiteral("a = 1\nb = 2\nc"));
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  const quint64 before = lines.Changes();
  lines.SetLine(1, QStringLiteral("b = 2 = 2.00"));
  // The count rises by exactly one although the document has not changed, so readers that compare
  // counts notice a waiting line at once.
  EXPECT_EQ(lines.Changes(), before + 1);
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = 2 = 2.00"));
  // Reads the paragraph from the document itself, because a question to the model would give the
  // new text.
  EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("b = 2")) << "not written yet";
  lines.SetLine(1, QStringLiteral("b = 2 = 3.00"));
  EXPECT_EQ(lines.Changes(), before + 2);
  EXPECT_TRUE(lines.HasPending());
  // A static call: it reaches the waiting lines of this model without being given the model.
  platform::richtext::TextLines::FlushAllPending();
  EXPECT_FALSE(lines.HasPending());
  EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("b = 2 = 3.00"));
  // The flush changes the document, which reports that change like any other. The model must
  // recognise its own write, or the two lines set would be counted again.
  EXPECT_EQ(lines.Changes(), before + 2) << "the flush was counted when the lines were set";
  EXPECT_EQ(lines.Text(), QStringLiteral("a = 1\r\nb = 2 = 3.00\r\nc"));
}

TEST(TextLinesDeferred, ReadersOfTheDocumentAndOtherEditsSeeThePendingLines) {
  struct Case {
    std::function<void(platform::richtext::TextLines&)> use;
    const char* why;
  };
  const std::vector<Case> cases = {
      {[](platform::richtext::TextLines& l) { (void)l.Text(); }, "the whole text"},
      {[](platform::richtext::TextLines& l) { (void)l.LineStart(2); }, "a line's start"},
      {[](platform::richtext::TextLines& l) { l.Insert(0, QStringLiteral("x")); }, "an insert"},
      {[](platform::richtext::TextLines& l) { l.Delete(2); }, "a delete"},
      {[](platform::richtext::TextLines& l) {
         // Without this flush the waiting text would stay behind in a mode that no longer queues
         // lines.
         l.SetDeferral(platform::richtext::LineWrites::Immediate);
       },
       "the end of the deferral"},
      {[](platform::richtext::TextLines& l) { l.SetLine(0, QStringLiteral("a\r\nz")); },
       "a line with a break, written at once"},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    platform::richtext::TextLines lines(&doc);
    doc.setPlainText(QStringLiteral("a\nb\nc"));
    lines.SetDeferral(platform::richtext::LineWrites::Deferred);
    lines.SetLine(1, QStringLiteral("bb"));
    c.use(lines);
    EXPECT_FALSE(lines.HasPending()) << c.why;
    EXPECT_TRUE(doc.toPlainText().contains(QStringLiteral("bb"))) << c.why;
  }
}

TEST(TextLinesDeferred, TheFlushLeavesTheFormatsOfTheImmediateWrites) {
  platform::RichEdit deferred, immediate;
  for (platform::RichEdit* e : {&deferred, &immediate}) {
    e->SetText(QStringLiteral("x = 1\r\ny = 2 = 2.00\r\nend."));
    e->Select(2, 3);
    e->SetSelColor(Qt::red);
    e->Select(9, 4);
    e->SetSelStyle({.bold = true});
  }
  deferred.SetLineWrites(platform::richtext::LineWrites::Deferred);
  // Result values as a loop rewrites them: the line keeps its formula, the value changes.
  const QStringList steps = {QStringLiteral("y = 2 = 3.00"), QStringLiteral("y = 2 = 10.00"),
                             QStringLiteral("y = 2 = 9.50")};
  for (const QString& s : steps) {
    // The immediate box writes three values one after the other, while the deferred one writes
    // just the last at its flush. The start y = 2 = is shared by all values, so the bold part
    // keeps its format on both ways.
    deferred.SetLine(1, s);
    immediate.SetLine(1, s);
    deferred.SetLine(0, s.left(5));
    immediate.SetLine(0, s.left(5));
  }
  // Goes to the documents directly and so sees the old lines of the deferred box. RtfText below
  // has to write them first.
  EXPECT_NE(deferred.document()->toPlainText(), immediate.document()->toPlainText())
      << "still pending";
  EXPECT_EQ(deferred.RtfText(), immediate.RtfText()) << "text and character formats";
  EXPECT_EQ(deferred.Text(), QStringLiteral("y = 2\r\ny = 2 = 9.50\r\nend."));
}

// The model's own line texts: what Line gives, without a copy, while no edit block is open.
TEST(TextLinesStored, StoredLinesAreTheLinesWhileTheModelIsInStep) {
  LaidOutLines model;
  // Binds names to the two members themselves, not to copies, in the order in which they are
  // declared.
  auto& [doc, lines] = model;
  EXPECT_EQ(lines.StoredLine(0), nullptr) << "an empty text has no line";
  // The two breaks make three paragraphs, of which the empty last one is no line.
  doc.setPlainText(QStringLiteral("a = 1\nb\n"));
  ASSERT_EQ(lines.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    ASSERT_NE(lines.StoredLine(i), nullptr);
    EXPECT_EQ(*lines.StoredLine(i), lines.Line(i));
  }
  EXPECT_EQ(lines.StoredLine(2), nullptr) << "the final break starts no line";
  EXPECT_EQ(lines.StoredLine(-1), nullptr);
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  lines.SetLine(1, QStringLiteral("b = 2"));
  ASSERT_NE(lines.StoredLine(1), nullptr);
  EXPECT_EQ(*lines.StoredLine(1), QStringLiteral("b = 2")) << "a pending line's new text";
  QTextCursor outer(&doc);
  outer.beginEditBlock();
  outer.insertText(QStringLiteral("x"));
  EXPECT_EQ(lines.StoredLine(0), nullptr) << "inside an open block the document is read";
  EXPECT_EQ(lines.Line(0), QStringLiteral("xa = 1"));
  outer.endEditBlock();
  ASSERT_NE(lines.StoredLine(0), nullptr);
  EXPECT_EQ(*lines.StoredLine(0), QStringLiteral("xa = 1")) << "a change past the model";
}

// After a change past the model its lines are read again; a line whose text stayed keeps the
// string the model held, so readers that keep results by a line's text meet it again.
TEST(TextLinesStored, LinesReadAgainKeepTheStringsOfUnchangedLines) {
  LaidOutLines model;
  auto& [doc, lines] = model;
  doc.setPlainText(QStringLiteral("_loop\nifls(a,3,loop)\nend."));
  // A QString copy shares its characters with the original until one of them changes. Equal
  // addresses below therefore mean the same string and not just equal text. Holding the copies
  // also keeps the memory alive, so a new string cannot get the old address by chance.
  const QString first = lines.Line(0);
  const QString third = lines.Line(2);
  QTextCursor c(doc.findBlockByNumber(1));
  c.insertText(QStringLiteral("b = 1 "));
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = 1 ifls(a,3,loop)"));
  EXPECT_EQ(lines.StoredLine(0)->constData(), first.constData());
  EXPECT_EQ(lines.StoredLine(2)->constData(), third.constData());
  doc.setPlainText(QStringLiteral("_loop\nend.\nend."));
  ASSERT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Line(1), QStringLiteral("end."));
  EXPECT_EQ(lines.StoredLine(0)->constData(), first.constData()) << "the same text at its place";
  EXPECT_NE(lines.StoredLine(1)->constData(), third.constData()) << "only at its own place";
}

// A line set again and again stays pending once; after a flush a new SetLine makes it pending
// again, and lines set in turn are all written.
TEST(TextLinesDeferred, EveryPendingLineIsWrittenAtEachFlush) {
  LaidOutLines model;
  auto& [doc, lines] = model;
  doc.setPlainText(QStringLiteral("a\nb\nc"));
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  lines.SetLine(1, QStringLiteral("b1"));
  // The second text takes the place of the first, so b1 never reaches the document.
  lines.SetLine(1, QStringLiteral("b2"));
  lines.FlushPending();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\nb2\nc"));
  lines.SetLine(1, QStringLiteral("b3"));
  EXPECT_TRUE(lines.HasPending()) << "the same line after a flush";
  platform::richtext::TextLines::FlushAllPending();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\nb3\nc"));
  lines.SetLine(0, QStringLiteral("a1"));
  lines.SetLine(2, QStringLiteral("c1"));
  lines.SetLine(0, QStringLiteral("a2"));
  lines.SetLine(2, QStringLiteral("c2"));
  const quint64 before = lines.Changes();
  lines.SetLine(2, QStringLiteral("c2"));
  EXPECT_EQ(lines.Changes(), before) << "the same text is no change";
  lines.FlushPending();
  EXPECT_FALSE(lines.HasPending());
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a2\nb3\nc2"));
}

// SetLine says whether the text has the line.
TEST(TextLinesDeferred, SetLineTellsWhetherTheLineExists) {
  LaidOutLines model;
  auto& [doc, lines] = model;
  doc.setPlainText(QStringLiteral("a\nb\n"));
  for (const auto mode :
       {platform::richtext::LineWrites::Immediate, platform::richtext::LineWrites::Deferred}) {
    lines.SetDeferral(mode);
    // The line already holds this text. The result says that the line exists, not that something
    // changed.
    EXPECT_TRUE(lines.SetLine(1, QStringLiteral("b")));
    EXPECT_TRUE(lines.SetLine(0, QStringLiteral("z")));
    // The document has an empty paragraph here, but it is no line of the model, so it must not be
    // written.
    EXPECT_FALSE(lines.SetLine(2, QStringLiteral("c"))) << "behind the final break";
    EXPECT_FALSE(lines.SetLine(-1, QStringLiteral("c")));
    lines.FlushPending();
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("z\nb\n"));
  }
}

// A deferred line waits only when it holds no line break: CR, LF and the two Unicode separators
// break lines, the characters beside them do not, wherever in a short or long text they stand.
TEST(TextLinesDeferred, OnlyTextsWithALineBreakAreWrittenAtOnce) {
  struct Case {
    char16_t c;
    bool breaks;
    const char* why;
  };
  const Case cases[] = {
      {u'\r', true, "CR"},
      {u'\n', true, "LF"},
      {u'\u2028', true, "line separator"},
      {u'\u2029', true, "paragraph separator"},
      {u'\t', false, "a tab is a control code but no break"},
      {u'\x1f', false, "the code below the space"},
      {u' ', false, "the space"},
      {u'\u2027', false, "the character before the separators"},
      {u'\u202a', false, "the character after them"},
      {u'\xe4', false, "a letter of the code page"},
      {u'\uffff', false, "the last code unit"},
  };
  const QString longText(37, QLatin1Char('a'));
  for (const Case& c : cases) {
    for (const QString& around : {QString(), longText}) {
      // Puts the character at the front, behind the first character and at the end, so a search
      // for breaks that skips an edge would be noticed.
      for (int at : {0, 1, int(around.size())}) {
        LaidOutLines model;
        auto& [doc, lines] = model;
        doc.setPlainText(QStringLiteral("a\nb\nc"));
        lines.SetDeferral(platform::richtext::LineWrites::Deferred);
        QString s = around;
        // In the empty text position 1 does not exist and is brought down to 0.
        s.insert(std::min<qsizetype>(at, s.size()), QChar(c.c));
        lines.SetLine(1, s);
        EXPECT_EQ(lines.HasPending(), !c.breaks) << c.why << " at " << at << " of " << s.size();
        EXPECT_EQ(lines.Count(), c.breaks ? 4 : 3) << c.why << " at " << at << " of " << s.size();
      }
    }
  }
}

// A rewritten line changes only the characters between what the old and the new text share at
// their start and at their end: every other character keeps its own format, wherever the
// change stands and whatever its length.
TEST(TextLinesDeferred, ARewriteKeepsTheFormatsOfTheSharedCharacters) {
  const QString old = QStringLiteral("a = b+1 = 12.50");
  struct Change {
    int at;
    int removed;
    const char* inserted;
  };
  std::vector<Change> changes;
  // The old line has 15 characters, so there are 3 * 15 = 45 small changes. The one added below
  // them replaces everything and has nothing to share.
  for (int at = 0; at < old.size(); ++at) {
    changes.push_back({at, 1, "#"});   // one character replaced
    changes.push_back({at, 0, "##"});  // two inserted
    changes.push_back({at, 1, ""});    // one removed
  }
  changes.push_back({0, int(old.size()), "x"});
  for (const auto mode :
       {platform::richtext::LineWrites::Immediate, platform::richtext::LineWrites::Deferred}) {
    for (const Change& c : changes) {
      platform::RichEdit edit;
      edit.SetText(QStringLiteral("start\r\n") + old);
      QTextCursor cursor(edit.document()->findBlockByNumber(1));
      const int start = cursor.position();
      // The red part of the colour is the character's index, so the origin of each character can
      // be read from its format later.
      for (int k = 0; k < old.size(); ++k) {  // every character its own colour
        cursor.setPosition(start + k);
        cursor.setPosition(start + k + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setForeground(QColor(k, 0, 0));
        cursor.mergeCharFormat(f);
      }
      edit.SetLineWrites(mode);
      QString s = old;
      s.replace(c.at, c.removed, QString::fromLatin1(c.inserted));
      // Leaves another text waiting first. The flush must compare the final text with what the
      // document holds, not with this one in between, or the wrong characters would be rewritten.
      if (mode == platform::richtext::LineWrites::Deferred) edit.SetLine(1, old + "0");
      edit.SetLine(1, s);
      edit.FlushLineWrites();
      ASSERT_EQ(edit.Line(1), s);
      // Which old character each place of s holds when only the changed part is replaced.
      QString why =
          QStringLiteral("change at %1 of %2, %3").arg(c.at).arg(c.removed).arg(c.inserted);
      const int inserted = int(qstrlen(c.inserted));
      for (int k = 0; k < s.size(); ++k) {
        // Before the change the index stays; behind it the inserted length goes off and the
        // removed length comes on. With two characters inserted at 4 and none removed, place 3
        // maps to 3, places 4 and 5 to -1, and place 6 to 6 - 2 + 0 = 4.
        const int from = k < c.at ? k : (k >= c.at + inserted ? k - inserted + c.removed : -1);
        if (from < 0 || s[k] != old[from]) continue;  // a new character
        QTextCursor at(edit.document()->findBlockByNumber(1));
        // A cursor reports the format of the character before it, so it has to stand one behind
        // place k.
        at.setPosition(at.position() + k + 1);
        EXPECT_EQ(at.charFormat().foreground().color().red(), from)
            << why.toStdString() << " at " << k;
      }
    }
  }
}

// A line made pending and then read again from the document after a change past the model is
// looked at whole at its next rewrite: a text that holds a soft break is written at once.
TEST(TextLinesDeferred, APendingLineReadAgainIsLookedAtWhole) {
  LaidOutLines model;
  auto& [doc, lines] = model;
  doc.setPlainText(QStringLiteral("a\nb\nc"));
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  lines.SetLine(1, QStringLiteral("b = 1"));
  QTextCursor c(doc.findBlockByNumber(1));
  // Goes into the document while b = 1 still waits. The line is then read from the document again,
  // so the waiting text is given up and the line is the separator followed by b.
  c.insertText(QString(QChar::LineSeparator));
  ASSERT_EQ(lines.Line(1), QStringLiteral("\u2028b"));
  // The separator belongs to the start that the old and the new text share. A check of the new
  // characters alone would see = 2, find no break and leave the line waiting.
  lines.SetLine(1, QStringLiteral("\u2028b = 2"));
  EXPECT_FALSE(lines.HasPending()) << "a text with a break is written at once";
  EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("\u2028b = 2"));
  EXPECT_EQ(lines.Count(), 3);
}

// The count handed on as an optional always holds the count, through every kind of change.
TEST(TextLinesCount, TheOptionalCountIsTheCount) {
  // The box's own model, so that typing into the box and direct calls on the model raise the same
  // count.
  platform::RichEdit edit;
  platform::richtext::TextLines& lines = edit.LineModel();
  // Looks at both values at the same moment, since each change below moves them.
  const auto same = [&lines] {
    return lines.ChangeCount().has_value() && *lines.ChangeCount() == lines.Changes();
  };
  EXPECT_TRUE(same());
  const quint64 start = lines.Changes();
  edit.SetText(QStringLiteral("a\r\nb"));
  EXPECT_TRUE(same());
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  lines.SetLine(0, QStringLiteral("a = 1"));
  EXPECT_TRUE(same()) << "a pending line";
  lines.FlushPending();
  EXPECT_TRUE(same()) << "its flush";
  QTest::keyClicks(&edit, "x");
  EXPECT_TRUE(same()) << "typing";
  // Setting the text, setting the line and typing count at least one each. The flush adds none,
  // and the others may add more.
  EXPECT_GE(lines.Changes(), start + 3);
}

// Part of a line replaced: the same as SetLine with the line so edited. While Deferred, a line
// without breaks changes in the model's own text, in its storage when the length stays.
TEST(TextLinesDeferred, APartOfALineIsReplacedAsTheEditedLineWouldBeSet) {
  LaidOutLines model;
  auto& [doc, lines] = model;
  doc.setPlainText(QStringLiteral("a = 1\nb = b+1\nc"));
  lines.SetDeferral(platform::richtext::LineWrites::Deferred);
  quint64 count = lines.Changes();
  // The arguments are line, first character, number of characters removed and new characters. The
  // line has 7 characters, so position 7 with nothing removed appends.
  EXPECT_TRUE(lines.ReplaceInLine(1, 7, 0, u" = 1.00")) << "an insertion at the end";
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = b+1 = 1.00"));
  EXPECT_EQ(lines.Changes(), ++count);
  EXPECT_TRUE(lines.HasPending());
  EXPECT_EQ(doc.findBlockByNumber(1).text(), QStringLiteral("b = b+1")) << "not written yet";
  // The address of the characters, to see whether the next replacement works in place or builds a
  // new string.
  const QChar* storage = lines.StoredLine(1)->constData();
  // The value takes places 10 to 13 of 14, and four characters replace four.
  EXPECT_TRUE(lines.ReplaceInLine(1, 10, 4, u"2.00"));
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = b+1 = 2.00"));
  EXPECT_EQ(lines.StoredLine(1)->constData(), storage) << "the same length in the same storage";
  EXPECT_EQ(lines.Changes(), ++count);
  EXPECT_TRUE(lines.ReplaceInLine(1, 10, 4, u"2.00"));
  EXPECT_EQ(lines.Changes(), count) << "the same characters are no change";
  // Five characters replace four, so the line grows to 15.
  EXPECT_TRUE(lines.ReplaceInLine(1, 10, 4, u"10.00"));
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = b+1 = 10.00"));
  EXPECT_EQ(lines.Changes(), ++count);
  const QString before = lines.Line(1);
  // The new characters are a view into the very line being changed, so they must be read correctly
  // even while that line is written. Place 4 is the b of b+1, which makes this no change; place 6
  // below is the 1.
  EXPECT_TRUE(lines.ReplaceInLine(1, 0, 1, QStringView(*lines.StoredLine(1)).mid(4, 1)))
      << "characters of the line itself";
  EXPECT_EQ(lines.Line(1), QStringLiteral("b = b+1 = 10.00")) << "b replaced by b";
  EXPECT_TRUE(lines.ReplaceInLine(1, 0, 1, QStringView(*lines.StoredLine(1)).mid(6, 1)));
  EXPECT_EQ(lines.Line(1), QStringLiteral("1 = b+1 = 10.00"));
  EXPECT_TRUE(lines.ReplaceInLine(1, 0, 1, QStringView(before).left(1)));
  // The line has 15 characters. The pairs are a negative start, a start one past the end, a range
  // that ends at 10 + 6 = 16, and a negative length. All are refused and leave the count alone.
  for (const auto& [at, n] : {std::pair<qsizetype, qsizetype>{-1, 1}, {16, 0}, {10, 6}, {0, -1}})
    EXPECT_FALSE(lines.ReplaceInLine(1, at, n, u"x")) << at << " " << n;
  EXPECT_FALSE(lines.ReplaceInLine(3, 0, 0, u"x")) << "no line 3";
  // The two counted changes are the 1 put in front and the b put back.
  EXPECT_EQ(lines.Changes(), count + 2);
  lines.FlushPending();
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a = 1\nb = b+1 = 10.00\nc"));
  // A break in the new characters, or in a line read from the document, is written at once.
  EXPECT_TRUE(lines.ReplaceInLine(2, 1, 0, u"\r\nd"));
  EXPECT_FALSE(lines.HasPending());
  EXPECT_EQ(lines.Count(), 4);
  QTextCursor c(doc.findBlockByNumber(0));
  c.insertText(QString(QChar::LineSeparator));
  // The separator now takes place 0, so the value has moved from 4 to 5. The new character holds
  // no break, but the line around it does, and that decides.
  EXPECT_TRUE(lines.ReplaceInLine(0, 5, 1, u"2"));
  EXPECT_FALSE(lines.HasPending()) << "a line with a soft break";
  EXPECT_EQ(doc.findBlockByNumber(0).text(), QStringLiteral("\u2028a = 2"));
  lines.SetDeferral(platform::richtext::LineWrites::Immediate);
  EXPECT_TRUE(lines.ReplaceInLine(3, 0, 1, u"e"));
  EXPECT_EQ(doc.findBlockByNumber(3).text(), QStringLiteral("e")) << "written at once";
}
