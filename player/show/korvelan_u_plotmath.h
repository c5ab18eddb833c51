#pragma once
// The arithmetic of the side-panel function plot, the text-page links and the math page's
// prompts: coordinates, plot requests, coefficient answers, the curve's path, link lines,
// brace-link names, the side panel's places and the demo script list.

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korvelan_u {

inline constexpr double PlotClamp = 1E16;
inline constexpr double DerivStep = 0.001;
// Pixel coordinates beyond this are clamped (a pole's value would not fit into an int).
inline constexpr int PlotPixelLimit = 1000000;
inline constexpr int MinPlotHalfWidth = 2, MaxPlotHalfWidth = 100;
inline const QString WrongParamsText = QStringLiteral("Falsche Parameter !");
inline const QString WrongScriptNumberText = QStringLiteral("Falsche Skript-Nummer !");
inline const QString CoefCaption = QStringLiteral("Koeffizienten a,b");
inline const QString CoefDefault = QStringLiteral("1,1");
inline const QString DemoCaption = QStringLiteral("Demoskripts");
inline const QString ScriptEndedText = QStringLiteral("Schalter [<W>] anklicken!");
inline const QString ClearMathPageQuestion =
    QStringLiteral(" Mathematik-Editor wirklich löschen ?        ");
inline constexpr int DemoScriptCount = 30;
inline constexpr int DemoScriptBase = 1000;

// The square -g .. g on both axes drawn into a W x H picture.
struct PlotFrame {
  int g = 10;
  int w = 0, h = 0;
};
// The nearest pixel of a world point; pixel values are clamped into the range of an int before
// they are converted (a pole's 1E16 stays a far-away pixel).
QPoint PlotWorldToScreen(QPointF world, const PlotFrame& frame);
// The world point of a pixel; the origin for an empty picture.
QPointF PlotScreenToWorld(QPoint px, const PlotFrame& frame);
// " x / y " with each number written with width 6 and 2 decimals and trimmed.
QString WorldPointText(QPointF world);
// A world coordinate as the read-outs write it: width 6, 2 decimals, trimmed.
QString WorldNumber(double v);
// A function value as the plot uses it: limited to -1E16 .. 1E16.
double ClampPlotValue(double v);
// The five-point derivative of f at x with the step DerivStep.
double FivePointDerivative(const std::function<double(double)>& f, double x);

enum class PlotPage { Text, Math };
enum class PlotOutcome { WrongCount, NotFun, OutOfRange, Draw };
struct PlotRequest {
  PlotOutcome outcome = PlotOutcome::NotFun;
  int style = 0;
  int halfWidth = 10;  // the previous one unless the request gave a valid one
  QString formula;
};
// Reads "fun,style,g,formula". Not exactly four items: WrongCount, except on a math page, which
// goes on with the items it has. A style other than 0 or 1 or a half width out of 2 .. 100 (or
// no number) draws nothing and keeps the previous half width.
PlotRequest ParsePlotRequest(const QString& text, PlotPage page, int previousHalfWidth);
// The formula names the coefficients a and b (both letters occur, either case).
bool FormulaHasCoefficients(const QString& formula);

struct Coefficients {
  double a = 1.0, b = 1.0;
  QString text = CoefDefault;
};
// The answer of the coefficient prompt: "a,b"; an empty item or one that is no number counts as
// 1. An empty answer keeps the defaults.
Coefficients ParseCoefficients(const QString& answer);
// "a = 2.00, b = 1.00" (each number with width 9 and 2 decimals, trimmed).
QString CoefficientLine(double a, double b);

// One step of the curve: the pen goes to `to`, drawing a line when `draw`.
struct PlotStep {
  QPoint to;
  bool draw = false;
};
// The curve of f from -g to g in steps of one pixel. The first step only places the pen. A
// segment is drawn only when both its ends lie within |y| <= g, so a point off the plot is
// joined neither from nor to its neighbours.
QList<PlotStep> PlotPath(const PlotFrame& frame, const std::function<double(double)>& f);

// The inside of the first "<" and the ">" after it in the line; nothing without both.
std::optional<QString> AngleLinkInside(const QString& line);
// The inside of the first "{" and the "}" after it in the line; nothing without both.
std::optional<QString> BraceLinkInside(const QString& line);
// The page number of a page link "<n>" (its trimmed inside an integer).
std::optional<int> PageLinkNumber(const QString& line);
enum class ShowKind { Normal, Questions };
// Whether page n may be followed: 1 .. count, in question shows 2 .. count - 1 (as [G]).
bool PageLinkAllowed(int n, int pageCount, ShowKind kind);
// The file names of a brace link, lower-cased: name.mp3 and name.jpg; nothing when the name is
// no plain name (empty, a folder part, "." or "..").
struct BraceLinkFiles {
  QString sound, picture;
};
std::optional<BraceLinkFiles> BraceLinkFileNames(const QString& inside);

// Whether a picture of the given size must be fitted into the side panel's box.
bool LinkedPictureNeedsFit(QSize picture, QSize box);
// The side panel centred on the screen (left) below the text page's top.
QPoint CentredPanelPlace(int screenWidth, int panelWidth, int textTop);
// A place for the side panel that keeps it on the screen: moved left and up as far as needed,
// never left of 0 or above 0.
QPoint PanelPlaceOnScreen(QPoint place, QSize panel, QSize screen);

// The demo scripts' titles, 1 .. 30 (index 0 is the first).
const QStringList& DemoScriptTitles();
// The prompt of the F9 box: heading, the numbered titles and the closing line.
QString DemoScriptPrompt();
enum class DemoAnswer { Ok, OutOfRange, NoNumber };
struct DemoChoice {
  DemoAnswer status = DemoAnswer::NoNumber;
  int resource = 0;  // 1001 .. 1030 when Ok
};
DemoChoice ParseDemoAnswer(const QString& answer);

}  // namespace korvelan_u
