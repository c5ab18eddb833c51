// The start-up sequence across two starts: the packer's creation writes the start folder into
// "averz.stm", the next start's main window reads it as the stored folder; the editor window's
// creation, after the main window's, sizes the plot picture and sets up the data root.
#include "app/program.h"
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/pack1_u.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace files = platform::files;

TEST(StartupSequence, StoredFolderOfOneStartIsReadAtTheNext) {
  const QString oldCwd = files::CurrentDir();
  // A four-character folder as the program's start folder.
  ASSERT_TRUE(files::SetCurrentDir(QStringLiteral("/tmp")));
  platform::screen::SetOverride({1280, 1024, 96});
  platform::dialogs::FakeDialogsScope dialogs;

  program::ResetAllUnits();
  program::CreateWindows();
  const QString stm = files::PrivateTempDir() + QStringLiteral("/SHOW/averz.stm");
  EXPECT_EQ(testsupport::ReadFile(stm), QByteArray("\x04\x00\x00\x00/tmp", 8));
  EXPECT_EQ(Form1->Image5->size(), QSize(686, 686)) << "sized by the editor window's creation";
  EXPECT_EQ(ftools_u::Folders.DataRootDir, files::PrivateTempDir() + QStringLiteral("/ZUNDATA"));
  program::DestroyWindows();

  program::ResetAllUnits();
  program::CreateWindows();
  EXPECT_EQ(tedit_u::StartEnv.LastTextFolder, QStringLiteral("/tmp"));
  EXPECT_EQ(QFontInfo(QFont(tedit_u::LineDrawFamily, 10)).family(),
            QStringLiteral("DejaVu Sans Mono"));
  Form1->show();
  QApplication::processEvents();
  EXPECT_EQ(Form1->Panel7->width(), 474) << "1280 * 37 / 100 = 473.6";
  EXPECT_EQ(Form1->Image5->size(), QSize(454, 454)) << "the first activation sizes it anew";
  EXPECT_TRUE(dialogs->records.empty());
  program::DestroyWindows();

  platform::screen::ClearOverride();
  files::SetCurrentDir(oldCwd);
}
