// RunScript and its control words, the placeholders of pause and setfun texts, the jumps, the
// formula-text lists, the waits and the page index for F2.

#include "mathscript/core/tedit_u_runloop.h"

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_compress.h"
#include "mathscript/core/tedit_u_failure.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_linecache.h"
#include "mathscript/core/tedit_u_lineparts.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_textops.h"
#include "mathscript/core/tedit_u_values.h"
#include "platform/text.h"

#include <QElapsedTimer>

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <random>
#include <string_view>

namespace tedit_u {

namespace {

using platform::keys::WatchedKey;
using platform::text::LowerCase;
using platform::text::Trim;
using platform::text::UpperCase;

const QString kEndWord = QStringLiteral("end.");
const QString kCancelText = QStringLiteral("Abbruch: Fehler 1");
constexpr int kWordWindow = 8;
constexpr QChar kAcute = QChar(0xB4);

// Puts the text's caret on the run's caret line (only while a run is active).
void ShowCaret() {
  if (RunLoop.RunActive && Script.Text) Script.Text->SetCaretLine(RunLoop.CaretLine);
}

bool KeyDown(WatchedKey key) {
  if (RunHooks.KeyDown) return RunHooks.KeyDown(key);
  return platform::keys::Query(key);
}

void ShowEscMessage(const QString& text) {
  ShowCaret();
  if (RunHooks.ShowEscMessage) RunHooks.ShowEscMessage(text);
}

bool Ask(const std::function<bool(const QString&)>& hook, const QString& args) {
  ShowCaret();
  return hook ? hook(args) : false;
}

// Clears ScriptRunning, ScriptError and RunActive on every way out of RunScript.
class RunScope {
 public:
  explicit RunScope(const ScriptText& text) {
    RunLoop.RunActive = true;
    RunLoop.CaretLine = text.CaretLine();
    RunLoop.Index = {};
    ScriptLine.LastValueChange = {};  // one of an earlier text is no change of this one
  }
  ~RunScope() {
    ShowCaret();
    Run.ScriptRunning = false;
    Run.ScriptError = false;
    RunLoop.RunActive = false;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;
};

inline std::optional<quint64> UpdateIndex(const ScriptText& text);

// Where a label was found in the index: the index's build and the label's entry in it.
struct LabelSlot {
  quint64 build = 0;
  int place = -1;
};

// The line of the label held in slot when slot is of the index as it stands and the label's
// line there is known; nullopt otherwise. The index must be up to date.
inline std::optional<int> KnownLabelLine(const QString& label, const LabelSlot& slot) {
  const ScriptTextIndex& ix = RunLoop.Index;
  if (slot.build != ix.Build || slot.place < 0 || size_t(slot.place) >= ix.Labels.size())
    return std::nullopt;
  const ScriptTextIndex::Label& held = ix.Labels[size_t(slot.place)];
  if (held.line == ScriptTextIndex::kLabelUnknown || !SameChars(held.name, label))
    return std::nullopt;
  return held.line < 0 ? 0 : held.line;
}

// The line holding label ("_" + name) from the start line on, case-sensitive; 0 when none.
// slot, where given, keeps the label's entry in the index for the next time.
int FindLabelLine(const ScriptText& text, const QString& label, LabelSlot* slot = nullptr) {
  UpdateIndex(text);  // "compress" may have moved the lines since the line began
  ScriptTextIndex& ix = RunLoop.Index;
  int place = -1;
  if (slot && slot->build == ix.Build && slot->place >= 0 &&
      size_t(slot->place) < ix.Labels.size() &&
      SameChars(ix.Labels[size_t(slot->place)].name, label)) {
    place = slot->place;
  } else if (const auto known = ix.LabelPlaces.constFind(label); known != ix.LabelPlaces.cend()) {
    place = known.value();
  }
  if (place >= 0) {
    if (slot) *slot = {ix.Build, place};
    const int line = ix.Labels[size_t(place)].line;
    if (line != ScriptTextIndex::kLabelUnknown) return line < 0 ? 0 : line;
  }
  int first = -1;
  for (int i = RunLoop.StartLine, n = text.Count(); i < n && first < 0; ++i)
    if (text.Line(i).contains(label)) first = i;
  if (place >= 0) {
    ix.Labels[size_t(place)].line = first;
  } else {
    place = int(ix.Labels.size());
    ix.LabelPlaces.insert(label, place);
    ix.Labels.push_back({label, first});
    if (slot) *slot = {ix.Build, place};
  }
  return first < 0 ? 0 : first;
}

QString LabelOf(QStringView name) {
  QString label;
  label.reserve(name.size() + 1);
  label += QChar('_');
  label += name;
  return label;
}

int FindLabel(const ScriptText& text, QStringView name) {
  return FindLabelLine(text, LabelOf(name));
}

// "pag(0)" in any case of its letters.
bool HasPageMark(QStringView line) {
  static constexpr char16_t kMark[] = u"pag(0)";
  constexpr qsizetype n = 6;
  for (qsizetype at = 0; at + n <= line.size(); ++at) {
    qsizetype k = 0;
    for (; k < n; ++k) {
      char16_t c = line[at + k].unicode();
      if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
      if (c != kMark[k]) break;
    }
    if (k == n) return true;
  }
  return false;
}

// Each index built gets a number of its own, so a label's place noted in a kept line is used
// only with the index it was noted in.
quint64 IndexBuilds = 0;

void IndexAnew(const ScriptText& text) {
  ScriptTextIndex& ix = RunLoop.Index;
  ix.Build = ++IndexBuilds;
  const int n = text.Count();
  ix.PageMarkLines.assign(size_t(n), 0);
  ix.UnderscoreLines.assign(size_t(n), 0);
  ix.PageMarkCount = 0;
  for (int i = 0; i < n; ++i) {
    const QString line = text.Line(i);
    ix.UnderscoreLines[size_t(i)] = line.contains(QChar('_')) ? 1 : 0;
    if (HasPageMark(line)) {
      ix.PageMarkLines[size_t(i)] = 1;
      ++ix.PageMarkCount;
    }
  }
  ix.Labels.clear();
  ix.LabelPlaces.clear();
}

// Line i as the text stores it where it keeps one, else a copy of it in copy.
const QString& LineInHand(const ScriptText& text, int i, QString& copy) {
  if (const QString* stored = text.StoredLine(i)) return *stored;
  copy = text.Line(i);
  return copy;
}

// Line i was replaced: its page mark and the labels it holds or held.
void IndexReplacedLine(const ScriptText& text, int i) {
  ScriptTextIndex& ix = RunLoop.Index;
  QString copied;
  const QStringView line(LineInHand(text, i, copied));
  // A page mark holds a "(" and every label a "_": a line without them holds none.
  const bool underscore = line.contains(QChar('_'));
  ix.UnderscoreLines[size_t(i)] = underscore ? 1 : 0;
  const char mark = line.contains(QChar('(')) && HasPageMark(line) ? 1 : 0;
  ix.PageMarkCount += mark - ix.PageMarkLines[size_t(i)];
  ix.PageMarkLines[size_t(i)] = mark;
  for (ScriptTextIndex::Label& label : ix.Labels) {
    if (label.line == ScriptTextIndex::kLabelUnknown) continue;
    if (label.line == i) {
      label.line = ScriptTextIndex::kLabelUnknown;  // looked for again when asked
      continue;
    }
    if (underscore && i >= RunLoop.StartLine && (label.line < 0 || i < label.line) &&
        line.contains(label.name))
      label.line = i;
  }
}

// UpdateIndex after a change of the text (or for a text that does not count its changes).
[[gnu::noinline]] std::optional<quint64> IndexChangedText(const ScriptText& text,
                                                          std::optional<quint64> now) {
  ScriptTextIndex& ix = RunLoop.Index;
  // A value-only rewrite noted since the index was last brought up to date, taken as seen here.
  ScriptLineState::ValueChange& v = ScriptLine.LastValueChange;
  const int valueLine = v.text == &text && v.after == now ? v.line : -1;
  v.line = -1;
  if (now && ix.Changes) {
    const std::optional<ScriptText::LineChange> last = text.LastLineChange();
    if (last && last->before == *ix.Changes && last->after == *now && last->line >= 0 &&
        size_t(last->line) < ix.PageMarkLines.size() &&
        ix.PageMarkLines.size() == size_t(text.Count())) {
      // One change since, of one line. When it is the value rewrite that brought the text to
      // this count, only a value after " = " changed into another (digits, "." and "-"), in
      // which no page mark begins, ends or lies, and without a "_" the line holds no label.
      if (valueLine != last->line || ix.UnderscoreLines[size_t(last->line)])
        IndexReplacedLine(text, last->line);
      ix.Changes = now;
      return now;
    }
  }
  IndexAnew(text);
  ix.Changes = now;
  return now;
}

// Brings the index up to the text's present state; the text's change count it stands at.
// Most calls find the count as it was: that test is all they do.
inline std::optional<quint64> UpdateIndex(const ScriptText& text) {
  const std::optional<quint64> now = text.ChangeCount();
  const std::optional<quint64>& kept = RunLoop.Index.Changes;
  if (now && kept && *now == *kept) [[likely]]
    return now;
  return IndexChangedText(text, now);
}

// A jump's target: below the first line it is no jump and an error of the line.
int CheckedTarget(int target) {
  if (target < 0) {
    Run.ScriptError = true;
    return 0;
  }
  return target;
}

// The value rounded half to even into an int, or nullopt when it has none.
std::optional<int> RoundedLines(double v) {
  const double r = std::nearbyint(v);
  if (!std::isfinite(r) || r < -1e9 || r > 1e9) return std::nullopt;
  return int(r);
}

// A number written again in the shared format (Decimals 0: the rounded whole number).
QString PlaceholderNumber(const QString& numberText) {
  if (!numberText.contains(QChar('.'))) return numberText;
  const auto v = platform::text::TextToNumber(numberText);
  if (!v) return numberText;
  if (zunkal_u::Format.Decimals == 0) return FormatWholeNumber(std::nearbyint(*v));
  return FormatTrimmed(*v, zunkal_u::Format.NumWidth, zunkal_u::Format.Decimals);
}

QString FunTexPlaceholder(const QString& inner) {
  const QString u = UpperCase(inner);
  if (u == QStringLiteral("FUNTEX1")) return Run.FunTex1;
  if (u == QStringLiteral("FUNTEX2")) return Run.FunTex2;
  return inner;
}

QString ValuePlaceholder(const QString& inner) {
  if (UpperCase(inner).contains(QStringLiteral("FUNTEX"))) return FunTexPlaceholder(inner);
  QString t = inner;
  ScriptSubstituteVars(t);
  return PlaceholderNumber(TrimNumberText(t));
}

QString Coordinate(double v) { return TrimNumberText(FormatResultNumber(v)); }

// "[A]" / "{A}": the inner text and the point's coordinates; nullopt after an error.
std::optional<QString> PointPlaceholder(const QString& inner, int dims) {
  SplitArgList(inner, Values.ArgStrings);
  if (dims == 2)
    ExpandArgs2D(Values.ArgStrings, Values.Points2D, Values.NumList);
  else
    ExpandArgs3D(Values.ArgStrings, Values.Points3D, Values.NumList);
  if (NumListCount() != dims) {
    ReportEvalError();
    return std::nullopt;
  }
  QString out = inner.endsWith(kAcute) ? LowerCase(inner) : inner;
  out += QChar('(') + Coordinate(Values.NumList[1]) + QChar('/') + Coordinate(Values.NumList[2]);
  if (dims == 3) out += QChar('/') + Coordinate(Values.NumList[3]);
  return out + QChar(')');
}

// One pass: each open..close bracket replaced by what make gives for its inner text. The
// closing character is the first after the opening one, scanning goes on after the inserted
// text, and the pass ends at an opening character without a closing one after it.
template <typename Make>
bool ExpandBrackets(QString& text, QChar open, QChar close, Make make) {
  qsizetype from = 0;
  for (;;) {
    const qsizetype a = text.indexOf(open, from);
    if (a < 0) return true;
    const qsizetype b = text.indexOf(close, a + 1);
    if (b < 0) return true;
    const std::optional<QString> replacement = make(text.mid(a + 1, b - a - 1));
    if (!replacement) return false;
    text.replace(a, b - a + 1, *replacement);
    from = a + replacement->size();
  }
}

// A formula-text list: its items, nullopt when the trimmed text is empty.
std::optional<int> ListItems(const QString& list) {
  if (Trim(list).isEmpty()) return std::nullopt;
  SplitArgList(list, Values.ArgStrings);
  const int n = Values.ArgStrings[0].toInt();
  if (n <= 0) return std::nullopt;
  return n;
}

void PickRandom(QString& funTex) {
  if (!ListItems(funTex)) return;
  const int n = Values.ArgStrings[0].toInt();
  static std::mt19937 generator{std::random_device{}()};
  std::uniform_int_distribution<int> pick(1, n);
  funTex = Values.ArgStrings[size_t(pick(generator))];
}

// Item k of a list of exactly n items; false when it has another count.
bool TakeItem(QString& funTex, int n, int k) {
  const std::optional<int> items = ListItems(funTex);
  if (!items || *items != n) return false;
  funTex = Values.ArgStrings[size_t(k)];
  return true;
}

QString SetFunText(QString a) {
  if (a == QStringLiteral("funtex1"))
    a = Run.FunTex1;
  else if (a == QStringLiteral("-funtex1"))
    a = QStringLiteral("-(") + Run.FunTex1 + QChar(')');
  if (a == QStringLiteral("funtex2"))
    a = Run.FunTex2;
  else if (a == QStringLiteral("-funtex2"))
    a = QStringLiteral("-(") + Run.FunTex2 + QChar(')');
  ExpandTextPlaceholders(a);
  return a;
}

bool PrintKeyAfterBox() {
  if (!KeyDown(WatchedKey::F5)) return false;
  if (RunHooks.GraphicVisible && RunHooks.GraphicVisible() && RunHooks.PrintOrSaveGraphic)
    RunHooks.PrintOrSaveGraphic();
  return true;
}

// The end of a run after an aborted input: the graphic and the variables cleared.
void ClearAfterAbort() {
  if (RunHooks.ClearGraphic) RunHooks.ClearGraphic();
  ClearVariables();
}

// What the control words of one line decided.
enum class Step { Go, Stop };

// Every control word the loop looks for in the first 8 characters of a line.
constexpr std::string_view kControlWords[] = {
    "compress", "pause",    "select",   "invar",   "input2",  "input3",  "intex1",
    "intex2",   "setfun1",  "setfun2",  "setfun3", "setfun4", "setfun5", "stofun1",
    "stofun2",  "getfun1",  "getfun2",  "zufun0",  "zufun1",  "zufun2",  "fun1q",
    "fun1x",    "fun1m",    "fun1bo",   "fun1bx",  "fun1by",  "ifle",    "ifls",
    "ifge",     "ifgr",     "ifeq",     "ifne",    "ifrep",   "setrep",  "delrep",
    "iferror",  "seterror", "delerror", "goto",    "exit",    "wait"};
static_assert(std::size(kControlWords) <= 64);

// The entry of a control word in kControlWords (worked out when compiling).
consteval size_t Word(std::string_view word) {
  for (size_t i = 0; i < std::size(kControlWords); ++i)
    if (kControlWords[i] == word) return i;
  throw "not a control word";
}

// The bits of the control words from first to last in kControlWords.
consteval quint64 WordsFromTo(std::string_view first, std::string_view last) {
  quint64 bits = 0;
  for (size_t i = Word(first); i <= Word(last); ++i) bits |= quint64(1) << i;
  return bits;
}
// The words of boxes and inputs, of the function texts and of the other jumps: a line holding
// none of a group skips its checks.
constexpr quint64 kBoxWords = WordsFromTo("compress", "intex2");
constexpr quint64 kFunTextWords = WordsFromTo("setfun1", "fun1by");
constexpr quint64 kOtherJumpWords = WordsFromTo("ifrep", "goto");
// The conditional jumps ifle .. ifne, kinds 1 .. 6.
constexpr size_t kConds[] = {Word("ifle"), Word("ifls"), Word("ifge"),
                             Word("ifgr"), Word("ifeq"), Word("ifne")};
constexpr quint64 kConditionWords = WordsFromTo("ifle", "ifne");
consteval bool CondsInKindOrder() {
  for (size_t k = 0; k < std::size(kConds); ++k)
    if (kConds[k] != kConds[0] + k) return false;
  return kConditionWords == quint64(0x3F) << kConds[0];
}
static_assert(CondsInKindOrder(), "the conditional jumps stand in the table in kind order");
static_assert((kBoxWords | kFunTextWords | kConditionWords | kOtherJumpWords |
               WordsFromTo("exit", "wait")) == (quint64(1) << std::size(kControlWords)) - 1,
              "every control word belongs to a group");

// The control words in w, one bit per entry of kControlWords. A run meets the same few line
// beginnings again and again, so each is looked at once.
quint64 ControlWordsIn(const QString& w) {
  static QHash<QString, quint64> seen;
  if (const auto known = seen.constFind(w); known != seen.cend()) return known.value();
  if (seen.size() > 4096) seen.clear();
  quint64 found = 0;
  for (size_t i = 0; i < std::size(kControlWords); ++i)
    if (w.contains(QLatin1StringView(kControlWords[i].data(), kControlWords[i].size())))
      found |= quint64(1) << i;
  seen.insert(w, found);
  return found;
}

// A condition's argument text taken apart: "side,side,target".
struct Condition {
  struct Side {
    int letter = 0;                // the variable of a side that is a lone letter, else 0
    bool plain = false;            // no letter: the side's value is its number
    std::optional<double> number;  // the value of a plain side
    QString text;                  // a side with letters, untrimmed
  };
  bool valid = false;  // at least two commas
  Side v, x;
  QString label;             // "_" + the target, trimmed
  std::optional<int> steps;  // the target as a whole number
  mutable LabelSlot slot;    // where the label was found last
};

Condition::Side TakeSide(QStringView side) {
  Condition::Side s;
  const QStringView trimmed = platform::text::TrimView(side);
  if (trimmed.size() == 1 && IsScriptLetter(trimmed[0])) {
    // A lone letter: the blanks around it are trimmed away again after the replacement.
    s.letter = mparse_u::VarIndexOf(char(platform::text::UpCase(trimmed[0]).unicode()));
  } else if (std::none_of(side.begin(), side.end(), IsScriptLetter)) {
    s.plain = true;  // nothing to replace
    s.number = platform::text::TextToNumber(trimmed);
  } else {
    s.text = side.toString();
  }
  return s;
}

// One side of a condition: its variables replaced by their values, trimmed, as a number.
std::optional<double> SideValue(const Condition::Side& s) {
  if (s.letter > 0) {
    double value = 0;
    if (!zunkal_u::CalcVarValueNumber(s.letter, value)) return std::nullopt;
    return value;
  }
  if (s.plain) return s.number;
  QString text = s.text;
  ScriptSubstituteVars(text);
  return platform::text::TextToNumber(Trim(text));
}

Condition TakeCondition(const QString& args) {
  Condition c;
  if (args.count(QChar(',')) < 2) return c;
  c.valid = true;
  const qsizetype c1 = args.indexOf(QChar(','));
  const qsizetype c2 = args.indexOf(QChar(','), c1 + 1);
  const QStringView all(args);
  c.v = TakeSide(all.first(c1));
  c.x = TakeSide(all.sliced(c1 + 1, c2 - c1 - 1));
  const QStringView target = platform::text::TrimView(all.sliced(c2 + 1));
  c.label = LabelOf(target);
  c.steps = platform::text::TextToInt(target);
  return c;
}

int CheckedTarget(int target);

// The jump of a condition of the given kind (1 ifle .. 6 ifne) on line: 0 for none.
int ConditionJump(int kind, int line, const Condition& c) {
  if (!c.valid) return 0;
  const std::optional<double> v = SideValue(c.v);
  const std::optional<double> x = SideValue(c.x);
  if (!v || !x) {
    // A condition that is no number is an error of its line, not a jump.
    Run.ScriptError = true;
    return 0;
  }
  bool holds = false;
  switch (kind) {
    case 1:
      holds = *v <= *x;
      break;
    case 2:
      holds = *v < *x;
      break;
    case 3:
      holds = *v >= *x;
      break;
    case 4:
      holds = *v > *x;
      break;
    case 5:
      holds = *v == *x;
      break;
    case 6:
      holds = *v != *x;
      break;
    default:
      return 0;
  }
  if (!holds) return 0;
  if (c.steps) return CheckedTarget(line + *c.steps);
  if (!Script.Text) return 0;
  UpdateIndex(*Script.Text);  // "compress" may have moved the lines since the line began
  if (const std::optional<int> known = KnownLabelLine(c.label, c.slot)) [[likely]]
    return *known;
  return FindLabelLine(*Script.Text, c.label, &c.slot);
}

// What the loop reads from a line's text.
struct LoopLine {
  // The line, trimmed: the line itself when it has no blanks or controls at its ends (most
  // lines, and every line an assignment has rewritten), so its text is kept once.
  bool trimmedIsLine = false;
  QString t;            // the trimmed line where it differs from the line, else empty
  QString w;            // its first 8 characters, lower-cased
  QString a;            // the argument: after the first "(" without the last character
  qsizetype open = -1;  // the place of the first "(" in t, -1 for none
  bool isEnd = false;   // "end." in any case
  quint64 words = 0;    // ControlWordsIn(w)
  Condition condition;  // a taken apart for the conditional jumps
  // The line executor's parts of the line, taken when it first runs the line; kept here so the
  // text is kept and compared once for both.
  mutable KeptParts kept;
  // The trimmed text of line, the text this entry was made from.
  const QString& Trimmed(const QString& line) const { return trimmedIsLine ? line : t; }
};

// w and words from the first characters of t (the trimmed line), lower-cased. A line rewritten
// with a new value keeps its beginning, so the words of the place's previous entry are kept
// while it is the same.
void ReadWords(LoopLine& d, QStringView t) {
  QChar first[kWordWindow];
  const qsizetype n = std::min<qsizetype>(t.size(), kWordWindow);
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = t[i].unicode();
    first[i] = (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : QChar(u);
  }
  const QStringView w(first, n);
  if (w != QStringView(d.w)) {
    // Both together, so an entry never holds the words of another beginning.
    static QString scratch;
    SetChars(scratch, w);
    const quint64 words = ControlWordsIn(scratch);
    d.w.swap(scratch);
    d.words = words;
  }
}

// isEnd, and the argument after d.open with its condition, from t (the trimmed line).
void ReadArgument(LoopLine& d, QStringView t) {
  // (A copy only of a text of four characters.)
  d.isEnd = t.size() == kEndWord.size() && platform::text::SameText(t.toString(), kEndWord);
  const qsizetype open = d.open;
  if (open >= 0)
    SetChars(d.a, t.sliced(open + 1, std::max<qsizetype>(0, t.size() - open - 2)));
  else if (!d.a.isNull())
    d.a = QString();
  if ((d.words & kConditionWords) != 0)
    d.condition = TakeCondition(d.a);
  else
    d.condition.valid = false;  // read only on a line with a conditional jump
}

void DecodeLoopLine(const QString& raw, LoopLine& d) {
  d.kept.taken = false;  // of the text before
  const QStringView t = platform::text::TrimView(raw);
  d.trimmedIsLine = t.size() == raw.size();
  // Into the entry's own storage, so the text's line is not shared by the entry.
  if (!d.trimmedIsLine)
    SetChars(d.t, t);
  else if (!d.t.isEmpty())
    d.t.resize(0);
  ReadWords(d, t);
  d.open = IndexOfChar(t, QChar('('));
  ReadArgument(d, t);
}

// The entry d of the text raw brought to the text the executor's value-only rewrite made of
// raw (change): the executor has brought its parts kept in d to that text, whose line (raw
// without its comment) holds the value written; raw gets the same value, and d the rest of what
// DecodeLoopLine gives for the new text. Whether the script's line is now that text is not
// looked at here: the next Get compares the entry's text with the line, as for every entry.
// False when raw was not its own trimmed line or is not after the edit, or the change does not
// fit the texts (raw may then be changed: the caller decodes the line anew).
bool FollowValueChange(QString& raw, LoopLine& d, const ScriptLineState::ValueChange& change) {
  const qsizetype at = change.at, removed = change.removed, inserted = change.inserted;
  const QString& parts = d.kept.parts.line;
  if (change.kept != &d.kept || !d.trimmedIsLine || !d.kept.taken || at < 0 || removed < 0 ||
      inserted < 0 || at > raw.size() - removed || at > parts.size() - inserted)
    return false;
  const QStringView written = QStringView(parts).sliced(at, inserted);
  ReplaceChars(raw, at, removed, written);
  if (raw.isEmpty() || raw.front().unicode() <= 32 || raw.back().unicode() <= 32) return false;
  if (at < kWordWindow) ReadWords(d, raw);
  // None before stays none: the value written is digits, "-" and "." (ScriptLine's
  // ValueChange). One at or after the value is looked for again.
  if (d.open >= at) d.open = IndexOfChar(raw, QChar('('));
  // With the words and the "(" as they were (none), so are the end flag (a line of at least
  // kWordWindow characters is no "end."), the argument (none) and its condition.
  if (at < kWordWindow || d.open >= 0) ReadArgument(d, raw);
  return true;
}

// The lines the loop has read, by their exact text.
DecodedLines<LoopLine, 1024> LoopLines;

// One line in hand. Its parts are the loop's entry for the line's text, which stays while the
// line runs: only RunLine changes the entries, and a run never starts inside another.
struct LineContext {
  ScriptText& text;
  const QString& t;  // the line, trimmed
  const QString& a;  // the argument: after the first "(" without the last character
  bool hasParen = false;
  bool waitLine = false;
  quint64 words = 0;  // ControlWordsIn of the first 8 characters, lower-cased
  const Condition& condition;
  bool Has(size_t word) const { return (words >> word) & 1; }
};

// The index follows the value-only rewrite v of text when it stood at the count the rewrite
// started from: only a value after " = " changed into another (digits, "." and "-"), in which no
// page mark begins, ends or lies, and without a "_" the line holds no label, so the index as it
// stands is the one of the count after. Otherwise the change is left to UpdateIndex.
void IndexFollowsValueChange(const ScriptText& text, ScriptLineState::ValueChange& v) {
  ScriptTextIndex& ix = RunLoop.Index;
  if (v.text != &text || !v.before || !v.after || ix.Changes != v.before || v.line < 0 ||
      size_t(v.line) >= ix.UnderscoreLines.size() || ix.UnderscoreLines[size_t(v.line)])
    return;
  ix.Changes = v.after;
  v.line = -1;  // taken as seen, as UpdateIndex would
}

// The loop's entry d of line follows the value-only rewrite the line has just had, as the
// executor's parts kept in it have, so the rewritten line is not read anew on the next pass;
// so does the index.
void FollowRewrite(const ScriptText& text, int line, const LoopLine& d) {
  LoopLines.EditHeld(line, d, [&](QString& raw, LoopLine& q) {
    if (FollowValueChange(raw, q, ScriptLine.LastValueChange)) return;
    // Else the entry (with the parts) is made anew for the line as it stands.
    QString copied;
    const QString& now = LineInHand(text, line, copied);
    DecodeLoopLine(now, q);
    SetChars(raw, now);
  });
  IndexFollowsValueChange(text, ScriptLine.LastValueChange);
}

void SetLine(int target) {
  if (target != 0) RunLoop.Line = target;
}

Step Pause(LineContext& c) {
  QString a = c.a;
  a.replace(QChar('&'), QChar('\r'));
  Run.ScriptRunning = true;
  ExpandTextPlaceholders(a);
  ShowEscMessage(a);
  PrintKeyAfterBox();
  if (KeyDown(WatchedKey::Esc)) Run.AbortRequested = true;
  if (KeyDown(WatchedKey::F2) && Run.ScriptHasPages) JumpToPreviousPage(c.text);
  return Step::Go;
}

// Repeats an input until it is taken or Esc aborts it; an abort clears and ends the run.
Step RepeatInput(const std::function<bool(const QString&)>& hook, const QString& a) {
  while (!Ask(hook, a) && !Run.AbortRequested) {
    if (!hook) break;  // nothing to ask: the input is not taken and the run goes on
  }
  if (Run.AbortRequested) {
    ClearAfterAbort();
    return Step::Stop;
  }
  return Step::Go;
}

Step FunTexInput(const std::function<void(const QString&)>& hook, const QString& a) {
  if (hook) {
    ShowCaret();
    hook(a);
  }
  if (Run.AbortRequested) {
    ClearAfterAbort();
    return Step::Stop;
  }
  return Step::Go;
}

void FunTextWords(const LineContext& c) {
  if ((c.words & kFunTextWords) == 0) return;
  QString& f1 = Run.FunTex1;
  if (c.Has(Word("setfun1"))) f1 = SetFunText(c.a);
  if (c.Has(Word("setfun2"))) Run.FunTex2 = SetFunText(c.a);
  if (c.Has(Word("setfun3"))) Run.FunTex3 = c.a;
  if (c.Has(Word("setfun4"))) Run.FunTex4 = c.a;
  if (c.Has(Word("setfun5"))) Run.FunTex5 = c.a;
  if (c.Has(Word("stofun1"))) RunLoop.StoredFun1 = f1;
  if (c.Has(Word("stofun2"))) RunLoop.StoredFun2 = Run.FunTex2;
  if (c.Has(Word("getfun1")) && !RunLoop.StoredFun1.isEmpty()) f1 = RunLoop.StoredFun1;
  if (c.Has(Word("getfun2")) && !RunLoop.StoredFun2.isEmpty()) Run.FunTex2 = RunLoop.StoredFun2;
  if (c.Has(Word("zufun0"))) PickNextFunSet();
  if (c.Has(Word("zufun1"))) PickRandomFun1();
  if (c.Has(Word("zufun2"))) PickRandomFun2();
  if (c.Has(Word("fun1q"))) f1 = QStringLiteral("(") + f1 + QStringLiteral(")^2");
  if (c.Has(Word("fun1x"))) f1 = QStringLiteral("x*(") + f1 + QStringLiteral(")");
  if (c.Has(Word("fun1m"))) f1 = QStringLiteral("x*(") + f1 + QStringLiteral(")^2");
  if (c.Has(Word("fun1bo"))) f1 = QStringLiteral("sqrt(1+(") + f1 + QStringLiteral(")^2)");
  if (c.Has(Word("fun1bx"))) f1 = QStringLiteral("x*sqrt(1+(") + f1 + QStringLiteral(")^2)");
  if (c.Has(Word("fun1by")))
    f1 = QStringLiteral("(") + Run.FunTex2 + QStringLiteral(")*sqrt(1+(") + f1 +
         QStringLiteral(")^2)");
}

void JumpWords(const LineContext& c) {
  // The conditions present, in their order (kinds 1 .. 6 are the bits from ifle on).
  for (quint64 bits = c.words & kConditionWords; bits != 0; bits &= bits - 1)
    SetLine(ConditionJump(int(std::countr_zero(bits) - kConds[0]) + 1, RunLoop.Line, c.condition));
  if ((c.words & kOtherJumpWords) == 0) return;
  if (c.Has(Word("ifrep")) && Run.RepeatFlag) SetLine(ResolveJumpTarget(RunLoop.Line, c.a));
  if (c.Has(Word("setrep"))) Run.RepeatFlag = true;
  if (c.Has(Word("delrep"))) Run.RepeatFlag = false;
  if (c.Has(Word("iferror")) && Run.ScriptError) SetLine(ResolveJumpTarget(RunLoop.Line, c.a));
  if (c.Has(Word("seterror"))) Run.ScriptError = true;
  if (c.Has(Word("delerror"))) Run.ScriptError = false;
  if (c.Has(Word("goto"))) SetLine(ResolveJumpTarget(RunLoop.Line, c.a));
}

Step Wait(LineContext& c) {
  c.waitLine = true;
  if (!c.hasParen || c.a.isEmpty()) return Step::Stop;
  const std::optional<int> ms = platform::text::TextToInt(Trim(c.a));
  if (!ms || *ms < 0) return Step::Go;
  Run.AbortRequested = false;
  ScriptDelay(*ms);
  if (Run.AbortRequested) {
    Run.AbortRequested = false;
    RunLoop.CaretLine = RunLoop.Line;
    return Step::Stop;
  }
  return Step::Go;
}

// The control words of one line in their order of handling.
Step ControlWords(LineContext& c) {
  if (c.words == 0) return Step::Go;  // most lines hold none
  if ((c.words & kBoxWords) != 0) {
    if (c.Has(Word("compress"))) CompressScriptBlock(c.text, RunLoop.Line, BlankRuns::Keep);
    if (c.Has(Word("pause"))) Pause(c);
    if (c.Has(Word("select"))) {
      while (!Run.AbortRequested && RunHooks.ScriptSelect && !Ask(RunHooks.ScriptSelect, c.a)) {
      }
      if (!Run.AbortRequested) PrintKeyAfterBox();
    }
    if (c.Has(Word("invar"))) {
      if (RepeatInput(RunHooks.ScriptInputVars, c.a) == Step::Stop) return Step::Stop;
      PrintKeyAfterBox();
    }
    if (c.Has(Word("input2")) && RepeatInput(RunHooks.ScriptInputPoints2D, c.a) == Step::Stop)
      return Step::Stop;
    if (c.Has(Word("input3")) && RepeatInput(RunHooks.ScriptInputPoints3D, c.a) == Step::Stop)
      return Step::Stop;
    if (c.Has(Word("intex1")) && FunTexInput(RunHooks.InputFunTex1, c.a) == Step::Stop)
      return Step::Stop;
    if (c.Has(Word("intex2")) && FunTexInput(RunHooks.InputFunTex2, c.a) == Step::Stop)
      return Step::Stop;
  }
  FunTextWords(c);
  JumpWords(c);
  if (c.Has(Word("exit"))) {
    RunLoop.CaretLine = RunLoop.StartLine;
    return Step::Stop;
  }
  if (c.Has(Word("wait"))) return Wait(c);
  return Step::Go;
}

// One line of the loop; Stop ends the run.
Step RunLine(ScriptText& text) {
  if (KeyDown(WatchedKey::Esc)) return Step::Stop;
  // The count the line is read at: nothing below changes the text before the control words.
  const std::optional<quint64> readAt = UpdateIndex(text);
  Run.ScriptHasPages = RunLoop.Index.PageMarkCount > 0;
  const int line = RunLoop.Line;
  // The stored line itself where the text has one (valid while the change count stays, and
  // read below only then), a copy otherwise.
  QString copied;
  const QString& raw = LineInHand(text, line, copied);
  const LoopLine& d = LoopLines.Get(line, raw, DecodeLoopLine);
  if (d.isEnd) {
    RunLoop.CaretLine = RunLoop.Line;
    return Step::Stop;
  }
  LineContext c{text, d.Trimmed(raw), d.a, d.open >= 0, false, d.words, d.condition};
  const QString& t = c.t;
  Step step = Step::Go;
  try {
    step = ControlWords(c);
  } catch (const CommandFailure&) {
    // A control word that fails (an empty list, a text that is no point) is an error of its
    // line: the run goes on as after any failing line.
    Run.ScriptError = true;
  }
  if (step == Step::Stop) return step;
  if (Run.AbortRequested) return Step::Stop;
  if (Run.InputCancelled) {
    ShowEscMessage(kCancelText);
    return Step::Stop;
  }
  if (c.waitLine) {
    Run.ScriptRunning = true;
  } else if (RunLoop.Line == line && readAt && (c.words == 0 || text.ChangeCount() == readAt)) {
    // No jump and no change (a line without control words cannot have changed the text since
    // it was read): the line as read.
    ScriptLine.LastValueChange.line = -1;
    ExecuteKeptLine(RunLoop.Line, t, raw, d.kept);
    if (ScriptLine.LastValueChange.line == line) FollowRewrite(text, line, d);
  } else {
    // After a jump or a change: the line now in hand, trimmed as the loop's entry for it holds
    // it (no copy to trim).
    const int at = RunLoop.Line;
    QString copiedNow;
    const QString* const now = &LineInHand(text, at, copiedNow);
    const LoopLine& target = LoopLines.Get(at, *now, DecodeLoopLine);
    ScriptLine.LastValueChange.line = -1;
    ExecuteKeptLine(at, target.Trimmed(*now), *now, target.kept);
    if (ScriptLine.LastValueChange.line == at) FollowRewrite(text, at, target);
  }
  ++RunLoop.Line;
  RunLoop.CaretLine = RunLoop.Line;
  return Step::Go;
}

}  // namespace

void RunScript(int /*mode*/) {
  ScriptText* text = Script.Text;
  if (!text || RunLoop.RunActive) return;
  const RunScope scope(*text);
  BuildPageIndex(*text);
  Run.AbortRequested = false;
  Run.InputCancelled = false;
  Run.ScriptError = false;
  zunkal_u::Format.NumWidth = 12;
  zunkal_u::Format.Decimals = 2;
  Run.ScriptRunning = true;
  ResetGraphicForRun();
  RunLoop.PrintedGraphicNo = 0;
  RunLoop.StartLine = RunLoop.Line = text->CaretLine();
  if (RunHooks.PrepareGraphic) RunHooks.PrepareGraphic();
  if (!RunLoop.AutoRunPageScript && !RunLoop.PageHasScriptMark) ClearVariables();
  platform::keys::DiscardHeldKeys();
  while (Run.ScriptRunning && RunLoop.Line >= 0 && RunLoop.Line < text->Count())
    if (RunLine(*text) == Step::Stop) break;
}

void ExpandTextPlaceholders(QString& text) {
  if (!ExpandBrackets(text, QChar('<'), QChar('>'), [](const QString& inner) {
        return std::optional<QString>(ValuePlaceholder(inner));
      }))
    return;
  if (!ExpandBrackets(text, QChar('['), QChar(']'),
                      [](const QString& inner) { return PointPlaceholder(inner, 2); }))
    return;
  ExpandBrackets(text, QChar('{'), QChar('}'),
                 [](const QString& inner) { return PointPlaceholder(inner, 3); });
}

int ResolveJumpTarget(int line, const QString& target) {
  int status = 0;
  const double v = mparse_u::EvaluateFormula(target, status);
  if (status >= mparse_u::kStatusNumber && status < mparse_u::kStatusMathError) {
    const std::optional<int> n = RoundedLines(v);
    if (!n) {
      Run.ScriptError = true;
      return 0;
    }
    return CheckedTarget(line + *n);
  }
  return Script.Text ? FindLabel(*Script.Text, target) : 0;
}

int EvalCondJump(int kind, int line, const QString& args) {
  return ConditionJump(kind, line, TakeCondition(args));
}

void PickRandomFun1() { PickRandom(Run.FunTex1); }
void PickRandomFun2() { PickRandom(Run.FunTex2); }

void PickNextFunSet() {
  const std::optional<int> n = ListItems(Run.FunTex1);
  if (!n) return;
  if (*n <= Run.FunCycleIndex) Run.FunCycleIndex = 0;
  const int k = ++Run.FunCycleIndex;
  Run.FunTex1 = Values.ArgStrings[size_t(k)];
  if (TakeItem(Run.FunTex2, *n, k) && TakeItem(Run.FunTex3, *n, k) && TakeItem(Run.FunTex4, *n, k))
    TakeItem(Run.FunTex5, *n, k);
}

void ScriptDelay(int ms) {
  if (ms < 1) return;
  ShowCaret();
  QElapsedTimer clock;
  clock.start();
  platform::keys::InputHold hold;
  for (;;) {
    if (RunHooks.PumpMessages)
      RunHooks.PumpMessages();
    else
      platform::keys::PumpGuarded();
    if (KeyDown(WatchedKey::Esc)) {
      Run.AbortRequested = true;
      return;
    }
    if (clock.elapsed() > ms) return;
  }
}

std::optional<bool> LoopEntryIsFresh(int line, const QString& raw) {
  const LoopLine* held = LoopLines.Find(line, raw);
  if (!held) return std::nullopt;
  LoopLine fresh;
  DecodeLoopLine(raw, fresh);
  const auto same = [](const Condition::Side& x, const Condition::Side& y) {
    return x.letter == y.letter && x.plain == y.plain && x.number == y.number && x.text == y.text;
  };
  // The executor's parts, where taken, are what taking the text apart gives.
  bool sameParts = true;
  if (held->kept.taken) {
    LineParts q;
    TakeApart(raw, q);
    const LineParts& p = held->kept.parts;
    sameParts = p.line == q.line && p.nb == q.nb && p.u == q.u && p.left == q.left &&
                p.right == q.right && p.argsOrig == q.argsOrig && p.e == q.e && p.kind == q.kind &&
                p.valueAt == q.valueAt && p.valueSize == q.valueSize;
  }
  const Condition &c = held->condition, &f = fresh.condition;
  const bool sameCondition =
      c.valid == f.valid &&
      (!c.valid || (same(c.v, f.v) && same(c.x, f.x) && c.label == f.label && c.steps == f.steps));
  return held->trimmedIsLine == fresh.trimmedIsLine && held->t == fresh.t && held->w == fresh.w &&
         held->a == fresh.a && held->open == fresh.open && held->isEnd == fresh.isEnd &&
         held->words == fresh.words && sameCondition && sameParts;
}

std::optional<bool> RunIndexIsFresh(const ScriptText& text) {
  const ScriptTextIndex& ix = RunLoop.Index;
  const std::optional<quint64> now = text.ChangeCount();
  if (!now || !ix.Changes || *now != *ix.Changes) return std::nullopt;
  const int n = text.Count();
  if (ix.PageMarkLines.size() != size_t(n) || ix.UnderscoreLines.size() != size_t(n)) return false;
  int marks = 0;
  for (int i = 0; i < n; ++i) {
    const QString line = text.Line(i);
    const char mark = HasPageMark(line) ? 1 : 0;
    marks += mark;
    if (ix.PageMarkLines[size_t(i)] != mark ||
        ix.UnderscoreLines[size_t(i)] != (line.contains(QChar('_')) ? 1 : 0))
      return false;
  }
  if (marks != ix.PageMarkCount) return false;
  for (const ScriptTextIndex::Label& label : ix.Labels) {
    if (label.line == ScriptTextIndex::kLabelUnknown) continue;
    int first = -1;
    for (int i = RunLoop.StartLine; i < n && first < 0; ++i)
      if (text.Line(i).contains(label.name)) first = i;
    if (first != label.line) return false;
  }
  return true;
}

void BuildPageIndex(const ScriptText& text) {
  int k = 0;
  for (int i = 0, n = text.Count(); i < n && k < kPageMarks; ++i)
    if (HasPageMark(text.Line(i))) RunLoop.PageLineIndex[size_t(k++)] = i;
}

void JumpToPreviousPage(const ScriptText& text) {
  // Result lines and "compress" move the marks during a run: the index is built again here.
  BuildPageIndex(text);
  int k = 1;
  while (k < kPageMarks - 1 && RunLoop.PageLineIndex[size_t(k)] < RunLoop.Line) ++k;
  if (k < 2) k = 2;
  RunLoop.Line = RunLoop.PageLineIndex[size_t(k - 2)];
}

}  // namespace tedit_u
