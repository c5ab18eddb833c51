#pragma once
// Unit zunsound1_u, the recorder: its data folder, the recording format, the media command
// strings it sends (platform/media/mci_strings.h), its texts and its state.

#include <QString>
#include <QStringList>

namespace zunsound1_u {

// The recording format: 8-bit mono, 22050 samples per second.
inline const QString SoundFormat8 =
    QStringLiteral("BITSPERSAMPLE 8 CHANNELS 1 SAMPLESPERSEC 22050 BYTESPERSEC 22050 ");
// The alias of the recording device in the command strings.
inline const QString SoundAlias = QStringLiteral("mysound");
inline const QString SoundFileName = QStringLiteral("sound.wav");

inline const QString PressPlayFirstText = QStringLiteral("Zuerst PLAY drücken !");
inline const QString PressRecFirstText = QStringLiteral("Zuerst REC drücken !");
inline const QString SaveFailedText =
    QStringLiteral("Die Aufnahme konnte nicht gespeichert werden.");

struct RecorderState {
  QString SoundDataRoot;   // the recorder's data folder
  QString SoundFile;       // SoundDataRoot + "/sound.wav"
  QString SoundFormatCur;  // the format part of the SET command
  int SoundSeconds = 0;    // seconds of the running recording, shown on Panel2
  bool SoundPlaying = false;
  // The volume control's program; the recorder ends it when this program started it.
  QString SoundVolumeExe;
  // A recording was started and not yet saved: a save that then leaves no file failed.
  bool recordPending = false;
  // Every command string sent, in order.
  QStringList sentCommands;
};
inline RecorderState Recorder;

// The system's version text (" SystemId. = ..., VersionsNr. = major.minor ").
QString SoundVersionText();
// The temporary folder with its trailing "/"; "" when there is none.
QString SoundTempDir();
// SoundDataRoot := SoundTempDir + "ZUNDATA", or C:\ZUNDATA (through the drive mapping) without a
// temporary folder; the folder is created when missing.
void InitSoundDataDir();
// The program of the volume control that the player starts (its first word), "" when none.
QString ChooseSoundVolumeExe();

// The factor the window is scaled by: screen width / 1024 when height / width > 0.625, else
// screen height / 768; then times 96 / pixels per inch when that is not 96.
double SoundScaleFactor(int screenWidth, int screenHeight, int pixelsPerInch);

// A program of that name runs that this program started (its window is open). Programs the user
// started are never seen here.
bool IsWindowPresent(const QString& program);
// Ends the processes of that program that this program started; nothing else is ended. The exit
// code of the classic call has no counterpart: the processes are asked to end (SIGTERM).
void KillWindowOwner(const QString& program, int exitCode);

}  // namespace zunsound1_u
