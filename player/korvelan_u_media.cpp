// Media playback: one player for the background sound, the page sounds and the sound and video
// pages. The medium loads asynchronously: PlayMedia opens and starts it, and its length and
// picture size are taken when it is loaded (MediaLoaded). Videos play in Panel4, centred on
// the screen; Panel3 holds the player's buttons, the progress bar ScrollBar1 and the
// "position:length" label Label24, which the timer Timer2 updates.
#include "player/korvelan_u_media.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace korvelan_u {

using platform::media::MediaState;

namespace {

constexpr int kProgressMs = 1000;
constexpr int kVideoModeWidth = 920;

platform::media::MediaPlayer* Player() {
  return Form1 && Form1->MediaPlayer1 ? Form1->MediaPlayer1.get() : nullptr;
}

void MediaLoaded();
void ShowProgress();

// The player panel, and on the video road the toolbar and a shown caption, lie over the video:
// PlayMedia raises them, and again once the video panel has come to the front.
void RaiseControlsOverVideo() {
  if (Show.InternalPlayerShown) Form1->Panel3->raise();
  if (Media.CurrentRoad != MediaRoad::Video) return;
  Form1->Panel1->raise();
  if (!Form1->Label5Caption->text().isEmpty()) {
    Form1->Panel5->raise();
    Form1->Panel5->show();
  }
}

// The player is made when the first medium is opened (a show without sound never needs one).
platform::media::MediaPlayer& EnsurePlayer() {
  std::unique_ptr<platform::media::MediaPlayer>& p = Form1->MediaPlayer1;
  if (!p) {
    p = platform::media::CreatePlayer();
    p->OnLoaded = [] { MediaLoaded(); };
    p->OnEnded = [] { ShowProgress(); };
    p->OnFailed = [](const QString&) { StopMedia(); };
  }
  return *p;
}

// The file to open: a plain name in the show folder (the folder the page display makes current;
// the background sound also starts while the show folder is opened, before any page), found
// without regard to case. Names come from the index lines, so a name with a folder part is
// refused rather than followed out of the show folder.
std::optional<QString> MediaPath(const QString& name) {
  namespace files = platform::files;
  const QString folder = Show.ShowFolder.isEmpty() ? files::CurrentDir() : Show.ShowFolder;
  const std::optional<QString> path = files::FindCaseInsensitive(folder, name);
  if (!path || !files::FileExists(*path)) return std::nullopt;
  return path;
}

int RoundPercent(double v) { return platform::text::RoundToInt(std::abs(v)).value_or(0); }

QString PositionText(qint64 position) {
  return QString::number(position) + QStringLiteral(":") + QString::number(Media.MediaLength);
}

// ScrollBar1 and Label24 from the player's position, as the progress timer shows them.
void ShowProgress() {
  platform::media::MediaPlayer* p = Player();
  if (!p || Media.MediaLength <= 0) return;
  const qint64 position = p->Position();
  Form1->ScrollBar1->setValue(RoundPercent(double(position) * 100.0 / double(Media.MediaLength)));
  Form1->Label24->setText(PositionText(position));
}

// The medium is loaded: its length, and for the video road the panel of its picture. A video
// road medium without a picture (an ".mp3" page) plays as sound with Panel4 hidden.
void MediaLoaded() {
  platform::media::MediaPlayer* p = Player();
  if (!p) return;
  Media.MediaLength = p->Length();
  if (Media.MediaLength <= 0) {
    StopMedia();
    return;
  }
  Media.MediaStep = Media.MediaLength / 10;
  if (Media.CurrentRoad != MediaRoad::Video) return;
  QWidget* panel = Form1->Panel4;
  if (!p->HasVideo()) {
    panel->hide();
    return;
  }
  const QSize size = p->VideoSize();
  const QRect r = VideoPanelRect(size.width(), size.height(), platform::screen::Width(),
                                 platform::screen::Height());
  panel->setGeometry(r);
  panel->setStyleSheet(Show.VideoBorder ? QStringLiteral("#Panel4 { border: 1px solid black; }")
                                        : QString());
  // The border lies inside the panel, so the picture leaves it a pixel on every side.
  const int border = Show.VideoBorder ? 1 : 0;
  QWidget* video = p->VideoWidget();
  video->setParent(panel);
  video->setGeometry(border, border, r.width() - 2 * border, r.height() - 2 * border);
  video->show();
  panel->raise();
  panel->show();
  RaiseControlsOverVideo();
}

}  // namespace

bool IsMp3Name(const QString& name) {
  Show.PageSoundOn = name.contains(QStringLiteral(".mp3"));
  return Show.PageSoundOn;
}

bool IsWmvName(const QString& name) {
  Show.PageVideoOn = name.contains(QStringLiteral(".wmv"));
  return Show.PageVideoOn;
}

bool MediaPlaying() {
  platform::media::MediaPlayer* p = Player();
  return p && p->State() == MediaState::Playing;
}

QRect VideoPanelRect(int w0, int h0, int screenW, int screenH) {
  if (w0 <= 0 || h0 <= 0) return QRect();
  if (w0 > screenW * 4 / 5) Show.VideoSizeMode = 2;
  int w = w0, h = h0;
  if (Show.VideoSizeMode != 1) {
    w = kVideoModeWidth;
    h = platform::text::RoundToInt(double(h0) * kVideoModeWidth / double(w0)).value_or(0);
  }
  return QRect(screenW > w ? (screenW - w) / 2 : 0, screenH > h ? (screenH - h) / 2 : 0, w, h);
}

void PlayMedia(const QString& name) {
  if (!Form1) return;
  const std::optional<QString> path = MediaPath(name);
  if (!path) return;
  if (platform::text::SameText(platform::files::ExtractFileName(name),
                               PageCommands.BackSoundName) &&
      !Media.BackSoundEnabled)
    return;
  MediaRoad road = MediaRoad::None;
  if ((Show.PageSoundOn || Show.BackSoundPresent) && !Page.ExternalDocOpen)
    road = MediaRoad::Sound;
  else if (Page.ExternalDocOpen && Show.PageVideoOn)
    road = MediaRoad::Video;
  else
    return;

  platform::media::MediaPlayer& p = EnsurePlayer();
  Media.MediaEnabled = true;
  if (road == MediaRoad::Video) Form1->ScrollBar1->setEnabled(true);
  if (!p.Open(*path)) {
    StopMedia();
    return;
  }
  Media.CurrentRoad = road;
  Media.MediaFileName = name;
  Media.MediaLength = p.Length();
  Media.MediaStep = Media.MediaLength / 10;
  Form1->Timer2->SetInterval(kProgressMs);
  Form1->Label24->setText(QStringLiteral("0:0"));
  Form1->Label24->show();
  Form1->Panel3->setHidden(!Show.InternalPlayerShown);
  Form1->Timer2->SetEnabled(!Show.SlideShowOn);
  RaiseControlsOverVideo();
  QApplication::processEvents();
  // A handler that ran above may have stopped or replaced the medium.
  if (p.FileName() == *path) p.Play();
}

void StopMedia() {
  if (!Form1) return;
  platform::media::MediaPlayer* p = Player();
  // Every open state is stopped and closed, a paused medium too (a paused video would stay
  // over the later pages otherwise), and so is a medium still loading.
  if (p && (p->State() != MediaState::NotOpen || !p->FileName().isEmpty())) {
    p->Stop();
    p->Close();
  }
  Media.MediaEnabled = false;
  Media.CurrentRoad = MediaRoad::None;
  Media.MediaFileName.clear();
  Form1->Timer2->SetEnabled(false);
  Media.MediaLength = 0;
  Media.MediaStep = 0;
  Form1->Label24->setText(QStringLiteral("0:0"));
  Form1->ScrollBar1->setValue(0);
  Form1->ScrollBar1->setEnabled(false);
  Form1->Panel3->hide();
  Form1->Panel4->hide();
  Form1->Panel4->lower();
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::BuildMediaControls() {
  struct ButtonDef {
    const char* name;
    const char* text;
    MediaButton button;
  };
  static constexpr ButtonDef kButtons[] = {
      {"Play", ">", MediaButton::Play},   {"Pause", "||", MediaButton::Pause},
      {"Stop", "[]", MediaButton::Stop},  {"Next", ">>|", MediaButton::Next},
      {"Prev", "|<<", MediaButton::Prev}, {"Step", ">>", MediaButton::Step},
      {"Back", "<<", MediaButton::Back},
  };
  int left = 4;
  for (const ButtonDef& d : kButtons) {
    auto* b = new QPushButton(QString::fromLatin1(d.text), Panel3);
    b->setObjectName(QStringLiteral("MediaPlayer1") + QString::fromLatin1(d.name));
    b->setGeometry(left, 4, 36, 24);
    b->setFocusPolicy(Qt::NoFocus);
    const MediaButton which = d.button;
    connect(b, &QPushButton::clicked, this, [this, which] { MediaPlayer1Click(which); });
    left += 38;
  }
  ScrollBar1 = new QScrollBar(Qt::Horizontal, Panel3);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  ScrollBar1->setGeometry(4, 32, left - 6, 18);
  ScrollBar1->setRange(0, 100);
  ScrollBar1->setEnabled(false);
  connect(ScrollBar1, &QScrollBar::sliderPressed, this, [this] { ScrollBar1Enter(); });
  connect(ScrollBar1, &QScrollBar::actionTriggered, this,
          [this](int) { ScrollBar1Scroll(ScrollBar1->sliderPosition()); });
  Label24 = new QLabel(QStringLiteral("0:0"), Panel3);
  Label24->setObjectName(QStringLiteral("Label24"));
  Label24->setGeometry(left + 4, 32, 120, 18);
  Timer2 = new platform::Timer(this);
  Timer2->SetEnabled(false);
  Timer2->SetInterval(kProgressMs);
  Timer2->OnTimer = [this] { Timer2Timer(); };
}

void TForm1::Timer2Timer() {
  if (!(Show.PageSoundOn || Show.PageVideoOn) || Media.MediaLength <= 0) return;
  ShowProgress();
  if (!Panel3->isHidden()) QApplication::processEvents();
}

void TForm1::MediaPlayer1Click(MediaButton button) {
  if (!MediaPlayer1) return;
  platform::media::MediaPlayer& p = *MediaPlayer1;
  p.Stop();
  switch (button) {
    case MediaButton::Play:
      Timer2->SetEnabled(true);
      break;
    case MediaButton::Next:
      p.SetPosition(Media.MediaLength - 1);
      break;
    case MediaButton::Prev:
      p.SetPosition(0);
      break;
    case MediaButton::Step:
      p.SetPosition(p.Position() + Media.MediaStep);
      break;
    case MediaButton::Back:
      p.SetPosition(p.Position() - Media.MediaStep);
      break;
    case MediaButton::Pause:
    case MediaButton::Stop:
      break;
  }
  ShowProgress();
  if (!ScrollBar1->isHidden()) QApplication::processEvents();
  // The button's own action: Play plays from the position reached; the others have done
  // theirs (the player was stopped, which keeps the position, and moved).
  if (button == MediaButton::Play) p.Play();
}

void TForm1::ScrollBar1Enter() {
  if (ScrollBar1->isHidden() || !MediaPlayer1) return;
  Timer2->SetEnabled(false);
  if (MediaPlayer1->State() == MediaState::Playing) MediaPlayer1->Pause();
}

void TForm1::ScrollBar1Scroll(int position) {
  if (ScrollBar1->isHidden() || !MediaPlayer1 || !(Show.PageSoundOn || Show.PageVideoOn)) return;
  Timer2->SetEnabled(false);
  platform::media::MediaPlayer& p = *MediaPlayer1;
  if (p.State() == MediaState::Playing) p.Pause();
  const double wanted = std::abs(double(position) * double(Media.MediaLength) / 100.0);
  const qint64 target =
      std::clamp<qint64>(platform::text::RoundToInt64(wanted).value_or(0), 0, Media.MediaLength);
  p.SetPosition(target);
  Label24->setText(PositionText(target));
  QApplication::processEvents();
}
