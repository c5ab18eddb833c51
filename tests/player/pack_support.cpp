/*
 * Builds archives in memory and prepares the packer's global state for a test. DirectoryFor
 * assigns offsets one after the other from the end of the directory block, so ArchiveBytes must
 * get the same files in the same order or the records point at the wrong data. UnitScope resets
 * the unit at both ends of its life.
 */
#include "tests/player/pack_support.h"

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace packtest {

pack1_u::RsdDirectoryArray DirectoryFor(const std::vector<Stored>& files) {
  pack1_u::RsdDirectoryArray dir = pack1_u::FreeDirectory();
  int64_t offset = pack1_u::RsdDirectorySize;
  for (size_t i = 0; i < files.size(); ++i) {
    dir[i].Name = files[i].name;
    dir[i].Param = files[i].param;
    dir[i].Size = files[i].data.size();
    dir[i].Offset = offset;
    offset += files[i].data.size();
  }
  return dir;
}

QByteArray ArchiveBytes(const pack1_u::RsdDirectoryArray& dir, const std::vector<Stored>& files) {
  QByteArray out = pack1_u::EncodeRsdDirectory(dir);
  for (const Stored& s : files) out += s.data;
  return out;
}

QByteArray Pattern(int n, int seed) {
  QByteArray b(n, '\0');
  // Small seeds move a large non-zero start value; an xorshift state of zero would stay zero for
  // good.
  uint32_t x = 2463534242u + uint32_t(seed) * 7919u;
  for (int i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b[i] = char(x & 0xFF);
  }
  return b;
}

UnitScope::UnitScope() : savedCwd_(platform::files::CurrentDir()) {
  pack1_u::ResetUnit();
  start = testsupport::MakeTempFolder(QStringLiteral("start"));
  show = platform::files::JoinPath(testsupport::MakeTempFolder(QStringLiteral("tmp")),
                                   QStringLiteral("SHOW"));
  pack1_u::Pack.PackStartDir = start;
  pack1_u::Pack.PackCurDir = start;
  pack1_u::Pack.ShowRoot = show;
}

UnitScope::~UnitScope() {
  pack1_u::ResetUnit();
  platform::files::SetCurrentDir(savedCwd_);
}

}  // namespace packtest
