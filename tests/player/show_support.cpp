/*
 * Puts a test in front of a running show: real forms on an overridden screen, working in temp
 * folders. The ShowScope constructor creates the global windows Form1 and Form8 and points the
 * unit globals at its folders, BuildArchive then packs show.rsd into the start folder, and
 * PressStart opens it. Because windows and unit state are global, two scopes must not be alive at
 * once.
 */
#include "tests/player/show_support.h"
#include "app/program.h"

#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_show.h"
#include "player/pack1_u.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace showtest {

namespace files = platform::files;

QByteArray JpegBytes(int w, int h, platform::picture::Color colour) {
  return platform::picture::EncodeJpeg(platform::picture::Bitmap(w, h, colour))
      .value_or(QByteArray());
}

ShowScope::ShowScope(int screenW, int screenH) : savedCwd_(files::CurrentDir()) {
  platform::screen::SetOverride({screenW, screenH, 96});
  program::ResetAllUnits();
  start = testsupport::MakeTempFolder(QStringLiteral("start"));
  source = testsupport::MakeTempFolder(QStringLiteral("source"));
  files::SetCurrentDir(start);
  Form1 = new TForm1();
  Form1->RunFormCreate();
  Form8 = new TForm8();
  Form8->RunFormCreate();
  // Each test has its own show folder.
  show =
      files::JoinPath(testsupport::MakeTempFolder(QStringLiteral("tmp")), QStringLiteral("SHOW"));
  files::ForceDirectories(show);
  pack1_u::Pack.ShowRoot = show;
  ftools_u::Folders.ProtocolDir = testsupport::MakeTempFolder(QStringLiteral("protocols"));
  // Ending the program is only counted, so a test can check programEnds and carry on.
  korvelan_u::EndProgram = [this] { ++programEnds; };
  Form1->show();
  QApplication::processEvents();
}

ShowScope::~ShowScope() {
  delete Form8;
  // Set to null because a timer shot of PressContinueWhenIdle may still be pending, and it tests
  // this pointer first.
  Form8 = nullptr;
  delete Form1;
  Form1 = nullptr;
  program::ResetAllUnits();
  platform::screen::ClearOverride();
  files::SetCurrentDir(savedCwd_);
}

void ShowScope::BuildArchive(const QStringList& indexLines, const std::vector<SourceFile>& list) {
  for (const SourceFile& f : list) testsupport::WriteFile(files::JoinPath(source, f.name), f.data);
  testsupport::WriteFile(files::JoinPath(source, QStringLiteral("archiv.txt")),
                         platform::text::ToCp1252(platform::text::JoinLinesCrLf(indexLines)));
  const pack1_u::PackResult r =
      pack1_u::PackFolder(source, files::JoinPath(start, QStringLiteral("show.rsd")));
  // A failed ASSERT leaves only this function; the calling test runs on.
  ASSERT_EQ(r.status, pack1_u::PackStatus::Ok) << pack1_u::PackFailureText(r).toStdString();
}

namespace {

// Presses "Weiter zur SHOW" once the packer window runs modally and holds no input back.
void PressContinueWhenIdle(int triesLeft) {
  // Arms itself again every 5 ms, so 2000 tries last at least 10 seconds. Once they run out, a
  // modal window is clicked even if input is still held.
  QTimer::singleShot(5, [triesLeft] {
    if (!Form8) return;
    if ((!Form8->Modal() || platform::keys::InputHeld()) && triesLeft > 0)
      PressContinueWhenIdle(triesLeft - 1);
    else if (Form8->Modal())
      Form8->Button2->click();
  });
}

}  // namespace

void ShowScope::PressStart() {
  PressStartBy([] { Form1->Button1->click(); });
}

void ShowScope::PressStartBy(const std::function<void()>& press) {
  // Armed before the press, because the press can block in the modal window, whose event loop then
  // runs the timer.
  PressContinueWhenIdle(2000);
  press();
  QApplication::processEvents();
}

QStringList ShowScope::ShowFiles() const { return files::ListFiles(show); }

QString Counter() { return Form1->Label11->text(); }

}  // namespace showtest
