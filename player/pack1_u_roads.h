#pragma once
// The pack and unpack roads of unit pack1_u: the packer window's Button1, the show start's
// automatic unpack, and the state they share. The archive format and the window-free pack and
// unpack they drive are player/show/pack1_u_archive.h.

#include "player/show/pack1_u_archive.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pack1_u {

inline const QString DefaultArchivName = QStringLiteral("archiv.txt");

struct PackState {
  bool AutoUnpack = false;  // automatic mode, set by the show start
  int PackIoFailed = 0;     // 1 when the unpack failed; read and reset by the show start
  QString ShowRoot;         // the show folder: temporary folder + "/SHOW"
  QString ShowDir;          // target folder of the last unpack (= ShowRoot)
  bool ShowMode = false;    // set by every unpack
  QString PackStartDir;     // current folder when the window was created
  QString PackCurDir;       // the packer's working folder
  QString RsdPath;          // archive to pack or unpack
  QString ArchivName = DefaultArchivName;  // index file name
  QString RsdName = QStringLiteral("show.rsd");
  RsdDirectoryArray RsdDirectory = FreeDirectory();  // 3001 records
  QStringList ArchivNames;                           // entry i at index i - 1, i = 1..ArchivCount
  QStringList ArchivParams;
  int ArchivCount = 0;
  // The text of the last "archiv.txt" loaded after an automatic unpack (the main window's index).
  QString IndexText;
};
inline PackState Pack;

// Where the roads report progress; the packer window sets itself here (not unit state: the
// window stays wired across a reset).
inline PackView* View = nullptr;

// The unpack road (automatic and manual mode, as AutoUnpack says).
void UnpackShow();
// Writes "archiv.txt" (ArchivName) from ArchivNames / ArchivParams into folder.
bool WriteArchivTxt(const QString& folder);
// Reads ArchivName in PackCurDir into ArchivNames / ArchivParams.
bool ReadArchivTxt();
bool IsListed(const QString& name);
void ScanShowFolder();
bool BuildRsdDirectory();
bool WriteRsdArchive();
// The pack road of the window's Button1.
bool SelectArchivFile();
void PackShow();
// Lines printed by PrintArchivList: the index file's name and the listed names.
QStringList ArchivListLines(const QStringList& listItems);
// ArchivNames / ArchivParams / ArchivCount as entries, and set from entries.
std::vector<ArchivEntry> ArchivEntries();
void SetArchivEntries(const std::vector<ArchivEntry>& entries);
// Keeps the index text in IndexText and loads its lines into the main window's index editor
// Form1->RichEdit1 (as plain text), when the main window exists.
void LoadIndexText(const QString& text);
// Puts the unit state back to its start values.
void ResetUnit();

}  // namespace pack1_u
