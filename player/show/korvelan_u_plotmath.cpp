// The plot's arithmetic, link lines and the math page's prompts (no window).
#include "player/show/korvelan_u_plotmath.h"

#include "platform/text.h"
#include "player/show/korvelan_u_pagedata.h"

#include <algorithm>
#include <cmath>

namespace korvelan_u {

using platform::text::LowerCase;
using platform::text::Trim;

namespace {

// A pixel coordinate from a double: clamped into the int range first, then rounded half to
// even (a NaN gives 0).
int PixelOf(double v) {
  // A NaN has to be caught before the clamp: it compares false with both limits, so std::clamp
  // would hand it on unchanged.
  if (std::isnan(v)) return 0;
  const double limit = PlotPixelLimit;
  return platform::text::RoundToInt(std::clamp(v, -limit, limit)).value_or(0);
}

// The closing sign is searched for only behind the opening one, so "> <3>" gives "3". "<>" gives
// an empty string, which is not the same as nothing.
std::optional<QString> Inside(const QString& line, QChar open, QChar close) {
  const qsizetype a = line.indexOf(open);
  if (a < 0) return std::nullopt;
  const qsizetype b = line.indexOf(close, a + 1);
  if (b < 0) return std::nullopt;
  return line.mid(a + 1, b - a - 1);
}

}  // namespace

// Maps -g .. g onto 0 .. w, and upside down onto h .. 0, because pixel rows count downwards. With
// g 10 in a 200 x 100 picture the point (5, 5) lands on x = 15 * 200 / 20 = 150 and y = 100 - 15 *
// 100 / 20 = 25. The edge x = g gives w itself, one past the last column.
QPoint PlotWorldToScreen(QPointF world, const PlotFrame& f) {
  if (f.g <= 0) return {};
  const double g = f.g;
  return QPoint(PixelOf((g + world.x()) * f.w / (2.0 * g)),
                PixelOf(f.h - (g + world.y()) * f.h / (2.0 * g)));
}

// The inverse of PlotWorldToScreen, apart from its rounding and clamping: with the same g 10 and
// 200 x 100 picture, pixel (150, 25) gives (5, 5) again.
QPointF PlotScreenToWorld(QPoint px, const PlotFrame& f) {
  if (f.w <= 0 || f.h <= 0) return {};
  const double g = f.g;
  return QPointF((2.0 * g * px.x() - g * f.w) / f.w, (-2.0 * g * px.y() + g * f.h) / f.h);
}

QString WorldNumber(double v) { return Trim(platform::text::FormatFixed(v, 6, 2)); }

QString WorldPointText(QPointF world) {
  return QStringLiteral(" ") + WorldNumber(world.x()) + QStringLiteral(" / ") +
         WorldNumber(world.y()) + QStringLiteral(" ");
}

double ClampPlotValue(double v) {
  if (std::isnan(v)) return 0.0;
  return std::clamp(v, -PlotClamp, PlotClamp);
}

// Calls f four times, never at x itself. The weights 1, -8, 8, -1 add up to 12 h for f(x) = x,
// hence the divisor. If infinite samples cancel to a NaN, ClampPlotValue turns the result into 0.
double FivePointDerivative(const std::function<double(double)>& f, double x) {
  const double h = DerivStep;
  const double d = (f(x - 2 * h) - 8 * f(x - h) + 8 * f(x + h) - f(x + 2 * h)) / (12 * h);
  return ClampPlotValue(d);
}

// The checks run in a fixed order: item count, the word "fun", then the numbers. The first one
// that fails decides the outcome, and halfWidth is replaced only after all of them have passed.
PlotRequest ParsePlotRequest(const QString& text, PlotPage page, int previousHalfWidth) {
  PlotRequest r;
  r.halfWidth = previousHalfWidth;
  ParamList items;
  SplitParamList(text, items);
  const int count = platform::text::TextToInt(items[0]).value_or(0);
  if (count != 4 && page != PlotPage::Math) {
    r.outcome = PlotOutcome::WrongCount;
    return r;
  }
  // A missing item reads as empty. On a math page "fun,1" therefore ends as OutOfRange for want of
  // a half width, while "fun,1,10" draws with an empty formula.
  auto item = [&](int i) { return i <= count ? Trim(items[i]) : QString(); };
  if (LowerCase(item(1)) != QStringLiteral("fun")) {
    r.outcome = PlotOutcome::NotFun;
    return r;
  }
  // Stored before the numbers are checked, so an OutOfRange request still carries its formula.
  r.formula = item(4);
  const std::optional<int> style = platform::text::TextToInt(item(2));
  const std::optional<int> g = platform::text::TextToInt(item(3));
  if (!style || (*style != 0 && *style != 1) || !g || *g < MinPlotHalfWidth ||
      *g > MaxPlotHalfWidth) {
    r.outcome = PlotOutcome::OutOfRange;
    return r;
  }
  r.style = *style;
  r.halfWidth = *g;
  r.outcome = PlotOutcome::Draw;
  return r;
}

bool FormulaHasCoefficients(const QString& formula) {
  const QString f = LowerCase(formula);
  return f.contains(QChar('a')) && f.contains(QChar('b'));
}

// The text keeps the items as typed, not the numbers used: "x,3" gives a = 1, b = 3 and the text
// "x,3"; "2" gives a = 2, b = 1 and the text "2,". Items after the second are dropped.
Coefficients ParseCoefficients(const QString& answer) {
  Coefficients c;
  const QString t = Trim(answer);
  if (t.isEmpty()) return c;
  const QStringList parts = t.split(QChar(','));
  const QString a = Trim(parts.value(0));
  const QString b = Trim(parts.value(1));
  c.a = platform::text::TextToNumber(a).value_or(1.0);
  c.b = platform::text::TextToNumber(b).value_or(1.0);
  c.text = a + QChar(',') + b;
  return c;
}

QString CoefficientLine(double a, double b) {
  return QStringLiteral("a = ") + Trim(platform::text::FormatFixed(a, 9, 2)) +
         QStringLiteral(", b = ") + Trim(platform::text::FormatFixed(b, 9, 2));
}

// Evaluates f at w + 1 points, both edges included, and returns one step for each. With g 10 and w
// 200 the points lie 0.1 apart.
QList<PlotStep> PlotPath(const PlotFrame& frame, const std::function<double(double)>& f) {
  QList<PlotStep> steps;
  if (frame.w <= 0 || frame.h <= 0 || frame.g <= 0) return steps;
  const double g = frame.g;
  const double dx = 2.0 * g / frame.w;
  // Counted steps instead of a running sum, so that the last one ends at g.
  double x = -g;
  double y = f(x);
  steps.append({PlotWorldToScreen({x, y}, frame), false});
  // A NaN compares false here, so it counts as off the plot and breaks the curve like a pole does.
  bool previousIn = std::abs(y) <= g;
  for (int i = 1; i <= frame.w; ++i) {
    x = -g + i * dx;
    y = f(x);
    const bool in = std::abs(y) <= g;
    // A point off the plot is still added, but without a line. The first point back inside only
    // places the pen, and drawing resumes with the one after it.
    steps.append({PlotWorldToScreen({x, y}, frame), in && previousIn});
    previousIn = in;
  }
  return steps;
}

std::optional<QString> AngleLinkInside(const QString& line) {
  return Inside(line, QChar('<'), QChar('>'));
}

std::optional<QString> BraceLinkInside(const QString& line) {
  return Inside(line, QChar('{'), QChar('}'));
}

// The link may stand anywhere in the line: "see <12>" gives 12. The number is not compared with
// the page count here; PageLinkAllowed does that.
std::optional<int> PageLinkNumber(const QString& line) {
  const std::optional<QString> inside = AngleLinkInside(Trim(line));
  if (!inside) return std::nullopt;
  return platform::text::TextToInt(Trim(*inside));
}

// Of 10 pages a question show allows 2 .. 9; with two pages or fewer it allows none.
bool PageLinkAllowed(int n, int pageCount, ShowKind kind) {
  if (kind == ShowKind::Questions) return n >= 2 && n <= pageCount - 1;
  return n >= 1 && n <= pageCount;
}

// Separators, the colon and the NUL character are refused so that the name cannot point into
// another folder. Trimming serves only the test for emptiness: blanks around a name stay part of
// both file names.
std::optional<BraceLinkFiles> BraceLinkFileNames(const QString& inside) {
  const QString name = LowerCase(inside);
  if (Trim(name).isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") ||
      name.contains(QChar('/')) || name.contains(QChar('\\')) || name.contains(QChar(':')) ||
      name.contains(QChar('\0')))
    return std::nullopt;
  return BraceLinkFiles{name + QStringLiteral(".mp3"), name + QStringLiteral(".jpg")};
}

bool LinkedPictureNeedsFit(QSize picture, QSize box) {
  return picture.width() > box.width() || picture.height() > box.height();
}

QPoint CentredPanelPlace(int screenWidth, int panelWidth, int textTop) {
  // Floor division, as "div" on the difference (which may be negative for a wide panel).
  const int d = screenWidth - panelWidth;
  // Plain int division rounds towards zero: for d = -5 it would give -2, while this gives -3.
  const int left = d >= 0 ? d / 2 : -((-d + 1) / 2);
  return QPoint(left, textTop + 20);
}

// The limit at 0 comes last and wins: a panel 1000 wide on a screen 800 wide is first moved to
// -200, then to 0, so its left edge stays visible.
QPoint PanelPlaceOnScreen(QPoint place, QSize panel, QSize screen) {
  int x = place.x(), y = place.y();
  if (x + panel.width() > screen.width()) x = screen.width() - panel.width();
  if (y + panel.height() > screen.height()) y = screen.height() - panel.height();
  return QPoint(std::max(x, 0), std::max(y, 0));
}

const QStringList& DemoScriptTitles() {
  // The position in the list is the script's number: entry i is offered as [i + 1], and
  // ParseDemoAnswer adds that number to DemoScriptBase. It checks against DemoScriptCount, not
  // this list, so both must change together.
  static const QStringList titles = {
      QStringLiteral("Die vier Grundrechenarten"),
      QStringLiteral("Rechnen mit natürlichen Zahlen"),
      QStringLiteral("Die ganzen Zahlen (Theorie)"),
      QStringLiteral("Rechnen mit ganzen Zahlen"),
      QStringLiteral("Teilbarkeit der ganzen Zahlen"),
      QStringLiteral("Rechnen mit Bruchzahlen"),
      QStringLiteral("Die Dezimalzahlen (Theorie)"),
      QStringLiteral("Rechnen mit Dezimalzahlen"),
      QStringLiteral("Schlussrechnungen"),
      QStringLiteral("Prozentrechnungen"),
      QStringLiteral("Umfang und Fläche des Rechtecks"),
      QStringLiteral("Einfache Rechtecksflächen"),
      QStringLiteral("Umfang und Fläche des Dreiecks"),
      QStringLiteral("Konstruktion/Berechnung von Dreiecken"),
      QStringLiteral("Umfang und Fläche des Kreises"),
      QStringLiteral("Zusammengesetzte Flächen"),
      QStringLiteral("Rechtwinkelige Dreiecke"),
      QStringLiteral("Rechteck und Umkreis"),
      QStringLiteral("Volumen und Oberfläche von Körpern"),
      QStringLiteral("Volumen und Oberfläche des Quaders"),
      QStringLiteral("Rechnen mit Vektoren in der Ebene"),
      QStringLiteral("Vier merkwürdige Punkte in Dreiecken"),
      QStringLiteral("Darstellung von reellen Funktionen"),
      QStringLiteral("Darstellung und Diskussion von Kurven"),
      QStringLiteral("Inhalt und Schwerpunkt von Flächen"),
      QStringLiteral("Ellipse - Hyperbel - Parabel"),
      QStringLiteral("Tangenten der Kegeschnittslinien"),
      QStringLiteral("Schmiegkreise der Kegelschnittslinien"),
      QStringLiteral("Statistik - die Normalverteilung"),
      QStringLiteral("Statistik - die lineare Regression"),
  };
  return titles;
}

// Lines are separated by a carriage return alone, with none after the last one.
QString DemoScriptPrompt() {
  QString p = QStringLiteral(" Verschiedene TAVORIK-Skripts auswählen:");
  const QStringList& titles = DemoScriptTitles();
  for (int i = 0; i < titles.size(); ++i)
    p += QChar('\r') + QStringLiteral("[") + QString::number(i + 1) + QStringLiteral("] ") +
         titles[i];
  p += QChar('\r') + QStringLiteral(" Das gewählte Skript mit [F10] ausführen!");
  return p;
}

// "7" gives resource 1007; "0" and "31" are OutOfRange. Either failure leaves the resource at 0,
// so the status has to be looked at first.
DemoChoice ParseDemoAnswer(const QString& answer) {
  const std::optional<int> n = platform::text::TextToInt(Trim(answer));
  if (!n) return {DemoAnswer::NoNumber, 0};
  if (*n < 1 || *n > DemoScriptCount) return {DemoAnswer::OutOfRange, 0};
  return {DemoAnswer::Ok, DemoScriptBase + *n};
}

}  // namespace korvelan_u
