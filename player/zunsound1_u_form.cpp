// The recorder window's controls, its creation and its scaling to the screen.

#include "formula/wtools_u.h"
#include "platform/files.h"
#include "platform/form_helpers.h"
#include "platform/form_scaling.h"
#include "platform/screen.h"
#include "player/zunsound1_u.h"
#include "player/zunsound1_u_recorder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// Builds the recorder window and prepares what its handlers rely on. The constructor lays out the
// controls at design size and wires the buttons and the timer; FormCreate then scales them, fits
// and centres the window, and fills the shared Recorder state with the volume program and the data
// folder. FormActivate builds the recording's path from that folder, so FormCreate has to come
// first.
TForm30* Form30 = nullptr;

namespace {

// The window is laid out for a 1024 x 768 screen at 96 pixels per inch (design 345 x 85 with its
// frame): the four controls in one row.
constexpr int kTop = 16;
constexpr int kButtonWidth = 75;
constexpr int kHeight = 25;

const QColor kWindowColour(128, 128, 128);
const QColor kPanelColour(240, 240, 240);

}  // namespace

TForm30::TForm30(QWidget* parent) : platform::Form(QStringLiteral("Form30"), parent) {
  setWindowTitle(QStringLiteral("ZunSound"));
  // System menu only: no minimise and no maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  resize(345, 85);
  BuildRecorderControls();
}

TForm30::~TForm30() = default;

void TForm30::BuildRecorderControls() {
  using platform::form_helpers::Make;
  Button1 = Make<QPushButton>(this, "Button1", 10, kTop, kButtonWidth, kHeight);
  Button1->setText(QStringLiteral("Rec"));
  Button2 = Make<QPushButton>(this, "Button2", 95, kTop, kButtonWidth, kHeight);
  Button2->setText(QStringLiteral("Play/Stop"));
  Panel2 = Make<QLabel>(this, "Panel2", 180, kTop, 65, kHeight);
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setText(QStringLiteral("0"));
  Button3 = Make<QPushButton>(this, "Button3", 255, kTop, kButtonWidth, kHeight);
  Button3->setText(QStringLiteral("Quit"));
  for (QPushButton* b : {Button1, Button2, Button3}) b->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  Timer1 = new platform::Timer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Timer1Timer adds 1 per tick without reading a clock, so the interval has to stay at one second
  // for Panel2 to show seconds.
  Timer1->SetInterval(1000);
  Timer1->SetEnabled(false);
  Timer1->OnTimer = [this] { Timer1Timer(); };
}

void TForm30::FormCreate() {
  using namespace zunsound1_u;
  const platform::screen::Metrics m = platform::screen::Get();
  platform::ScaleControls(this, SoundScaleFactor(m.width, m.height, m.pixelsPerInch));
  const QRect b3 = Button3->geometry();
  // Button3 is the rightmost control, so its scaled edge sets the window size; the 10 pixel margin
  // itself is not scaled. At factor 1 this gives 255 + 75 + 10 = 340 by 16 + 25 + 10 = 51.
  resize(b3.left() + b3.width() + 10, b3.top() + b3.height() + 10);
  // Centring uses the new width and height, so it has to follow the resize.
  move((m.width - width()) / 2, (m.height - height()) / 2);
  platform::form_helpers::SetColour(this, QPalette::Window, kWindowColour);
  platform::form_helpers::SetColour(Panel2, QPalette::Window, kPanelColour);
  Recorder.SoundVolumeExe = ChooseSoundVolumeExe();
  InitSoundDataDir();
}

namespace zunsound1_u {

QString SoundVersionText() { return wtools_u::GetWindowsVersionText(); }

QString SoundTempDir() {
  const QString dir = wtools_u::GetTempDir();
  // An empty result tells InitSoundDataDir to fall back to C:\ZUNDATA; adding the slash here would
  // turn it into a folder at the root.
  if (dir.isEmpty()) return QString();
  return dir.endsWith(QChar('/')) ? dir : dir + QChar('/');
}

void InitSoundDataDir() {
  const QString temp = SoundTempDir();
  Recorder.SoundDataRoot = temp.isEmpty()
                               ? platform::files::MapDrivePath(QStringLiteral("C:\\ZUNDATA"))
                               : temp + QStringLiteral("ZUNDATA");
  if (!platform::files::DirectoryExists(Recorder.SoundDataRoot))
    platform::files::ForceDirectories(Recorder.SoundDataRoot);
}

QString ChooseSoundVolumeExe() {
  if (wtools_u::VolumeControlExe.isEmpty()) wtools_u::InitVolumeControlExe();
  return wtools_u::VolumeControlExe.section(QChar(' '), 0, 0);
}

double SoundScaleFactor(int screenWidth, int screenHeight, int pixelsPerInch) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0;
  // 1280 x 1024 has the ratio 0.8 and gives 1280 / 1024 = 1.25; 1920 x 1080 has 0.5625 and gives
  // 1080 / 768 = 1.40625. A ratio of exactly 0.625, as with 1280 x 800, goes by the height.
  double f =
      double(screenHeight) / screenWidth > 0.625 ? screenWidth / 1024.0 : screenHeight / 768.0;
  // At 120 pixels per inch the factor shrinks by 96 / 120 = 0.8; a density of 0 or less is
  // ignored, which also avoids the division by zero.
  if (pixelsPerInch > 0 && pixelsPerInch != 96) f *= 96.0 / pixelsPerInch;
  return f;
}

void ResetUnit() { Recorder = {}; }

}  // namespace zunsound1_u
