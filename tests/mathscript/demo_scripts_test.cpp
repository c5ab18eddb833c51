// The thirty demo scripts that the math page opens with F9: each file is cp1252 text with CR LF,
// starts with "begin" and a framed header, keeps its title from the F9 list, and runs through
// the run loop from its first line to its end with scripted dialog answers, without ever
// setting the script error flag, and shows the values it computes.
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_inputs.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_library.h"
#include "mathscript/tedit_u_runscript.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "tests/mathscript/editor_windows.h"

#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <deque>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The titles of the F9 list, demo n at index n - 1.
const char* const kTitles[] = {
    "Die vier Grundrechenarten",
    "Rechnen mit natürlichen Zahlen",
    "Die ganzen Zahlen (Theorie)",
    "Rechnen mit ganzen Zahlen",
    "Teilbarkeit der ganzen Zahlen",
    "Rechnen mit Bruchzahlen",
    "Die Dezimalzahlen (Theorie)",
    "Rechnen mit Dezimalzahlen",
    "Schlussrechnungen",
    "Prozentrechnungen",
    "Umfang und Fläche des Rechtecks",
    "Einfache Rechtecksflächen",
    "Umfang und Fläche des Dreiecks",
    "Konstruktion/Berechnung von Dreiecken",
    "Umfang und Fläche des Kreises",
    "Zusammengesetzte Flächen",
    "Rechtwinkelige Dreiecke",
    "Rechteck und Umkreis",
    "Volumen und Oberfläche von Körpern",
    "Volumen und Oberfläche des Quaders",
    "Rechnen mit Vektoren in der Ebene",
    "Vier merkwürdige Punkte in Dreiecken",
    "Darstellung von reellen Funktionen",
    "Darstellung und Diskussion von Kurven",
    "Inhalt und Schwerpunkt von Flächen",
    "Ellipse - Hyperbel - Parabel",
    "Tangenten der Kegeschnittslinien",
    "Schmiegkreise der Kegelschnittslinien",
    "Statistik - die Normalverteilung",
    "Statistik - die lineare Regression",
};
constexpr int kDemoCount = 30;

// Demo n as the math page loads it: the built-in resource 1000 + n.
QByteArray DemoBytes(int n) {
  return tedit_u::ScriptResource(tedit_u::kDemoScriptBase + n).value_or(QByteArray());
}

QStringList DemoLines(int n) {
  return platform::text::SplitLines(platform::text::FromCp1252(DemoBytes(n)));
}

// The control words of the run loop, found anywhere in the first eight characters of a line.
const char* const kControlWords[] = {
    "compress", "pause",    "select",   "invar",   "input2",  "input3",  "intex1",
    "intex2",   "setfun1",  "setfun2",  "setfun3", "setfun4", "setfun5", "stofun1",
    "stofun2",  "getfun1",  "getfun2",  "zufun0",  "zufun1",  "zufun2",  "fun1q",
    "fun1x",    "fun1m",    "fun1bo",   "fun1bx",  "fun1by",  "ifle",    "ifls",
    "ifge",     "ifgr",     "ifeq",     "ifne",    "ifrep",   "setrep",  "delrep",
    "iferror",  "seterror", "delerror", "goto",    "exit",    "wait"};

TEST(DemoScripts, FilesAreCp1252WithCrLfAndOfLessonSize) {
  for (int n = 1; n <= kDemoCount; ++n) {
    SCOPED_TRACE(n);
    const QByteArray bytes = DemoBytes(n);
    ASSERT_FALSE(bytes.isEmpty()) << "resource " << 1000 + n;
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(platform::text::ToCp1252(platform::text::FromCp1252(bytes)), bytes);
    EXPECT_GE(bytes.size(), 400);
    EXPECT_LT(bytes.size(), 25 * 1024);
    EXPECT_FALSE(bytes.contains('\t'));
  }
}

TEST(DemoScripts, BeginFramedHeaderWithTheTitleAndEnd) {
  for (int n = 1; n <= kDemoCount; ++n) {
    SCOPED_TRACE(n);
    const QStringList lines = DemoLines(n);
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], QStringLiteral("begin"));
    // The header: comment lines framed by a line of stars above and below.
    ASSERT_TRUE(lines[1].startsWith(QStringLiteral("// ****")));
    int close = 2;
    while (close < lines.size() && !lines[close].startsWith(QStringLiteral("// ****"))) ++close;
    ASSERT_LT(close, lines.size()) << "the frame is closed";
    EXPECT_GE(close, 4) << "title and at least one usage hint";
    EXPECT_TRUE(lines[2].contains(QString::fromUtf8(kTitles[n - 1]))) << lines[2].toStdString();
    for (int i = 1; i <= close; ++i) {
      EXPECT_TRUE(lines[i].startsWith(QStringLiteral("//"))) << lines[i].toStdString();
      EXPECT_FALSE(lines[i].contains(QChar('#'))) << lines[i].toStdString();
    }
    QString last;
    for (const QString& l : lines)
      if (!platform::text::Trim(l).isEmpty()) last = platform::text::Trim(l);
    EXPECT_TRUE(last == QStringLiteral("end.") || last.startsWith(QStringLiteral("goto(")))
        << last.toStdString();
    const QString all = platform::text::LowerCase(lines.join(QChar('\n')));
    EXPECT_FALSE(all.contains(QStringLiteral("pag(0)"))) << "demo scripts have no pages";
  }
}

TEST(DemoScripts, ControlWordsOnlyWhereTheyAreMeant) {
  // A control word in the first eight characters of any line acts, comments included.
  for (int n = 1; n <= kDemoCount; ++n) {
    SCOPED_TRACE(n);
    const QStringList lines = DemoLines(n);
    for (const QString& line : lines) {
      const QString t = platform::text::Trim(line);
      const QString head = platform::text::LowerCase(t.left(8));
      for (const char* w : kControlWords) {
        const int at = head.indexOf(QString::fromLatin1(w));
        if (at < 0) continue;
        EXPECT_EQ(at, 0) << w << " in: " << t.toStdString();
      }
    }
  }
}

TEST(DemoScripts, TextsHoldOnlyWholePlaceholders) {
  // In pause, txv and TEX texts "<", "[" and "{" open a placeholder: a variable, a formula
  // text, a plane point; a stray one would eat the text after it.
  const QRegularExpression line(QStringLiteral("^(pause|txv|tex)\\("),
                                QRegularExpression::CaseInsensitiveOption);
  const QRegularExpression placeholder(QStringLiteral("<([A-Za-z]|funtex[12])>|\\[[A-Z]\\]"));
  for (int n = 1; n <= kDemoCount; ++n) {
    SCOPED_TRACE(n);
    for (const QString& l : DemoLines(n)) {
      if (!line.match(l).hasMatch()) continue;
      QString rest = l;
      rest.remove(placeholder);
      EXPECT_FALSE(rest.contains(QChar('<')) || rest.contains(QChar('>')) ||
                   rest.contains(QChar('[')) || rest.contains(QChar('{')))
          << l.toStdString();
    }
  }
}

// Scripted answers of the dialogs; every dialog pops its next answer.
class AnsweringPort : public tedit_u::ScriptDialogPort {
 public:
  std::deque<QString> grid;      // data entry (invar, input2, input3)
  std::deque<int> choices;       // select
  std::deque<QString> formulas;  // intex1, intex2
  QStringList shown;             // every box text, in order
  int dialogs = 0;

  void EscMessage(const QString& text) override { shown << text; }
  bool InputBox(const QString&, const QString&, QString& value) override {
    ++dialogs;
    if (!formulas.empty()) {
      value = formulas.front();
      formulas.pop_front();
    }
    return true;
  }
  QString EnterData(const tedit_u::GridRequest& request) override {
    ++dialogs;
    if (grid.empty()) return request.Defaults;
    const QString a = grid.front();
    grid.pop_front();
    return a;
  }
  int Select(const tedit_u::SelectRequest&) override {
    ++dialogs;
    if (choices.empty()) return 0;
    const int c = choices.front();
    choices.pop_front();
    return c;
  }
  bool EscPressed() override { return false; }
  void ClearGraphic() override {}
};

struct RunOutcome {
  int errorLine = -1;  // the line run last when the error flag was first seen set
  QString errorText;   // that line's text
  bool reachedEnd = false;
  QStringList shown;  // pause texts and box texts
  int linesRun = 0;
  long inkPixels = 0;  // pixels of the graphic that are not white
  int lineCount = 0;   // non-empty lines of the script text after the run
};

class F9DemoRunTest : public ::testing::Test {
 protected:
  // Runs demo n from its first line; Esc comes after escAfter lines (0: never, the demo must
  // reach its "end." by itself). Again runs the text that the last run left (results included).
  enum class Text { Fresh, Again };
  RunOutcome RunDemo(int n, Text which = Text::Fresh, int escAfter = 0) {
    RunOutcome out;
    platform::RichEdit* text = Form2->RichEdit1;
    if (which == Text::Fresh) text->SetText(platform::text::FromCp1252(DemoBytes(n)));
    text->SetSelStart(0);
    // A white graphic, so that what is drawn afterwards is this demo's own.
    tedit_u::ClearGraphic(Form2->Image1->Picture());
    tedit_u::Inputs.Port = &port_;
    int lastLine = 0;
    tedit_u::RunHooks.KeyDown = [&](platform::keys::WatchedKey key) {
      if (key != platform::keys::WatchedKey::Esc) return false;
      ++out.linesRun;
      if (tedit_u::Run.ScriptError && out.errorLine < 0) {
        out.errorLine = lastLine;
        out.errorText = text->Line(lastLine);
      }
      lastLine = tedit_u::RunLoop.Line;
      // A bound on every run: no demo runs away.
      if (escAfter > 0 && out.linesRun > escAfter) return true;
      return out.linesRun > 200000;
    };
    dialogs_->records.clear();
    tedit_u::RunFormScript();
    const int caret = text->CaretLine();
    out.reachedEnd = platform::text::Trim(text->Line(caret)) == QStringLiteral("end.") &&
                     !tedit_u::Run.ScriptRunning;
    out.shown = port_.shown + dialogs_->Texts(QStringLiteral("message"));
    for (const QString& l : text->Lines())
      if (!platform::text::Trim(l).isEmpty()) ++out.lineCount;
    const QImage& picture = Form2->Image1->Picture().Image();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixel(x, y) != qRgb(255, 255, 255)) ++out.inkPixels;
    return out;
  }

  platform::dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
  AnsweringPort port_;
};

struct DemoCase {
  int n;
  std::vector<const char*> grid;      // answers of the data-entry window
  std::vector<int> choices;           // answers of the selection window
  std::vector<const char*> expected;  // pieces of the shown texts
};

const DemoCase kCases[] = {
    {1, {"36,8"}, {}, {"Summe s = 44", "Differenz d = 28", "Produkt p = 288", "Quotient q = 4.50"}},
    {2,
     {"4,7,5"},
     {},
     {"a * (b + c) = 48 = a*b + a*c = 48", "(a + b) + c = 16 = a + (b + c) = 16"}},
    {3,
     {"-5,3"},
     {},
     {"a = -5 liegt links von b = 3", "Kleinere Zahl -5, größere Zahl 3",
      "Beträge: |a| = 5, |b| = 3"}},
    {4,
     {"-7,4"},
     {},
     {"a + b = -3", "a * b = -28 und a : b = -1.75", "Vorzeichen des Produkts: -1"}},
    {5, {"84,36"}, {}, {"ggT(a,b) = 12", "kgV(a,b) = 252", "Rest 12", "Primzahl? 0"}},
    {6, {"3,4,5,6"}, {}, {"3/4 + 5/6 = 19/12", "3/4 * 5/6 = 5/8", "3/4 : 5/6 = 9/10"}},
    {7,
     {"3746.28"},
     {},
     {"Ziffern: T 3, H 7, Z 4, E 6, z 2, h 8", "10 hoch 3", "Zehntel gerundet: 3746.30",
      "auf Einer: 3746", "Hunderter gerundet: 3700"}},
    {8, {"2.75,1.2"}, {}, {"a * b = 3.3000", "a : b = 2.2917", "gerundet: 2.2900"}},
    {9,
     {"5,12,8", "6,10,4"},
     {},
     {"8 kg kosten 2.40 * 8 = 19.20 Euro", "4 Arbeiter brauchen 60 : 4 = 15 Tage"}},
    {10, {"240,15"}, {}, {"Prozentwert W = 2.40 * 15 = 36", "G + W = 276", "G - W = 204"}},
    {11, {"8,5"}, {}, {"Umfang u = 26", "Fläche f = 40", "Diagonale e = 9.43"}},
    {12, {"6,4"}, {}, {"besteht aus 24 Quadratzentimetern", "Seite 5 cm und die Fläche 25 cm²"}},
    {13,
     {"-6,-4", "6,-3", "1,5"},
     {},
     {"Seiten a = 9.43, b = 11.40, c = 12.04", "Fläche f = c * h / 2 = 50.51", "Probe: 50.50"}},
    {14,
     {"1,2,8", "7,5,6"},
     {},
     {"kein Dreieck", "Alpha = 78.46° (gemessen 78.46°)", "Gamma = 57.12°", "= 14.70"}},
    {15,
     {"4"},
     {},
     {"Umfang u = 2 * r * Pi = 25.13", "Fläche f = r² * Pi = 50.27",
      "6-Eck: Umfang : Durchmesser = 3\r"}},
    {16, {"8,5,3,2"}, {}, {"Gesamtfläche f = 48", "Umfang u = a + 2b + 2s = 28"}},
    {17,
     {"3,4"},
     {},
     {"Hypotenuse c = Wurzel(a² + b²) = 5", "Höhe h = a * b / c = 2.40", "bei B: 53.13°"}},
    {18,
     {"8,6"},
     {},
     {"Diagonale e = 10", "Umkreismittelpunkt U(0/0)", "Umkreisradius r = 5", "Diagonale: 90°"}},
    {19,
     {"4", "3,6", "3,4", "3"},
     {1, 2, 3, 4, 0},
     {"Volumen V = a³ = 64", "= 169.65", "Mantellinie s = 5", "= 75.40", "= 113.10"}},
    {20, {"6,4,3"}, {}, {"Volumen V = 72", "Oberfläche O = 108", "b² + c²) = 7.81"}},
    {21,
     {"4,1", "1,3"},
     {},
     {"Summe S(5/4)", "Differenz D(3/-2)", "2 * a = V(8/2)", "Skalarprodukt a * b = 7",
      "Parallelogrammfläche 11"}},
    {22,
     {"-6,-4", "7,-2", "1,6"},
     {},
     {"Schwerpunkt S(0.67/0)", "U(0.17/-0.87), Radius 6.92", "I(1.09/0.41), Radius 3.28",
      "Höhenschnittpunkt H(1.66/1.74)"}},
    {23, {}, {1, 2, 3, 4, 5, 0}, {}},
    {24,
     {"0.25,-3"},
     {},
     {"Hochpunkt H(-2/4)", "Tiefpunkt T(2/-4)", "Wendepunkt W(0/0)", "Wendetangente y = -3 x + 0"}},
    {25, {"4,4"}, {}, {"Inhalt A = Integral f(x) dx = 10.67", "dx / A = 1.50", "dx / A = 1.60"}},
    {26,
     {"6,4", "4,3", "2"},
     {1, 2, 3, 0},
     {"Wurzel(a² - b²) = 4.47", "Brennpunkte F(5/0)", "Brennpunkt F(1/0)"}},
    {27,
     {"6,4,3", "4,3,5", "2,2"},
     {1, 2, 3, 0},
     {"Tangente y = -0.38 x + 4.62", "Tangente y = 1.25 x + -4", "x-Achse in S(-2/0)"}},
    {28,
     {"6,4", "4,3", "2"},
     {1, 2, 3, 0},
     {"Radius 2.67, Mittelpunkt M(3.33/0)", "Radius r = b²/a = 2.25", "Mittelpunkt M(2/0)"}},
    {29,
     {"100,15,85,130"},
     {},
     {"z1 = (u - m)/s = -1", "z2 = (v - m)/s = 2", "zwischen u und v: 0.8185, das sind 81.8500 %"}},
    {30,
     {"1,2", "2,2.5", "3,3.9", "4,4.2", "5,5.1", "0,0"},
     {},
     {"5 Messpunkte", "k = 0.79 und d = 1.17", "Korrelationskoeffizient r = 0.98"}},
};

TEST(DemoScripts, EveryDemoHasItsRunCase) {
  std::vector<int> seen;
  for (const DemoCase& c : kCases) seen.push_back(c.n);
  std::vector<int> all;
  for (int n = 1; n <= kDemoCount; ++n) all.push_back(n);
  EXPECT_EQ(seen, all);
}

TEST_F(F9DemoRunTest, EachDemoRunsToItsEndWithoutAScriptError) {
  for (const DemoCase& c : kCases) {
    int firstLineCount = 0;
    // Twice: the second run starts on the text that the first left, with its result lines and
    // rewritten assignments; the demo clears them itself and computes the same again.
    for (const Text which : {Text::Fresh, Text::Again}) {
      SCOPED_TRACE(c.n);
      SCOPED_TRACE(which == Text::Fresh ? "first run" : "second run on the text left");
      port_ = {};
      for (const char* g : c.grid) port_.grid.push_back(QString::fromUtf8(g));
      for (int ch : c.choices) port_.choices.push_back(ch);
      const RunOutcome out = RunDemo(c.n, which);
      EXPECT_EQ(out.errorLine, -1)
          << "error flag set by line " << out.errorLine << ": " << out.errorText.toStdString();
      EXPECT_TRUE(out.reachedEnd);
      if (which == Text::Fresh)
        firstLineCount = out.lineCount;
      else
        EXPECT_EQ(out.lineCount, firstLineCount) << "old result lines do not pile up";
      EXPECT_GT(out.inkPixels, 2000) << "the demo draws its lesson on the graphic";
      EXPECT_TRUE(port_.grid.empty()) << "every scripted answer was asked for";
      EXPECT_TRUE(port_.choices.empty()) << "every scripted choice was asked for";
      const QString all = out.shown.join(QStringLiteral(" | "));
      for (const char* e : c.expected)
        EXPECT_TRUE(all.contains(QString::fromUtf8(e))) << e << "\n in: " << all.toStdString();
    }
  }
}

}  // namespace
