// Runs a GoogleTest program inside a Qt application on the offscreen platform, with TMPDIR
// pointing at a fresh folder of its own, so no test touches the user's files.
#include "platform/keys.h"
#include "platform/text.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir run(QDir::tempPath() + QStringLiteral("/korvelan-test-XXXXXX"));
  if (!run.isValid()) return 2;
  qputenv("KORVELAN_TEST_RUNDIR", run.path().toLocal8Bit());
  qputenv("TMPDIR", run.path().toLocal8Bit());
  QApplication app(argc, argv);
  platform::text::UseCNumericLocale();
  platform::keys::InstallMonitor();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
