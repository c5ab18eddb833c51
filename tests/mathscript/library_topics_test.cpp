// The library scripts of geometry, circles and conics, function plots and calculus, complex
// numbers and vectors: their file form, and each one run through the run loop on the editor's
// text with the fake dialogs answering, the error flag looked at before every line.
#include "formula/mparse_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/tedit_u.h"
#include "mathscript/tedit_u_library.h"
#include "mathscript/tedit_u_runscript.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "tests/mathscript/editor_windows.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <set>

namespace {

// Both ends are included. TopicScripts adds 600 to get the resource number, so 140 to 283 asks for
// resources 740 to 883. A script added outside this range is seen by none of the tests here.
constexpr int kFirst = 140;
constexpr int kLast = 283;
// Lines a looping script may run before it gets its Esc.
constexpr int kEscAfterLines = 1500;

// The packaged scripts by their number NNN (resource NNN + 600).
std::map<int, QByteArray> TopicScripts() {
  std::map<int, QByteArray> scripts;
  // A number without a resource is skipped, so gaps in the numbering are allowed and the map may
  // hold fewer than 144 scripts. With no resources at all the map is empty, and a loop over it
  // would pass without checking anything.
  for (int n = kFirst; n <= kLast; ++n)
    if (const std::optional<QByteArray> bytes = tedit_u::ScriptResource(n + 600))
      scripts[n] = *bytes;
  return scripts;
}

QStringList ScriptLines(const QByteArray& bytes) {
  return platform::text::SplitLines(platform::text::FromCp1252(bytes));
}

// Walks back from the last line over blank ones; the first line with text decides. A text of blank
// lines gives false. The tests take false to mean that the script loops until Esc.
bool EndsWithEnd(const QStringList& lines) {
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (!platform::text::Trim(lines[i]).isEmpty())
      return platform::text::Trim(lines[i]) == QStringLiteral("end.");
  return false;
}

TEST(LibraryTopics, ScriptFilesHaveTheirForm) {
  const auto scripts = TopicScripts();
  ASSERT_FALSE(scripts.empty());
  int paged = 0;
  for (const auto& [n, bytes] : scripts) {
    SCOPED_TRACE(n);
    // Each CR LF holds one LF, so equal counts mean that no LF stands without its CR.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n")) << "every line ends with CR LF";
    // Decoding and encoding again must give the same bytes. The tests and the run work on the
    // decoded text, so a byte that does not survive the round trip would differ there from the
    // packaged script.
    EXPECT_EQ(platform::text::ToCp1252(platform::text::FromCp1252(bytes)), bytes);
    EXPECT_GE(bytes.size(), 400);
    EXPECT_LT(bytes.size(), 25 * 1024);
    const QStringList lines = ScriptLines(bytes);
    // This has to stop the test rather than just record a failure, because lines[0] and lines[1]
    // are read next.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], QStringLiteral("begin"));
    // The framed header of usage hints right after "begin".
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("// ****"))) << lines[1].toStdString();
    int frameEnd = 2;
    while (frameEnd < lines.size() && !lines[frameEnd].startsWith(QStringLiteral("// ****")))
      ++frameEnd;
    ASSERT_LT(frameEnd, lines.size()) << "the header frame is closed";
    EXPECT_GE(frameEnd, 3) << "the frame holds at least one line";
    for (int i = 1; i <= frameEnd; ++i) {
      EXPECT_FALSE(lines[i].contains(QChar('#'))) << lines[i].toStdString();
      EXPECT_TRUE(lines[i].startsWith(QStringLiteral("// "))) << lines[i].toStdString();
    }
    const bool loops = !EndsWithEnd(lines);
    if (loops) {
      EXPECT_TRUE(platform::text::Trim(lines.last()).startsWith(QStringLiteral("goto(")))
          << "a script without end. jumps back at its end";
    }
    // Lowering the case first counts the call in any spelling, and a script adds one however many
    // pages it has.
    if (bytes.toLower().contains("pag(0)")) ++paged;
  }
  // Multiplying avoids the rounding of an integer division. The bound is one page-divided script
  // in twelve: with 144 scripts, 12 of them are enough and 11 are not.
  EXPECT_GE(paged * 12, int(scripts.size())) << "about a tenth are divided into pages";
}

TEST(LibraryTopics, CommentsHoldNoControlWordOrAssignment) {
  // The run looks for control words in the first eight characters of every line, comments
  // included; COMPRESS empties lines with "=".
  const char* words[] = {"pause", "select", "invar",  "input",  "intex", "goto", "ifle",    "ifls",
                         "ifge",  "ifgr",   "ifeq",   "ifne",   "ifrep", "rep",  "error",   "exit",
                         "wait",  "setfun", "stofun", "getfun", "zufun", "fun1", "compress"};
  for (const auto& [n, bytes] : TopicScripts()) {
    SCOPED_TRACE(n);
    for (const QString& line : ScriptLines(bytes)) {
      if (!line.startsWith(QStringLiteral("//"))) continue;
      // The two slashes count among the eight characters, so at most six of the comment's own text
      // are looked at. The match is anywhere in the head, even inside a longer word: "// Report"
      // is cut to "// repor" and fails on "rep".
      const QString head = platform::text::LowerCase(line.left(8));
      for (const char* w : words)
        EXPECT_FALSE(head.contains(QString::fromLatin1(w))) << line.toStdString();
      // Unlike the control words, "=" is looked for in the whole comment line, not just in its
      // head.
      EXPECT_FALSE(line.contains(QChar('='))) << line.toStdString();
    }
  }
}

TEST(LibraryTopics, TogetherTheyUseEveryCommandOfTheirTopics) {
  const char* words[] = {
      // plane geometry
      "SWI", "STW", "LNG", "WIN", "FLA", "STP", "HAP", "SWP", "SCH", "DRE", "SPI", "STR", "GER",
      "LOT", "GWG", "SSM", "SYM", "SGG", "REC", "LIN", "NSC", "NDR", "NSP", "NST",
      // circles and conics
      "KRS", "KRU", "KRI", "KSE", "KBO", "EBO", "BOG", "RVE", "ELL", "HYP", "PAR", "EL2", "HY2",
      "PA1", "SKG", "SKK",
      // function plots and calculus
      "FUN", "FNA", "FNT", "AFF", "BEW", "DIF", "INT", "IBO", "IBX", "IBY", "NUL", "SFF", "TKP",
      "TNG",
      // complex numbers
      "KPX", "ADD", "SUB", "MUL", "DIV", "POT", "WUR", "POL", "BIN",
      // vectors
      "VEK", "VSU", "VDI", "VFA", "VSK", "VLE", "VWI", "VFL", "VEV", "VNV", "VPR", "VOL", "VGG",
      "VEG", "VNG", "VNA"};
  QStringList all;
  for (const auto& [n, bytes] : TopicScripts()) all << ScriptLines(bytes);
  for (const char* w : words) {
    // The bracket ends the name, so "FUN(" is not met by a line with "FUN1(". The call must open
    // the line in capitals; one that is indented or stands in a comment does not count as use.
    const QString call = QString::fromLatin1(w) + QChar('(');
    EXPECT_TRUE(std::any_of(all.cbegin(), all.cend(), [&](const QString& line) {
      return line.startsWith(call);
    })) << w;
  }
}

TEST(LibraryTopics, InputsNameTheirVariablesAndPoints) {
  // invar takes the prompt up to its first ":" and then a list of variable letters; input2 and
  // input3 name one point. A second ":" in the prompt would make every answer wrong.
  const QRegularExpression invar(QStringLiteral("^invar\\(([^:]*): *([a-z](, *[a-z])*)\\)$"));
  // A line that begins with "input" must match this whole pattern: "input2(P)" passes, while
  // "input(P)" and "input2(P,Q)" fail.
  const QRegularExpression point(QStringLiteral("^input[23]\\([A-Z]\\)$"));
  int inputs = 0;
  for (const auto& [n, bytes] : TopicScripts()) {
    SCOPED_TRACE(n);
    for (const QString& raw : ScriptLines(bytes)) {
      const QString line = platform::text::Trim(raw);
      if (line.startsWith(QStringLiteral("invar("))) {
        ++inputs;
        // For "invar(Radius r, Anfangswinkel v und Endwinkel w: r,v,w)" the prompt part runs up to
        // the colon and "r,v,w" is the list. Spaces are allowed after the colon and the commas,
        // but the variables must be single small letters.
        EXPECT_TRUE(invar.match(line).hasMatch()) << line.toStdString();
      } else if (line.startsWith(QStringLiteral("input"))) {
        ++inputs;
        EXPECT_TRUE(point.match(line).hasMatch()) << line.toStdString();
      }
    }
  }
  // Guards against a pass in which no input line was found and so neither pattern was tried.
  EXPECT_GT(inputs, 0);
}

TEST(LibraryTopics, IndexEntriesCarryTheScriptsTitles) {
  // Each group's entry " #NNN: title" names the title that heads the script's frame.
  const char* groups[] = {"06_geometrie.txt", "07_kreise_kegelschnitte.txt",
                          "08_funktionen_analysis.txt", "09_komplexe_zahlen.txt",
                          "10_vektoren.txt"};
  const auto scripts = TopicScripts();
  const QRegularExpression entry(QStringLiteral("^ #(\\d{3}): (.+)$"));
  // Shared by all five group files, so a number that stands in two different groups is caught as
  // well as one repeated within a group.
  std::set<int> listed;
  for (const char* g : groups) {
    SCOPED_TRACE(g);
    QFile f(QStringLiteral(KORVELAN_SOURCE_DIR "/mathscript/library/index/") +
            QString::fromLatin1(g));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = ScriptLines(f.readAll());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_FALSE(lines[0].contains(QChar('#'))) << "the group's heading";
    for (int i = 1; i < lines.size(); ++i) {
      const QRegularExpressionMatch m = entry.match(lines[i]);
      ASSERT_TRUE(m.hasMatch()) << lines[i].toStdString();
      const int n = m.captured(1).toInt();
      EXPECT_TRUE(listed.insert(n).second) << n << " listed twice";
      // Must stop the test here, since scripts.at(n) below throws for a number that has no script.
      ASSERT_TRUE(scripts.count(n)) << n;
      const QStringList script = ScriptLines(scripts.at(n));
      ASSERT_GE(script.size(), 3);
      // script[2] is the first line inside the frame. mid(4) drops its first four characters and
      // chopped(1) its last one, which leaves the title without the frame's edges: "// * Kreis *"
      // gives "Kreis". Changing the width of the frame's edge means changing these two numbers.
      EXPECT_EQ(platform::text::Trim(script[2].mid(4).chopped(1)), m.captured(2)) << n;
    }
  }
  std::set<int> numbers;
  for (const auto& [n, bytes] : scripts) numbers.insert(n);
  // The loop above has shown that each entry has a script; this equality adds the other direction,
  // that no script lacks an entry.
  EXPECT_EQ(listed, numbers) << "every script of these topics has its entry";
}

// Runs a script without a user. The constructor puts hooks in place of the keyboard and the
// inputs, RunText resets the counters and starts the run, and the hooks fill lines_, errorLine_,
// inputs_ and escGiven_ while it goes on. A test reads these members after RunText returns and
// before the next call resets them.
class LibraryTopicsRun : public ::testing::Test {
 protected:
  LibraryTopicsRun() {
    // The run loop's question about Esc doubles as the observation point: each time it is asked,
    // the hook counts lines, looks at the error flag and decides whether to stop the run. Other
    // keys are reported as not pressed and change nothing.
    tedit_u::RunHooks.KeyDown = [this](platform::keys::WatchedKey key) {
      if (key != platform::keys::WatchedKey::Esc) return false;
      // Lines are counted as the run moves on; a wait polls on the same line.
      if (tedit_u::RunLoop.Line != lastLine_) ++lines_;
      lastLine_ = tedit_u::RunLoop.Line;
      // Keeps the first error alone, with -1 meaning none so far. The line's text is copied at
      // once because the run itself adds and clears lines in the editor, so the same number may
      // name another line afterwards.
      if (tedit_u::Run.ScriptError && errorLine_ < 0) {
        errorLine_ = tedit_u::RunLoop.Line;
        errorText_ = Form2->RichEdit1->Line(errorLine_);
      }
      // Esc is first given when the count reaches 1501 and then stays pressed until RunText resets
      // it, so later questions get the same answer. A script without a loop that runs this long is
      // stopped too and then does not count as having reached its end.
      if (lines_ > kEscAfterLines) escGiven_ = true;
      return escGiven_;
    };
    // The inputs take the values the script proposes (they stand in the variables already).
    tedit_u::RunHooks.ScriptInputVars = [this](const QString& args) {
      inputs_ << args;
      return true;
    };
    tedit_u::RunHooks.ScriptInputPoints2D = [this](const QString& args) {
      inputs_ << args;
      return true;
    };
    tedit_u::RunHooks.ScriptInputPoints3D = [this](const QString& args) {
      inputs_ << args;
      return true;
    };
    tedit_u::RunHooks.InputFunTex1 = [this](const QString& args) { inputs_ << args; };
    tedit_u::RunHooks.InputFunTex2 = [this](const QString& args) { inputs_ << args; };
    // Answers with the next number queued in choices_, or 0 once the queue is empty, and hands it
    // to the script in the variable W.
    tedit_u::RunHooks.ScriptSelect = [this](const QString& args) {
      inputs_ << args;
      const int choice = choices_.empty() ? 0 : choices_.front();
      if (!choices_.empty()) choices_.pop_front();
      mparse_u::ScriptVariables[mparse_u::VarIndexOf('W')] = choice;
      return true;
    };
  }

  struct Outcome {
    bool reachedEnd = false;
    int linesBefore = 0;
    // Result lines are written into the same text, so this shows how far it grew. The limit in the
    // test lets a script of 30 lines end with at most 100.
    int linesAfter = 0;
    int inked = 0;      // pixels of the editor's graphic that are not white
    QStringList shown;  // the pause texts
  };

  // Loads the text into the editor, clears what an earlier run left and runs it. choices_ is not
  // reset, so the caller sets it beforehand, and errorText_ has a meaning only when errorLine_ is
  // not -1.
  Outcome RunText(const QByteArray& bytes) {
    platform::RichEdit* text = Form2->RichEdit1;
    text->SetText(platform::text::FromCp1252(bytes));
    text->SetSelStart(0);
    dialogs_->records.clear();
    inputs_.clear();
    lines_ = 0;
    lastLine_ = -1;
    errorLine_ = -1;
    escGiven_ = false;
    // Without this the drawing of the previous script would count as ink for the next one, and a
    // script that draws nothing could pass.
    tedit_u::ClearGraphic(Form2->Image1->Picture());
    const int before = text->LinesCount();
    tedit_u::RunFormScript();
    Outcome out;
    out.linesBefore = before;
    out.linesAfter = text->LinesCount();
    const platform::picture::Bitmap& g = Form2->Image1->Picture();
    for (int y = 0; y < g.Height(); ++y)
      for (int x = 0; x < g.Width(); ++x)
        if (g.PixelAt(x, y) != platform::picture::colors::White) ++out.inked;
    const int caret = text->CaretLine();
    // The caret shows where the run stopped. Its range is checked before the line is read, and the
    // line must be "end." exactly, without the trimming that EndsWithEnd does.
    out.reachedEnd = !escGiven_ && caret >= 0 && caret < text->LinesCount() &&
                     text->Line(caret) == QStringLiteral("end.");
    // The message texts come first and the box texts after them, so the list does not give the
    // order in which the two kinds appeared.
    out.shown = dialogs_->Texts(QStringLiteral("message")) + dialogs_->Texts(QStringLiteral("box"));
    return out;
  }

  // Declared before windows_, so the fake dialogs are in place before the windows are built and
  // outlast them. Both exist before the constructor's body sets the hooks.
  platform::dialogs::FakeDialogsScope dialogs_;
  EditorWindows windows_;
  std::deque<int> choices_;
  QStringList inputs_;
  int lines_ = 0;
  int lastLine_ = -1;
  int errorLine_ = -1;
  QString errorText_;
  bool escGiven_ = false;
};

TEST_F(LibraryTopicsRun, EachScriptRunsWithoutAScriptError) {
  const auto scripts = TopicScripts();
  ASSERT_FALSE(scripts.empty());
  for (const auto& [n, bytes] : scripts) {
    SCOPED_TRACE(n);
    // Filled anew for each script, since a run uses the numbers up: the first five selections get
    // 1, 2, 3, 4 and 0, and later ones get 0.
    choices_ = {1, 2, 3, 4, 0};
    const bool loops = !EndsWithEnd(ScriptLines(bytes));
    const Outcome out = RunText(bytes);
    EXPECT_EQ(errorLine_, -1) << "the error flag was set before line " << errorLine_ << ": "
                              << errorText_.toStdString();
    if (loops) {
      EXPECT_TRUE(escGiven_) << "a looping script runs until Esc";
    } else {
      EXPECT_TRUE(out.reachedEnd) << "the run reached its end line";
    }
    EXPECT_FALSE(out.shown.isEmpty()) << "every script shows its results";
    EXPECT_GT(out.inked, 0) << "every script draws on the graphic";
    // A loop clears the result lines of its last pass ("compress"), so the text stays small.
    EXPECT_LE(out.linesAfter, 2 * out.linesBefore + 40);
    // Asks for a cleared running flag only from scripts that end with "end."; for a looping script
    // the flag is left unchecked.
    EXPECT_FALSE(tedit_u::Run.ScriptRunning && !loops);
    // Any "<", "[" or "{" in a shown text counts as a placeholder that was not replaced, so the
    // scripts cannot use these characters in their messages.
    for (const QString& s : out.shown) {
      EXPECT_FALSE(s.contains(QStringLiteral("Fehler"))) << s.toStdString();
      EXPECT_FALSE(s.contains(QChar('<')) || s.contains(QChar('[')) || s.contains(QChar('{')))
          << "a placeholder stayed: " << s.toStdString();
    }
  }
}

TEST_F(LibraryTopicsRun, TheErrorWatchSeesAFailingCommand) {
  // A circle that the line misses sets the error flag; the watch names the line after it.
  RunText(QByteArray("begin\r\nM(0,0)\r\nSKG(M,1,0,3)\r\na = 1\r\nend.\r\n"));
  EXPECT_EQ(errorLine_, 3);
  EXPECT_EQ(errorText_, QStringLiteral("    = Keine Schnittpunkte"));
}

TEST_F(LibraryTopicsRun, ScriptsComputeTheirResults) {
  // Values worked out by hand for the figures and numbers the scripts propose.
  struct Case {
    int script;
    const char* expected;  // a piece of one of the pause texts
    const char* why;
  };
  // The pieces hold the output as it is rounded, not the exact value: script 141 adds three
  // rounded angles and shows 180.01, not 180. Script 243 gives (3+4i)(1-2i)/5 = (11-2i)/5, hence
  // 2.2 and -0.4. A change in the number format or in a script's proposed values means working
  // these out again.
  const Case cases[] = {
      {161, "Seite 1: Umfang 33.89, Fläche 54", "base 12, height 9"},
      {161, "ergibt die Fläche 54", "c times the height over two"},
      {141, "Winkelsumme 180.01 Grad", "the three rounded angles"},
      {143, "Schwerpunkt S(0/0)", "the mean of the three corners"},
      {148, "Verhältnis 4 (k^2 4)", "areas grow with the square of the factor"},
      {149, "gedreht D(-2/3)", "(3/2) turned by 90 degrees"},
      {149, "gespiegelt R(2/3)", "mirrored in y = x"},
      {153, "Inkreisradius r 3.40", "area 60 over half the perimeter 17.66"},
      {154, "Schnittwinkel 90 Grad", "slopes 2 and -0.5"},
      {156, "bisher größte Fläche 35", "the loop keeps the largest area"},
      {159, "Punkt C bei 150 Grad: Winkel ACB 90 Grad", "Thales"},
      {171, "Abstände zu A, B, C: 5.22, 5.22, 5.22", "the circumcentre"},
      {177, "96-Eck: Seite 0.09816", "side of the 96-gon of radius 1.5"},
      {183, "Parabel durch A(6/6): p 3", "36 / 12"},
      {187, "Berührpunkt S(3/4)", "the tangent touches in P"},
      {206, "Tangente in T(2/1)\ry 1 x + -1", "slope x/2 at 2"},
      {209, "C(2/0)", "x^3 - 4x"},
      {210, "Hochpunkt H(-1/3.67)", "f(-1) = 11/3"},
      {214, "eingeschlossene Fläche 4.50", "integral of x + 2 - x^2 from -1 to 2"},
      {215, "IBO 2.2956", "arc length of x^2/4 from 0 to 2"},
      {216, "Volumen 25.13", "pi times 8"},
      {222, "Näherung 1.414214", "Newton for the root of 2"},
      {223, "Funktion 3: f(x) 2*x-1", "zufun0 takes the terms in turn"},
      {243, "A durch B ergibt Q(2.2/-0.4)", "(3+4i)/(1+2i)"},
      {245, "A^8 ergibt P(-4.38/-1.22)", "powers of 1.1+0.5i"},
      {248, "eingesetzt ergibt R(0/0)", "-1+2i solves x^2+2x+5"},
      {249, "Ecke C jetzt bei C(4/4)", "four turns by i"},
      {251, "Wurzel aus -3+4i ergibt W(1/2)", "(1+2i)^2"},
      {261, "2 mal a ergibt Z(6/4)", "twice (3/2)"},
      {264, "Normalenvektor zu A(0/-4): N(-4/0)", "the fourth vector of the loop"},
      {269, "gekürzt P(1/-2/1)", "(-3/6/-3) divided by -3"},
      {270, "Tetraedervolumen 10", "a sixth of 60"},
      {271, "3.00 * x + 2.00 * y + 1.00 * z  =  6.00", "intercepts 2, 3, 6"},
      {274, "Spatvolumen 150", "6 * 5 * 5"},
  };
  const auto scripts = TopicScripts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    SCOPED_TRACE(c.script);
    ASSERT_TRUE(scripts.count(c.script));
    // With no choices queued, a selection is answered with 0.
    choices_ = {};
    const Outcome out = RunText(scripts.at(c.script));
    // The separator keeps a piece from matching across the end of one text and the start of the
    // next.
    const QString all = out.shown.join(QStringLiteral(" | "));
    EXPECT_TRUE(all.contains(QString::fromUtf8(c.expected))) << all.toStdString();
  }
}

TEST_F(LibraryTopicsRun, InputsAskForTheProposedValues) {
  // The inputs stand after the values they propose, so the run takes those values.
  const auto scripts = TopicScripts();
  ASSERT_TRUE(scripts.count(173));
  RunText(scripts.at(173));
  // The whole list is compared, so an extra, missing or reordered input fails. RunText empties
  // inputs_, which is why the second script's list does not begin with this one.
  EXPECT_EQ(inputs_,
            QStringList{QStringLiteral("Radius r, Anfangswinkel v und Endwinkel w: r,v,w")});
  ASSERT_TRUE(scripts.count(212));
  RunText(scripts.at(212));
  EXPECT_EQ(inputs_, (QStringList{QStringLiteral("Erste Funktion f(x) eingeben"),
                                  QStringLiteral("Zweite Funktion g(x) eingeben")}));
}

TEST_F(LibraryTopicsRun, ALoopingScriptEndsWithEsc) {
  const auto scripts = TopicScripts();
  ASSERT_TRUE(scripts.count(188));
  const Outcome out = RunText(scripts.at(188));
  EXPECT_TRUE(escGiven_);
  EXPECT_FALSE(out.reachedEnd);
  EXPECT_GT(lines_, kEscAfterLines) << "it ran until the Esc";
}

}  // namespace
