#pragma once
// Unit wtools_u: operating-system tools. The temporary folder, the system's version text, the
// volume-control program, the default program of a document and ending the programs this
// program started for a document.

#include <QString>

namespace wtools_u {

// The temporary folder without a trailing "/", refreshed by every GetTempDir call.
extern QString TempDir;
// The volume-control command that the player starts through ShellExec ("" when none is found).
extern QString VolumeControlExe;

// The private temporary folder of the program ("" when there is none); also sets TempDir.
QString GetTempDir();

// " SystemId. = <system name>,  VersionsNr. = <major>.<minor> " of the running kernel.
QString GetWindowsVersionText();
// The classic system's version-5 test. This system never is that version: false.
bool IsWindowsVersion5();
// VolumeControlExe := the first of "pavucontrol" and "gnome-control-center sound" whose program
// is on PATH, else "".
void InitVolumeControlExe();

// Ends, with SIGTERM, those of the programs started by this program (by id) that still run a
// program of that name (file name or path, ASCII case ignored). Nothing else is ended, never a
// process by its name alone. 1 when the last of them was signalled, 0 when nothing matched or
// the last signal failed.
int TerminateProcessByExe(const QString& name);

// The default program of a document (its path); on failure the classic failure code as a
// decimal text that names no program: "2" for a missing document, "31" for one without an
// associated program.
void GetExecutableFor(const QString& document, QString& program);

// Puts TempDir and VolumeControlExe back to empty.
void ResetUnit();

}  // namespace wtools_u
