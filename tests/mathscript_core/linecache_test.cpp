// Lines taken apart once and kept by their exact text: the table itself (a changed text is
// taken apart again, lines that share a place keep apart, the table never grows), and whole
// runs whose lines change under the kept entries (rewritten, compressed, edited by a box or
// between runs), which always run their present text.
#include "mathscript/core/tedit_u_linecache.h"
#include "mathscript/core/tedit_u_lineparts.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_textops.h"
#include "tests/mathscript_core/script_fixture.h"

#include <set>

using namespace tedit_u;
using platform::keys::WatchedKey;

namespace {

struct Taken {
  QString text;
  int decodes = 0;
};

TEST(DecodedLines, SameTextIsTakenApartOnceAChangedOneAgain) {
  DecodedLines<Taken, 8> table;
  int calls = 0;
  const auto decode = [&](const QString& raw, Taken& out) {
    out.text = raw;
    out.decodes = ++calls;
  };
  EXPECT_EQ(table.Get(3, QStringLiteral("a = 1"), decode).text, QStringLiteral("a = 1"));
  EXPECT_EQ(table.Get(3, QStringLiteral("a = 1"), decode).decodes, 1) << "kept";
  EXPECT_EQ(table.Get(3, QStringLiteral("a = 2"), decode).text, QStringLiteral("a = 2"))
      << "a changed text of the same length is taken apart again";
  EXPECT_EQ(table.Get(3, QStringLiteral("a = 22"), decode).text, QStringLiteral("a = 22"));
  EXPECT_EQ(table.Get(3, QString(), decode).text, QString());
  EXPECT_EQ(calls, 4);
}

TEST(DecodedLines, LinesSharingAPlaceKeepTheirOwnText) {
  DecodedLines<Taken, 8> table;
  const auto decode = [](const QString& raw, Taken& out) { out.text = raw; };
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(table.Get(1, QStringLiteral("first"), decode).text, QStringLiteral("first"));
    EXPECT_EQ(table.Get(9, QStringLiteral("ninth"), decode).text, QStringLiteral("ninth"))
        << "line 9 takes line 1's place";
  }
}

TEST(DecodedLines, TheTableNeverHoldsMoreThanItsEntries) {
  DecodedLines<Taken, 16> table;
  const auto decode = [](const QString& raw, Taken& out) { out.text = raw; };
  for (int i = 0; i < 5000; ++i) table.Get(i, QString::number(i), decode);
  EXPECT_EQ(table.Count(), 16);
  for (int i = 0; i < 5000; ++i) table.Get(7, QString::number(i), decode);
  EXPECT_EQ(table.Count(), 16) << "new texts on one line replace its entry";
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
}

TEST(DecodedLines, ADecodeThatThrowsLeavesNoEntry) {
  DecodedLines<Taken, 4> table;
  EXPECT_THROW(table.Get(0, QStringLiteral("bad"),
                         [](const QString&, Taken&) { throw std::runtime_error("no"); }),
               std::runtime_error);
  EXPECT_EQ(table.Count(), 0);
  int calls = 0;
  table.Get(0, QStringLiteral("bad"), [&](const QString& raw, Taken& out) {
    out.text = raw;
    ++calls;
  });
  EXPECT_EQ(calls, 1) << "the text is taken apart again";
}

TEST(IndexOfChar, FindsTheFirstFromThePositionOn) {
  struct Case {
    const char* text;
    char c;
    qsizetype from;
    qsizetype expected;
    const char* why;
  };
  const Case cases[] = {
      {"a = a+1 = 3.00", '=', 0, 2, "the first"},
      {"a = a+1 = 3.00", '=', 3, 8, "from after the first"},
      {"a = a+1 = 3.00", '=', 9, -1, "none after the last"},
      {"", '=', 0, -1, "an empty text"},
      {"(x)", '(', -4, 0, "a position below 0 starts at 0"},
      {"abc", 'c', 7, -1, "a position past the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString text = QString::fromLatin1(c.text);
    EXPECT_EQ(IndexOfChar(text, QLatin1Char(c.c), c.from), c.expected);
  }
}

TEST(SameChars, TellsTextsApartAtEveryPlaceAndLength) {
  // Lengths around the eight-byte steps, a difference at each place (the last step overlaps
  // the one before it), and texts of other lengths.
  for (int n = 0; n <= 21; ++n) {
    const QString a = QString(n, QChar('a'));
    EXPECT_TRUE(SameChars(a, QString(a.constData(), a.size()))) << n;
    EXPECT_FALSE(SameChars(a, a + QChar('a'))) << n;
    for (int i = 0; i < n; ++i) {
      QString b = a;
      b[i] = QChar(0x0161);  // differs in the high byte only
      EXPECT_FALSE(SameChars(a, b)) << n << " " << i;
      b[i] = QChar('b');
      EXPECT_FALSE(SameChars(a, b)) << n << " " << i;
    }
  }
  EXPECT_TRUE(SameChars(QString(), QStringLiteral("")));
}

TEST(SetChars, WritesTextsOfEveryLengthAndPartsOfItself) {
  // Lengths around the eight-byte steps of the copy, into storage of its own and shared.
  for (int n = 0; n <= 40; ++n) {
    QString src;
    for (int i = 0; i < n; ++i) src += QChar(u'a' + i % 26);
    QString dst = QStringLiteral("0123456789");
    const QString shared = dst;
    SetChars(dst, src);
    EXPECT_EQ(dst, src) << n;
    EXPECT_EQ(shared, QStringLiteral("0123456789"));
  }
  QString s = QStringLiteral("abcdefghijklmnop");
  SetChars(s, QStringView(s).sliced(3, 5));
  EXPECT_EQ(s, QStringLiteral("defgh")) << "a part of itself";
  s = QStringLiteral("abcdefghij");
  s.squeeze();
  SetChars(s, QStringView(s).sliced(2));
  EXPECT_EQ(s, QStringLiteral("cdefghij"));
}

TEST(SetChars, WritesTheTextAndLeavesACopyAlone) {
  QString dst = QStringLiteral("abcd");
  const QString shared = dst;
  SetChars(dst, u"wxyz");
  EXPECT_EQ(dst, QStringLiteral("wxyz")) << "same length, written in place";
  EXPECT_EQ(shared, QStringLiteral("abcd")) << "the string that shared the storage kept it";
  SetChars(dst, u"q");
  EXPECT_EQ(dst, QStringLiteral("q"));
  SetChars(dst, QStringView());
  EXPECT_TRUE(dst.isEmpty());
}

class LineCacheRunTest : public ScriptTest {
 protected:
  LineCacheRunTest() {
    RunLoop = {};
    RunHooks = {};
    RunHooks.ShowEscMessage = [this](const QString& t) {
      if (onBox) onBox(t);
    };
    RunHooks.KeyDown = [](WatchedKey) { return false; };
  }
  ~LineCacheRunTest() override {
    RunLoop = {};
    RunHooks = {};
  }
  void Run(QStringList lines) {
    text.SetLines(std::move(lines));
    text.SetCaretLine(0);
    RunScript(1);
  }
  void RunAgain() {
    text.SetCaretLine(0);
    RunScript(1);
  }
  std::function<void(const QString&)> onBox;
};

TEST_F(LineCacheRunTest, ALineEditedBetweenRunsRunsItsNewText) {
  Run({"a = 2", "b = a*3", "end."});
  EXPECT_EQ(Var('B'), 6);
  EXPECT_EQ(text.Line(1), "b = a*3 = 6.00");
  text.SetLine(1, "b = a*4");
  RunAgain();
  EXPECT_EQ(Var('B'), 8) << "the edited line, not the one taken apart before";
  EXPECT_EQ(text.Line(1), "b = a*4 = 8.00");
  text.SetLines({"a = 2", "c = a*5", "end."});  // a whole new text of the same shape
  RunAgain();
  EXPECT_EQ(Var('C'), 10);
}

TEST_F(LineCacheRunTest, RewrittenLinesRunAsTheyStandOnEveryPass) {
  Run({"a = 0", "_l", "a = a+1 // count", "b = a*a", "ifls(a,4,l)", "end."});
  EXPECT_EQ(Var('A'), 4);
  EXPECT_EQ(Var('B'), 16);
  EXPECT_EQ(text.Line(2), "a = a+1 = 4.00 // count") << "the comment kept on every rewrite";
  EXPECT_EQ(text.Line(3), "b = a*a = 16.00");
  RunAgain();  // the lines now carry their old values: replaced, never chained
  EXPECT_EQ(text.Line(2), "a = a+1 = 4.00 // count");
  EXPECT_EQ(Var('A'), 4);
}

TEST_F(LineCacheRunTest, ALineABoxChangesDuringTheRunIsReadAgain) {
  // The box of the second pass changes the bound of the jump and the step of the count.
  int boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 2) {
      text.SetLine(4, "ifls(a,30,l)");
      text.SetLine(2, "a = a+10");
    }
  };
  Run({"a = 0", "_l", "a = a+1", "pause(p)", "ifls(a,3,l)", "end."});
  EXPECT_EQ(Var('A'), 32) << "1, 2, then steps of 10 up to the new bound 30";
  EXPECT_EQ(text.Line(2), "a = a+10 = 32.00");
}

TEST_F(LineCacheRunTest, CompressedLinesRunTheirNewText) {
  // The first run takes lines 1..3 apart; in the second, compress shrinks the run of empty
  // lines, so other texts move up to those lines and must run as what they are now.
  Run({"_x", "setfun1(a)", "setfun2(b)", "end."});
  EXPECT_EQ(tedit_u::Run.FunTex1, "a");
  EXPECT_EQ(tedit_u::Run.FunTex2, "b");
  Run({"compress", "", "", "", "setfun2(c)", "setfun1(d)", "end."});
  EXPECT_EQ(tedit_u::Run.FunTex1, "d");
  EXPECT_EQ(tedit_u::Run.FunTex2, "c");
  EXPECT_LT(text.Count(), 7) << "the empty lines were shrunk, so the lines moved";
}

TEST_F(LineCacheRunTest, LinesThatShareAPlaceEachRunTheirOwnText) {
  // The table has 1024 places: lines 5 and 1029 share one, as do 6 and 1030.
  QStringList lines(1100, QString());
  lines[5] = "b = 5";
  lines[6] = "_x";
  lines[1029] = "c = b+2";
  lines[1030] = "ifls(c,20,x)";
  lines[1031] = "end.";
  lines[7] = "b = b+10";
  lines[8] = "goto(1021)";  // 8 + 1021 = 1029
  Run(lines);
  EXPECT_EQ(Var('C'), 27) << "c = 7, then 17 and 27 after jumps back to _x";
  EXPECT_EQ(Var('B'), 25);
  EXPECT_EQ(text.Line(5), "b = 5");
  EXPECT_EQ(text.Line(1029), "c = b+2 = 27.00");
}

TEST_F(LineCacheRunTest, ConditionsReadTheVariablesAsTheirWrittenValues) {
  // A variable in a condition stands for its value written with 16 decimals: 0.1+0.2 reads
  // as 0.3 there, with blanks around the letter or without.
  Run({"a = 0.1+0.2", "ifeq( a ,0.3,2)", "b = 1", "c = 1", "end."});
  EXPECT_EQ(Var('B'), 0) << "the jump over b = 1 was taken";
  EXPECT_EQ(Var('C'), 1);
  Run({"a = 2.5", "ifeq(a,2.5,2)", "b = 1", "c = 1", "end."});
  EXPECT_EQ(Var('B'), 0);
  Run({"a = 3", "ifgr(a+1,a,2)", "b = 1", "end."});
  EXPECT_EQ(Var('B'), 1) << "a side with a formula reads as no number: no jump";
  Run({"a = 3", "ifgr(x1,a,2)", "b = 1", "end."});
  EXPECT_EQ(Var('B'), 1) << "x1 reads as 01, which is not greater than 3";
  Run({"a = 5", "ifgr(x6,a,2)", "b = 1", "end."});
  EXPECT_EQ(Var('B'), 0) << "x6 reads as 06, greater than 5: the jump is taken";
}

TEST_F(LineCacheRunTest, ArgumentTextFollowsTheLineJustRun) {
  text.SetLines(
      {QStringLiteral("Pag( 0, a )"), QStringLiteral("a = 1234"), QStringLiteral("Pag( 0, b )")});
  tedit_u::Run.ScriptRunning = true;
  for (int round = 0; round < 2; ++round) {
    // A command line is written back without its blanks: put them in again for each round.
    text.SetLine(0, QStringLiteral("Pag( 0, a )"));
    text.SetLine(2, QStringLiteral("Pag( 0, b )"));
    Exec(0);
    EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 0, a "));
    Exec(1);
    EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral("123"))
        << "characters 5 to length-1 of \"a = 1234\"";
    Exec(2);
    EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 0, b "));
  }
}

TEST_F(LineCacheRunTest, ArgumentTextStaysThatOfTheLineAsItRanWhileItsEntryChanges) {
  // The argument text is handed the entry's own text; the rewrite that follows changes the
  // entry's text (in its spare storage), never the argument text handed out.
  text.SetLines({QStringLiteral("a = a+1 = 0.00"), QStringLiteral("_x")});
  tedit_u::Run.ScriptRunning = true;
  for (int pass = 1; pass <= 4; ++pass) {
    Exec(0);
    EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral("a+1 = %1.0").arg(pass - 1))
        << "the line as it ran, pass " << pass;
    const LineParts* held = HeldLineParts(0, text.Line(0));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->argsOrig, QStringLiteral("a+1 = %1.0").arg(pass)) << "pass " << pass;
    if (pass % 2 == 0) {
      Exec(1);
      EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QString());
    }
  }
}

TEST_F(LineCacheRunTest, ArgumentTextOfAShortLineAfterALongOneIsEmpty) {
  // The argument text is written into storage the previous line's text used: a line of five
  // characters or fewer leaves nothing of the longer one behind.
  text.SetLines({QStringLiteral("Pag( 0, a )"), QStringLiteral("b = 1"), QStringLiteral("c=2"),
                 QStringLiteral("dd = 123456")});
  tedit_u::Run.ScriptRunning = true;
  Exec(0);
  ASSERT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 0, a "));
  Exec(1);
  EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QString()) << "\"b = 1\" has five characters";
  Exec(3);
  EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 12345"));
  Exec(2);
  EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QString());
  Exec(3);
  EXPECT_EQ(tedit_u::ScriptLine.ScriptArgsOrig, QStringLiteral(" 12345"));
}

TEST_F(LineCacheRunTest, ALineWhoseBeginningChangesRunsItsNewControlWord) {
  // The box of the second pass turns the ifls line into an ifle line with the same bound and
  // the goto line into an assignment: the words of the old beginnings are not kept.
  int boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 2) {
      text.SetLine(4, "IFLE(a,5,l)");
      text.SetLine(5, "b = 7");
    }
  };
  Run({"a = 0", "_l", "a = a+1", "pause(p)", "ifls(a,5,l)", "goto(2)", "c = 1", "end."});
  EXPECT_EQ(Var('A'), 6) << "ifle runs up to 6 where ifls stopped at 5";
  EXPECT_EQ(Var('B'), 7) << "the former goto line ran as an assignment";
  EXPECT_EQ(Var('C'), 1) << "no jump over the line after it";
}

TEST_F(LineCacheRunTest, ALineKeepingItsBeginningRunsItsNewEnd) {
  // Only the characters after the first eight change: the bound of the jump is read anew.
  int boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 2) text.SetLine(4, "ifls(a,3  + 4,l)");
  };
  Run({"a = 0", "_l", "a = a+1", "pause(p)", "ifls(a,3,l)", "end."});
  EXPECT_EQ(Var('A'), 2) << "after the second pass \"3  + 4\" is no number: no jump";
  boxes = 0;
  onBox = [&](const QString&) {
    if (++boxes == 2) text.SetLine(4, "ifls(a,30,l)");
  };
  Run({"a = 0", "_l", "a = a+1", "pause(p)", "ifls(a,3,l)", "end."});
  EXPECT_EQ(Var('A'), 30);
}

TEST_F(LineCacheRunTest, TheLoopsEntriesOfRewrittenLinesAreWhatReadingThemGives) {
  // After every pass, each line's entry the loop holds is what reading the line anew gives:
  // lines with a bracket before or in the value, comments, a leading ".", values whose length
  // changes and values within the first eight characters.
  const QStringList body = {
      "b = a+1",     "c = sin(a)*100 // c(1)", ".d = (a)",     "e=a",     "f = a*a*a*1000",
      "g = -a // x", "h=a*0.001 // _l",        "k = max(a,3)", "m = a-50"};
  QStringList lines = {"a = 0", "_l", "a = a+1"};
  lines += body;
  lines += {"pause(p)", "ifls(a,12,l)", "end."};
  int checked = 0, passes = 0;
  onBox = [&](const QString&) {
    ++passes;
    for (int i = 0; i < text.Count(); ++i) {
      const std::optional<bool> fresh = LoopEntryIsFresh(i, text.Line(i));
      if (!fresh) continue;
      ++checked;
      EXPECT_TRUE(*fresh) << "line " << i << " \"" << text.Line(i).toStdString() << "\", pass "
                          << passes;
    }
  };
  Run(lines);
  EXPECT_EQ(passes, 12);
  EXPECT_GT(checked, passes * int(body.size())) << "the rewritten lines were held";
  EXPECT_EQ(text.Line(3), "b = a+1 = 13.00");
  EXPECT_EQ(text.Line(4), "c = sin(a)*100 = 20.79 // c(1)");
  EXPECT_EQ(text.Line(6), "e=a = 12.00");
  EXPECT_EQ(text.Line(7), "f = a*a*a*1000 = 1728000.00");
  EXPECT_EQ(text.Line(11), "m = a-50 = -38.00");
}

TEST_F(LineCacheRunTest, ALabelInARewrittenLineIsFoundThereAfterEachRewrite) {
  // The label "_m" stands in the comment of a line that is rewritten on every pass, and a
  // page mark in another: both stay where they are while only the values change.
  int boxes = 0;
  bool pages = false;
  onBox = [&](const QString&) {
    ++boxes;
    pages = tedit_u::Run.ScriptHasPages;
  };
  Run({"a = 0", "b = a*2 // _m", "c = a+1 // pag(0)", "a = a+1", "pause(p)", "ifls(a,3,m)",
       "end."});
  EXPECT_EQ(boxes, 3);
  EXPECT_TRUE(pages);
  EXPECT_EQ(text.Line(1), "b = a*2 = 4.00 // _m") << "run after each jump back to its label";
  EXPECT_EQ(text.Line(2), "c = a+1 = 3.00 // pag(0)");
  EXPECT_EQ(Var('A'), 3);
  // Now the label moves into a line that only changes its value: it is found there.
  Run({"a = 0", "b = a*2", "c = a+1 // _m", "a = a+1", "ifls(a,4,m)", "end."});
  EXPECT_EQ(text.Line(1), "b = a*2 = 0.00") << "before the label: run once";
  EXPECT_EQ(text.Line(2), "c = a+1 = 4.00 // _m");
}

TEST(LineListTextStoredLine, GivesTheLineItselfAndNothingPastTheEnd) {
  LineListText list(QStringList{QStringLiteral("a = 1"), QStringLiteral("b")});
  const QString* first = list.StoredLine(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(*first, QStringLiteral("a = 1"));
  EXPECT_EQ(first, &list.Lines()[0]) << "the stored string, not a copy";
  EXPECT_EQ(list.StoredLine(2), nullptr);
  EXPECT_EQ(list.StoredLine(-1), nullptr);
  list.SetLine(1, QStringLiteral("c = 2"));
  ASSERT_NE(list.StoredLine(1), nullptr);
  EXPECT_EQ(*list.StoredLine(1), QStringLiteral("c = 2"));
}

TEST(ScriptTextStoredLine, ATextWithoutStoredLinesGivesNone) {
  struct Plain : ScriptText {
    int Count() const override { return 1; }
    QString Line(int) const override { return QStringLiteral("x"); }
    void SetLine(int, const QString&) override {}
    void InsertLine(int, const QString&) override {}
    void DeleteLine(int) override {}
  } plain;
  EXPECT_EQ(plain.StoredLine(0), nullptr);
}

TEST(ReplaceChars, ReplacesInPlaceOrWithAnotherLength) {
  QString s = QStringLiteral("a = 1.00 // c");
  const QString shared = s;
  ReplaceChars(s, 4, 4, u"2.50");
  EXPECT_EQ(s, QStringLiteral("a = 2.50 // c"));
  EXPECT_EQ(shared, QStringLiteral("a = 1.00 // c")) << "the string that shared the storage";
  ReplaceChars(s, 4, 4, u"-100.25");
  EXPECT_EQ(s, QStringLiteral("a = -100.25 // c"));
  ReplaceChars(s, 4, 7, u"0");
  EXPECT_EQ(s, QStringLiteral("a = 0 // c"));
  ReplaceChars(s, 0, 2, QStringView(s).sliced(4, 2));
  EXPECT_EQ(s, QStringLiteral("0 = 0 // c")) << "a part of the string itself";
}

TEST(LineListTextReplaceInLine, IsASetLineOfTheEditedLine) {
  LineListText list(QStringList{QStringLiteral("a = a+1 = 4.00"), QStringLiteral("b")});
  const quint64 before = *list.ChangeCount();
  list.ReplaceInLine(0, 10, 4, u"5.00");
  EXPECT_EQ(list.Line(0), QStringLiteral("a = a+1 = 5.00"));
  ASSERT_TRUE(list.LastLineChange());
  EXPECT_EQ(list.LastLineChange()->before, before);
  EXPECT_EQ(list.LastLineChange()->after, before + 1);
  EXPECT_EQ(list.LastLineChange()->line, 0);
  EXPECT_EQ(*list.ChangeCount(), before + 1);
  const QChar* storage = list.StoredLine(0)->constData();
  list.ReplaceInLine(0, 10, 4, u"6.00");
  EXPECT_EQ(list.StoredLine(0)->constData(), storage) << "the same length, in place";
  list.ReplaceInLine(0, 10, 4, u"10.00");
  EXPECT_EQ(list.Line(0), QStringLiteral("a = a+1 = 10.00"));
  EXPECT_EQ(*list.ChangeCount(), before + 3);
  list.ReplaceInLine(0, 12, 4, u"x");  // past the line's end
  list.ReplaceInLine(2, 0, 0, u"x");
  EXPECT_EQ(list.Line(0), QStringLiteral("a = a+1 = 10.00"));
  EXPECT_EQ(list.Line(1), QStringLiteral("b"));
  EXPECT_EQ(*list.ChangeCount(), before + 3) << "nothing changed, nothing counted";
}

TEST(ScriptTextReplaceInLine, ATextOfItsOwnGetsTheEditedLineThroughSetLine) {
  struct Recorded : ScriptText {
    QStringList lines{QStringLiteral("a = b = 1.00 // c")};
    QStringList set;
    int Count() const override { return int(lines.size()); }
    QString Line(int i) const override { return lines.value(i); }
    void SetLine(int i, const QString& s) override {
      set << s;
      lines[i] = s;
    }
    void InsertLine(int, const QString&) override {}
    void DeleteLine(int) override {}
  } text;
  text.ReplaceInLine(0, 8, 4, u"-2.25");
  text.ReplaceInLine(0, 30, 1, u"x");
  text.ReplaceInLine(1, 0, 0, u"x");
  EXPECT_EQ(text.set, QStringList{QStringLiteral("a = b = -2.25 // c")});
}

bool SameParts(const LineParts& a, const LineParts& b) {
  return a.line == b.line && a.nb == b.nb && a.u == b.u && a.left == b.left && a.right == b.right &&
         a.argsOrig == b.argsOrig && a.e == b.e && a.kind == b.kind;
}

// Assignment lines of many shapes run again and again with changing values, once with the
// value-only rewrite and once with the whole line written anew: the two texts, the variables,
// the argument text and the counted changes stay the same after every pass, and the entry the
// executor holds for each rewritten text is what taking that text apart gives.
class ValueRewriteTest : public ScriptTest {
 protected:
  ~ValueRewriteTest() override { LineRewrite = {}; }
};

TEST_F(ValueRewriteTest, RewritingOnlyTheValueWritesWhatTheWholeRewriteWrites) {
  const QStringList leads = {"", ".", "  ", " .", "\t"};
  const QStringList codes = {"a=b",           "a = b+1",
                             "A = B*2-3",     "z =b/7",
                             "c = (b)",       "q = -b",
                             "x = b*b*b",     "K=  b  + 0.5",
                             "m = sqrt(b*b)", "w = b+1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16",
                             "a = b\t+ 1",    "a\t= b"};
  const QStringList tails = {"",      " = 5.00",      "= 3",         " = 1 = 2",
                             " // c", " //",          "// Note = 3", " = 7.00 // x = 1  ",
                             "  ",    " = 1.00\t//t", "\t"};
  const std::vector<double> values = {0,     1,     -1,          0.5,   -0.005,
                                      2.675, 1e6,   -123456.789, 99999, 100000,
                                      1e15,  -1e-9, 1e300,       -2.5,  9007199254740993.0};
  const int decimals[] = {2, 0, 5};
  struct Way {
    const char* name;
    bool trimmed;  // the line handed over trimmed, as the run loop does, or as it stands
  };
  const Way ways[] = {{"trimmed", true}, {"as it stands", false}};
  int lines = 0, rewrites = 0;
  tedit_u::Run.ScriptRunning = true;
  for (const Way& way : ways)
    for (const QString& lead : leads)
      for (const QString& code : codes)
        for (const QString& tail : tails) {
          const QString start = lead + code + tail;
          ++lines;
          // Line 3 of one text, line 40 of the other: entries of their own.
          LineListText fast(QStringList(50, QStringLiteral("x")));
          LineListText whole(QStringList(50, QStringLiteral("x")));
          fast.SetLine(3, start);
          whole.SetLine(40, start);
          int pass = 0;
          for (const int d : decimals)
            for (const double v : values) {
              ++pass;
              zunkal_u::Format.Decimals = d;
              const auto step = [&](LineListText& target, int i, ValueRewrite mode) {
                LineRewrite.Mode = mode;
                Var('B') = v;
                ScriptTextScope scope(target);
                const QString line = target.Line(i);
                ExecuteScriptLine(i, way.trimmed ? platform::text::Trim(line) : line);
                return ScriptLine.ScriptArgsOrig;
              };
              const QString before = fast.Line(3);
              const auto f = step(fast, 3, ValueRewrite::ValueOnly);
              const std::array<double, 27> fastVars = mparse_u::ScriptVariables;
              const auto w = step(whole, 40, ValueRewrite::WholeLine);
              const QString why = QStringLiteral("line \"%1\", %2, pass %3, value %4, %5 decimals")
                                      .arg(start, QString::fromLatin1(way.name))
                                      .arg(pass)
                                      .arg(v)
                                      .arg(d);
              ASSERT_EQ(fast.Line(3), whole.Line(40)) << why.toStdString();
              ASSERT_EQ(f, w) << "argument text: " << why.toStdString();
              ASSERT_EQ(fastVars, mparse_u::ScriptVariables) << why.toStdString();
              ASSERT_EQ(*fast.ChangeCount(), *whole.ChangeCount()) << why.toStdString();
              ASSERT_EQ(fast.LastLineChange()->line - 3, whole.LastLineChange()->line - 40);
              if (fast.Line(3) != before) ++rewrites;
              // The entry held for the text as it stands now, if any, is its fresh decoding.
              const QString now = fast.Line(3);
              if (const LineParts* held = HeldLineParts(3, now)) {
                LineParts fresh;
                TakeApart(now, fresh);
                ASSERT_TRUE(SameParts(*held, fresh))
                    << "entry of \"" << now.toStdString() << "\": " << why.toStdString();
              }
            }
        }
  tedit_u::Run.ScriptRunning = false;
  EXPECT_GT(rewrites, lines * 20) << "most passes rewrote their line";
}

TEST_F(ValueRewriteTest, ARewrittenLineIsWrittenInPlaceAndItsEntryFollows) {
  // As the run loop hands the line over: its trimmed copy in storage of its own and the stored
  // line itself, which nothing else shares.
  const auto exec = [&] {
    const QString& stored = *text.StoredLine(0);
    const QString own(stored.constData(), stored.size());
    ExecuteReadLine(0, own, stored);
  };
  text.SetLines({QStringLiteral("a = a+1 // count")});
  tedit_u::Run.ScriptRunning = true;
  exec();
  ASSERT_EQ(text.Line(0), QStringLiteral("a = a+1 = 1.00 // count"));
  exec();
  ASSERT_EQ(text.Line(0), QStringLiteral("a = a+1 = 2.00 // count"));
  const QChar* storage = text.StoredLine(0)->constData();
  for (int i = 3; i <= 9; ++i) {
    exec();
    EXPECT_EQ(text.Line(0), QStringLiteral("a = a+1 = %1.00 // count").arg(i));
  }
  EXPECT_EQ(text.StoredLine(0)->constData(), storage) << "values of the same length, in place";
  const LineParts* held = HeldLineParts(0, text.Line(0));
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->line, QStringLiteral("a = a+1 = 9.00 "));
  EXPECT_EQ(held->u, QStringLiteral("A=A+1=9.00"));
  EXPECT_EQ(held->right, QStringLiteral("A+1"));
  EXPECT_EQ(held->kind, LineKind::Assignment);
  EXPECT_EQ(HeldLineParts(0, QStringLiteral("a = a+1 = 8.00 // count")), nullptr)
      << "no entry for the text before";
  exec();
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a+1 = 10.00 // count"));
  EXPECT_DOUBLE_EQ(Var('A'), 10);
  tedit_u::Run.ScriptRunning = false;
}

TEST_F(ValueRewriteTest, ALineChangedBehindTheEntryIsTakenApartAgain) {
  text.SetLines({QStringLiteral("a = a+1")});
  tedit_u::Run.ScriptRunning = true;
  Exec(0);
  Exec(0);
  ASSERT_EQ(text.Line(0), QStringLiteral("a = a+1 = 2.00"));
  // Same length, another code: the held entry is for the old text and is not used.
  text.SetLine(0, QStringLiteral("a = a+5 = 2.00"));
  Exec(0);
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a+5 = 7.00"));
  EXPECT_DOUBLE_EQ(Var('A'), 7);
  // A caller's text other than the line: the line's formula is evaluated and the line is
  // written from the caller's text.
  ExecuteScriptLine(0, QStringLiteral("a = a*2 = 7.00"));
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a*2 = 12.00"));
  tedit_u::Run.ScriptRunning = false;
}

}  // namespace

namespace {

// A script text that keeps no stored lines (every read is a copy) and can refuse the in-place
// writes of values, as a text of its own may.
class CopiedLinesText : public ScriptText {
 public:
  explicit CopiedLinesText(QStringList lines) : lines_(std::move(lines)) {}
  int Count() const override { return int(lines_.size()); }
  QString Line(int i) const override { return lines_.value(i); }
  void SetLine(int i, const QString& s) override {
    if (i < 0 || i >= lines_.size()) return;
    lines_[i] = s;
    ++changes_;
  }
  void ReplaceInLine(int i, qsizetype at, qsizetype count, QStringView with) override {
    replaces.push_back({i, at, count});
    if (ignoreReplaces) {
      ++changes_;  // counted as a change, but the line stays as it was
      return;
    }
    ScriptText::ReplaceInLine(i, at, count, with);
  }
  void InsertLine(int i, const QString& s) override {
    lines_.insert(i, s);
    ++changes_;
  }
  void DeleteLine(int i) override {
    lines_.removeAt(i);
    ++changes_;
  }
  std::optional<quint64> ChangeCount() const override { return changes_; }
  bool ignoreReplaces = false;
  struct Replace {
    int line;
    qsizetype at, count;
  };
  std::vector<Replace> replaces;
  // Every entry the loop holds for a line as it stands is what reading the line gives.
  void ExpectFreshEntries() const {
    for (int i = 0; i < Count(); ++i) {
      const std::optional<bool> fresh = LoopEntryIsFresh(i, Line(i));
      EXPECT_TRUE(!fresh || *fresh) << "line " << i << " \"" << Line(i).toStdString() << "\"";
    }
  }

 private:
  QStringList lines_;
  quint64 changes_ = 0;
};

struct ValuePlace {
  const char* line;
  qsizetype at;  // -1: not in the rewrite's form
  qsizetype size;
  const char* why;
};

TEST(TakeApartValuePlace, FindsTheValueOfEveryLineInTheRewritesForm) {
  const ValuePlace cases[] = {
      {"a = b+1 = 5.00", 10, 4, "the rewrite's form"},
      {"a = b+1 = 5.00 // c", 10, 4, "a blank and the comment after the value"},
      {"a = b+1 = -12.5 //", 10, 5, "a negative value, an empty comment"},
      {"x = 1 = 2 // _m", 8, 1, "a whole number"},
      {".d = (a) = 2", 11, 1, "a leading \".\" belongs to the code"},
      {"a= b = 7", 7, 1, "the code's own blanks are its own"},
      {"a = b\t+ 1 = 3.25", 12, 4, "a tab inside the code"},
      {"a = b+1 = 5.00  // c", -1, 0, "two blanks before the comment"},
      {"a = b+1 = 5.00 ", -1, 0, "a blank after the value"},
      {"a = b+1 =5.00", -1, 0, "no blank after the second \"=\""},
      {"a = b+1= 5.00", -1, 0, "no blank before it"},
      {"A = b+1 = 5.00", -1, 0, "the rewrite writes the code in lower case"},
      {" a = b+1 = 5.00", -1, 0, "a blank before the code"},
      {"a = b+1 = 5.", -1, 0, "a value that does not end in a digit"},
      {"a = b+1 = x", -1, 0, "no value"},
      {"a = b+1 = 1e5", -1, 0, "no value as the rewrite writes them"},
      {"a = b+1 = 5 = 6", -1, 0, "a third \"=\""},
      {"a = b+1", -1, 0, "not rewritten"},
      {"a = b+1 = ", -1, 0, "an empty value"},
      {"a = b+1 // = 5.00", -1, 0, "the second \"=\" in the comment"},
      {"2*3 = 6.00", -1, 0, "a term line, no assignment"},
  };
  for (const ValuePlace& c : cases) {
    LineParts p;
    TakeApart(QString::fromLatin1(c.line), p);
    EXPECT_EQ(p.valueAt, c.at) << c.line << ": " << c.why;
    EXPECT_EQ(p.valueSize, c.size) << c.line << ": " << c.why;
  }
}

TEST_F(ValueRewriteTest, ALineTypedInTheRewritesFormChangesOnlyItsValue) {
  // Written by hand as the rewrite writes lines: the first pass already replaces the value
  // alone, in the line's storage, and writes what the whole rewrite writes.
  text.SetLines({QStringLiteral("a = a+1 = 7.00 // n")});
  tedit_u::Run.ScriptRunning = true;
  const QString before = *text.StoredLine(0);  // shares the line's storage
  Exec(0);
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a+1 = 1.00 // n"));
  EXPECT_EQ(ScriptLine.LastValueChange.line, 0) << "the value-only rewrite";
  EXPECT_EQ(ScriptLine.LastValueChange.at, 10);
  EXPECT_EQ(before, QStringLiteral("a = a+1 = 7.00 // n")) << "a sharer keeps its text";
  // Handed over as the run loop does, in storage of its own: the line is written in place.
  const QChar* storage = text.StoredLine(0)->constData();
  const QString own(text.StoredLine(0)->constData(), text.StoredLine(0)->size());
  ExecuteReadLine(0, own, *text.StoredLine(0));
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a+1 = 2.00 // n"));
  EXPECT_EQ(text.StoredLine(0)->constData(), storage) << "in place";
  LineRewrite.Mode = ValueRewrite::WholeLine;
  text.SetLine(0, QStringLiteral("a = a+1 = 7.00 // n"));
  Exec(0);
  EXPECT_EQ(text.Line(0), QStringLiteral("a = a+1 = 3.00 // n")) << "the whole rewrite agrees";
  tedit_u::Run.ScriptRunning = false;
}

TEST_F(LineCacheRunTest, TheLoopKeepsTheExecutorsPartsOfEachLineAsReadingItGives) {
  // The executor's parts of a line live in the loop's entry: after every pass they are what
  // taking the line apart gives, for lines rewritten in place, lines with comments, and lines
  // a box changes to another text behind the entry.
  int passes = 0, checked = 0;
  onBox = [&](const QString&) {
    ++passes;
    if (passes == 3) text.SetLine(3, "c = a*2 = 0.00");  // another formula
    for (int i = 0; i < text.Count(); ++i) {
      const std::optional<bool> fresh = LoopEntryIsFresh(i, text.Line(i));
      if (!fresh) continue;
      ++checked;
      EXPECT_TRUE(*fresh) << "line " << i << " \"" << text.Line(i).toStdString() << "\"";
    }
  };
  Run({"a = 0", "_l", "a = a+1 // n", "c = a+7", "b = a*a = 99.00", "pause(p)", "ifls(a,6,l)",
       "end."});
  EXPECT_EQ(passes, 6);
  EXPECT_GT(checked, passes * 4);
  EXPECT_EQ(text.Line(2), "a = a+1 = 6.00 // n");
  EXPECT_EQ(text.Line(3), "c = a*2 = 12.00") << "the line changed behind the entry ran as it is";
  EXPECT_EQ(text.Line(4), "b = a*a = 36.00");
  EXPECT_EQ(Var('C'), 12);
}

TEST_F(LineCacheRunTest, ATextWithoutStoredLinesRunsItsRewrittenLinesAsTheyStand) {
  CopiedLinesText copied({"a = 0", "_l", "a = a+1", "b = a*3 // t", "ifls(a,5,l)", "end."});
  ScriptTextScope scope(copied);
  copied.SetCaretLine(0);
  RunScript(1);
  EXPECT_EQ(copied.Line(2), "a = a+1 = 5.00");
  EXPECT_EQ(copied.Line(3), "b = a*3 = 15.00 // t");
  EXPECT_EQ(copied.replaces.size(), 8u) << "from the second pass on, only the values";
  copied.ExpectFreshEntries();
}

TEST_F(LineCacheRunTest, AValueWriteTheTextDoesNotTakeLeavesNoEntryOfTheWrittenText) {
  // The text counts the write but keeps the line: the entries followed the value written, and
  // must not be taken for the line, which still holds the old value. Every pass reads the line
  // as it stands: its argument text and the value it replaces are the old ones.
  CopiedLinesText refusing(
      {"a = 0", "_l", "b = a+1 = 9.00", "pause(p)", "a = a+1", "ifls(a,3,l)", "end."});
  refusing.ignoreReplaces = true;
  ScriptTextScope scope(refusing);
  std::vector<QString> args;
  onBox = [&](const QString&) {
    args.push_back(tedit_u::ScriptLine.ScriptArgsOrig);
    refusing.ExpectFreshEntries();
  };
  refusing.SetCaretLine(0);
  RunScript(1);
  EXPECT_EQ(refusing.Line(2), "b = a+1 = 9.00") << "the text kept its line";
  EXPECT_EQ(Var('B'), 3);
  ASSERT_EQ(args.size(), 3u);
  for (const QString& a : args) EXPECT_EQ(a, "a+1 = 9.0") << "the line as it stands each pass";
  // Line 2 from the first pass on, line 4 after its first whole rewrite: each time the old
  // value's place and size, as the line holds it.
  ASSERT_EQ(refusing.replaces.size(), 5u);
  for (const CopiedLinesText::Replace& r : refusing.replaces) {
    EXPECT_TRUE(r.line == 2 || r.line == 4) << r.line;
    EXPECT_EQ(r.at, 10);
    EXPECT_EQ(r.count, 4);
  }
  refusing.ExpectFreshEntries();
}

TEST_F(LineCacheRunTest, AValueChangeOfAnotherRunOfTheLineIsNotFollowedByTheLoopsEntry) {
  // While the point line runs, its drawing runs the same line number as an assignment through
  // the executor's own table (a value-only rewrite) and then puts a text there that the loop's
  // entry would become if it followed that change with its own parts: it must not follow it.
  const QString point = QStringLiteral("A(1,2+0*123456789)");
  const QString spliced = point.first(10) + point.mid(10, 5) + point.mid(14);
  bool drawn = false;
  tedit_u::Hooks.DrawDefinedPoint = [&](const QString&, double, double) {
    if (drawn) return;
    drawn = true;
    text.SetLine(1, QStringLiteral("b = b+1 = 9.00"));
    ExecuteScriptLine(1, QStringLiteral("b = b+1 = 9.00"));
    ASSERT_EQ(text.Line(1), QStringLiteral("b = b+1 = 10.00"));
    ASSERT_EQ(ScriptLine.LastValueChange.line, 1);
    text.SetLine(1, spliced);
  };
  int boxes = 0;
  onBox = [&](const QString&) {
    ++boxes;
    const std::optional<bool> fresh = LoopEntryIsFresh(1, text.Line(1));
    EXPECT_TRUE(!fresh || *fresh) << "an entry with the parts of the line before";
  };
  Run({"b = 9", point, "pause(p)", "end."});
  EXPECT_TRUE(drawn);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(text.Line(1), spliced);
}

TEST_F(LineCacheRunTest, TheIndexFollowingAValueRewriteIsWhatBuildingItAnewGives) {
  // Checked before every line: wherever the run's index stands at the text's count (as it does
  // right after a value rewrite it followed), it is the index of the text as it stands. Lines
  // with a page mark and a label in their comments, a "_" in a rewritten line, jumps to labels.
  int lines = 0, checked = 0;
  RunHooks.KeyDown = [&](WatchedKey) {
    ++lines;
    if (const std::optional<bool> fresh = RunIndexIsFresh(text)) {
      ++checked;
      EXPECT_TRUE(*fresh) << "before line " << RunLoop.Line << ", line " << lines;
    }
    return false;
  };
  Run({"a = 0", "_l", "a = a+1", "b = a*2 // pag(0)", "c = a // _m", "d = -a", "ifls(a,5,l)",
       "a = a+1", "ifls(a,9,m)", "end."});
  EXPECT_EQ(Var('A'), 9);
  EXPECT_EQ(text.Line(3), "b = a*2 = 10.00 // pag(0)");
  EXPECT_EQ(text.Line(4), "c = a = 8.00 // _m");
  EXPECT_GT(checked, 5 * 2) << "the index stood at the count after the rewrites of b and d";
}

// While a point line runs, its drawing changes the run's text (a page mark on line 3) and
// rewrites a value: the index did not stand at the count that rewrite started from, so it does
// not follow it and finds the page mark.
struct ChangeBehindTheLoop {
  const char* why;
  bool otherText;  // the value rewrite is of another text, at the run's count
};

class IndexBehindTheLoopTest : public LineCacheRunTest,
                               public ::testing::WithParamInterface<ChangeBehindTheLoop> {};

TEST_P(IndexBehindTheLoopTest, TheIndexDoesNotFollowARewriteItDidNotStandBefore) {
  const ChangeBehindTheLoop& c = GetParam();
  LineListText other(QStringList(3, QStringLiteral("x")));
  bool drawn = false;
  tedit_u::Hooks.DrawDefinedPoint = [&](const QString&, double, double) {
    if (drawn) return;
    drawn = true;
    if (c.otherText) {
      // The other text's rewrite starts from the count the run's index stands at.
      other.SetLine(1, QStringLiteral("b = b+1 = 9.00"));
      while (*other.ChangeCount() < *text.ChangeCount()) other.SetLine(2, QStringLiteral("x"));
      ASSERT_EQ(*other.ChangeCount(), *text.ChangeCount());
      {
        ScriptTextScope scope(other);
        ExecuteScriptLine(1, QStringLiteral("b = b+1 = 9.00"));
      }
      ASSERT_EQ(other.Line(1), QStringLiteral("b = b+1 = 10.00"));
      text.SetLine(3, QStringLiteral("pag(0) x"));
    } else {
      text.SetLine(3, QStringLiteral("pag(0) x"));
      text.SetLine(1, QStringLiteral("b = b+1 = 9.00"));
      ExecuteScriptLine(1, QStringLiteral("b = b+1 = 9.00"));
      ASSERT_EQ(text.Line(1), QStringLiteral("b = b+1 = 10.00"));
    }
    ASSERT_EQ(ScriptLine.LastValueChange.line, 1);
  };
  int boxes = 0;
  onBox = [&](const QString&) {
    ++boxes;
    EXPECT_TRUE(tedit_u::Run.ScriptHasPages) << "the page mark put on line 3";
    const std::optional<bool> fresh = RunIndexIsFresh(text);
    ASSERT_TRUE(fresh.has_value());
    EXPECT_TRUE(*fresh);
  };
  Run({"b = 9", "A(1,2)", "pause(p)", "y", "end."});
  tedit_u::Hooks = {};
  EXPECT_TRUE(drawn) << c.why;
  EXPECT_EQ(boxes, 1) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IndexBehindTheLoopTest,
    ::testing::Values(ChangeBehindTheLoop{"lines changed before the rewrite", false},
                      ChangeBehindTheLoop{"another text's rewrite, then a change of the run's text",
                                          true}));

}  // namespace
