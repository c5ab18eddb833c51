#pragma once
// Shared helpers of the packer tests: show folders, hand-made archives, unit state.

#include "player/pack1_u_roads.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace packtest {

// One stored file of a hand-made archive; data follows the directory in this order unless the
// record's own Size / Offset are forced.
struct Stored {
  QString name;
  QString param;
  QByteArray data;
};

// Record i's Name, Param, Size and Offset laid out as the packer does.
pack1_u::RsdDirectoryArray DirectoryFor(const std::vector<Stored>& files);
// The archive bytes: the block of the directory, then the data of the files.
QByteArray ArchiveBytes(const pack1_u::RsdDirectoryArray& dir, const std::vector<Stored>& files);
// Bytes 0..n-1 of a deterministic pattern, different per seed.
QByteArray Pattern(int n, int seed);

// Puts the unit back to its start values and points it at a fresh start folder (holding the
// archive) and a fresh show folder; restores the current folder on destruction.
class UnitScope {
 public:
  UnitScope();
  ~UnitScope();
  QString start;  // PackStartDir = PackCurDir
  QString show;   // ShowRoot

 private:
  QString savedCwd_;
};

}  // namespace packtest
