#pragma once
// The plain data of the show control and the page display of unit korvelan_u: index lines,
// page parameter lists, page arithmetic, the go-to answer, the results lines, the title texts,
// the companion files of a page and the fitting of pictures. Nothing here needs a window.
//
// Index line (one line of "archiv.txt" as the main window's index editor holds it):
//   name                     the page file, no parameters
//   name ; parameters        split at the first ";": both parts trimmed
//   (empty line)             a page entry with an empty name (shown as the blank page)
//
// Page parameters, a comma list: item 1 caption, item 2 page command word (or a word holding
// "anim"), items 3.. the command's arguments. Keywords found anywhere in the text: "gc"
// (transition settings "gc,effect,speed"), "gq", "extra", "norm".
//
// Title texts ("titel.txt"): sections "#key" followed by a line break, each ending before the
// next "#"; a section that no later "#" closes is empty.

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace korvelan_u {

// --- comma lists -------------------------------------------------------------------------------
inline constexpr int MaxListItems = 100;
// Entry 0 holds the count as decimal text; entries 1..100 the items. Items past the 100th are
// dropped (the count stays at 100).
using ParamList = std::array<QString, MaxListItems + 1>;
// Entry 0 holds the count, or 0 when an item is not an integer.
using IntList = std::array<int, MaxListItems + 1>;
void SplitParamList(const QString& text, ParamList& items);
void SplitIntList(const QString& text, IntList& items);

// --- index lines -------------------------------------------------------------------------------
struct IndexSplit {
  QStringList files;
  QStringList params;
};
IndexSplit SplitIndexLines(const QStringList& lines);
// True when at least one entry names a page file; a show without one cannot be played.
bool IndexHasPage(const QStringList& files);

// --- page arithmetic ---------------------------------------------------------------------------
// One page on: after the last page comes page 0. Count 0 keeps index 0.
int NextPageIndex(int index, int count);
// One page back: before page 0 comes the last page, or page 1 at a mark.
int PrevPageIndex(int index, int count, bool atMark);
// The page number a [G] answer asks for: its leading digits (0 without any), raised to 1 and
// cut to count; returned as the 0-based index.
int GoToAnswerIndex(const QString& answer, int count);

// --- results -----------------------------------------------------------------------------------
struct ShowResults {
  bool exerciseBuilt = false;
  int gapCorrect = 0;
  int totalQuestions = 0;
  bool searchMode = false;
  int clickHits = 0;
  int clickTotal = 0;
};
// L1 "ENDE der SHOW", L2 the answer or click line, L3 the percentage line.
QStringList ResultLines(const ShowResults& r);

// --- special files of the show folder ----------------------------------------------------------
enum class SpecialFile {
  BackSound,
  Title,
  InfoText,
  Script,
  AskText,
  Search,
  Chess0,
  ChessMoves,
};
struct SpecialFileRule {
  SpecialFile kind;
  const char* name;
  // The file counts only when "asktext.rtf" / "infotext.rtf" is absent.
  bool needsNoAskText;
  bool needsNoInfoText;
};
// In the order they are probed.
extern const std::array<SpecialFileRule, 8> SpecialFileRules;
inline const QString ChessRecordFileName = QStringLiteral("schach1.jpg");
struct SpecialProbe {
  bool present[8] = {};
  bool Has(SpecialFile f) const { return present[static_cast<int>(f)]; }
};
// Which special files take effect, given a test for a name's existence in the show folder.
template <typename Exists>
SpecialProbe ProbeSpecialFiles(Exists exists) {
  SpecialProbe p;
  const bool ask = exists(QStringLiteral("asktext.rtf"));
  const bool info = exists(QStringLiteral("infotext.rtf"));
  for (const SpecialFileRule& r : SpecialFileRules) {
    if ((r.needsNoAskText && ask) || (r.needsNoInfoText && info)) continue;
    p.present[static_cast<int>(r.kind)] = exists(QString::fromLatin1(r.name));
  }
  return p;
}
// A search text holding "??" puts the show into exam mode.
bool SearchTextIsExam(const QString& text);

// --- page files ----------------------------------------------------------------------------------
enum class PageKind { Title, Blank, Document, Picture };
// name: the lower-cased, trimmed page name; exists: whether it is a file of the show folder.
PageKind ClassifyPage(const QString& name, bool exists);
// The final extension decides whether a document page may be opened: programs, scripts and
// launchers are refused.
bool IsRefusedDocument(const QString& name);
// The name up to its first ".jpg" (the whole name without one).
QString CompanionBase(const QString& name);
// The title page's own rich text: the name up to and including its first "." followed by "rtf"
// ("" when the name has no ".").
QString TitleRtfName(const QString& name);

// --- transition settings ("gc") ----------------------------------------------------------------
struct GcSettings {
  int effect = 0;
  int speed = 0;
  std::optional<int> fadeSteps;  // set for speeds 1..9
};
// The fade steps of a transition speed 1..9: the faster, the fewer (256, 256, 128, 128, 64, 64,
// 32, 32, 16); nothing for other speeds.
std::optional<int> FadeStepsForSpeed(int speed);
// The settings after "gc" in P, when exactly two integers follow.
std::optional<GcSettings> ParseGcSettings(const QString& params);

// --- title pages -------------------------------------------------------------------------------
struct TitleStyle {
  int style = 0;  // 0 grey page with white text, 1 tool-tip page with navy text
  int size = 16;  // points
};
// From the text after the first ";" of the line: "style,size,...".
TitleStyle ParseTitleStyle(const QString& line);
// The key of a title page: its name up to ".jpg" from the 6th character on.
QString TitleKey(const QString& name);
// The lines of section "#key" of the title texts; nothing when there is no such marker.
std::optional<QStringList> TitleSection(const QString& titleTexts, const QString& key);

// --- caption -------------------------------------------------------------------------------------
// The caption of the parameters: up to the first ";", then up to the first ",", trimmed.
QString CaptionText(const QString& params);

// --- fitting -------------------------------------------------------------------------------------
struct FitRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const FitRect&, const FitRect&) = default;
};
// Where a w0 x h0 picture goes in a W x H box (FitImageInto). An empty picture gives an empty
// rectangle.
FitRect FitIntoBox(int w0, int h0, int W, int H, bool enlarge);
// The size of a w0 x h0 picture in a W x H box (FitImageToBox); the own size when it fits.
QSize FitToBoxSize(int w0, int h0, int W, int H, bool originalSize);
struct FitFactorResult {
  double factor = 1.0;
  int width = 0, height = 0;
};
// ComputeFitFactor on numbers: the window (or page box) size and the picture size.
FitFactorResult FitFactorFor(int picW, int picH, int boxW, int boxH, bool fit);
// Left or top of a picture of size `size` centred in `window`; 0 when it does not fit.
int CentredOffset(int window, int size);

}  // namespace korvelan_u
