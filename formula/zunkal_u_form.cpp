// The calculator window's controls, its creation and its scaling to the screen.

#include "formula/zunkal_u.h"

#include "platform/form_scaling.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TForm13* Form13 = nullptr;

namespace {

// The window is laid out for a 1024 x 768 screen at 96 pixels per inch: its size is what its
// controls take with their margin, so that window and controls scale as one piece.
constexpr int kDesignWidth = 480;
constexpr int kDesignHeight = 432;
constexpr int kMargin = 8;
constexpr int kInnerWidth = 464;
constexpr int kLabelHeight = 17;

// The help labels in the order they stand, grouped by their bevel, with their captions.
struct HelpLabel {
  int number;
  const char* caption;
};
constexpr HelpLabel kKeyHelp[] = {
    {1, "Formel eingeben und <Enter> oder <F1> drücken."},
    {2, "Formel/Daten speichern mit <F3>,  Einfügen mit <F4>"},
    {3, "Mit <F7> die Anzahl der Dezimalstellen festlegen."},
    {16, "Mit <F8> Zahlen summieren. Mit <F9>,<Shift F9> und"},
    {17, "<Strg F9>  Anzahl,Summe,Quadratsumme anzeigen."},
    {10, "<F11> = Sqrt, <F12> = ^2  und  <F2> = <Schließen>"},
};
constexpr HelpLabel kFormulaHelp[] = {
    {4, "Operationen:  + , - , * ,  / , ^ , ( , )    ...mit Dezimalpunkt..."},
    {5, "Funktionen:  pi, abs, acos, asin, atan, cos, deg, exp,"},
    {6, "fak, gau, log, ln, rad, round, sin, sqr, sqrt, tan, trunc."},
    {7, "Befehle:  pfz (a),  Primfaktorenzerlegung der Zahl a"},
    {11, "qua (a,b,c),  Quadratische Gleichung  ax²+bx+c = 0"},
    {13, "dif (f(x),n,a),  n-te Ableitung von f(x) in a (n = 0,1,2)"},
    {14, "int (f(x),a,b),  bestimtes Integral von f(x) auf [a,b]"},
    {12, "nul (f(x),n,a,b), Nullst. der n-ten Abl. von f(x) auf [a,b]"},
    {15, "kom (n,k), Kombinationen von k aus n Elementen"},
};
constexpr HelpLabel kMemoryHelp[] = {
    {8, "Speicher mit 26 Variable: < a bis z >"},
    {9, "Speicherung mit <Variable=Wert> und <Enter>"},
    {18, "Externen Taschenrechner aufrufen mit <F10>"},
};

}  // namespace

TForm13::TForm13(QWidget* parent) : platform::Form(QStringLiteral("Form13"), parent) {
  setWindowTitle(QStringLiteral("QEB - Taschenrechner"));
  // Only the system menu's close box, no minimise or maximise. Some window managers take no hint
  // about those two buttons (openbox); they still offer no maximising for a window of a fixed
  // size, which this window gets once it is scaled.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  BuildControls();
}

void TForm13::BuildControls() {
  resize(kDesignWidth, kDesignHeight);
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(kMargin, kMargin, kInnerWidth, 34);
  Edit1->installEventFilter(this);

  // Each bevel frames one group of help labels, one label per row.
  struct Group {
    QFrame** bevel;
    const char* name;
    const HelpLabel* labels;
    int count;
  };
  const Group groups[] = {
      {&Bevel1, "Bevel1", kKeyHelp, int(std::size(kKeyHelp))},
      {&Bevel2, "Bevel2", kFormulaHelp, int(std::size(kFormulaHelp))},
      {&Bevel3, "Bevel3", kMemoryHelp, int(std::size(kMemoryHelp))},
  };
  int y = 50;
  for (const Group& g : groups) {
    const int height = g.count * kLabelHeight + 8;
    QFrame* bevel = new QFrame(this);
    bevel->setObjectName(QLatin1String(g.name));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(kMargin, y, kInnerWidth, height);
    *g.bevel = bevel;
    for (int i = 0; i < g.count; ++i) {
      auto* label = new QLabel(QString::fromUtf8(g.labels[i].caption), this);
      // The captions hold "<" and ">" (key names, "< a bis z >"): never read them as markup.
      label->setTextFormat(Qt::PlainText);
      label->setObjectName(QStringLiteral("Label") + QString::number(g.labels[i].number));
      label->setGeometry(kMargin + 6, y + 4 + i * kLabelHeight, kInnerWidth - 12, kLabelHeight);
      Label[size_t(g.labels[i].number)] = label;
    }
    y += height + 6;
  }

  RichEdit1 = new QPlainTextEdit(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RichEdit1->setGeometry(kMargin, 50, kInnerWidth, y - 56);
  RichEdit1->viewport()->installEventFilter(this);
  RichEdit1->hide();

  struct ButtonSpec {
    QPushButton** button;
    const char* name;
    const char* caption;
    void (TForm13::*click)();
  };
  const ButtonSpec buttons[] = {
      {&Button1, "Button1", "Löschen", &TForm13::Button1Click},
      {&Button2, "Button2", "Schließen", &TForm13::Button2Click},
      {&Button3, "Button3", "Variable/Hilfe", &TForm13::Button3Click},
  };
  int x = kMargin;
  for (const ButtonSpec& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QLatin1String(b.name));
    // Enter never presses a button: the line is where Enter acts.
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(x, y + 2, 150, 28);
    connect(button, &QPushButton::clicked, this, b.click);
    *b.button = button;
    x += 157;
  }
}

void TForm13::FormCreate() {
  zunkal_u::ScaleCalcForm(this);
  const bool narrow = platform::screen::Width() < 1280;
  const double formSize = font().pointSizeF();
  QFont lineFont(QStringLiteral("Arial"));
  lineFont.setBold(false);  // plain, not the form's bold
  lineFont.setPointSizeF(formSize + (narrow ? 6 : 4));
  Edit1->setFont(lineFont);
  QFont listFont(QStringLiteral("Courier New"));
  listFont.setBold(true);
  listFont.setPointSizeF(narrow ? formSize + 2 : formSize);
  RichEdit1->setFont(listFont);
  Edit1->setText(QStringLiteral("0"));
}

namespace zunkal_u {

CalcFormGeometry CalcFormScale(int screenWidth, int screenHeight, int ppi, int designWidth,
                               int designHeight) {
  CalcFormGeometry g;
  g.width = designWidth;
  g.height = designHeight;
  if (screenWidth <= 0 || screenHeight <= 0 || ppi <= 0) return g;
  auto round = [](double v) { return int(platform::text::RoundHalfEven(v)); };
  const double r = double(screenHeight) / screenWidth;
  if (r > 0.625) {
    // A 4:3 or 5:4 screen: back to 96 pixels per inch, then by the screen's width.
    if (ppi != 96) g.controlScale = 96.0 / ppi;
    g.controlScale *= screenWidth / 1024.0;
  } else if (ppi == 96) {
    g.controlScale = 120.0 / 96;
  }
  // The window takes the factor of its controls. (Narrowing it by screen width / 1280 on top,
  // as a 1024-wide design allowed for, left empty bands on every other screen width.)
  g.width = round(designWidth * g.controlScale);
  g.height = round(designHeight * g.controlScale);
  return g;
}

void ScaleCalcForm(platform::Form* form) {
  QPalette pal = form->palette();
  pal.setColor(QPalette::Window, QColor(220, 220, 240));
  form->setPalette(pal);
  form->setAutoFillBackground(true);
  QFont f = form->font();
  f.setPointSize(8);
  f.setBold(true);
  const platform::screen::Metrics m = platform::screen::Get();
  const CalcFormGeometry g =
      CalcFormScale(m.width, m.height, m.pixelsPerInch, form->width(), form->height());
  if (g.controlScale != 1.0) {
    // The controls scale by the one rule; the window gets its own size and a whole-point font.
    platform::ScaleControls(form, g.controlScale);
    f.setPointSizeF(platform::text::RoundHalfEven(8 * g.controlScale));
  }
  form->setFont(f);
  form->setFixedSize(g.width, g.height);
}

void ResetUnit() {
  Format = {};
  Lists = {};
  CalcWindow = {};
}
}  // namespace zunkal_u
