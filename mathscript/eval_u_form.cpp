// The protocol window's controls, its creation, its buttons and its scaling.

#include "mathscript/eval_u.h"
#include "mathscript/eval_u_protocol.h"
#include "platform/dialogs.h"
#include "platform/form_helpers.h"
#include "platform/form_scaling.h"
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
  using platform::form_helpers::Make;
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
  platform::form_helpers::SetColour(this, QPalette::Window, kWindowColour);
  // The panel has its own colour instead of its parent's.
  platform::form_helpers::SetColour(Panel1, QPalette::Window, kPanelColour);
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
  platform::ScaleControls(form, ProtocolScreenFactor(m.width, m.height));
  platform::ScaleControls(form, ProtocolFontFactor(m.pixelsPerInch));
  platform::Maximise(form);
}

void ResetUnit() { Protocol = {}; }

}  // namespace eval_u
