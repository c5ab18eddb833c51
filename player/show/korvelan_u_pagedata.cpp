// The plain data of the show control and the page display: lists, index lines, page
// arithmetic, results lines, special files, page kinds, "gc" settings, title texts, captions.
#include "player/show/korvelan_u_pagedata.h"
#include "player/show/korvelan_u_exercisetext.h"

#include "platform/files.h"
#include "platform/shell/open.h"
#include "platform/text.h"

#include <limits>

namespace korvelan_u {

using platform::text::Copy;
using platform::text::LowerCase;
using platform::text::Pos;
using platform::text::Trim;

namespace {

// Splits a comma list into at most MaxListItems trimmed items; returns how many it found.
int SplitItems(QString text, QString (&out)[MaxListItems + 1]) {
  // The added comma lets the last item be cut like the others. "a,b" and "a,b," both give two
  // items, "a,b,," gives three, and an empty text gives one empty item.
  if (!text.endsWith(QChar(','))) text += QChar(',');
  int n = 0;
  qsizetype start = 0;
  while (start < text.size()) {
    const qsizetype comma = text.indexOf(QChar(','), start);
    if (comma < 0) break;
    // Items beyond MaxListItems are dropped and not counted, so n stays a valid index into out.
    if (n < MaxListItems) out[++n] = Trim(text.mid(start, comma - start));
    start = comma + 1;
  }
  return n;
}

}  // namespace

void SplitParamList(const QString& text, ParamList& items) {
  QString raw[MaxListItems + 1];
  const int n = SplitItems(text, raw);
  // Clearing first keeps items of an earlier, longer list from surviving behind the new count.
  // That count goes into item 0 as text, where ParsePageCommand reads it.
  items.fill(QString());
  for (int i = 1; i <= n; ++i) items[i] = raw[i];
  items[0] = QString::number(n);
}

void SplitIntList(const QString& text, IntList& items) {
  QString raw[MaxListItems + 1];
  const int n = SplitItems(text, raw);
  items.fill(0);
  bool allInts = true;
  for (int i = 1; i <= n; ++i) {
    const std::optional<int> v = platform::text::TextToInt(raw[i]);
    if (v)
      items[i] = *v;
    else
      allInts = false;
  }
  // One unreadable item sets the count to 0, though the integers around it stay in their slots:
  // "3,x,5" leaves 3, 0, 5 behind a count of 0. Callers must therefore test item 0 before using
  // the values.
  items[0] = allInts ? n : 0;
}

// Both lists get one entry per line, blank lines included, so an index means the same line in
// files and params. Only the first ";" separates: "a.jpg ; gc,1,5" gives "a.jpg" and "gc,1,5".
IndexSplit SplitIndexLines(const QStringList& lines) {
  IndexSplit s;
  for (const QString& raw : lines) {
    const QString line = Trim(raw);
    const qsizetype semi = line.indexOf(QChar(';'));
    if (semi >= 0) {
      s.files.append(Trim(line.left(semi)));
      s.params.append(Trim(line.mid(semi + 1)));
    } else {
      s.files.append(line);
      s.params.append(QString());
    }
  }
  return s;
}

bool IndexHasPage(const QStringList& files) {
  for (const QString& f : files)
    if (!Trim(f).isEmpty()) return true;
  return false;
}

int NextPageIndex(int index, int count) {
  if (count <= 0) return 0;
  const int next = index + 1;
  // With 5 pages, index 4 wraps to 0. An index that is out of range also lands on the first page.
  return next >= count || next < 0 ? 0 : next;
}

int PrevPageIndex(int index, int count, bool atMark) {
  if (count <= 0) return 0;
  int prev = index - 1;
  // With 5 pages, going back from index 0 gives 4, or 1 when atMark is set. A single page stays at
  // 0 even with the mark, since index 1 would not exist.
  if (prev < 0 || prev >= count) {
    prev = count - 1;
    if (atMark && count > 1) prev = 1;
  }
  return prev;
}

int GoToAnswerIndex(const QString& answer, int count) {
  const QString a = platform::text::TrimLeft(answer);
  // The leading digits, kept from overflowing: anything above count is count anyway.
  long long v = 0;
  for (QChar c : a) {
    if (c < QChar('0') || c > QChar('9')) break;
    v = v * 10 + (c.unicode() - '0');
    if (v > std::numeric_limits<int>::max()) v = std::numeric_limits<int>::max();
  }
  // The upper limit comes before the lower one, so a count of 0 still ends at index 0. With 5
  // pages "12abc" gives index 4, while "abc" and "-3" have no leading digits and give index 0.
  if (v > count) v = count;
  if (v < 1) v = 1;
  return static_cast<int>(v) - 1;
}

QStringList ResultLines(const ShowResults& r) {
  QString l2, l3 = QStringLiteral(" ");
  if (r.exerciseBuilt)
    l2 = QStringLiteral("Richtige Lücken-Antworten: ") + QString::number(r.gapCorrect) +
         QStringLiteral(" von ") + QString::number(r.totalQuestions);
  if (r.totalQuestions > 0) l3 = PercentLine(r.gapCorrect, r.totalQuestions);
  // The search block comes last because it replaces the gap line in l2. The result has three
  // entries in any case; l2 is empty when there is neither an exercise nor a search.
  if (r.searchMode) {
    l2 = QStringLiteral("Richtige Grafik-Klicks: ") + QString::number(r.clickHits) +
         QStringLiteral(" von ") + QString::number(r.clickTotal);
    if (r.clickTotal > 0) l3 = PercentLine(r.clickHits, r.clickTotal);
  }
  return {QStringLiteral("ENDE der SHOW"), l2, l3};
}

const std::array<SpecialFileRule, 8> SpecialFileRules = {{
    {SpecialFile::BackSound, "backsound.mp3", false, false},
    {SpecialFile::Title, "titel.txt", false, false},
    {SpecialFile::InfoText, "infotext.rtf", false, false},
    {SpecialFile::Script, "script.txt", false, false},
    {SpecialFile::AskText, "asktext.rtf", false, true},
    {SpecialFile::Search, "search.txt", true, false},
    {SpecialFile::Chess0, "schach0.jpg", true, false},
    {SpecialFile::ChessMoves, "fschach.txt", true, false},
}};

bool SearchTextIsExam(const QString& text) { return text.contains(QStringLiteral("??")); }

// The order of the tests decides. A name with "titel" is a title page even when its file is
// missing, and a missing file is blank whatever its extension. The comparisons are case-sensitive,
// unlike the lower-cased extension in IsRefusedDocument.
PageKind ClassifyPage(const QString& name, bool exists) {
  if (name.contains(QStringLiteral("titel"))) return PageKind::Title;
  if (!exists || name == QStringLiteral("backgraph.jpg")) return PageKind::Blank;
  if (!name.contains(QStringLiteral(".jpg"))) return PageKind::Document;
  return PageKind::Picture;
}

bool IsRefusedDocument(const QString& name) {
  const QString ext = LowerCase(Trim(platform::files::ExtractFileExt(Trim(name))));
  // A name without an extension is no document either (it may be a program).
  if (ext.isEmpty() || ext == QStringLiteral(".")) return true;
  // Programs, scripts, installers and launchers: opening them would run them.
  return platform::shell::IsLauncherExtension(ext);
}

QString CompanionBase(const QString& name) {
  // The name is cut at the first ".jpg": "page01.jpg" gives "page01", and a name without it comes
  // back whole.
  const qsizetype at = name.indexOf(QStringLiteral(".jpg"));
  return at < 0 ? name : name.left(at);
}

QString TitleRtfName(const QString& name) {
  // The first dot counts, not the last, so "a.b.jpg" gives "a.rtf".
  const qsizetype dot = name.indexOf(QChar('.'));
  return dot < 0 ? QString() : name.left(dot + 1) + QStringLiteral("rtf");
}

std::optional<GcSettings> ParseGcSettings(const QString& params) {
  const int at = Pos(QStringLiteral("gc"), params);
  if (at == 0) return std::nullopt;
  IntList ints;
  // Pos and Copy count from 1, so at + 3 skips "gc" and the one separator behind it. For "gc,1,5"
  // the list is "1,5", which gives effect 1, speed 5 and 64 fade steps.
  SplitIntList(Trim(Copy(params, at + 3, params.size())), ints);
  // The count is 0 when an item is not an integer, so this one test covers both a wrong number of
  // values and unreadable ones. A speed outside 1..9 is still accepted, but leaves fadeSteps
  // without a value.
  if (ints[0] != 2) return std::nullopt;
  GcSettings g;
  g.effect = ints[1];
  g.speed = ints[2];
  g.fadeSteps = FadeStepsForSpeed(g.speed);
  return g;
}

std::optional<int> FadeStepsForSpeed(int speed) {
  static const int kFadeSteps[10] = {0, 256, 256, 128, 128, 64, 64, 32, 32, 16};
  if (speed < 1 || speed > 9) return std::nullopt;
  return kFadeSteps[speed];
}

TitleStyle ParseTitleStyle(const QString& line) {
  TitleStyle t;
  const qsizetype semi = line.indexOf(QChar(';'));
  const QString rest = semi < 0 ? QString() : Trim(line.mid(semi + 1));
  const qsizetype c1 = rest.indexOf(QChar(','));
  const QString styleText = c1 < 0 ? rest : rest.left(c1);
  QString sizeText;
  if (c1 >= 0) {
    const qsizetype c2 = rest.indexOf(QChar(','), c1 + 1);
    sizeText = c2 < 0 ? rest.mid(c1 + 1) : rest.mid(c1 + 1, c2 - c1 - 1);
  }
  const std::optional<int> style = platform::text::TextToInt(Trim(styleText));
  const std::optional<int> size = platform::text::TextToInt(Trim(sizeText));
  // Style and size are checked separately, and a missing, unreadable or out-of-range one keeps its
  // default from TitleStyle. "titel;1,40" sets style 1 but leaves the size alone; text behind a
  // second comma is ignored.
  if (style && *style >= 0 && *style <= 1) t.style = *style;
  if (size && *size >= 8 && *size <= 36) t.size = *size;
  return t;
}

// The first five characters are dropped without a look at them, which fits names that begin with
// "titel": "titel01.jpg" gives the key "01" for TitleSection.
QString TitleKey(const QString& name) { return CompanionBase(name).mid(5); }

// No value means there are no texts or no marker; an empty list means the marker was found but no
// later "#" closes the section. The last section therefore needs a closing "#" too.
// "#01\r\nHello\r\n#" with key "01" takes "Hello\r\n".
std::optional<QStringList> TitleSection(const QString& titleTexts, const QString& key) {
  if (titleTexts.isEmpty()) return std::nullopt;
  const QString marker = QStringLiteral("#") + key;
  const qsizetype at = titleTexts.indexOf(marker);
  if (at < 0) return std::nullopt;
  qsizetype start = at + marker.size();
  // The section begins on the line after the marker.
  if (titleTexts.mid(start, 2) == QStringLiteral("\r\n"))
    start += 2;
  else if (start < titleTexts.size() &&
           (titleTexts[start] == QChar('\n') || titleTexts[start] == QChar('\r')))
    start += 1;
  else
    start += 2;
  const qsizetype end = titleTexts.indexOf(QChar('#'), start);
  if (end < 0) return QStringList();
  return platform::text::SplitLines(titleTexts.mid(start, end - start));
}

QString CaptionText(const QString& params) {
  QString c = Trim(params);
  // The two cuts together keep what stands before the earlier of ";" and ",": "Harbour; 1, 2" and
  // "Harbour, 1; 2" both give "Harbour".
  const qsizetype semi = c.indexOf(QChar(';'));
  if (semi >= 0) c = c.left(semi);
  const qsizetype comma = c.indexOf(QChar(','));
  if (comma >= 0) c = c.left(comma);
  return Trim(c);
}

}  // namespace korvelan_u
