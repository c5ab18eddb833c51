// The player's small routines: the timed delay, text marks, page-mark indents, help texts.
#include "platform/keys.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textmarks.h"
#include "player/korvelan_u_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace korvelan_u;

TEST(BusyDelay, ZeroAndNegativeReturnAtOnceWithoutProcessingMessages) {
  for (int ms : {0, -1, -5000}) {
    SCOPED_TRACE(ms);
    bool ran = false;
    // A timer of 0 ms is due at the next event processing, so it shows whether BusyDelay handled
    // any events.
    QTimer::singleShot(0, [&] { ran = true; });
    BusyDelay(ms);
    EXPECT_FALSE(ran) << "no pending message ran";
    // Running the events now proves that the timer was really pending; otherwise the check before
    // would pass for nothing.
    QApplication::processEvents();
    EXPECT_TRUE(ran);
  }
}

TEST(BusyDelay, ProcessesPendingMessagesOnceAndWaits) {
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  QElapsedTimer clock;
  clock.start();
  BusyDelay(30);
  EXPECT_TRUE(ran);
  EXPECT_GT(clock.elapsed(), 30) << "more than the given milliseconds passed";
}

TEST(BusyDelay, EscEndsTheWaitEarly) {
  QWidget w;
  w.show();
  // The window must be on the screen before the key press is sent to it.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  // Key states are shared by the whole program. An Esc left over from an earlier test could end
  // the wait too soon, and the release and second reset below keep this one from reaching later
  // tests.
  platform::keys::ResetStates();
  // The key comes 20 ms after the timer is set, so the wait itself must let Qt timers run, or Esc
  // would never be pressed.
  QTimer::singleShot(20, [&] { QTest::keyPress(&w, Qt::Key_Escape); });
  QElapsedTimer clock;
  clock.start();
  BusyDelay(60000);
  // The limit is far above 20 ms, so a slow machine does not fail the test, yet well below the
  // full minute.
  EXPECT_LT(clock.elapsed(), 30000) << "a one-minute wait ended by Esc";
  QTest::keyRelease(&w, Qt::Key_Escape);
  platform::keys::ResetStates();
}

TEST(TextRoutines, FindMarkFrom) {
  struct Case {
    const char* text;
    const char* mark;
    int start;
    bool caseSensitive;
    int expected;
  };
  // Positions count from 1, and 0 means not found. In "abcABCabc" a search from 2 skips the first
  // "abc" and finds the one at 7; from 8 only "bc" is left, so 0. A start of 0 works like 1, while
  // an empty mark or a start behind the end finds nothing.
  const Case cases[] = {
      {"abcABCabc", "ABC", 1, true, 4},
      {"abcABCabc", "ABC", 1, false, 1},
      {"abcABCabc", "abc", 2, true, 7},
      {"abcABCabc", "abc", 8, true, 0},
      {"abcABCabc", "x", 1, false, 0},
      {"abc", "", 1, true, 0},
      {"abc", "c", 0, true, 3},
      {"abc", "c", 10, true, 0},
      {"\xe4X\xc4x", "\xc4X", 1, false, 3},  // only a..z change case: ä is not Ä
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // fromLatin1 turns each byte into one character; read as UTF-8, the single bytes for ä and Ä
    // would be invalid.
    EXPECT_EQ(FindMarkFrom(QString::fromLatin1(c.text), QString::fromLatin1(c.mark), c.start,
                           c.caseSensitive),
              c.expected);
  }
}

TEST(TextRoutines, CountMarksCollapseRepeat) {
  EXPECT_EQ(CountMarks(QStringLiteral("aaaa"), QStringLiteral("aa"), true), 2) << "non-overlapping";
  // The "#1" inside "#10" counts too: the search looks at characters, not at whole words.
  EXPECT_EQ(CountMarks(QStringLiteral("#1 x #1 #10"), QStringLiteral("#1"), true), 3);
  EXPECT_EQ(CountMarks(QStringLiteral("Ab ab AB"), QStringLiteral("ab"), false), 3);
  EXPECT_EQ(CountMarks(QStringLiteral("Ab ab AB"), QStringLiteral("ab"), true), 1);
  EXPECT_EQ(CountMarks(QStringLiteral("abc"), QString(), true), 0);
  // Each run of the character shrinks to a single one, also at the end of the text; single ones
  // stay as they are.
  EXPECT_EQ(CollapseRepeatedChar(QStringLiteral("a\\\\\\b\\c\\\\"), QChar('\\')),
            QStringLiteral("a\\b\\c\\"));
  EXPECT_EQ(CollapseRepeatedChar(QStringLiteral("  a  "), QChar(' ')), QStringLiteral(" a "));
  EXPECT_EQ(RepeatString(QChar('-'), 3), QStringLiteral("----")) << "n + 1 times";
  EXPECT_EQ(RepeatString(QChar('-'), 0), QStringLiteral("-"));
  // The rule n + 1 gives 0 copies for -1, so the result is empty.
  EXPECT_EQ(RepeatString(QChar('-'), -1), QString());
}

TEST(TextRoutines, ReplacePageMarksIndentsEveryLineButTheFirst) {
  platform::RichEdit edit;
  edit.setPlainText(QStringLiteral("eins\nzwei\n\ndrei"));
  // The result is the number of indented lines: four lines less the first give 3. The empty line
  // gets its blank as well.
  EXPECT_EQ(ReplacePageMarks(&edit), 3);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("eins\n zwei\n \n drei"));
  edit.setPlainText(QStringLiteral("nur eine Zeile"));
  EXPECT_EQ(ReplacePageMarks(&edit), 0);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("nur eine Zeile"));
}

TEST(HelpTexts, BannersAndPaddedLines) {
  for (const QString& text : {MakeShowHelpText(), MakeTextPageHelpText(), MakeAutoShowMessage()}) {
    const QStringList lines = text.split(QChar('\r'));
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("DRAVINOK")));
    EXPECT_TRUE(lines.first().contains(QStringLiteral("=====")));
    EXPECT_TRUE(lines.last().contains(QStringLiteral("DRAVINOK")));
    // All lines are padded to the width of the banner, so the text forms an even block.
    for (const QString& l : lines) EXPECT_EQ(l.size(), lines.first().size()) << l.toStdString();
  }
  const QStringList show = MakeShowHelpText().split(QChar('\r'));
  // The two extra lines are the banners at the top and bottom. As the upper one has index 0,
  // show[1] is the first text line and show[35] the last.
  EXPECT_EQ(show.size(), 35 + 2);
  EXPECT_TRUE(show[1].startsWith(QStringLiteral(" [G]   Sprung zu einem Bild ")));
  EXPECT_TRUE(show[7].startsWith(QStringLiteral(" [D]   Bild/Text drucken")));
  EXPECT_TRUE(show[8].startsWith(QStringLiteral(" [~]  Slideshow ein/aus")));
  EXPECT_TRUE(show[35].startsWith(QStringLiteral(" externen Videos mit [>] fortgesetzt!")));
  const QStringList page = MakeTextPageHelpText().split(QChar('\r'));
  EXPECT_EQ(page.size(), 21 + 2);
  EXPECT_TRUE(page[17].startsWith(QStringLiteral(" [Strg F10] Grafik-Schrift größer")));
  const QStringList autoShow = MakeAutoShowMessage().split(QChar('\r'));
  EXPECT_EQ(autoShow.size(), 6 + 2);
  EXPECT_TRUE(autoShow[2].startsWith(QStringLiteral("       Slideshow automatisch gestartet")));
}
