#pragma once
// Unit ftools_u: file tools. Fonts from files, the file attribute test, clearing a folder,
// opening a document or address with the desktop, and the holder of the data-folder paths.

#include <QString>

#include <cstdint>

namespace ftools_u {

// The data root and its sub-folders, filled at start by the script start-up.
struct DataFolderState {
  QString DataRootDir;
  QString ProtocolDir;  // the data root again: saved test protocols
  QString DataSysDir;
  QString DataVorDir;
  QString DataSndDir;
  QString DataCopyDir;
  QString DataShowDir;
  QString DataTextDir;
  QString DataMathDir;
  QString DataLogDir;
  QString LanguageDir;
  // The configuration file lies in the temporary folder.
  bool UseTempConfig = false;
};
inline DataFolderState Folders;

// The classic 16-bit file attribute bits.
constexpr uint16_t faReadOnly = 0x01;
constexpr uint16_t faHidden = 0x02;
constexpr uint16_t faSysFile = 0x04;
constexpr uint16_t faVolumeID = 0x08;
constexpr uint16_t faDirectory = 0x10;
constexpr uint16_t faArchive = 0x20;

// The font file's families become usable by every window of the program; failures are silent.
void InstallFont(const QString& fontFile);
void UninstallFont(const QString& fontFile);

// True when all bits of attr are set in the attributes of the entry (a link counts as itself,
// never as what it points at). A missing entry has every bit set, as the classic attribute
// query's error value, so the test is then true for every mask.
bool FileHasAttr(const QString& name, uint16_t attr);
// The classic attributes of an entry: read-only without any write bit, hidden for a name
// starting with ".", directory for a folder, archive for everything else; 0xFFFF when missing.
uint16_t FileAttributes(const QString& name);

// Deletes every entry of folder that is not a folder and not the file named exactly
// "worte.txt": files, and symbolic links as links (what they point at stays; a link named
// "worte.txt" or leading to a folder is removed too). Sub-folders and their contents stay, the
// folder stays, an undeletable file stays. Refused (nothing happens, false) for an empty,
// relative or root folder and for a folder that is itself a symbolic link. True when the folder
// was cleared.
bool ClearFolder(const QString& folder);

// Opens a document with the desktop's default program, or an address ("www." texts and http(s)
// addresses) in the browser. Programs are not run: an executable or launcher file is refused.
// The system's own helper commands are started as programs: "calc.exe" (the first calculator
// found: gnome-calculator, kcalc, galculator, xcalc) and the volume-control commands of
// wtools_u::InitVolumeControlExe. params go to such a program only; showCmd is left to the
// window manager. Result as the classic shell's: 33 or more is success; 2 no such file or
// program, 5 refused, 31 no program for the document or the opener failed.
int ShellExec(const QString& fileName, const QString& params, const QString& dir, int showCmd);

// Empties the data-folder paths and sets Folders.UseTempConfig to false.
void ResetUnit();

}  // namespace ftools_u
