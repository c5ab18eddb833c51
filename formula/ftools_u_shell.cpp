// Opening documents and addresses, starting the system's helper programs, fonts.
#include "formula/ftools_u.h"

#include "platform/files.h"
#include "platform/shell/fonts.h"
#include "platform/shell/open.h"
#include "platform/shell/processes.h"
#include "platform/text.h"

#include <array>

namespace ftools_u {

namespace {

// The classic shell's results: above 32 is success.
constexpr int kOk = 42;
constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kNoAssociation = 31;

// The helper commands the system itself starts, each with the programs that stand for it here,
// tried in order (program, first argument or "").
struct HelperProgram {
  const char* command;
  const char* program;
  // Must not be null: StartHelper reads its first character to tell whether there is an argument.
  const char* argument;
};
constexpr std::array<HelperProgram, 6> kHelpers = {{
    {"calc.exe", "gnome-calculator", ""},
    {"calc.exe", "kcalc", ""},
    {"calc.exe", "galculator", ""},
    {"calc.exe", "xcalc", ""},
    {"pavucontrol", "pavucontrol", ""},
    {"gnome-control-center sound", "gnome-control-center", "sound"},
}};

bool IsHelperCommand(const QString& name) {
  for (const HelperProgram& h : kHelpers)
    if (platform::text::SameText(name, QLatin1String(h.command))) return true;
  return false;
}

// Takes the first row of the command whose program is found on the path. With only kcalc and xcalc
// installed, "calc.exe" starts kcalc; if that start fails, xcalc is not tried and the result is
// kFileNotFound.
int StartHelper(const QString& name, const QString& params, const QString& dir) {
  for (const HelperProgram& h : kHelpers) {
    if (!platform::text::SameText(name, QLatin1String(h.command))) continue;
    const QString program = platform::shell::FindProgramOnPath(QLatin1String(h.program));
    if (program.isEmpty()) continue;
    QStringList args;
    if (*h.argument) args << QLatin1String(h.argument);
    // The row's own argument comes first, then params cut at every space. Runs of spaces leave no
    // empty arguments, and quote marks do not hold words together.
    args << params.split(QChar(' '), Qt::SkipEmptyParts);
    const QString workDir = dir.isEmpty() ? QString() : platform::files::MapDrivePath(dir);
    return platform::shell::StartProgram(program, args, workDir) ? kOk : kFileNotFound;
  }
  return kFileNotFound;
}

}  // namespace

// Helper commands are tested first, so they never reach OpenDocument. Only they receive params; a
// document is opened with its name and dir alone. The outcome is folded into the classic codes, so
// callers can keep testing for a result above 32.
int ShellExec(const QString& fileName, const QString& params, const QString& dir, int showCmd) {
  Q_UNUSED(showCmd);
  const QString& name = fileName;
  if (name.isEmpty()) return kFileNotFound;
  if (IsHelperCommand(name)) return StartHelper(name, params, dir);
  switch (platform::shell::OpenDocument(name, dir)) {
    case platform::shell::OpenResult::Opened:
      return kOk;
    case platform::shell::OpenResult::NotFound:
      return kFileNotFound;
    case platform::shell::OpenResult::Refused:
      return kAccessDenied;
    case platform::shell::OpenResult::NoProgram:
    case platform::shell::OpenResult::Failed:
      return kNoAssociation;
  }
  return kNoAssociation;
}

// Returns nothing, so a caller does not learn here whether the font was added.
void InstallFont(const QString& fontFile) {
  platform::shell::AddFontFile(platform::files::MapDrivePath(fontFile));
}

// Maps the path just as InstallFont does, so the same fontFile names the same file in both calls.
void UninstallFont(const QString& fontFile) {
  platform::shell::RemoveFontFile(platform::files::MapDrivePath(fontFile));
}

}  // namespace ftools_u
