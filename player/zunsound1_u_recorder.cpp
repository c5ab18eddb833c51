// The recorder window's handlers: opening, the seconds counter, "Rec", "Play/Stop" and leaving.

#include "player/zunsound1_u_recorder.h"

#include "formula/wtools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/media/mci_strings.h"
#include "platform/shell/processes.h"
#include "player/zunsound1_u.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>

namespace zunsound1_u {
namespace {

platform::media::MciResult Send(const QString& command) {
  Recorder.sentCommands << command;
  return platform::media::MciSendString(command);
}

void DeleteSoundFile() {
  if (!Recorder.SoundFile.isEmpty() && platform::files::FileExists(Recorder.SoundFile))
    platform::files::DeleteFile(Recorder.SoundFile);
}

void EndVolumeControl() {
  if (IsWindowPresent(Recorder.SoundVolumeExe)) KillWindowOwner(Recorder.SoundVolumeExe, 1);
}

}  // namespace

bool IsWindowPresent(const QString& program) {
  return !platform::shell::ChildrenRunning(program).isEmpty();
}

void KillWindowOwner(const QString& program, int exitCode) {
  (void)exitCode;
  wtools_u::TerminateProcessByExe(program);
}

}  // namespace zunsound1_u

using namespace zunsound1_u;

void TForm30::ShowSeconds() { Panel2->setText(QString::number(Recorder.SoundSeconds)); }

void TForm30::PointAt(QPushButton* button) {
  button->setFocus();
  const QPoint middle = button->mapToGlobal(button->rect().center());
  QCursor::setPos(middle.x(), QCursor::pos().y());
}

void TForm30::MessageAtCentre(const QString& text) {
  const QRect g = frameGeometry();
  platform::dialogs::Get().MessageAt(text, g.left() + g.width() / 2, g.top() + g.height() / 2);
}

void TForm30::PlaySoundFile() {
  if (!SoundPlayer) SoundPlayer = platform::media::CreatePlayer();
  // A file the player cannot play stays silent.
  if (SoundPlayer->Open(Recorder.SoundFile)) SoundPlayer->Play();
}

void TForm30::StopSoundFile() {
  if (SoundPlayer) SoundPlayer->Close();
}

void TForm30::FormActivate() {
  EndVolumeControl();
  // Without a data folder there is no recording file (never a bare name in the current folder).
  Recorder.SoundFile = Recorder.SoundDataRoot.isEmpty()
                           ? QString()
                           : platform::files::JoinPath(Recorder.SoundDataRoot, SoundFileName);
  DeleteSoundFile();
  Recorder.SoundFormatCur = SoundFormat8;
  Recorder.SoundSeconds = 0;
  ShowSeconds();
  Timer1->SetEnabled(false);
  Recorder.SoundPlaying = false;
}

void TForm30::Timer1Timer() {
  ++Recorder.SoundSeconds;
  ShowSeconds();
}

void TForm30::Button1Click() {
  Recorder.SoundPlaying = false;
  if (Timer1->Enabled()) {
    MessageAtCentre(PressPlayFirstText);
    PointAt(Button2);
    return;
  }
  PointAt(Button2);
  StopSoundFile();
  Recorder.SoundSeconds = 0;
  Timer1->SetEnabled(true);
  // The file of an earlier recording goes first, so that a save that fails cannot leave it to
  // be played as the new one.
  DeleteSoundFile();
  Send(QStringLiteral("OPEN NEW TYPE WAVEAUDIO ALIAS ") + SoundAlias);
  Send(QStringLiteral("SET ") + SoundAlias + QStringLiteral(" TIME FORMAT MS ") +
       Recorder.SoundFormatCur);
  const platform::media::MciResult recording = Send(QStringLiteral("RECORD ") + SoundAlias);
  if (!recording.ok) {
    // No input device, or it does not record: say so and leave the window as it was.
    Timer1->SetEnabled(false);
    Send(QStringLiteral("CLOSE ") + SoundAlias);
    Recorder.recordPending = false;
    MessageAtCentre(recording.error);
    PointAt(Button1);
    return;
  }
  Recorder.recordPending = true;
}

void TForm30::Button2Click() {
  if (Recorder.SoundPlaying) {
    StopSoundFile();
    Recorder.SoundPlaying = false;
    return;
  }
  Timer1->SetEnabled(false);
  Recorder.SoundSeconds = 0;
  ShowSeconds();
  StopSoundFile();
  Send(QStringLiteral("STOP ") + SoundAlias);
  const platform::media::MciResult saved =
      Send(QStringLiteral("SAVE ") + SoundAlias + QStringLiteral(" \"") + Recorder.SoundFile +
           QChar('"'));
  Send(QStringLiteral("CLOSE ") + SoundAlias);
  const bool recorded = Recorder.recordPending;
  Recorder.recordPending = false;
  if (saved.ok && platform::files::FileExists(Recorder.SoundFile)) {
    PlaySoundFile();
    Recorder.SoundPlaying = true;
    return;
  }
  MessageAtCentre(recorded ? SaveFailedText + QChar('\r') + Recorder.SoundFile : PressRecFirstText);
  PointAt(Button1);
}

void TForm30::LeaveRecorder() {
  Timer1->SetEnabled(false);
  StopSoundFile();
  // A recording still running ends here: the input is not left open behind a closed window.
  if (Recorder.recordPending) Send(QStringLiteral("CLOSE ") + SoundAlias);
  Recorder.recordPending = false;
  Recorder.SoundPlaying = false;
  DeleteSoundFile();
  EndVolumeControl();
}

void TForm30::Button3Click() {
  LeaveRecorder();
  Close();
}

void TForm30::FormClose() { LeaveRecorder(); }
