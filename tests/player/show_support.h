#pragma once
// Shared set-up of the show tests: a start folder with "show.rsd" built by the pack code from a
// source folder, the main window and the packer window created as the program block does, an
// injected screen, fake dialogs, and "Start SHOW" pressed with "Weiter zur SHOW" answered.

#include "platform/dialogs.h"
#include "platform/picture/bitmap.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/testing/fake_media.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace showtest {

// A JPEG of w x h filled with colour, written through the picture layer.
QByteArray JpegBytes(int w, int h, platform::picture::Color colour);

struct SourceFile {
  QString name;
  QByteArray data;
};

class ShowScope {
 public:
  explicit ShowScope(int screenW = 1280, int screenH = 1024);
  ~ShowScope();
  ShowScope(const ShowScope&) = delete;
  ShowScope& operator=(const ShowScope&) = delete;

  // Writes the files and "archiv.txt" (the index lines, CR LF) into a source folder and packs
  // it into start/show.rsd.
  void BuildArchive(const QStringList& indexLines, const std::vector<SourceFile>& files);
  // Presses "Start SHOW"; the packer window is closed with "Weiter zur SHOW" once it is idle.
  void PressStart();
  // The same with another way of pressing "Start SHOW" (a key on the focused button).
  void PressStartBy(const std::function<void()>& press);
  // The files now in the show folder.
  QStringList ShowFiles() const;

  platform::dialogs::FakeDialogs& dialogs() { return dialogs_.fake(); }
  platform::media::FakeMediaScope& media() { return media_; }
  QString start;   // the player's start folder (holds show.rsd)
  QString source;  // the folder that was packed
  QString show;    // the show folder
  int programEnds = 0;

 private:
  platform::dialogs::FakeDialogsScope dialogs_;
  // Page and background sounds of test shows go to the fake player, never the real back end.
  platform::media::FakeMediaScope media_;
  QString savedCwd_;
};

// The page counter text.
QString Counter();

}  // namespace showtest
