#pragma once
// Window TForm30 (global Form30) of unit zunsound1_u: the small sound recorder that the player
// opens modally with [V]. "Rec" records from the default input, "Play/Stop" saves the recording
// as "sound.wav" in the recorder's data folder and plays it, "Quit" leaves. The recording is
// deleted whenever the window opens and whenever it is left. The unit's state and routines are in
// player/zunsound1_u_recorder.h.

#include "platform/form.h"
#include "platform/media/media_player.h"
#include "platform/timer.h"

#include <memory>

class QLabel;
class QPushButton;

class TForm30 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm30(QWidget* parent = nullptr);
  ~TForm30() override;
  void FormCreate() override;
  void FormActivate() override;
  void FormClose() override;

  void Timer1Timer();
  void Button1Click();  // "Rec"
  void Button2Click();  // "Play/Stop"
  void Button3Click();  // "Quit"

  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QLabel* Panel2 = nullptr;  // the seconds of the running recording
  QPushButton* Button3 = nullptr;
  platform::Timer* Timer1 = nullptr;  // 1000 ms, off
  // Plays the saved recording; made on the first playback.
  std::unique_ptr<platform::media::MediaPlayer> SoundPlayer;

 private:
  void BuildRecorderControls();
  // A box at the window's centre, the focus on `button` and the pointer over its middle.
  void MessageAtCentre(const QString& text);
  void PointAt(QPushButton* button);
  void ShowSeconds();
  void PlaySoundFile();
  void StopSoundFile();
  // What leaving the window does, by "Quit" and by every other way of closing.
  void LeaveRecorder();
};

extern TForm30* Form30;

namespace zunsound1_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace zunsound1_u
