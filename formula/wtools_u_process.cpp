// The program of a document, and ending what this program started for it.
#include "formula/wtools_u.h"

#include "platform/files.h"
#include "platform/shell/mime.h"
#include "platform/shell/processes.h"

namespace wtools_u {

namespace {

// The classic shell's failure codes, which callers take as "no program".
constexpr int kFileNotFound = 2;
constexpr int kNoAssociation = 31;

}  // namespace

int TerminateProcessByExe(const QString& name) {
  const platform::shell::TerminateResult r = platform::shell::TerminateChildrenRunning(name);
  return r.matched > 0 && r.lastOk ? 1 : 0;
}

void GetExecutableFor(const QString& document, QString& program) {
  const QString path = platform::files::MapDrivePath(document);
  if (document.isEmpty() || !platform::files::Exists(path)) {
    program = QString::number(kFileNotFound);
    return;
  }
  const QString found = platform::shell::DefaultProgramFor(path);
  program = found.isEmpty() ? QString::number(kNoAssociation) : found;
}

}  // namespace wtools_u
