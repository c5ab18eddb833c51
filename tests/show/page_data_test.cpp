// The plain data of the show control and page display: comma lists, index lines, page
// arithmetic, go-to answers, results lines, special-file precedence, page kinds, "gc" settings,
// title sections, captions and picture fitting.
#include "player/show/korvelan_u_pagedata.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace korvelan_u;

// SplitParamList fills a caller's ParamList in place. Entry 0 receives the item count as text and
// the items follow from entry 1, so "a,b," must leave "2", "a", "b".
TEST(PageData, SplitParamListTable) {
  struct Case {
    QString text;
    QStringList items;  // items 1.. ; the count is their number
    const char* why;
  };
  const Case cases[] = {
      {"Titel,gc,8,5", {"Titel", "gc", "8", "5"}, "plain items"},
      {" a , b ,c ", {"a", "b", "c"}, "items are trimmed"},
      {"a,,c", {"a", "", "c"}, "empty items stay"},
      {"a,b,", {"a", "b"}, "a closing comma adds no item"},
      {"", {""}, "an empty text is one empty item"},
      {",", {""}, "a lone comma is one empty item"},
      {"Bild; mit Semikolon,x", {"Bild; mit Semikolon", "x"}, "a ; is no separator"},
  };
  for (const Case& c : cases) {
    ParamList items;
    // None of the cases has more than four items, so entry 5 always lies behind the last one. If
    // the split did not clear old entries, this leftover would show up in the last loop below.
    items[5] = QStringLiteral("stale");
    SplitParamList(c.text, items);
    // The list holds text, so even the count is compared as a string. It is at least "1", since an
    // empty text still counts as one empty item.
    EXPECT_EQ(items[0], QString::number(c.items.size())) << c.why;
    for (int i = 0; i < c.items.size(); ++i) EXPECT_EQ(items[i + 1], c.items[i]) << c.why;
    // For the four items of the first case this starts at entry 5, exactly where the stale text
    // was put. The upper bound is inclusive because entry MaxListItems is itself a valid item.
    for (int i = c.items.size() + 1; i <= MaxListItems; ++i)
      EXPECT_TRUE(items[i].isEmpty()) << c.why << " entry " << i;
  }
}

// Item i has the text of i, so entry 100 shows which items survive: the first hundred, with 101 to
// 130 dropped. Entry 0 must report the 100 that were kept and not the 130 that were given.
TEST(PageData, SplitParamListKeepsAtMostHundredItems) {
  QStringList many;
  for (int i = 1; i <= 130; ++i) many << QString::number(i);
  ParamList items;
  SplitParamList(many.join(','), items);
  EXPECT_EQ(items[0], "100");
  EXPECT_EQ(items[100], "100");
  IntList ints;
  SplitIntList(many.join(','), ints);
  EXPECT_EQ(ints[0], 100);
  EXPECT_EQ(ints[100], 100);
}

// The integer list has the same layout, but its count also serves as the error flag. One bad item
// sets entry 0 to 0 while the other items are still converted: "1.5,2" leaves 0, 0, 2. A caller
// must therefore look at the count before using the values.
TEST(PageData, SplitIntListTable) {
  struct Case {
    QString text;
    int count;
    // The expected entries from 1 on, with 0 standing where an item could not be read.
    std::vector<int> values;
    const char* why;
  };
  const Case cases[] = {
      {"8,5", 2, {8, 5}, "two integers"},
      {" -3 , 12,0", 3, {-3, 12, 0}, "blanks and signs"},
      {"8,x", 0, {8, 0}, "a non-integer item makes the count 0"},
      {"8", 1, {8}, "one item"},
      {"8,", 1, {8}, "closing comma"},
      {"1.5,2", 0, {0, 2}, "a decimal is no integer"},
      {"", 0, {0}, "an empty item is no integer"},
      {"99999999999,1", 0, {0, 1}, "out of range"},
  };
  for (const Case& c : cases) {
    IntList items;
    SplitIntList(c.text, items);
    EXPECT_EQ(items[0], c.count) << c.why;
    // The values are compared even when the count is 0, which pins down that good items next to a
    // bad one keep their place.
    for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(items[i + 1], c.values[i]) << c.why;
  }
}

// The two result lists run in parallel, one entry for each index line, so a position in one is
// valid in the other. Blank lines therefore stay as empty entries instead of being dropped.
TEST(PageData, IndexLinesSplitAtTheFirstSemicolon) {
  const QStringList lines = {"  a.jpg ; Titel , gc,8,5 ",
                             "b.jpg",
                             "",
                             "   ",
                             "c.jpg;Caption; with ; more",
                             "d.jpg;",
                             ";only params",
                             "\tE.JPG\t"};
  const IndexSplit s = SplitIndexLines(lines);
  const QStringList files = {"a.jpg", "b.jpg", "", "", "c.jpg", "d.jpg", "", "E.JPG"};
  // Trimming touches only the outer ends: " Titel , gc,8,5 " keeps the blank before its first
  // comma. Later semicolons stay in the text too, because only the first one separates.
  const QStringList params = {"Titel , gc,8,5", "", "", "", "Caption; with ; more", "",
                              "only params",    ""};
  EXPECT_EQ(s.files, files);
  EXPECT_EQ(s.params, params);
  EXPECT_TRUE(IndexHasPage(s.files));
}

// A name made of blanks counts as empty here, and one real name anywhere in the list is enough.
TEST(PageData, AnIndexWithoutPageFileHasNoPage) {
  EXPECT_FALSE(IndexHasPage({}));
  EXPECT_FALSE(IndexHasPage({"", "  ", ""}));
  EXPECT_TRUE(IndexHasPage({"", "x.jpg"}));
}

// Indexes count from 0 while the reasons speak of pages from 1. The mark flag is passed only to
// the backward turn, where it changes the result for page 1: with four pages, index 0 goes back to
// 1 instead of 3.
TEST(PageData, PageArithmeticWrapsAround) {
  struct Case {
    int index, count;
    bool atMark;
    int next, prev;
    const char* why;
  };
  // The last row shows that an index past the list is not reduced by a remainder: 7 % 3 = 1 would
  // give 2 and 0. Forward it goes to the first page and backward to the last, hence 0 and 2.
  const Case cases[] = {
      {0, 3, false, 1, 2, "page 1 back is the last page"},
      {2, 3, false, 0, 1, "the last page on is page 1"},
      {1, 3, false, 2, 0, "middle"},
      {0, 1, false, 0, 0, "a one-page show stays"},
      {0, 4, true, 1, 1, "at a mark, back from page 1 goes to page 2"},
      {0, 0, false, 0, 0, "no pages: index 0"},
      {7, 3, false, 0, 2, "an index past the list comes back inside"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextPageIndex(c.index, c.count), c.next) << c.why;
    EXPECT_EQ(PrevPageIndex(c.index, c.count, c.atMark), c.prev) << c.why;
  }
  // Every turn from every page keeps 0 <= index < count.
  for (int count = 1; count <= 5; ++count)
    for (int i = 0; i < count; ++i) {
      // The sweep includes a one-page show at a mark. There is no page 2 to go back to, so the
      // result must still be 0.
      for (int r : {NextPageIndex(i, count), PrevPageIndex(i, count, false),
                    PrevPageIndex(i, count, true)}) {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, count);
      }
    }
}

// The user types page numbers from 1 and the result is an index from 0, so "2" becomes 1. Any text
// gives a valid index: without leading digits it is the first page, above the count it is the
// last.
TEST(PageData, GoToAnswers) {
  struct Case {
    QString answer;
    int count, index;
    const char* why;
  };
  // Leading blanks are skipped, but a minus sign ends the number before it starts, so "-2" is
  // treated like "abc". The twenty-digit answer must be held at the count before the value can
  // overflow, giving index 2 of 3.
  const Case cases[] = {
      {"0", 3, 0, "0 goes to page 1"},
      {"abc", 3, 0, "no number goes to page 1"},
      {"9", 3, 2, "above the count goes to the last page"},
      {"3xyz", 3, 2, "the leading digits count"},
      {"2", 3, 1, "a page in range"},
      {" 2", 3, 1, "leading blanks"},
      {"-2", 3, 0, "a sign is no digit"},
      {"", 3, 0, "empty"},
      {"99999999999999999999", 3, 2, "huge numbers do not overflow"},
  };
  for (const Case& c : cases) EXPECT_EQ(GoToAnswerIndex(c.answer, c.count), c.index) << c.why;
}

// The result has three lines in each case here, also when there is nothing to report; a missing
// line becomes an empty text or a single blank. The percentage comes from the click counts in a
// search show and from the gap counts otherwise.
TEST(PageData, ResultLines) {
  struct Case {
    ShowResults r;
    QStringList lines;
    const char* why;
  };
  ShowResults gaps;
  gaps.exerciseBuilt = true;
  gaps.gapCorrect = 3;
  gaps.totalQuestions = 4;
  // A default object has nothing to grade, so the percentage must be left out rather than divided
  // by a total of 0.
  ShowResults none;
  ShowResults search;
  search.searchMode = true;
  search.clickHits = 1;
  search.clickTotal = 3;
  // With a click total of 0 the count line is still printed as 0 of 0, while the percentage is
  // replaced by a blank because it has no divisor.
  ShowResults searchNoClicks;
  searchNoClicks.searchMode = true;
  // The flag exerciseBuilt stays false here, which empties the line with the gap answers. The
  // percentage does not depend on that flag: 2 of 3 still gives 66.67.
  ShowResults questionsOnly;
  questionsOnly.gapCorrect = 2;
  questionsOnly.totalQuestions = 3;
  const Case cases[] = {
      {gaps,
       {"ENDE der SHOW", "Richtige Lücken-Antworten: 3 von 4", "Ergebnis: 75.00 %"},
       "3 of 4 answers"},
      {none, {"ENDE der SHOW", "", " "}, "nothing graded"},
      {search,
       {"ENDE der SHOW", "Richtige Grafik-Klicks: 1 von 3", "Ergebnis: 33.33 %"},
       "search show"},
      {searchNoClicks, {"ENDE der SHOW", "Richtige Grafik-Klicks: 0 von 0", " "}, "no clicks"},
      {questionsOnly, {"ENDE der SHOW", "", "Ergebnis: 66.67 %"}, "no answer fields built"},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultLines(c.r), c.lines) << c.why;
}

// Some special files switch others off. The blocking goes by what the folder holds, not by what
// takes effect: in the fourth case asktext.rtf is itself overruled by infotext.rtf, yet it still
// keeps search.txt out.
TEST(PageData, SpecialFilePrecedence) {
  struct Case {
    QStringList present;
    QList<SpecialFile> effective;
    const char* why;
  };
  using F = SpecialFile;
  const Case cases[] = {
      {{"backsound.mp3", "titel.txt", "script.txt"},
       {F::BackSound, F::Title, F::Script},
       "independent files"},
      {{"asktext.rtf", "search.txt", "schach0.jpg", "fschach.txt"},
       {F::AskText},
       "questions win over search and chess"},
      {{"infotext.rtf", "asktext.rtf"}, {F::InfoText}, "info texts win over questions"},
      {{"infotext.rtf", "asktext.rtf", "search.txt"},
       {F::InfoText},
       "a present question file still blocks search"},
      {{"search.txt", "schach0.jpg", "fschach.txt"},
       {F::Search, F::Chess0, F::ChessMoves},
       "without questions search and chess count"},
      {{}, {}, "empty folder"},
  };
  for (const Case& c : cases) {
    QStringList probed;
    // The probe asks for each name through a function, so a plain list can stand in for the folder
    // and the test needs no files on disk.
    const SpecialProbe p = ProbeSpecialFiles([&](const QString& n) {
      probed << n;
      return c.present.contains(n);
    });
    // Going through the whole rule table also checks the kinds that must be off, not just those
    // listed as effective.
    for (const SpecialFileRule& r : SpecialFileRules)
      EXPECT_EQ(p.Has(r.kind), c.effective.contains(r.kind)) << c.why << " " << r.name;
  }
  // Probed in the order of the table.
  QStringList order;
  for (const SpecialFileRule& r : SpecialFileRules) order << QString::fromLatin1(r.name);
  // In this order a file that blocks others stands ahead of them: infotext.rtf before asktext.rtf,
  // and asktext.rtf before search and chess. Keep that when adding a rule.
  EXPECT_EQ(order, (QStringList{"backsound.mp3", "titel.txt", "infotext.rtf", "script.txt",
                                "asktext.rtf", "search.txt", "schach0.jpg", "fschach.txt"}));
  // The two texts differ only in the number of question marks on the line after the marker. Two
  // make the text an exam, one does not.
  EXPECT_TRUE(SearchTextIsExam("#1\r\n??\r\n#"));
  EXPECT_FALSE(SearchTextIsExam("#1\r\n?\r\n#"));
}

// The order of the tests inside ClassifyPage matters. The title name is recognised before
// existence is looked at, so a missing titel1.jpg is still a title, and backgraph.jpg must be
// caught before the picture test.
TEST(PageData, PageKinds) {
  struct Case {
    QString name;
    bool exists;
    PageKind kind;
    const char* why;
  };
  // A picture is recognised by ".jpg" anywhere in the name and not only at its end, so
  // bild.jpg.pdf is a picture and does not reach the document branch.
  const Case cases[] = {
      {"titel1.jpg", false, PageKind::Title, "title pages are drawn, never extracted"},
      {"bild.jpg", true, PageKind::Picture, "picture"},
      {"bild.jpg", false, PageKind::Blank, "a missing file is blank"},
      {"backgraph.jpg", true, PageKind::Blank, "backgraph is always blank"},
      {"film.wmv", true, PageKind::Document, "other documents"},
      {"", false, PageKind::Blank, "an empty line"},
      {"bild.jpg.pdf", true, PageKind::Picture, "the name holds .jpg"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClassifyPage(c.name, c.exists), c.kind) << c.why;
}

// The last extension decides, whatever stands before it: film.mp4 is opened but film.mp4.exe is
// refused. Upper case makes no difference, and a name without an extension is refused as well.
TEST(PageData, OnlyDocumentsAreOpened) {
  struct Case {
    QString name;
    bool refused;
  };
  const Case cases[] = {
      {"blatt.pdf", false},    {"text.odt", false}, {"film.mp4", false},     {"film.mp4.exe", true},
      {"start.desktop", true}, {"run.sh", true},    {"RUN.BAT", true},       {"programm", true},
      {"link.lnk", true},      {"x.pdf.py", true},  {"tabelle.xlsx", false}, {"seite.html", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsRefusedDocument(c.name), c.refused) << c.name.toStdString();
}

TEST(PageData, CompanionAndTitleNames) {
  EXPECT_EQ(CompanionBase("bild2.jpg"), "bild2");
  // With a doubled ending both are removed, so the companion files of a.jpg.jpg are looked up
  // under "a". A name without .jpg comes back unchanged, as the next check shows.
  EXPECT_EQ(CompanionBase("a.jpg.jpg"), "a");
  EXPECT_EQ(CompanionBase("film.wmv"), "film.wmv");
  EXPECT_EQ(TitleRtfName("titel1.jpg"), "titel1.rtf");
  // Without .jpg there is nothing to replace, and the answer is an empty name rather than the name
  // itself. This differs from CompanionBase.
  EXPECT_EQ(TitleRtfName("titel"), "");
  EXPECT_EQ(TitleKey("titel3.jpg"), "3");
  // The key is whatever stands between "titel" and ".jpg". It need not be a number, and it is
  // empty when nothing stands there.
  EXPECT_EQ(TitleKey("titelab.jpg"), "ab");
  EXPECT_EQ(TitleKey("titel.jpg"), "");
}

// The word "gc" may stand at any position of the shown lists, but exactly two integers must follow
// it. With one value, three values or a non-integer the whole setting is absent, not partly
// filled.
TEST(PageData, GcSettings) {
  struct Case {
    QString params;
    bool set;
    int effect, speed, fade;  // fade 0: unchanged
    const char* why;
  };
  // The speed selects the number of fade steps: a higher speed gives fewer steps, from 256 at
  // speed 1 down to 16 at speed 9. Speed 12 is accepted as a speed but has no step count, so the
  // earlier one stays in force.
  const Case cases[] = {
      {"Titel,gc,8,5", true, 8, 5, 64, "effect 8, speed 5"},
      {"gc,3,1", true, 3, 1, 256, "speed 1"},
      {"gc,3,4", true, 3, 4, 128, "speed 4"},
      {"gc,1,8", true, 1, 8, 32, "speed 8"},
      {"gc,1,9", true, 1, 9, 16, "speed 9"},
      {"gc,1,12", true, 1, 12, 0, "no range test; fade steps stay"},
      {"gc,8,x", false, 0, 0, 0, "not an integer"},
      {"gc,8", false, 0, 0, 0, "one value"},
      {"Titel", false, 0, 0, 0, "no gc"},
      {"gc,8,5,extra", false, 0, 0, 0, "three values"},
  };
  for (const Case& c : cases) {
    const std::optional<GcSettings> g = ParseGcSettings(c.params);
    ASSERT_EQ(g.has_value(), c.set) << c.why;
    // Without settings there are no fields to compare, and reading the empty optional would be
    // undefined.
    if (!g) continue;
    EXPECT_EQ(g->effect, c.effect) << c.why;
    EXPECT_EQ(g->speed, c.speed) << c.why;
    // An absent step count is mapped to 0, the table's mark for "unchanged". This works because
    // none of the expected step counts is 0.
    EXPECT_EQ(g->fadeSteps.value_or(0), c.fade) << c.why;
  }
}

// The whole index line is parsed, file name included. Style and size fall back separately, to 0
// and 16: "2,20" loses its style but keeps size 20, and "1,7" keeps its style but gets size 16.
TEST(PageData, TitleStyles) {
  struct Case {
    QString line;
    int style, size;
  };
  // Size 7 is rejected and 8 accepted, so 8 is the smallest size. A third item is ignored.
  const Case cases[] = {
      {"titel1.jpg;1,20", 1, 20},   {"titel1.jpg;", 0, 16},       {"titel1.jpg;2,20", 0, 20},
      {"titel1.jpg;1,7", 1, 16},    {"titel1.jpg;0,36,x", 0, 36}, {"titel1.jpg;a,b", 0, 16},
      {"titel1.jpg; 1 , 8 ", 1, 8},
  };
  for (const Case& c : cases) {
    const TitleStyle t = ParseTitleStyle(c.line);
    EXPECT_EQ(t.style, c.style) << c.line.toStdString();
    EXPECT_EQ(t.size, c.size) << c.line.toStdString();
  }
}

// A section runs from its marker line to the next #. The result has two kinds of nothing: no value
// when the marker is missing, and an empty list when the marker is there but no # closes the
// section.
TEST(PageData, TitleSections) {
  const QString texts = "#1\r\nErste Zeile\r\nZweite\r\n#2\r\nNur eine\r\n#3\r\nohne Ende";
  EXPECT_EQ(TitleSection(texts, "1"), QStringList({"Erste Zeile", "Zweite"}));
  EXPECT_EQ(TitleSection(texts, "2"), QStringList({"Nur eine"}));
  EXPECT_EQ(TitleSection(texts, "3"), QStringList()) << "no closing # gives an empty section";
  EXPECT_FALSE(TitleSection(texts, "4").has_value()) << "no marker";
  EXPECT_FALSE(TitleSection("", "1").has_value()) << "no title texts";
  // The marker of 1 matches the start of 10 when that comes first.
  EXPECT_EQ(TitleSection("#10\r\nzehn\r\n#1\r\neins\r\n#", "1"), QStringList({"", "zehn"}));
  // Bare line feeds must work like the CR LF pairs used above.
  EXPECT_EQ(TitleSection("#1\nLF-Zeile\n#", "1"), QStringList({"LF-Zeile"}));
}

TEST(PageData, Captions) {
  EXPECT_EQ(CaptionText("Titel,gc,8,5"), "Titel");
  // The caption ends at whichever separator comes first, here the semicolon, and is trimmed
  // afterwards.
  EXPECT_EQ(CaptionText("  Ein Bild ; x,y"), "Ein Bild");
  EXPECT_EQ(CaptionText(""), "");
}

// The expected rectangle is x, y, width, height in a box of 1200 by 900. The shape is kept and the
// result centred: 1000 x 2000 is cut to height 900, so the width is 1000 * 900 / 2000 = 450 and x
// is (1200 - 450) / 2 = 375.
TEST(PageData, FitIntoTheTransitionBox) {
  struct Case {
    int w0, h0;
    bool enlarge;
    FitRect r;
    const char* why;
  };
  // Enlarging 600 x 400 to the full height would give width 1350, which is too wide. The width
  // then becomes the limit, giving 1200 x 800 with 50 left above and below.
  const Case cases[] = {
      {2400, 1800, false, {0, 0, 1200, 900}, "larger in both, same shape"},
      {1000, 2000, false, {375, 0, 450, 900}, "too high only"},
      {2000, 500, false, {0, 300, 1200, 300}, "too wide only"},
      {600, 400, false, {300, 250, 600, 400}, "fits: own size, centred"},
      {600, 400, true, {0, 50, 1200, 800}, "enlarged, then limited by the width"},
      {400, 600, true, {300, 0, 600, 900}, "enlarged by the height"},
      {2400, 1800, true, {0, 0, 1200, 900}, "enlarging changes nothing for large pictures"},
      {3000, 1000, false, {0, 250, 1200, 400}, "larger in both, wide: limited by the width"},
      {0, 0, false, {0, 0, 0, 0}, "no picture"},
  };
  for (const Case& c : cases) EXPECT_EQ(FitIntoBox(c.w0, c.h0, 1200, 900, c.enlarge), c.r) << c.why;
  // An exact half rounds to the even neighbour: 5 x 2 into height 1 gives width 2.5 -> 2.
  EXPECT_EQ(FitIntoBox(5, 2, 10, 1, false).width, 2);
}

TEST(PageData, FitToBoxAndFitFactor) {
  EXPECT_EQ(FitToBoxSize(2000, 1000, 400, 400, false), QSize(400, 200));
  EXPECT_EQ(FitToBoxSize(1000, 2000, 400, 400, false), QSize(200, 400));
  EXPECT_EQ(FitToBoxSize(300, 200, 400, 400, false), QSize(300, 200));
  // With the last argument true the picture keeps its own size even when it is larger than the
  // box.
  EXPECT_EQ(FitToBoxSize(2000, 1000, 400, 400, true), QSize(2000, 1000));

  // Both sides give the same factor, 800 / 2400 = 600 / 1800 = 1/3. The reported size is 20 less
  // than the fitted 800 x 600 in each direction.
  const FitFactorResult f = FitFactorFor(2400, 1800, 800, 600, true);
  EXPECT_DOUBLE_EQ(f.factor, 1.0 / 3);
  EXPECT_EQ(f.width, 780);
  EXPECT_EQ(f.height, 580);
  // Without fitting the factor is 1 and the full width is returned; the 20 pixels are not taken
  // off here.
  const FitFactorResult own = FitFactorFor(2400, 1800, 800, 600, false);
  EXPECT_DOUBLE_EQ(own.factor, 1.0);
  EXPECT_EQ(own.width, 2400);
  // Half of the free 200 pixels would be 100, and the offset is 2 less than that. It is held at 0,
  // so a picture as wide as the area, or wider, does not get a negative offset.
  EXPECT_EQ(CentredOffset(800, 600), 98);
  EXPECT_EQ(CentredOffset(800, 800), 0);
  EXPECT_EQ(CentredOffset(800, 2400), 0);
}
