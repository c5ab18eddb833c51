// Text on the script graphic: the font commands' state on both pictures, the text each command
// prepares, and where and how the texts land on the 515-pixel graphic and its mirror.

#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_graphictext.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "platform/picture/fonts.h"
#include "script_fixture.h"

#include <optional>

namespace {

using namespace tedit_u;
namespace pic = platform::picture;

// The pixel numbers in the tests below rest on this size. 515 div 26 = 19 is the row height, so a
// change here moves every expected row and the pinned world points.
constexpr int kSize = 515;
constexpr FontStyle kNormal{};
// The first flag is bold and the second italic. The tests use italic mostly as a marker, because
// it is neither the start style nor one that TXF chooses.
constexpr FontStyle kBold{true, false, false};
constexpr FontStyle kItalic{false, true, false};

// The commands find the pictures through the global Pictures, not through parameters, so the
// fixture owns both bitmaps and lends out their addresses for one test. Font, colour and brush
// state live on each bitmap's canvas and carry over from one RunLine to the next within a test.
class GraphicTextTest : public ScriptTest {
 protected:
  // The size goes into GraphicDraw before the pictures are cleared, because ClearGraphic gives a
  // bitmap the graphic's size. Clearing GraphicDraw first also sets SavedFontStyle, GraphicBold
  // and LargeScreen back to their defaults, which several tests rely on without setting them.
  GraphicTextTest() {
    GraphicDraw = {};
    GraphicDraw.GraphW = GraphicDraw.GraphH = kSize;
    ResetGraphicForRun();
    Pictures = {&graphic, &mirror};
    Window = {};
    // The editor window's start: white pictures, the graphic font Arial in its normal size.
    for (pic::Bitmap* b : {&graphic, &mirror}) {
      ClearGraphic(*b);
      b->Canvas().font = pic::Font{QStringLiteral("Arial"), 12};
    }
  }
  // The globals outlive the fixture, while the bitmaps are its members. Without the reset Pictures
  // would point at destroyed bitmaps when the next test begins.
  ~GraphicTextTest() override {
    Pictures = {};
    Window = {};
    GraphicDraw = {};
  }

  // Loops over several cases need this before each line, since ExpectText compares the whole
  // picture and text left from the case before would make it fail.
  void ClearBoth() {
    ClearGraphic(graphic);
    ClearGraphic(mirror);
  }
  // A coloured ground makes a white box visible, which it would not be on the white start picture.
  // The brush goes back to Clear afterwards, the state the white box test expects to find again
  // after drawing.
  void FillBoth(pic::Color colour) {
    for (pic::Bitmap* b : {&graphic, &mirror}) {
      b->Canvas().brush = {colour, pic::BrushStyle::Solid};
      b->Canvas().FillRect({0, 0, kSize, kSize});
      b->Canvas().brush.style = pic::BrushStyle::Clear;
    }
  }
  pic::Font& GraphicFont() { return graphic.Canvas().font; }
  pic::Font& MirrorFont() { return mirror.Canvas().font; }

  // ASSERT leaves only this helper, not the calling test, so a size mismatch is reported once and
  // the test goes on.
  void ExpectMirrored() const {
    ASSERT_EQ(graphic.Width(), mirror.Width());
    ASSERT_EQ(graphic.Height(), mirror.Height());
    EXPECT_TRUE(graphic.Image() == mirror.Image());
  }
  // Colour is not compared, only name, size and style. The method cannot be const because the font
  // accessors hand out modifiable references.
  void ExpectSameFont() {
    EXPECT_EQ(GraphicFont().name, MirrorFont().name);
    EXPECT_EQ(GraphicFont().size, MirrorFont().size);
    EXPECT_EQ(StyleOf(GraphicFont()), StyleOf(MirrorFont()));
  }

  // The smallest rectangle holding every pixel of the colour (nothing when there is none).
  static std::optional<QRect> Box(const pic::Bitmap& b, pic::Color c) {
    // The bounds start inside out, left and top past the picture and right and bottom at -1. The
    // first hit sets all four, so a right still below 0 means that no pixel had the colour. Only
    // exact matches count, so a blended edge pixel of a letter does not widen the box.
    int left = b.Width(), top = b.Height(), right = -1, bottom = -1;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.PixelAt(x, y) == c) {
          left = std::min(left, x);
          right = std::max(right, x);
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (right < 0) return std::nullopt;
    // A QRect built from two points includes both corners, so right() and bottom() name the last
    // coloured pixels. Columns 21 to 30 give a width of 10.
    return QRect(QPoint(left, top), QPoint(right, bottom));
  }
  static int Count(const pic::Bitmap& b, pic::Color c) {
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x)
        if (b.PixelAt(x, y) == c) ++n;
    return n;
  }

  // The text drawn alone at the pixel, in a font, on a white picture of the graphic's size.
  static pic::Bitmap Alone(const QString& t, QPoint at, const pic::Font& font) {
    // The bitmap starts without a size and gets it from ClearGraphic, so the result can be
    // compared with the graphic as a whole image. The text colour comes along in the font.
    pic::Bitmap b;
    ClearGraphic(b);
    b.Canvas().font = font;
    b.Canvas().TextOut(at.x(), at.y(), t);
    return b;
  }
  // The graphic shows the text at the pixel exactly as the text drawn alone there.
  void ExpectText(const QString& t, QPoint at) {
    // The expectation uses the graphic's font as it is now, colour included, so the call belongs
    // right after the command under test, before another one changes the font. As whole images are
    // compared, any extra pixel on the graphic fails too.
    const pic::Bitmap expected = Alone(t, at, GraphicFont());
    // Without this check a text that leaves no pixels would match a graphic on which nothing was
    // drawn, and the comparison would prove nothing.
    ASSERT_TRUE(Box(expected, GraphicFont().color)) << "the expected text has pixels";
    EXPECT_TRUE(graphic.Image() == expected.Image()) << t.toStdString();
  }

  pic::Bitmap graphic;
  pic::Bitmap mirror;
};

// --- font commands ---------------------------------------------------------------------------

struct FontNameCase {
  const char* line;
  const char* name;
  FontStyle style;
  // A null pointer skips the check of the font family that stands in for the name.
  const char* family;
  const char* why;
};

TEST_F(GraphicTextTest, TxnSetsTheNameAndItsStyleOnBothPictures) {
  const FontNameCase cases[] = {
      {"TXN(Courier_New)", "COURIER NEW", kBold, "Liberation Mono", "\"_\" is a blank; bold"},
      {"TXN(courier)", "COURIER", kBold, "Liberation Mono", "upper-cased; bold"},
      {"TXN(MS_LineDraw)", "MS LINEDRAW", kBold, nullptr, "the line-drawing font; bold"},
      {"TXN(Arial)", "ARIAL", kItalic, "Liberation Sans", "other names take SavedFontStyle"},
      {"TXN(Symbol)", "SYMBOL", kItalic, "DejaVu Sans", "the Greek letters"},
      {"TXN(Times_New_Roman)", "TIMES NEW ROMAN", kItalic, "Liberation Serif", "serif"},
  };
  for (const FontNameCase& c : cases) {
    // The Arial case follows three bold ones, so its italic can come only from SavedFontStyle and
    // not from a style left on the font.
    GraphicDraw.SavedFontStyle = kItalic;
    // RunLine returns the script line as it is written back. It keeps its own spelling and its
    // underscores although the font name is upper-cased and gets blanks.
    EXPECT_EQ(RunLine(QString::fromLatin1(c.line)), QStringList{QString::fromLatin1(c.line)});
    EXPECT_EQ(GraphicFont().name, QString::fromLatin1(c.name)) << c.why;
    EXPECT_EQ(StyleOf(GraphicFont()), c.style) << c.why;
    ExpectSameFont();
    if (c.family) {
      EXPECT_EQ(pic::fonts::FamilyFor(GraphicFont().name), QString::fromLatin1(c.family)) << c.why;
    }
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, TxnWithoutANameKeepsTheNameAndTakesTheSavedStyle) {
  // Both fonts start bold while the saved style is normal, so the change to normal shows that the
  // style is applied even when there is no name to set.
  GraphicFont().bold = MirrorFont().bold = true;
  GraphicDraw.SavedFontStyle = kNormal;
  RunLine(QStringLiteral("TXN()"));
  EXPECT_EQ(GraphicFont().name, QStringLiteral("Arial"));
  EXPECT_EQ(MirrorFont().name, QStringLiteral("Arial"));
  EXPECT_EQ(StyleOf(GraphicFont()), kNormal);
  EXPECT_EQ(StyleOf(MirrorFont()), kNormal);
}

TEST_F(GraphicTextTest, TxnArialUndoesAnEarlierBoldTxf) {
  GraphicDraw.GraphicBold = true;
  RunLine(QStringLiteral("TXF(1)"));
  EXPECT_TRUE(GraphicFont().bold);
  RunLine(QStringLiteral("TXN(Courier_New)"));
  EXPECT_TRUE(GraphicFont().bold);
  // Courier New is bold by its name alone. Arial reads SavedFontStyle, still normal from the
  // fixture, so the bold left by both earlier commands disappears.
  RunLine(QStringLiteral("TXN(Arial)"));
  EXPECT_EQ(StyleOf(GraphicFont()), kNormal) << "SavedFontStyle was never written by TXF";
  ExpectSameFont();
}

struct BoldCase {
  const char* line;
  bool graphicBold;
  FontStyle style;
  const char* why;
};

TEST_F(GraphicTextTest, TxfChoosesNormalOrTheScreensBold) {
  const BoldCase cases[] = {
      {"TXF(1)", true, kBold, "bold on a bold screen"},
      {"TXF(1)", false, kNormal, "GraphicBold false: normal"},
      {"TXF(0)", true, kNormal, "0 is normal"},
      {"TXF(0.5)", true, kNormal, "0.5 rounds to the even 0"},
      {"TXF(0.51)", true, kBold, "rounds to 1"},
  };
  for (const BoldCase& c : cases) {
    GraphicDraw.GraphicBold = c.graphicBold;
    // Italic is the result of no case, so either outcome is a visible change on the fonts. The
    // same value in SavedFontStyle shows at the end of the loop that TXF left it alone.
    SetStyle(GraphicFont(), kItalic);
    SetStyle(MirrorFont(), kItalic);
    GraphicDraw.SavedFontStyle = kItalic;
    RunLine(QString::fromLatin1(c.line));
    EXPECT_EQ(StyleOf(GraphicFont()), c.style) << c.line << ": " << c.why;
    ExpectSameFont();
    EXPECT_EQ(GraphicDraw.SavedFontStyle, kItalic) << "TXF does not write SavedFontStyle";
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, TxfErrorsAlsoInARun) {
  const char* lines[] = {"TXF(2)", "TXF(-1)", "TXF(1,1)", "TXF(x)"};
  // With X = 3 the last line is out of range even if the letter were replaced by its value.
  Var('X') = 3;
  for (const char* line : lines) {
    // Boxes() lists everything recorded so far, so the records are emptied to compare each line
    // with exactly one box.
    dialogs_.fake().records.clear();
    RunLine(QString::fromLatin1(line));
    EXPECT_EQ(Boxes(), QStringList{kEval}) << line;
    // The flag may still be set by the line before. Only after clearing it does the next check
    // prove that the failure inside the run set it.
    tedit_u::Run.ScriptError = false;
    RunLine(QString::fromLatin1(line), Mode::InRun);
    EXPECT_TRUE(tedit_u::Run.ScriptError) << line;
    tedit_u::Run.ScriptRunning = false;
  }
  EXPECT_EQ(StyleOf(GraphicFont()), kNormal);
}

struct SizeCase {
  const char* line;
  bool graphicBold;
  bool largeScreen;
  int size;
  FontStyle style;
  const char* why;
};

TEST_F(GraphicTextTest, TxgSizeAndStyle) {
  // The size is 12, plus 2 on a large screen, plus the rounded argument, whatever the present size
  // is. So -2 on a large screen gives 12 + 2 - 2 = 12, 2.5 gives 12 + 2 + 2 = 16, and -20 gives -8
  // without a lower limit. The sign of the argument chooses the style: above 0 keeps it, 0 and
  // below set it to normal or bold.
  const SizeCase cases[] = {
      {"TXG(0)", true, false, 12, kBold, "standard size; bold on a bold screen"},
      {"TXG(0)", true, true, 14, kNormal, "a large screen: 2 points more, normal in any case"},
      {"TXG(-2)", true, true, 12, kBold, "below 0: bold on a bold screen, large too"},
      {"TXG(-2)", false, false, 10, kNormal, "below 0, not bold"},
      {"TXG(3)", true, false, 15, kItalic, "above 0: the style stays"},
      {"TXG(2.5)", false, true, 16, kItalic, "2.5 rounds to 2"},
      {"TXG(a)", false, false, 16, kItalic, "a variable: a = 4"},
      {"TXG(-20)", false, false, -8, kNormal, "passed on as it stands"},
  };
  Var('A') = 4;
  for (const SizeCase& c : cases) {
    GraphicDraw.GraphicBold = c.graphicBold;
    GraphicDraw.LargeScreen = c.largeScreen;
    // Only the graphic's font is prepared here. That the mirror agrees afterwards shows that TXG
    // brings both size and style to it, even where the style merely stays. The odd size 30 shows
    // that the new size does not build on the old one.
    SetStyle(GraphicFont(), kItalic);
    GraphicFont().size = 30;
    RunLine(QString::fromLatin1(c.line));
    EXPECT_EQ(GraphicFont().size, c.size) << c.line << ": " << c.why;
    EXPECT_EQ(StyleOf(GraphicFont()), c.style) << c.line << ": " << c.why;
    EXPECT_EQ(GraphicDraw.SavedFontStyle, c.style) << "the resulting style is kept";
    ExpectSameFont();
  }
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, TxgKeepsThePresentStyleBeforeItsCheck) {
  // Font and saved style differ at the start, so italic in SavedFontStyle afterwards must come
  // from the font. A rejected TXG therefore still has an effect: a later TXN(Arial) would take
  // this style.
  SetStyle(GraphicFont(), kItalic);
  GraphicFont().size = 20;
  GraphicDraw.SavedFontStyle = kBold;
  EXPECT_EQ(Results(QStringLiteral("TXG(a+1)")), QStringList{});
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "a formula is no number";
  EXPECT_EQ(GraphicDraw.SavedFontStyle, kItalic) << "taken before the check";
  EXPECT_EQ(GraphicFont().size, 20) << "nothing else changed";
  dialogs_.fake().records.clear();
  RunLine(QStringLiteral("TXG(1,2)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(GraphicTextTest, TxgInARunGoesOnWithoutTheCheck) {
  Values.NumList[1] = 1;
  // Outside a run the same two values raise a box. In a run the count is not checked and the first
  // value is used, 12 + 1 = 13.
  RunLine(QStringLiteral("TXG(1,5)"), Mode::InRun);
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_EQ(GraphicFont().size, 13) << "the first value of the list";
}

struct WhiteBoxCase {
  const char* line;
  bool on;
  const char* why;
};

TEST_F(GraphicTextTest, TxrSwitchesTheWhiteBox) {
  // The argument is compared as text, not as a number, so 0.0 and a variable that holds 0 both
  // switch the box on. The last case leaves it on, which gives the reset after the loop something
  // to clear.
  const WhiteBoxCase cases[] = {
      {"TXR(1)", true, "on"},
      {"TXR(0)", false, "only the text 0 switches it off"},
      {"TXR(2)", true, "on"},
      {"TXR( 0 )", false, "blanks are not part of the argument"},
      {"TXR()", true, "empty: on"},
      {"TXR(0.0)", true, "0.0 is not the text 0"},
      {"TXR(a)", true, "a variable letter is not replaced (a = 0)"},
  };
  for (const WhiteBoxCase& c : cases) {
    RunLine(QString::fromLatin1(c.line));
    EXPECT_EQ(GraphicDraw.TextWhiteBox, c.on) << c.line << ": " << c.why;
  }
  ResetGraphicForRun();
  EXPECT_FALSE(GraphicDraw.TextWhiteBox) << "each run starts without it";
}

TEST_F(GraphicTextTest, ARunStartsWithoutTheWhiteBox) {
  // The run asks this hook about watched keys, and the answer false means that none is pressed.
  // The hook is global and is taken out again after the run.
  RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  RunLine(QStringLiteral("TXR(1)"));
  ASSERT_TRUE(GraphicDraw.TextWhiteBox);
  // On yellow, any white pixel after the run would have to come from a box behind the row.
  FillBoth(pic::colors::Yellow);
  text.SetLines({QStringLiteral("TXZ(1,Ohne)"), QStringLiteral("end.")});
  text.SetCaretLine(0);
  RunScript(1);
  RunHooks = {};
  EXPECT_FALSE(GraphicDraw.TextWhiteBox);
  EXPECT_TRUE(Box(graphic, pic::colors::Black)) << "the row was written";
  EXPECT_FALSE(Box(graphic, pic::colors::White)) << "without a box";
}

// --- text preparation ------------------------------------------------------------------------

struct PrepCase {
  // Either a bare text for PreparePointText or, in the tests that draw, a whole script line.
  const char* item;
  const char* text;
  const char* why;
};

TEST_F(GraphicTextTest, PointTextIsLowerCasedAndQuotesMakeCapitals) {
  // A quote and an underscore both become a blank, and neighbouring blanks shrink to one, but a
  // single blank at either end stays. For two quotes before A the capital passes through the
  // second quote to the A, and the two blanks merge, which leaves one blank and A.
  const PrepCase cases[] = {
      {"HALLO", "hallo", "lower-cased"},
      {"A\"B", "a B", "a quote is a blank and upper-cases the next letter"},
      {"A_\"B", "a B", "a blank before the quote merges with it"},
      {"\"DREIECK_ABC", " Dreieck abc", "a leading quote"},
      {"X\"", "x ", "a final quote has nothing to change"},
      {"A__B___C", "a b c", "runs of blanks become one"},
      {"\"\"A", " A", "two quotes: the first upper-cases the second, which upper-cases A"},
      {"1\"+2", "1 +2", "a sign has no upper case"},
  };
  for (const PrepCase& c : cases)
    EXPECT_EQ(PreparePointText(QString::fromLatin1(c.item)), QString::fromLatin1(c.text)) << c.why;
  // The text is built from UTF-8 because an umlaut takes two bytes there, which fromLatin1 would
  // turn into two characters.
  EXPECT_EQ(PreparePointText(QString::fromUtf8("ÄPFEL")), QString::fromUtf8("Äpfel"))
      << "an umlaut keeps its case, the ASCII letters beside it are lower-cased";
}

TEST_F(GraphicTextTest, PlaceholderTextIsLowerCasedOnlyWithoutParenthesis) {
  Var('A') = 3;
  // Points are numbered by their letters from 1, so this is A, the point named in the second
  // expectation.
  Values.Points2D[1] = {1, 2};
  EXPECT_EQ(PreparePlaceholderText(QStringLiteral("WERT<A>")), QStringLiteral("wert3"));
  EXPECT_EQ(PreparePlaceholderText(QStringLiteral("[A]")), QStringLiteral("A(1/2)"))
      << "the text holds a parenthesis: its case stays";
  EXPECT_EQ(PreparePlaceholderText(QStringLiteral("SUMME")), QStringLiteral("summe"));
}

struct RowArgsCase {
  const char* line;
  const char* args;  // nullptr: none
  const char* why;
};

TEST_F(GraphicTextTest, RowArgumentsStandBetweenTheFirstAndTheLastParenthesis) {
  // Taking the last closing parenthesis keeps the one in f(x) as part of the text. Blanks after
  // the opening parenthesis stay too, since the row text is drawn as written.
  const RowArgsCase cases[] = {
      {"TXZ(1, Hallo)", "1, Hallo", "as written"},
      {"   TXZ(3, Hallo)", "3, Hallo", "an indented line"},
      {"TXZ(2, Welt) // c", "2, Welt", "a trailing comment"},
      {"\tTXZ(2,f(x) = 2x)  ", "2,f(x) = 2x", "parentheses inside the text"},
      {"TXZ(4", nullptr, "no closing parenthesis"},
  };
  for (const RowArgsCase& c : cases) {
    const std::optional<QString> a = RowArguments(QString::fromLatin1(c.line));
    if (!c.args) {
      EXPECT_FALSE(a) << c.why;
      continue;
    }
    // The test stops here when there is no value, because reading an empty optional is undefined.
    ASSERT_TRUE(a) << c.why;
    EXPECT_EQ(*a, QString::fromLatin1(c.args)) << c.why;
  }
}

struct RowCase {
  // Only the argument text in RowNumbers, but a whole script line in TxzRowsOnThePicture.
  const char* args;
  int row;
  const char* why;
};

TEST_F(GraphicTextTest, RowNumbers) {
  Var('A') = 3;
  Var('B') = 2.5;
  // RowNumber reports no error for a bad row. Whatever is not a whole number from 1 to 25, written
  // directly or held by a single variable, becomes row 1.
  const RowCase cases[] = {
      {"0,x", 1, "below 1"},           {"26,x", 1, "past 25"},
      {"2.5,x", 1, "no whole number"}, {"a,x", 3, "a variable: a = 3"},
      {" 7 ,x", 7, "trimmed"},         {"25,x", 25, "the last row"},
      {"b,x", 1, "b = 2.5"},           {"a+1,x", 1, "formulas are not evaluated"},
  };
  for (const RowCase& c : cases)
    EXPECT_EQ(RowNumber(QString::fromLatin1(c.args)), c.row) << c.args << ": " << c.why;
}

TEST_F(GraphicTextTest, RowTexts) {
  tedit_u::Run.FunTex1 = QStringLiteral("x^2");
  tedit_u::Run.FunTex2 = QStringLiteral("sin(x)");
  Var('A') = 5;
  // This is the treatment of TXZ. Everything after the first comma is the text, including its
  // leading blank and further commas, and one blank is added at the end. Only when the whole text
  // is funtex1 or funtex2 does the formula replace it, and then no blank is added.
  const auto f = [](const char* a) {
    return RowText(QString::fromLatin1(a), RowTreatment::Formula);
  };
  EXPECT_EQ(f("1, Hallo, Welt"), QStringLiteral(" Hallo, Welt ")) << "as written, one blank added";
  EXPECT_EQ(f("4,funtex1"), QStringLiteral("y = x^2"));
  EXPECT_EQ(f("4,FunTex2"), QStringLiteral("y = sin(x)")) << "any case";
  EXPECT_EQ(f("4,funtex1 und mehr"), QStringLiteral("funtex1 und mehr "));
  EXPECT_EQ(f("4,a = <a>"), QStringLiteral("a = <a> ")) << "TXZ expands no placeholder";
  // This is the treatment of TXV, which replaces placeholders inside the text. The formula then
  // comes without "y = " and with the added blank.
  const auto v = [](const char* a) {
    return RowText(QString::fromLatin1(a), RowTreatment::Placeholders);
  };
  EXPECT_EQ(v("4,a = <a>"), QStringLiteral("a = 5 "));
  EXPECT_EQ(v("4,<funtex1>"), QStringLiteral("x^2 "));
}

TEST_F(GraphicTextTest, RowPositionsOn515Pixels) {
  // 515 div 46 = 11, 515 div 26 = 19.
  EXPECT_EQ(RowPosition(1), QPoint(21, 17));
  // Each row lies 19 pixels below the one before, starting at 17, so row 3 is at 19 * 3 - 2 = 55
  // and row 25 at 19 * 25 - 2 = 473.
  EXPECT_EQ(RowPosition(3), QPoint(21, 55));
  EXPECT_EQ(RowPosition(25), QPoint(21, 473));
}

TEST_F(GraphicTextTest, AngleLabelPoint) {
  // A right angle at B: the rhombus is a square, its far corner 2 * sqrt 2 from B.
  const auto [x, y] = AngleLabelPoint(5, 0, 0, 0, 0, 3, 2);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(y, 2);
  const auto [x2, y2] = AngleLabelPoint(5, 0, 0, 0, 0, 3, -2);
  EXPECT_DOUBLE_EQ(x2, 2) << "the distance counts without its sign";
  EXPECT_DOUBLE_EQ(y2, 2);
  // Here A is (1, 1), B is (1, -3) and C is (5, -3). With B away from the origin the result also
  // shows that the offset is added to B.
  const auto [x3, y3] = AngleLabelPoint(1, 1, 1, 1 - 4, 1 + 4, 1 - 4, 0);
  EXPECT_DOUBLE_EQ(x3, 1) << "r = 0 is B itself";
  EXPECT_DOUBLE_EQ(y3, -3);
  // A leg of length 0 has no direction, so the function throws instead of dividing by the length.
  // WibErrors shows how this reaches the script.
  EXPECT_THROW(AngleLabelPoint(0, 0, 0, 0, 1, 1, 2), CommandFailure) << "A = B";
  EXPECT_THROW(AngleLabelPoint(1, 1, 0, 0, 0, 0, 2), CommandFailure) << "C = B";
}

// --- texts on the pictures -------------------------------------------------------------------

TEST_F(GraphicTextTest, TxtDrawsAtTheWorldPointInThePointColour) {
  RunLine(QStringLiteral("PFA(4)"));
  EXPECT_EQ(RunLine(QStringLiteral("TXT(2, 3, Hallo, Welt)")), QStringList{"TXT(2,3,Hallo,Welt)"})
      << "written back without blanks";
  const QPoint at = GraphWorldToPixel(2, 3);
  // The pixel is pinned as a number because the other text tests take theirs from
  // GraphWorldToPixel and would move along with a wrong conversion.
  EXPECT_EQ(at, QPoint(309, 180));
  const std::optional<QRect> box = Box(graphic, pic::colors::Blue);
  ASSERT_TRUE(box);
  // The bounds are checked apart from ExpectText, which draws its expectation with the same
  // TextOut and so could not notice a shift inside it. A few pixels are allowed at the sides for
  // the blank margin of the letters.
  const QSize e = graphic.Canvas().TextExtent(QStringLiteral("hallo"));
  EXPECT_GE(box->left(), at.x());
  EXPECT_LE(box->left(), at.x() + 2) << "the h starts at the left edge";
  EXPECT_GE(box->top(), at.y());
  EXPECT_LE(box->right(), at.x() + e.width());
  EXPECT_GE(box->right(), at.x() + e.width() - 3) << "the whole word, not more";
  EXPECT_LE(box->bottom(), at.y() + e.height());
  ExpectText(QStringLiteral("hallo"), at);
  EXPECT_EQ(Count(graphic, pic::colors::Black), 0) << "nothing else drawn";
  ExpectMirrored();
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, TxtTextsAsDrawn) {
  // The items are whole lines here, so the quotes and blanks also pass through the reading of the
  // line. World y grows upwards, so (-8, 8) lies at the upper left and leaves room for the longer
  // texts.
  const PrepCase cases[] = {
      {"TXT(-8,8,Das\"Dreieck_\"abc)", "das Dreieck Abc", "quotes make capitals"},
      {"TXT(-8,8,x\")", "x ", "a final quote"},
      {"TXT(-8,8,dreieck_\"A\"B\"C)", "dreieck A B C", "a blank before a quote merges with it"},
      {"TXT( -8 , 8 , a b )", "ab", "blanks of the line never reach the text"},
  };
  for (const PrepCase& c : cases) {
    ClearBoth();
    RunLine(QString::fromLatin1(c.item));
    ExpectText(QString::fromLatin1(c.text), GraphWorldToPixel(-8, 8));
    ExpectMirrored();
  }
}

TEST_F(GraphicTextTest, TxtKeepsTheCaseOfUmlauts) {
  RunLine(QString::fromUtf8("TXT(-8,8,Äpfel_UND_äpfel)"));
  ExpectText(QString::fromUtf8("Äpfel und äpfel"), GraphWorldToPixel(-8, 8));
  ExpectMirrored();
}

TEST_F(GraphicTextTest, TxtWithVariablesForThePosition) {
  Var('X') = -4;
  Var('Y') = 1;
  RunLine(QStringLiteral("TXT(x,y,Punkt)"));
  ExpectText(QStringLiteral("punkt"), GraphWorldToPixel(-4, 1));
}

TEST_F(GraphicTextTest, TxtErrors) {
  RunLine(QStringLiteral("TXT(1)"));
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "one value";
  dialogs_.fake().records.clear();
  RunLine(QStringLiteral("TXT(a+1,2,x)"));
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "a formula is no number";
  dialogs_.fake().records.clear();
  // Both coordinates are valid, and only the text is missing. This failure sets ScriptError
  // silently, unlike the wrong values above, which show a box.
  RunLine(QStringLiteral("TXT(1,2)"));
  EXPECT_TRUE(Boxes().isEmpty()) << "an empty text fails without a box";
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Count(graphic, pic::colors::Black), 0) << "nothing was drawn";
  ExpectMirrored();
}

TEST_F(GraphicTextTest, TexExpandsPlaceholders) {
  Var('A') = 3;
  RunLine(QStringLiteral("TEX(-9,-7,Wert<a>)"));
  ExpectText(QStringLiteral("wert3"), GraphWorldToPixel(-9, -7));
  ClearBoth();
  // Point 1 is A. Its expansion holds a parenthesis, so the text keeps its capital, while the
  // first text was lower-cased as a whole.
  Values.Points2D[1] = {1, 2};
  RunLine(QStringLiteral("TEX(-9,-7,[A])"));
  ExpectText(QStringLiteral("A(1/2)"), GraphWorldToPixel(-9, -7));
  ExpectMirrored();
}

TEST_F(GraphicTextTest, TxzDrawsTheTextAsWrittenInItsRow) {
  EXPECT_EQ(RunLine(QStringLiteral("TXZ(3, Hallo, Welt)")), QStringList{"TXZ(3, Hallo, Welt)"})
      << "written back as written";
  ExpectText(QStringLiteral(" Hallo, Welt "), QPoint(21, 55));
  ExpectMirrored();
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, TxzRowsOnThePicture) {
  Var('A') = 3;
  const RowCase cases[] = {
      {"TXZ(0,Xg)", 1, "below 1"}, {"TXZ(26,Xg)", 1, "past 25"},       {"TXZ(2.5,Xg)", 1, "2.5"},
      {"TXZ(a,Xg)", 3, "a = 3"},   {"TXZ(25,Xg)", 25, "the last row"},
  };
  // The extent includes the blank added to the row text. X reaches the top of a line and g hangs
  // below it, so the box check covers the height of the row.
  const QSize e = graphic.Canvas().TextExtent(QStringLiteral("Xg "));
  for (const RowCase& c : cases) {
    ClearBoth();
    RunLine(QString::fromLatin1(c.args));
    // This is the formula behind RowPosition written out, so the drawn rows are checked without
    // calling that function.
    const QPoint at(21, 19 * c.row - 2);
    const std::optional<QRect> box = Box(graphic, pic::colors::Black);
    ASSERT_TRUE(box) << c.args;
    EXPECT_GE(box->left(), at.x()) << c.args;
    EXPECT_LE(box->left(), at.x() + 2) << c.args;
    EXPECT_GE(box->top(), at.y()) << c.args << ": " << c.why;
    EXPECT_LE(box->bottom(), at.y() + e.height()) << c.args << ": " << c.why;
    ExpectText(QStringLiteral("Xg "), at);
    ExpectMirrored();
  }
}

// The row text comes from the trimmed line without its comment, not from character positions
// of the line as it stands.
TEST_F(GraphicTextTest, TxzOfAnIndentedLineOrWithACommentKeepsRowAndText) {
  EXPECT_EQ(RunLine(QStringLiteral("   TXZ(3, Hallo)")), QStringList{"   TXZ(3, Hallo)"});
  ExpectText(QStringLiteral(" Hallo "), QPoint(21, 55));
  ClearBoth();
  // The comment is cut off when the line is written back, but the blank before it stays.
  EXPECT_EQ(RunLine(QStringLiteral("TXZ(2, Welt) // Titel")), QStringList{"TXZ(2, Welt) "});
  ExpectText(QStringLiteral(" Welt "), QPoint(21, 36));
  ExpectMirrored();
}

TEST_F(GraphicTextTest, TxzWithoutACommaIsAnErrorAlsoInARun) {
  // Without a comma there is no row text to protect, and the line is written back without its
  // blanks like those of other commands.
  EXPECT_EQ(RunLine(QStringLiteral("TXZ(3 Hallo)")), QStringList{"TXZ(3Hallo)"});
  EXPECT_EQ(Boxes(), QStringList{kEval});
  RunLine(QStringLiteral("TXV(3)"), Mode::InRun);
  EXPECT_TRUE(tedit_u::Run.ScriptError);
  EXPECT_EQ(Count(graphic, pic::colors::Black), 0);
}

TEST_F(GraphicTextTest, TxzFormulaTextAndTxvPlaceholders) {
  tedit_u::Run.FunTex1 = QStringLiteral("x^2-1");
  RunLine(QStringLiteral("TXZ(4,funtex1)"));
  // Row 4 lies at 19 * 4 - 2 = 74. The formula text has no added blank at its end, unlike the TXV
  // text below.
  ExpectText(QStringLiteral("y = x^2-1"), QPoint(21, 74));
  ClearBoth();
  Var('A') = 7;
  EXPECT_EQ(RunLine(QStringLiteral("TXV(5, a = <a>)")), QStringList{"TXV(5, a = <a>)"})
      << "the line keeps its placeholder";
  ExpectText(QStringLiteral(" a = 7 "), QPoint(21, 93));
}

TEST_F(GraphicTextTest, TxzOnALargeScreenWritesThePlayersRowsInTheNormalSize) {
  GraphicDraw.LargeScreen = true;
  // 12 + 2 for the large screen + 3 makes 17 on both pictures. TXZ then sets the mirror's font to
  // 12 + 2 = 14 and leaves it there, so the two pictures differ on purpose and ExpectMirrored
  // would fail here.
  RunLine(QStringLiteral("TXG(3)"));
  EXPECT_EQ(GraphicFont().size, 17);
  EXPECT_EQ(MirrorFont().size, 17);
  RunLine(QStringLiteral("TXZ(2,Gross)"));
  EXPECT_EQ(GraphicFont().size, 17) << "the graphic keeps the TXG size";
  EXPECT_EQ(MirrorFont().size, 14) << "GraphFontSize + LargeFontBonus";
  const std::optional<QRect> big = Box(graphic, pic::colors::Black);
  const std::optional<QRect> normal = Box(mirror, pic::colors::Black);
  ASSERT_TRUE(big && normal);
  EXPECT_GT(big->width(), normal->width());
  // Margins inside the letters grow with the font size, so the ink of the same row may start a
  // pixel or two apart.
  EXPECT_LE(std::abs(big->left() - normal->left()), 1) << "both in the same row";
  EXPECT_LE(std::abs(big->top() - normal->top()), 2);
}

TEST_F(GraphicTextTest, TxzOnASmallScreenKeepsTheTxgSizeOnBoth) {
  RunLine(QStringLiteral("TXG(3)"));
  RunLine(QStringLiteral("TXZ(2,Gross)"));
  EXPECT_EQ(MirrorFont().size, 15);
  ExpectMirrored();
}

TEST_F(GraphicTextTest, WhiteBoxBehindTheText) {
  FillBoth(pic::colors::Yellow);
  // A red pen separates the box from the pen: a border drawn in the current colour would leave red
  // pixels, and the colour must be red again after the command.
  RunLine(QStringLiteral("PEN(1,2)"));
  RunLine(QStringLiteral("TXR(1)"));
  RunLine(QStringLiteral("TXZ(1,Box)"));
  const QSize e = graphic.Canvas().TextExtent(QStringLiteral("Box "));
  // The last column inside is 21 + width - 1, so the pixel at 21 + width, checked below, must
  // still be yellow.
  const QRect box(21, 17, e.width(), e.height());
  const std::optional<QRect> white = Box(graphic, pic::colors::White);
  ASSERT_TRUE(white);
  EXPECT_EQ(*white, box) << "the text's extent, from its top-left corner";
  EXPECT_EQ(Count(graphic, pic::colors::Red), 0) << "the rectangle is drawn with a white pen";
  EXPECT_EQ(graphic.PixelAt(20, 17), pic::colors::Yellow);
  EXPECT_EQ(graphic.PixelAt(21 + e.width(), 17), pic::colors::Yellow);
  const std::optional<QRect> ink = Box(graphic, pic::colors::Black);
  ASSERT_TRUE(ink);
  EXPECT_TRUE(box.contains(*ink)) << "the text stands on the box";
  EXPECT_EQ(graphic.Canvas().pen.color, pic::colors::Red) << "the pen colour is restored";
  EXPECT_EQ(graphic.Canvas().brush.style, pic::BrushStyle::Clear);
  ExpectMirrored();
  RunLine(QStringLiteral("TXR(0)"));
  RunLine(QStringLiteral("TXZ(10,Box)"));
  // A second box in row 10 would stretch the rectangle around all white pixels, so an unchanged
  // rectangle is enough to rule it out.
  EXPECT_EQ(*Box(graphic, pic::colors::White), box) << "no second box";
}

TEST_F(GraphicTextTest, LibLabelsTheMiddleInThePenColour) {
  Values.Points2D[1] = {-4, -2};  // A
  Values.Points2D[2] = {2, 6};    // B
  RunLine(QStringLiteral("PEN(1,2)"));
  // Pen and point colour are set to different values, so the colour of the label tells which of
  // the two LIB uses.
  RunLine(QStringLiteral("PFA(4)"));
  RunLine(QStringLiteral("LIB(A,B,X)"));
  // The middle of A (-4, -2) and B (2, 6) is (-1, 2).
  const QPoint at = GraphWorldToPixel(-1, 2);
  EXPECT_EQ(Count(graphic, pic::colors::Blue), 0) << "not in the point colour";
  const std::optional<QRect> box = Box(graphic, pic::colors::Red);
  ASSERT_TRUE(box);
  EXPECT_GE(box->left(), at.x());
  EXPECT_LE(box->left(), at.x() + 2);
  EXPECT_GE(box->top(), at.y());
  ExpectText(QStringLiteral("x"), at);
  ExpectMirrored();
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, LibCountCheck) {
  RunLine(QStringLiteral("LIB(A)"));
  EXPECT_EQ(Boxes(), QStringList{kEval});
}

TEST_F(GraphicTextTest, WibPutsTheSymbolLetterInsideTheAngle) {
  Values.Points2D[1] = {5, 0};  // A
  Values.Points2D[2] = {0, 0};  // B
  Values.Points2D[3] = {0, 3};  // C
  RunLine(QStringLiteral("WIB(A,B,C,2,a)"));
  // P = (2, 2), 2 * sqrt 2 from B on the bisector; its pixel moved 5 left and 10 up.
  const QPoint at = GraphWorldToPixel(2, 2) - QPoint(5, 10);
  EXPECT_EQ(at, QPoint(304, 196));
  // The copy is made after the command, when the graphic's font has its own name again, so only
  // the name has to be changed for the expected picture.
  pic::Font symbol = GraphicFont();
  symbol.name = QStringLiteral("Symbol");
  const pic::Bitmap expected = Alone(QStringLiteral("a"), at, symbol);
  EXPECT_TRUE(graphic.Image() == expected.Image()) << "alpha of the symbol font";
  // This guards the comparison above: if the symbol font fell back to the same letter shapes, both
  // pictures would be equal and the first check would say nothing about the font.
  EXPECT_FALSE(graphic.Image() == Alone(QStringLiteral("a"), at, GraphicFont()).Image())
      << "not the Latin a";
  const std::optional<QRect> box = Box(graphic, pic::colors::Black);
  ASSERT_TRUE(box);
  EXPECT_GE(box->left(), at.x());
  EXPECT_GE(box->top(), at.y());
  EXPECT_EQ(GraphicFont().name, QStringLiteral("Arial")) << "the font name comes back";
  EXPECT_EQ(MirrorFont().name, QStringLiteral("Arial"));
  ExpectMirrored();
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, WibDistanceFromAVariable) {
  Values.Points2D[1] = {5, 0};
  Values.Points2D[2] = {0, 0};
  Values.Points2D[3] = {0, 3};
  Var('R') = 4;
  RunLine(QStringLiteral("WIB(A,B,C,r,1)"));
  // With r = 4 the legs run along the axes as before, so the label point is (4, 4), moved by the
  // same 5 and 10 pixels.
  const QPoint at = GraphWorldToPixel(4, 4) - QPoint(5, 10);
  pic::Font symbol = GraphicFont();
  symbol.name = QStringLiteral("Symbol");
  EXPECT_TRUE(graphic.Image() == Alone(QStringLiteral("1"), at, symbol).Image());
  EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(GraphicTextTest, WibErrors) {
  Values.Points2D[1] = {5, 0};
  Values.Points2D[2] = {0, 0};
  Values.Points2D[3] = {0, 3};
  RunLine(QStringLiteral("WIB(A,B,C,0,a)"));
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "r = 0 outside a run";
  dialogs_.fake().records.clear();
  RunLine(QStringLiteral("WIB(A,B,2,a)"));
  EXPECT_EQ(Boxes(), QStringList{kEval}) << "too few values";
  EXPECT_EQ(Count(graphic, pic::colors::Black), 0);
  dialogs_.fake().records.clear();
  // AngleLabelPoint throws here because the leg from B to A has no length. The command ends with
  // ScriptError set, but without a box and before anything is drawn.
  RunLine(QStringLiteral("WIB(A,A,C,2,a)"));
  EXPECT_TRUE(Boxes().isEmpty());
  EXPECT_TRUE(tedit_u::Run.ScriptError) << "A = B: no direction";
  EXPECT_EQ(Count(graphic, pic::colors::Black), 0);
  tedit_u::Run.ScriptError = false;
  // The check of r applies only outside a run. In a run the distance 0 leaves the label point at
  // B, here the origin, and the usual pixel shift still applies.
  RunLine(QStringLiteral("WIB(A,B,C,0,a)"), Mode::InRun);
  EXPECT_FALSE(tedit_u::Run.ScriptError) << "in a run r = 0 puts the text at B";
  pic::Font symbol = GraphicFont();
  symbol.name = QStringLiteral("Symbol");
  EXPECT_TRUE(graphic.Image() ==
              Alone(QStringLiteral("a"), GraphWorldToPixel(0, 0) - QPoint(5, 10), symbol).Image());
}

TEST_F(GraphicTextTest, WibWithoutTheGraphicGivesTheMirrorItsFontBack) {
  Values.Points2D[1] = {5, 0};
  Values.Points2D[3] = {0, 3};
  // The graphic pointer is null while the mirror is present, so the change to the symbol font and
  // back has to work with the mirror alone.
  Pictures = {nullptr, &mirror};
  RunLine(QStringLiteral("WIB(A,B,C,2,a)"));
  EXPECT_TRUE(Box(mirror, pic::colors::Black)) << "drawn on the mirror";
  EXPECT_EQ(MirrorFont().name, QStringLiteral("Arial"));
}

TEST_F(GraphicTextTest, TextsWithoutPicturesDoNothing) {
  // Both pointers are null now. The commands skip their drawing and font changes without reporting
  // an error, so a script can run when no pictures exist.
  Pictures = {};
  RunLine(QStringLiteral("TXZ(1,x)"));
  RunLine(QStringLiteral("TXG(1)"));
  RunLine(QStringLiteral("TXT(1,1,x)"));
  EXPECT_FALSE(tedit_u::Run.ScriptError);
  EXPECT_TRUE(Boxes().isEmpty());
}

}  // namespace
