// The protocol window's controls, its creation, its buttons and its scaling.

#include "mathscript/eval_u.h"
#include "mathscript/eval_u_protocol.h"
#include "platform/dialogs.h"
#include "platform/picture/fonts.h"
#include "platform/richtext/memo.h"
#include "platform/screen.h"
#include "platform/text.h"

#include <QPalette>
#include <QPushButton>

TForm3* Form3 = nullptr;

namespace {

// The design size, on a 1024 x 768 screen at 96 pixels per inch.
constexpr int kDesignWidth = 1019;
constexpr int kDesignHeight = 727;
constexpr int kPanelHeight = 41;

const QColor kWindowColour(120, 140, 180);
const QColor kPanelColour(160, 160, 164);

void SetColour(QWidget* w, const QColor& c) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, c);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

template <typename T>
T* Make(QWidget* parent, const char* name, int left, int top, int width, int height) {
  T* c = new T(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->setGeometry(left, top, width, height);
  return c;
}

// Every control's place, size and font, and the window's font, times factor.
void ScaleControls(QWidget* form, double factor) {
  if (factor <= 0 || factor == 1.0) return;
  auto scaled = [factor](int v) { return platform::text::RoundToInt(v * factor).value_or(v); };
  // The window's own controls at every depth (the buttons inside Panel1 too), not the parts
  // that Qt builds inside a control ("qt_scrollarea_viewport", ...), which their control lays out.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
    const QRect g = w->geometry();
    w->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
  }
  QFont f = form->font();
  if (f.pixelSize() > 0)
    f.setPixelSize(std::max(1, scaled(f.pixelSize())));
  else
    f.setPointSizeF(f.pointSizeF() * factor);
  form->setFont(f);
  form->resize(scaled(form->width()), scaled(form->height()));
}

}  // namespace

TForm3::TForm3(QWidget* parent) : platform::Form(QStringLiteral("Form3"), parent) {
  setWindowTitle(QStringLiteral("Testprotokoll"));
  resize(kDesignWidth, kDesignHeight);
  QFont f(platform::picture::fonts::FamilyFor(QStringLiteral("Courier New")));
  f.setPixelSize(16);
  f.setBold(true);
  setFont(f);
  BuildProtocolControls();
}

void TForm3::BuildProtocolControls() {
  Memo1 = Make<platform::Memo>(this, "Memo1", 0, 0, kDesignWidth, kDesignHeight - kPanelHeight);
  Memo1->SetBars(platform::richtext::ScrollBars::Both);
  Memo1->SetWordWrap(false);
  Memo1->SetReadOnly(true);
  Panel1 =
      Make<QWidget>(this, "Panel1", 0, kDesignHeight - kPanelHeight, kDesignWidth, kPanelHeight);
  Button1 = Make<QPushButton>(Panel1, "Button1", 8, 8, 97, 25);
  Button1->setText(QStringLiteral("Print"));
  Button3 = Make<QPushButton>(Panel1, "Button3", 113, 8, 97, 25);
  Button3->setText(QStringLiteral("Save"));
  Button3->setEnabled(false);
  Button2 = Make<QPushButton>(Panel1, "Button2", 218, 8, 97, 25);
  Button2->setText(QStringLiteral("Exit"));
  for (QPushButton* b : {Button1, Button3, Button2}) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TForm3::FormCreate() {
  eval_u::ScaleProtocolForm(this);
  SetColour(this, kWindowColour);
  // The panel has its own colour instead of its parent's.
  SetColour(Panel1, kPanelColour);
  Memo1->SetReadOnly(true);
}

void TForm3::Button1Click() { eval_u::PrintProtocol(Memo1, 10); }

void TForm3::Button2Click() {
  if (platform::dialogs::Get().Question(eval_u::ExitQuestionText)) Close();
}

void TForm3::FormClose() {}

namespace eval_u {

double ProtocolScreenFactor(int screenWidth, int screenHeight) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0;
  return double(screenHeight) / screenWidth > 0.625 ? screenWidth / 1024.0 : screenHeight / 768.0;
}

double ProtocolFontFactor(int pixelsPerInch) {
  return pixelsPerInch > 0 && pixelsPerInch != 96 ? 90.0 / pixelsPerInch : 1.0;
}

void ScaleProtocolForm(QWidget* form) {
  const platform::screen::Metrics m = platform::screen::Get();
  ScaleControls(form, ProtocolScreenFactor(m.width, m.height));
  ScaleControls(form, ProtocolFontFactor(m.pixelsPerInch));
  form->setWindowState(form->windowState() | Qt::WindowMaximized);
}

void ResetUnit() { Protocol = {}; }

}  // namespace eval_u
