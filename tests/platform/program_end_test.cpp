// Ending the program works with the event loop running and before it runs.
#include "platform/program_end.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ProgramEnd, BeforeTheLoopRunsTheLoopEndsAsSoonAsItStarts) {
  platform::EndProgram(3);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // Code 99 differs from the expected 3, so a lost request fails the test after five seconds
  // instead of hanging it.
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 3) << "the queued request ends the loop with its code";
}

TEST(ProgramEnd, WithTheLoopRunningTheLoopEnds) {
  // A timer of 0 ms fires once exec is processing events, so this request comes from inside the
  // loop.
  QTimer::singleShot(0, [] { platform::EndProgram(4); });
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  watchdog.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 4);
}
