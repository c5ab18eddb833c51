#include "platform/program_end.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <cstdlib>

namespace platform {

void EndProgram(int exitCode) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) std::exit(exitCode);
  // QCoreApplication::exit does nothing while no loop runs: then the request waits in the queue
  // for the loop's first pass.
  if (QThread::currentThread()->loopLevel() > 0) {
    QCoreApplication::exit(exitCode);
    return;
  }
  QMetaObject::invokeMethod(
      app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

}  // namespace platform
