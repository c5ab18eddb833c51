// The window-free text logic of text pages and exercises: info and question sections, replacing,
// typed upper case, the gap scan with computed values, grading, the click exercise's arithmetic
// and the text-size step.
#include "player/show/korvelan_u_exercisetext.h"

#include "platform/text.h"

#include <QMap>

#include <gtest/gtest.h>

using namespace korvelan_u;

namespace {

// A small stand-in for the formula evaluator: numbers (status 1), one variable letter or
// letter * number (status 2), "E" letters alone are a syntax error, "F" a variable formula with
// a mathematical error (status 6).
struct FakeFormulas {
  // A letter without an entry evaluates as 0, which is why "[A*2]" with no earlier store yields 0
  // and not a failure.
  QMap<QChar, double> vars;
  // reportFailure appends the bare word "failure" to the same list, so one comparison checks
  // stores and reports together, in their order.
  QStringList stored;  // "letter=formula" of every store

  // The order of the tests matters: numbers, then "F", then the letter forms. With A = 4, "A*2"
  // splits at the star into "A" and 2 and returns {8, 2}; "E*2" stops at the letter test with {0,
  // 0}.
  FormulaValue Evaluate(const QString& raw) const {
    const QString f = platform::text::Trim(raw);
    if (const auto n = platform::text::TextToNumber(f)) return {*n, 1};
    // Has to stand before the letter test, because "F" is an upper-case letter and would otherwise
    // pass as a variable worth 0 with status 2.
    if (f == QStringLiteral("F")) return {0, 6};
    const qsizetype star = f.indexOf(QChar('*'));
    const QString letter = star < 0 ? f : f.left(star);
    // The letter must be exactly one character, so "A+B" or "A *2" with a blank before the star
    // fails with status 0.
    if (letter.size() != 1 || !letter[0].isUpper() || letter[0] == QChar('E')) return {0, 0};
    double v = vars.value(letter[0], 0);
    if (star >= 0) {
      const auto k = platform::text::TextToNumber(f.mid(star + 1));
      if (!k) return {0, 0};
      v *= *k;
    }
    return {v, 2};
  }
  // The returned function holds a pointer to this object and reads vars at call time, so later
  // stores are seen. The object has to outlive it.
  std::function<FormulaValue(const QString&)> Evaluator() const {
    return [this](const QString& f) { return Evaluate(f); };
  }
  // Builds the callbacks that ScanGaps works with. They point back to this object, so it must live
  // as long as the host; the test supplies the random source and thereby fixes the drawn values.
  GapScanHost Host(std::function<int(int, int)> random) {
    GapScanHost h;
    h.evaluate = Evaluator();
    // The text is logged before it is evaluated, so a store whose formula fails still appears in
    // the list although the variable keeps its old value.
    h.storeVariable = [this](const QString& letter, const QString& formula) {
      stored << letter + QChar('=') + formula;
      const FormulaValue v = Evaluate(formula);
      // Statuses 1 to 3 count as a usable value here; 0 (syntax) and 6 (mathematical error) leave
      // vars alone. The name must not be empty, since its first character is the key.
      if (v.status >= 1 && v.status <= 3 && !letter.isEmpty()) vars[letter[0]] = v.value;
    };
    h.randomInt = std::move(random);
    h.reportFailure = [this] { stored << QStringLiteral("failure"); };
    return h;
  }
};

}  // namespace

TEST(TextSections, InfoSectionOfPageSevenRunsFromItsMarkerToBeforeTheNext) {
  const QString text = QStringLiteral("Vorwort\r\n#07\r\nSieben\r\n#08\r\nAcht\r\n#");
  // The page index counts from 0 while the marker counts from 1, so index 6 looks for "#07".
  const auto r = InfoSectionRange(text, 6);
  ASSERT_TRUE(r);
  // The marker line is part of the text; the character in front of "#08" (LF) is not.
  EXPECT_EQ(text.mid(r->start, r->length), QStringLiteral("#07\r\nSieben\r"));
  // The lone "#" at the end of the text closes the last section; "#08" has no following marker to
  // do it.
  const auto eight = InfoSectionRange(text, 7);
  ASSERT_TRUE(eight);
  EXPECT_EQ(text.mid(eight->start, eight->length), QStringLiteral("#08\r\nAcht\r"));
}

TEST(TextSections, InfoSectionEdgeCases) {
  struct Case {
    QString text;
    int pageIndex;
    // Two different outcomes: nullopt means the marker was not found, an empty string means it was
    // found but the section has length 0.
    std::optional<QString> section;
    const char* why;
  };
  const Case cases[] = {
      {"#07\r\nSieben", 6, QString(), "no later # closes it: empty"},
      {"#01\r\nEins\r\n#", 1, std::nullopt, "marker #02 missing"},
      {"#10\r\nZehn\r\n#", 9, QStringLiteral("#10\r\nZehn\r"), "two digits from 10 on"},
      {"#1\r\nEins\r\n#", 0, std::nullopt, "page 1 needs #01"},
      {"#100\r\nx\r\n#", 99, QStringLiteral("#100\r\nx\r"), "three digits"},
  };
  for (const Case& c : cases) {
    const auto r = InfoSectionRange(c.text, c.pageIndex);
    // Must be an ASSERT: once both sides agree, *c.section below is known to hold a value whenever
    // r does.
    ASSERT_EQ(r.has_value(), c.section.has_value()) << c.why;
    if (r) {
      EXPECT_EQ(c.text.mid(r->start, r->length), *c.section) << c.why;
    }
  }
  EXPECT_EQ(InfoMarker(0), QStringLiteral("#01"));
  EXPECT_EQ(InfoMarker(9), QStringLiteral("#10"));
}

// Unlike info sections, a question section keeps the whole line break before the next marker, its
// numbers have no leading zero, and the last one needs no closing "#".
TEST(TextSections, QuestionSections) {
  const QString text = QStringLiteral("#1\r\nErste\r\n#2\r\nZweite\r\n#0");
  struct Case {
    int k;
    std::optional<QString> section;
    const char* why;
  };
  const Case cases[] = {
      {1, QStringLiteral("#1\r\nErste\r\n"), "up to the marker of 2"},
      {2, QStringLiteral("#2\r\nZweite\r\n#0"), "the last one runs to the end"},
      {0, QStringLiteral("#1\r\nErste\r\n"), "0 counts as 1 (not the end marker #0)"},
      {-3, QStringLiteral("#1\r\nErste\r\n"), "below 1 counts as 1"},
      {3, std::nullopt, "no marker #3"},
  };
  for (const Case& c : cases) {
    // Numbers below 1 are raised to 1 before the search. Without that, 0 would find the "#0" at
    // the end of the text.
    const auto r = QuestionSectionRange(text, c.k);
    ASSERT_EQ(r.has_value(), c.section.has_value()) << c.why;
    if (r) {
      EXPECT_EQ(text.mid(r->start, r->length), *c.section) << c.why;
    }
  }
}

// The search resumes behind the text it has just replaced, so inserted text is never searched
// again. That is what lets "ab" become "abab" without running forever: "abab" has two hits and
// gives four "ab".
TEST(TextReplace, OnePassThatGoesOnBehindEachHit) {
  struct Case {
    QString text, what, with, expected;
    const char* why;
  };
  const Case cases[] = {
      {"aaaa", "aa", "b", "bb", "hits that follow closely are all replaced"},
      {"abab", "ab", "abab", "abababab", "a new text holding the old one ends"},
      {"x[funtex1]y[funtex1]", "[funtex1]", "2*x", "x2*xy2*x", "every occurrence"},
      {"ABC", "b", "x", "ABC", "case-sensitive"},
      {"abc", "", "x", "abc", "an empty old text does nothing"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplaceAllOccurrences(c.text, c.what, c.with), c.expected) << c.why;
  // Hits do not overlap: after the one at 0 the search continues at 2, so the "aa" at position 1
  // is not reported.
  EXPECT_EQ(FindAllOccurrences(QStringLiteral("aaaa"), QStringLiteral("aa")), QList<int>({0, 2}));
}

TEST(TypedAnswers, CapsLockCaseUpperCasesLettersOnly) {
  // Letters with a one-character capital in this set change (ä, ö, ü, é); ß, ÷, ÿ and the digit
  // stay, so the text keeps its length.
  EXPECT_EQ(CapsLockCase(QStringLiteral("straße äöü 1é÷ÿ")), QStringLiteral("STRAßE ÄÖÜ 1É÷ÿ"));
}

TEST(TextModes, FirstCharacters) {
  struct Case {
    QString text;
    bool upper;
    TextMode mode;
    // nullopt means that no digit was given and differs from 0: "+" leaves the decimals open,
    // while "+0" asks for none.
    std::optional<int> decimals;
    const char* why;
  };
  const Case cases[] = {
      {".Stadt", true, TextMode::Plain, std::nullopt, "upper case"},
      {"*2 text", false, TextMode::Computed, 2, "computed with 2 decimals"},
      {"+ text", false, TextMode::CalculatorNumbers, std::nullopt, "numbers, default decimals"},
      {"+0", false, TextMode::CalculatorNumbers, 0, "0 decimals"},
      {".2", true, TextMode::Plain, std::nullopt, "a digit after . sets nothing"},
      {"", false, TextMode::Plain, std::nullopt, "empty"},
  };
  for (const Case& c : cases) {
    // The first character selects the mode and a digit directly behind it the decimals, but only
    // after * and +. In ".2" the digit is ignored.
    const TextModes m = ReadTextModes(c.text);
    EXPECT_EQ(m.upperCase, c.upper) << c.why;
    EXPECT_EQ(m.mode, c.mode) << c.why;
    EXPECT_EQ(m.decimals, c.decimals) << c.why;
  }
}

TEST(GapScan, PlainPairs) {
  FakeFormulas f;
  // The host is needed for the call, though no pair in this table asks for a random number.
  const GapScanHost host = f.Host([](int lo, int) { return lo; });
  struct Case {
    QString text;
    QStringList inner;
    const char* why;
  };
  const Case cases[] = {
      {"Hauptstadt: [Paris]", {"Paris"}, "one gap"},
      {"[a] und [ b ]", {"a", " b "}, "two gaps, inside as written"},
      {"a ] b [c]", {"c"}, "a ] in front of the first [ is text (no hang)"},
      {"[offen", {}, "no ] at all"},
      {"[a[b]c]", {"a[b", "bc"}, "the first ] closes; the [ inside it opens the next pair"},
  };
  for (const Case& c : cases) {
    // Each [ is paired with the next ] not yet used. In "[a[b]c]" the first pair gives "a[b"; the
    // second opens at index 2 and closes at index 6, and the ] used by the first pair is not part
    // of its text "bc".
    const GapScanResult r = ScanGaps(c.text, {}, host);
    EXPECT_EQ(r.pairCount, c.inner.size()) << c.why;
    // Entry 0 of innerTexts is a filler, so pair n stands at index n. The same holds for the
    // formulas and solutionTexts lists compared below.
    EXPECT_EQ(r.innerTexts.mid(1), c.inner) << c.why;
  }
}

TEST(GapScan, StopsAtThousandPairs) {
  QString text;
  // The text needs more pairs than MaxGapPairs, or the limit would not be reached. Whoever raises
  // the constant to 1005 or more has to raise this count too.
  for (int i = 0; i < 1005; ++i) text += QStringLiteral("[x]");
  FakeFormulas f;
  const GapScanResult r = ScanGaps(text, {}, f.Host([](int lo, int) { return lo; }));
  EXPECT_EQ(r.pairCount, MaxGapPairs);
}

// Traces one text through both kinds of bracket: the first draws a random value and stores it, the
// second uses that value. A becomes 4, then A*2 gives 8, written as "8.00" because valueDecimals
// is 2.
TEST(GapScan, ComputedTextWithRandomValueAndAnswerGap) {
  FakeFormulas f;
  std::vector<std::pair<int, int>> asked;
  GapScanOptions o;
  o.mode = TextMode::Computed;
  // The "*2" in front of the text does not set this: the scan leaves those characters in place and
  // takes its decimals from the options.
  o.valueDecimals = 2;
  const GapScanResult r =
      ScanGaps(QStringLiteral("*2 A = [A,1,10,0], 2A = [B,A*2]"), o, f.Host([&](int lo, int hi) {
        asked.push_back({lo, hi});
        return 4;
      }));
  // One call in all: with 0 decimals just the integer part is drawn, and no further digits.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(1, 10));
  // The answer gap comes back in braces while the random value stands bare, so the two can be told
  // apart in the finished text.
  EXPECT_EQ(r.text, QStringLiteral("*2 A = 4, 2A = {8.00}"));
  // The closing brace becomes a blank and a bracket, hence "8.00 ]".
  EXPECT_EQ(RestoreComputedBrackets(r.text), QStringLiteral("*2 A = 4, 2A = [8.00 ]"));
  // pairCount includes the random value; answerGaps counts only what the pupil has to fill in. The
  // lists differ in the same way: one formula, but two names.
  EXPECT_EQ(r.pairCount, 2);
  EXPECT_EQ(r.answerGaps, 1);
  EXPECT_EQ(r.formulas.mid(1), QStringList({"A*2"}));
  EXPECT_EQ(r.solutionTexts.mid(1), QStringList({"A", "B"}));
  // Only the random value is stored; the two-item form stores nothing without a page script.
  EXPECT_EQ(f.stored, QStringList({"A=4"}));
  ASSERT_EQ(r.edits.size(), 2u);
  // Positions refer to the text before replacing: "*2 A = " is 7 characters long and "[A,1,10,0]"
  // takes 10.
  EXPECT_EQ(r.edits[0].start, 7);
  EXPECT_EQ(r.edits[0].length, 10);
}

TEST(GapScan, ComputedForms) {
  struct Case {
    QString text;
    QString expected;
    QStringList stored;
    const char* why;
  };
  const Case cases[] = {
      {"*[A,3,4,2]", "*3.56", {"A=3.56"}, "random decimals follow the integer"},
      {"*[A,5,5,0]", "*5", {"A=5"}, "hi <= lo gives lo"},
      {"*[A,1,5,0] [A]", "*4 4", {"A=4", "A=A"}, "a one-item letter is stored"},
      {"*[A,1,5,1] [A*2]", "*4.5 9.0", {"A=4.5"}, "one-item: decimals of the last random"},
      {"*[x,1,5,0]", "*4", {"X=4"}, "the name is upper-cased"},
      {"*[a,b,c] [B,2]", "*a,b,c {2.00}", {}, "three items are no gap; the scan goes on"},
      {"*[A,x,5,0]", "*A,x,5,0", {}, "non-integer bounds are no gap"},
      {"*[A*2]", "*0", {}, "one-item formula: no store ([A+B] must not change A)"},
      {"*[E*2]", "*0", {"failure"}, "a failing one-item formula is reported"},
  };
  for (const Case& c : cases) {
    // A new evaluator for each case, so that no variable is carried over. "*[A*2]" relies on A
    // being unset.
    FakeFormulas f;
    GapScanOptions o;
    // valueDecimals keeps its default here, which the expected "{2.00}" shows to be two places.
    o.mode = TextMode::Computed;
    // Successive decimal digits are 5, 6 and so on, which makes their order visible: "[A,3,4,2]"
    // draws 3, then 5, then 6 and gives 3.56.
    int digit = 5;
    const GapScanResult r = ScanGaps(c.text, o, f.Host([&](int lo, int hi) {
      // Decimal digits are recognised by their bounds 0 and 10, so a new case must not use these
      // as its own integer range.
      if (lo == 0 && hi == 10) return digit++;
      // The upper bound is exclusive, so 1 to 5 gives 4 at most; an empty range such as 5 to 5
      // gives its lower bound.
      return hi <= lo ? lo : hi - 1;
    }));
    EXPECT_EQ(r.text, c.expected) << c.why;
    EXPECT_EQ(f.stored, c.stored) << c.why;
  }
}

// With the script flags set, the two-item form also stores its formula. B is therefore 4 when
// "[B]" is read, and that form uses the three value decimals instead of those of the last random
// value.
TEST(GapScan, PageScriptStoresAnswerGapValuesAndOneItemTakesValueDecimals) {
  FakeFormulas f;
  f.vars[QChar('A')] = 2;
  GapScanOptions o;
  o.mode = TextMode::Computed;
  o.valueDecimals = 3;
  o.pageScriptActive = true;
  o.scriptBeforePage = true;
  const GapScanResult r =
      ScanGaps(QStringLiteral("*[B,A*2] [B]"), o, f.Host([](int lo, int) { return lo; }));
  EXPECT_EQ(r.text, QStringLiteral("*{4.000} 4.000"));
  EXPECT_EQ(f.stored, QStringList({"B=A*2", "B=B"}));
}

TEST(Grading, PlainAnswers) {
  struct Case {
    QString solution, answer;
    bool upper;
    bool right;
    const char* why;
  };
  const Case cases[] = {
      {"Paris", "Paris", false, true, "same text"},
      {"Paris", "paris", false, false, "case counts"},
      {"Paris", "PARIS", true, true, "'.' texts compare in upper case"},
      {" Paris ", "  Paris", false, true, "both trimmed"},
      {"Paris", "", false, false, "an empty field is ?"},
  };
  FakeFormulas f;
  for (const Case& c : cases) {
    GradeInput in;
    in.upperCase = c.upper;
    in.answerCount = 1;
    // Solutions count from 1 and answers from 0, so entry 0 must be filled with an empty text.
    in.solutions = {QString(), c.solution};
    in.answers = {c.answer};
    const GradeResult g = GradeAnswers(in, f.Evaluator());
    // Result flags follow the answers and count from 0, so the only answer is ok[0].
    EXPECT_EQ(g.pageCorrect, c.right ? 1 : 0) << c.why;
    EXPECT_EQ(g.ok[0], c.right) << c.why;
  }
}

TEST(Grading, PlainListsAndSummary) {
  FakeFormulas f;
  GradeInput in;
  in.answerCount = 2;
  in.solutions = {QString(), "Paris", "Rom"};
  // A blank answer is shown as "?" and counts as wrong.
  in.answers = {"Paris", " "};
  const GradeResult g = GradeAnswers(in, f.Evaluator());
  EXPECT_EQ(g.answerLines, QStringList({"Paris", "?"}));
  // The summary lists the solutions, not the answers; a star marks those that were answered
  // correctly.
  EXPECT_EQ(g.summaryLines, QStringList({"-------------------", "=> 1 von 2", "-------------------",
                                         "> Paris *", "> Rom"}));
}

TEST(Grading, ComputedAnswers) {
  FakeFormulas f;
  // With A = 4, "A*2" is 8 and "A*0" is 0 with status 2, while a plain "0" has status 1. Both
  // zeros must be accepted.
  f.vars[QChar('A')] = 4;
  struct Case {
    TextMode mode;
    QString formula, answer;
    bool right;
    const char* why;
  };
  const Case cases[] = {
      {TextMode::Computed, "A*2", "8.00", true, "* compares the text"},
      {TextMode::Computed, "A*2", "8", false, "* : 8 is not 8.00"},
      {TextMode::Computed, "A*2", "+8.00", true, "a leading + goes"},
      {TextMode::CalculatorNumbers, "A*2", "8", true, "+ : read as a number"},
      {TextMode::CalculatorNumbers, "1000", "1E+3", true, "+ inside: 1E+3 keeps its 1"},
      {TextMode::Computed, "1000", "1E+3", false, "* : 1E+3 is another text"},
      {TextMode::CalculatorNumbers, "0", "0", true, "0 without variables is 0 on both sides"},
      {TextMode::CalculatorNumbers, "A*0", "0", true, "0 with variables as well"},
      {TextMode::Computed, "F", "ue", true, "a failed variable formula is ue"},
      {TextMode::CalculatorNumbers, "A*2", "x", false, "no number"},
  };
  for (const Case& c : cases) {
    GradeInput in;
    in.mode = c.mode;
    // Shapes the text that Computed mode compares with: 8 becomes "8.00", so "8" is wrong there
    // but right when read as a number.
    in.valueDecimals = 2;
    in.answerCount = 1;
    in.solutions = {QString(), c.formula};
    in.answers = {c.answer};
    const GradeResult g = GradeAnswers(in, f.Evaluator());
    EXPECT_EQ(g.pageCorrect, c.right ? 1 : 0) << c.why;
  }
}

TEST(Grading, AtMostTwentyAnswersAreGraded) {
  FakeFormulas f;
  GradeInput in;
  in.answerCount = 21;
  for (int i = 1; i <= 21; ++i) in.solutions << QStringLiteral("?");
  const GradeResult g = GradeAnswers(in, f.Evaluator());
  // Every answer is "?" like its solution, but the 21st has no field and counts wrong.
  EXPECT_EQ(g.pageCorrect, 20);
  // The answer beyond the limit still gets its line and still counts in the total, which is why
  // the summary says 21 and not 20.
  EXPECT_EQ(g.answerLines.size(), 21);
  EXPECT_EQ(g.summaryLines[1], QStringLiteral("=> 20 von 21"));
}

TEST(ClickExercise, PicturePixelsAndRectangles) {
  EXPECT_EQ(ClickPicturePixel(100, 1.0), 100);
  // The position is divided by the scale: 100 / 0.5 = 200. The extra 24 appears in this case, but
  // not at scale 1.0 or 2.0.
  EXPECT_EQ(ClickPicturePixel(100, 0.5), 200 + 24);
  EXPECT_EQ(ClickPicturePixel(5, 2.0), 2);  // 2.5 rounds to even
  // A scale of 0 cannot be divided by, so there is no pixel at all.
  EXPECT_EQ(ClickPicturePixel(5, 0), std::nullopt);
  struct Case {
    QString line;
    int x, y;
    // nullopt means the line could not be read as a rectangle; false is a real miss.
    std::optional<bool> hit;
    const char* why;
  };
  const Case cases[] = {
      {"10,20,100,200", 50, 50, true, "inside"},
      {"10,20,100,200", 10, 50, false, "on the left border is a miss"},
      {"10,20,100,200", 50, 200, false, "on the bottom border is a miss"},
      {"10,20,100", 50, 50, std::nullopt, "three numbers are not judged"},
      {"10,20,a,200", 50, 50, std::nullopt, "no integer"},
  };
  // The numbers are left, top, right and bottom, and a hit must lie strictly between them: x = 10
  // is not greater than the left edge 10.
  for (const Case& c : cases) EXPECT_EQ(ClickHits(c.line, c.x, c.y), c.hit) << c.why;
}

TEST(FontSize, StepFromAnswer) {
  struct Case {
    QString answer;
    int step;
    const char* why;
  };
  const Case cases[] = {
      {"2", 2, "plain"},     {" -6 ", -6, "lowest"},      {"+6", 6, "highest"},
      {"7", 0, "too large"}, {"-7", 0, "too low"},        {"abc", 0, "no number"},
      {"", 0, "empty is 0"}, {"3x", 3, "leading digits"},
  };
  // Values outside -6 to 6 fall back to 0 and are not clamped to the nearest limit: "7" gives 0,
  // not 6.
  for (const Case& c : cases) EXPECT_EQ(FontSizeStepFrom(c.answer), c.step) << c.why;
}

TEST(Protocol, PercentLine) {
  EXPECT_EQ(PercentLine(3, 4), QStringLiteral("Ergebnis: 75.00 %"));
  EXPECT_EQ(PercentLine(1, 3), QStringLiteral("Ergebnis: 33.33 %"));
  // A total of 0 gives an empty line, which avoids the division.
  EXPECT_EQ(PercentLine(1, 0), QString());
}
