// The classic line and position model, shared by the rich-edit control and the memo: lines by
// 0-based index, no line for an empty text or after a final line break, and text positions that
// count a line break as two characters.
#include "richtext_support.h"

#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <limits>

namespace {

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
    this->box.SetText(QString::fromLatin1(c.text));
    EXPECT_EQ(this->box.LinesCount(), c.lines) << c.why;
  }
}

TYPED_TEST(LineModel, ReadsLinesAndWholeText) {
  this->box.SetText("eins\nzwei\r\ndrei");
  EXPECT_EQ(this->box.Text(), "eins\r\nzwei\r\ndrei");
  EXPECT_EQ(this->box.Line(0), "eins");
  EXPECT_EQ(this->box.Line(2), "drei");
  EXPECT_EQ(this->box.Line(3), "") << "a line past the end reads as empty";
  EXPECT_EQ(this->box.Line(-1), "");
  EXPECT_EQ(this->box.Lines(), (QStringList{"eins", "zwei", "drei"}));
}

struct LineEdit {
  const char* start;
  const char* op;  // "add", "insert", "delete", "set"
  int index;
  const char* arg;
  const char* expected;
  const char* why;
};

template <class Box>
void Apply(Box& box, const LineEdit& e) {
  const QString op = QString::fromLatin1(e.op);
  if (op == "add") box.AddLine(QString::fromLatin1(e.arg));
  if (op == "insert") box.InsertLine(e.index, QString::fromLatin1(e.arg));
  if (op == "delete") box.DeleteLine(e.index);
  if (op == "set") box.SetLine(e.index, QString::fromLatin1(e.arg));
}

TYPED_TEST(LineModel, ChangesLinesByIndex) {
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
  };
  for (const auto& c : cases) {
    this->box.SetText(QString::fromLatin1(c.start));
    Apply(this->box, c);
    EXPECT_EQ(this->box.Text(), QString::fromLatin1(c.expected)) << c.why;
  }
}

TYPED_TEST(LineModel, PositionsCountALineBreakAsTwoCharacters) {
  auto& box = this->box;
  box.SetText("ab\r\ncd\r\nef");
  EXPECT_EQ(box.TextLength(), 10);
  EXPECT_EQ(box.LineStart(0), 0);
  EXPECT_EQ(box.LineStart(1), 4);
  EXPECT_EQ(box.LineStart(2), 8);
  EXPECT_EQ(box.LineStart(3), -1);

  // Line 2, column 2 by the arithmetic of the classic callers: (2 + 2) * 2 + 2 - 1.
  box.SetSelStart(9);
  EXPECT_EQ(box.CaretLine(), 2);
  EXPECT_EQ(box.CaretColumn(), 1);
  EXPECT_EQ(box.SelStart(), 9);

  box.Select(1, 4);
  EXPECT_EQ(box.SelLength(), 4);
  EXPECT_EQ(box.SelText(), "b\r\nc") << "the break is two characters of the selection";

  box.Select(4, 2);
  EXPECT_EQ(box.SelText(), "cd");
  box.SetSelText("XYZ");
  EXPECT_EQ(box.Text(), "ab\r\nXYZ\r\nef");
  EXPECT_EQ(box.SelStart(), 7) << "the caret goes behind the inserted text";
  EXPECT_EQ(box.SelLength(), 0);

  box.Select(2, 2);
  box.SetSelText("");
  EXPECT_EQ(box.Text(), "abXYZ\r\nef") << "selecting CR LF and deleting joins the lines";

  box.SetSelStart(6);  // between CR and LF
  EXPECT_EQ(box.SelStart(), 5) << "a position inside a break is the end of the line";

  box.SetSelStart(1000);
  EXPECT_EQ(box.SelStart(), box.TextLength()) << "positions past the end are clamped";
}

TYPED_TEST(LineModel, SelectedTextIsThatPartOfTheWholeText) {
  auto& box = this->box;
  box.SetText("eins\r\n\r\nzwei\tdrei\r\nvier\r\n");
  const QString text = box.Text();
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
    box.Select(c.start, c.length);
    EXPECT_EQ(box.SelText(), text.mid(box.SelStart(), box.SelLength())) << c.why;
  }
  box.Select(4, 4);
  EXPECT_EQ(box.SelText(), "\r\n\r\n");
  box.Select(2, std::numeric_limits<int>::max());
  EXPECT_EQ(box.SelStart(), 2) << "the largest length selects to the end";
  EXPECT_EQ(box.SelLength(), text.size() - 2);
}

TYPED_TEST(LineModel, ShiftEnterStartsANewLine) {
  auto& box = this->box;
  box.SetText("ab");
  box.SetSelStart(1);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
  QApplication::sendEvent(&box, &press);
  EXPECT_EQ(box.Lines(), (QStringList{"a", "b"})) << "no soft break inside a line";
  EXPECT_EQ(box.Text(), "a\r\nb");
  EXPECT_EQ(box.SelStart(), 3);
}

TYPED_TEST(LineModel, PositionBehindAFinalBreakIsOnTheLineAfterTheLast) {
  auto& box = this->box;
  box.SetText("ab\r\n");
  EXPECT_EQ(box.LinesCount(), 1);
  EXPECT_EQ(box.LineStart(1), 4);
  box.SetSelStart(4);
  EXPECT_EQ(box.CaretLine(), 1);
  EXPECT_EQ(box.CaretColumn(), 0);
}

struct FindCase {
  const char* what;
  int start, length, options;
  int expected;
  const char* why;
};

TYPED_TEST(LineModel, FindsTextInARange) {
  using platform::richtext::FindOption;
  const int match = int(FindOption::MatchCase), word = int(FindOption::WholeWord);
  auto& box = this->box;
  box.SetText("#1 Rom\r\n#10 rom\r\nRomantik");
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
    EXPECT_EQ(box.FindText(QString::fromLatin1(c.what), c.start, c.length, c.options), c.expected)
        << c.why;
}

TYPED_TEST(LineModel, IgnoringCaseChangesOnlyAsciiLetters) {
  auto& box = this->box;
  box.SetText(QStringLiteral("Übung"));
  EXPECT_EQ(box.FindText(QStringLiteral("üBUNG"), 0, -1), -1)
      << "umlauts keep their case, as the system's case rules say";
  EXPECT_EQ(box.FindText(QStringLiteral("ÜBUNG"), 0, -1), 0);
}

TYPED_TEST(LineModel, SearchSeesEditsMadeAfterAnEarlierSearch) {
  auto& box = this->box;
  box.SetText("abc");
  EXPECT_EQ(box.FindText("c", 0, -1), 2);
  box.InsertLine(0, "xx");
  EXPECT_EQ(box.FindText("c", 0, -1), 6);
  EXPECT_EQ(box.Text(), "xx\r\nabc");
}

TYPED_TEST(LineModel, OptionsAndHooks) {
  auto& box = this->box;
  box.SetReadOnly(true);
  EXPECT_TRUE(box.ReadOnly());
  box.SetWordWrap(false);
  EXPECT_FALSE(box.WordWrap());
  box.SetWordWrap(true);
  EXPECT_TRUE(box.WordWrap());
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.AddLine("x");
  EXPECT_GT(changes, 0);
  box.Clear();
  EXPECT_EQ(box.LinesCount(), 0);
  box.SetFontName("Courier New");
  box.SetFontSize(10);
  box.SetFontStyle({true, false, false, false});
  EXPECT_EQ(box.FontName(), "Courier New");
  EXPECT_EQ(box.FontSize(), 10);
  EXPECT_TRUE(box.FontStyle().bold);
  QFont pixels = box.font();
  pixels.setPixelSize(16);
  box.setFont(pixels);
  EXPECT_EQ(box.FontSize(), 12) << "16 pixels at 96 pixels per inch are 12 points";
  using platform::richtext::ScrollBars;
  for (ScrollBars bars :
       {ScrollBars::None, ScrollBars::Vertical, ScrollBars::Horizontal, ScrollBars::Both}) {
    box.SetBars(bars);
    EXPECT_EQ(box.Bars(), bars);
  }
  box.SetBars(ScrollBars::None);
  EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  box.SetColor(QColor(230, 230, 240));
  EXPECT_EQ(box.Color(), QColor(230, 230, 240));
  box.SetTextMargins(QMargins(-10, -10, -10, -10));
  box.SetTextMargins(box.TextMargins() + QMargins(10, 10, 10, 10));
  EXPECT_EQ(box.TextMargins(), QMargins(0, 0, 0, 0));
}

}  // namespace
