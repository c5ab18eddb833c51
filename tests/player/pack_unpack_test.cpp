// The unpack against missing, short and hostile archives, and the emptying of the show folder.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/testing/fake_dialogs.h"
#include "player/pack1_u_roads.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

using namespace pack1_u;
using packtest::Pattern;
using packtest::Stored;

namespace {
// Every file below root, relative to it, sorted.
QStringList AllFiles(const QString& root) {
  QStringList out;
  // Hidden and System files are included so that a stray file of either kind shows up as well. The
  // iterator gives no fixed order, hence the sort before lists are compared.
  QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) out.append(QDir(root).relativeFilePath(it.next()));
  out.sort();
  return out;
}

void WriteArchive(const packtest::UnitScope& unit, const RsdDirectoryArray& dir,
                  const std::vector<Stored>& files) {
  // The archive goes to the folder that UnitScope gave to PackStartDir, so the scope must exist
  // first.
  testsupport::WriteFile(unit.start + "/show.rsd", packtest::ArchiveBytes(dir, files));
}
}  // namespace

TEST(PackUnpack, MissingOrShortArchiveStopsTheShowStart) {
  struct Case {
    int bytes;  // -1: no archive at all
    const char* message;
    const char* why;
  };
  // Only a missing archive is "not found"; a file too short for the directory is damaged.
  const Case cases[] = {{-1, " nicht gefunden !", "no archive"},
                        {0, " ist beschädigt !", "empty file"},
                        {672223, " ist beschädigt !", "one byte short"}};
  // A fresh UnitScope per case clears PackIoFailed and gives new folders. The directory block has
  // 672224 bytes, so 672223 zero bytes make the longest file that is still too short.
  for (const Case& c : cases) {
    packtest::UnitScope unit;
    if (c.bytes >= 0) testsupport::WriteFile(unit.start + "/show.rsd", QByteArray(c.bytes, '\0'));
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = true;
    UnpackShow();
    EXPECT_EQ(Pack.PackIoFailed, 1) << c.why;
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Datei \"") + unit.start + QStringLiteral("/show.rsd\"") +
                          QString::fromUtf8(c.message)})
        << c.why;
    EXPECT_FALSE(platform::files::Exists(unit.show + "/archiv.txt")) << c.why;
    EXPECT_TRUE(Pack.IndexText.isEmpty()) << c.why;
  }
}

// An archive of 672224 bytes with free records only is the shortest one accepted: no error, and an
// index without lines.
TEST(PackUnpack, ExactlyTheDirectoryBlockIsAnEmptyShow) {
  packtest::UnitScope unit;
  WriteArchive(unit, FreeDirectory(), {});
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"), QByteArray());
}

TEST(PackUnpack, UnsafeNamesAreNeitherExtractedNorListed) {
  // The names cover parent steps, both separators, a drive prefix, a bare parent name and a
  // control character. In x\x01y.jpg the escape ends before the y, since y is no hex digit.
  const char* hostile[] = {"../../x.jpg", "a/b.jpg", "a\\b.jpg",   "/abs.jpg",
                           "c:x.jpg",     "..",      "x\x01y.jpg", "..\\up.txt"};
  for (const char* name : hostile) {
    packtest::UnitScope unit;
    // The refused record still occupies its 50 bytes, so gut.jpg lies at 672224 + 50 = 672274. It
    // must come out although the record before it was passed over.
    const std::vector<Stored> files = {{QString::fromLatin1(name), QString(), Pattern(50, 7)},
                                       {QStringLiteral("gut.jpg"), QString(), Pattern(60, 8)}};
    WriteArchive(unit, packtest::DirectoryFor(files), files);
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = true;
    UnpackShow();
    EXPECT_EQ(Pack.PackIoFailed, 0) << name;
    EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"), QByteArray("gut.jpg\r\n")) << name;
    // Nothing outside the show folder: the start folder holds only the archive, the show
    // folder's parent only the show, and no stray file lands in the run folder or at "/".
    EXPECT_EQ(AllFiles(unit.start), QStringList{"show.rsd"}) << name;
    EXPECT_EQ(AllFiles(QDir(unit.show).absoluteFilePath("..")),
              (QStringList{"SHOW/archiv.txt", "SHOW/gut.jpg"}))
        << name;
    EXPECT_EQ(platform::files::ListFiles(testsupport::RunDir()), QStringList()) << name;
    EXPECT_FALSE(platform::files::Exists("/abs.jpg")) << name;
  }
}

TEST(PackUnpack, DamagedRecordsStopTheUnpack) {
  struct Case {
    int nameLength, paramLength;  // -1: as encoded
    // -2 marks an unchanged field here because -1 is itself one of the sizes under test.
    int64_t size, offset;         // -2: as laid out
    const char* why;
  };
  const int64_t end = 672224 + 100 + 80;  // the archive's length
  // The second record normally starts at 672224 + 100 = 672324 and ends at 672404, the archive's
  // end. Size 81 therefore ends at 672405, one byte too far. With INT64_MAX, adding the offset
  // leaves the int64_t range, so a bounds check must not rely on that sum.
  const Case cases[] = {
      {33, -1, -2, -2, "name length byte above its field"},
      {-1, 185, -2, -2, "param length byte above its field"},
      {-1, -1, -1, -2, "negative size"},
      {-1, -1, INT64_MIN, -2, "most negative size"},
      {-1, -1, -2, 672223, "offset inside the directory block"},
      {-1, -1, -2, 0, "offset zero"},
      {-1, -1, 81, -2, "offset + size one past the end"},
      {-1, -1, -2, end + 1, "offset past the end"},
      {-1, -1, INT64_MAX, -2, "offset + size overflows"},
  };
  for (const Case& c : cases) {
    packtest::UnitScope unit;
    const std::vector<Stored> files = {{QStringLiteral("eins.jpg"), QString(), Pattern(100, 9)},
                                       {QStringLiteral("zwei.jpg"), QString(), Pattern(80, 10)}};
    RsdDirectoryArray dir = packtest::DirectoryFor(files);
    if (c.size != -2) dir[1].Size = c.size;
    if (c.offset != -2) dir[1].Offset = c.offset;
    QByteArray bytes = packtest::ArchiveBytes(dir, files);
    // The length bytes exist only in the encoded block, so they are patched after encoding. Record
    // 1 starts at byte 234 with the length of its name; the name field takes 33 bytes, and the
    // length byte of the param comes next.
    if (c.nameLength >= 0) bytes[234] = char(c.nameLength);
    if (c.paramLength >= 0) bytes[234 + 33] = char(c.paramLength);
    testsupport::WriteFile(unit.start + "/show.rsd", bytes);
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = true;
    UnpackShow();
    EXPECT_EQ(Pack.PackIoFailed, 1) << c.why;
    const QStringList msgs = dialogs->Texts(QStringLiteral("message"));
    ASSERT_EQ(msgs.size(), 1) << c.why;
    EXPECT_TRUE(msgs[0].contains(unit.start + "/show.rsd")) << c.why;
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("beschädigt"))) << c.why;
    // The directory is checked whole first: the sound record before the damaged one is not
    // written either.
    EXPECT_EQ(platform::files::ListFiles(unit.show), QStringList()) << c.why;
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("<zwei.jpg>"))) << c.why;
    EXPECT_FALSE(platform::files::Exists(unit.show + "/archiv.txt")) << c.why;
    EXPECT_TRUE(Pack.IndexText.isEmpty()) << c.why;
  }
}

// The record ends at 672224 + 600000 = 1272224 but the archive has only 1271224 bytes, so the
// bounds rule of DamagedRecordsStopTheUnpack already applies. AFileCutShortWhileReadIsRemoved gets
// past that rule and reaches the copying.
TEST(PackUnpack, ArchiveCutShortRemovesThePartialFile) {
  packtest::UnitScope unit;
  const std::vector<Stored> files = {{QStringLiteral("gross.jpg"), QString(), Pattern(600000, 11)}};
  QByteArray bytes = packtest::ArchiveBytes(packtest::DirectoryFor(files), files);
  bytes.chop(1000);
  testsupport::WriteFile(unit.start + "/show.rsd", bytes);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_FALSE(platform::files::Exists(unit.show + "/gross.jpg"));
}

TEST(PackUnpack, AFileThatCannotBeCreatedStopsTheStartInBothModes) {
  for (bool automatic : {true, false}) {
    packtest::UnitScope unit;
    const std::vector<Stored> files = {{QStringLiteral("a.jpg"), QString(), Pattern(10, 12)},
                                       {QStringLiteral("b.jpg"), QString(), Pattern(10, 13)},
                                       {QStringLiteral("c.jpg"), QString(), Pattern(10, 14)}};
    WriteArchive(unit, packtest::DirectoryFor(files), files);
    // A folder cannot be opened as a file for writing, so b.jpg fails after a.jpg has succeeded.
    // The emptying of the show folder must leave this subfolder in place for the test to work.
    ASSERT_TRUE(platform::files::ForceDirectories(unit.show + "/b.jpg"));  // blocks the file
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = automatic;
    UnpackShow();
    EXPECT_EQ(Pack.PackIoFailed, 1);
    const QStringList msgs = dialogs->Texts(QStringLiteral("message"));
    ASSERT_EQ(msgs.size(), 1);
    // The expected count is 2 although only a.jpg is complete: the file at which the unpack
    // stopped is counted too.
    EXPECT_TRUE(msgs[0].startsWith(
        QStringLiteral("Genau 2 Multimedia-Dateien aus \"show.rsd\" extrahiert ... ")));
    EXPECT_TRUE(msgs[0].contains(QStringLiteral("<b.jpg>")));
    EXPECT_TRUE(platform::files::FileExists(unit.show + "/a.jpg"));
    EXPECT_FALSE(platform::files::Exists(unit.show + "/c.jpg"));
    EXPECT_TRUE(Pack.IndexText.isEmpty());
  }
}

// Of the five old files, asktext.rtf, search.txt and snd1.mp3 must go, while worte.txt and
// averz.stm stay; archiv.txt and neu.jpg come from the unpack.
TEST(PackUnpack, TheShowFolderIsEmptiedFirst) {
  packtest::UnitScope unit;
  const std::vector<Stored> files = {{QStringLiteral("neu.jpg"), QString(), Pattern(10, 15)}};
  WriteArchive(unit, packtest::DirectoryFor(files), files);
  ASSERT_TRUE(platform::files::ForceDirectories(unit.show));
  for (const char* n : {"asktext.rtf", "search.txt", "snd1.mp3", "worte.txt", "averz.stm"})
    testsupport::WriteFile(unit.show + "/" + n, QByteArray("alt"));
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_EQ(platform::files::ListFiles(unit.show),
            (QStringList{"archiv.txt", "averz.stm", "neu.jpg", "worte.txt"}));
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/worte.txt"), QByteArray("alt"));
}

TEST(PackUnpack, AnArchiveInsideTheShowFolderIsNotRemoved) {
  packtest::UnitScope unit;
  const std::vector<Stored> files = {{QStringLiteral("neu.jpg"), QString(), Pattern(10, 16)}};
  ASSERT_TRUE(platform::files::ForceDirectories(unit.show));
  testsupport::WriteFile(unit.show + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
  // Start folder and show folder are now the same, so the emptying runs over the archive itself.
  // Deleting it there would leave nothing to extract.
  Pack.PackStartDir = Pack.PackCurDir = unit.show;
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_TRUE(platform::files::FileExists(unit.show + "/show.rsd"));
  EXPECT_TRUE(platform::files::FileExists(unit.show + "/neu.jpg"));
}

// A plain worte.txt survives the emptying, as TheShowFolderIsEmptiedFirst shows, so a link of that
// name can still be there when the extraction writes the file. Writing through it would change
// ziel.txt outside the show folder; both contents are checked to tell replacing from following.
TEST(PackUnpack, ASymbolicLinkInTheShowFolderIsReplacedNotFollowed) {
  packtest::UnitScope unit;
  const QString outside = testsupport::MakeTempFolder() + "/ziel.txt";
  testsupport::WriteFile(outside, QByteArray("bleibt"));
  ASSERT_TRUE(platform::files::ForceDirectories(unit.show));
  ASSERT_TRUE(QFile::link(outside, unit.show + "/worte.txt"));
  const std::vector<Stored> files = {{QStringLiteral("worte.txt"), QString(), QByteArray("neu")}};
  WriteArchive(unit, packtest::DirectoryFor(files), files);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(testsupport::ReadFile(outside), QByteArray("bleibt"));
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/worte.txt"), QByteArray("neu"));
}

namespace {
// Keeps what the unpack shows in the window's labels and status line.
struct LabelView : PackView {
  // The labels start with a text so that a label that was cleared differs from one that was never
  // set.
  QString label1 = QStringLiteral("alt"), label2 = QStringLiteral("alt"), status;
  void SetLabel1(const QString& t) override { label1 = t; }
  void SetLabel2(const QString& t) override { label2 = t; }
  void SetStatusLine(const QString& t) override { status = t; }
};
}  // namespace

TEST(PackUnpack, TheManualUnpackShowsTheDirectoryCount) {
  struct Case {
    bool automatic, archive, blocked;
    const char* label1;
    const char* why;
  };
  // The count is the number of files in the directory, not of those written: with b.jpg blocked
  // the label still says 3. Without an archive, label1 must still be cleared.
  const Case cases[] = {
      {false, true, false, "3 Dateien extrahiert", "manual, all extracted"},
      {false, true, true, "3 Dateien extrahiert", "manual, stopped at a file"},
      {false, false, false, "", "manual, no archive: nothing was counted"},
      {true, true, false, "", "automatic mode shows no count"},
  };
  for (const Case& c : cases) {
    packtest::UnitScope unit;
    const std::vector<Stored> files = {{QStringLiteral("a.jpg"), QString(), Pattern(10, 20)},
                                       {QStringLiteral("b.jpg"), QString(), Pattern(10, 21)},
                                       {QStringLiteral("c.mp3"), QString(), Pattern(10, 22)}};
    if (c.archive) WriteArchive(unit, packtest::DirectoryFor(files), files);
    if (c.blocked) {
      ASSERT_TRUE(platform::files::ForceDirectories(unit.show + "/b.jpg"));
    }
    LabelView view;
    // View is a global pointer to a local object. It is set after the last ASSERT that could leave
    // the test and cleared before view goes out of scope.
    View = &view;
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = c.automatic;
    UnpackShow();
    View = nullptr;
    EXPECT_EQ(view.label1, QString::fromLatin1(c.label1)) << c.why;
    EXPECT_EQ(view.label2, QString()) << c.why;
    EXPECT_EQ(view.status, QStringLiteral(" Die archivierten Dateien werden extrahiert . . ."))
        << c.why;
  }
}

namespace {
// An archive that ends before the length it reports, as a file cut short while it is read.
class ShrinkingArchive : public QBuffer {
 public:
  using QBuffer::QBuffer;
  // size() is virtual in QIODevice, so a bounds check made through the base class sees this larger
  // value while reads stop at the real end.
  qint64 size() const override { return QBuffer::size() + 100000; }
};
}  // namespace

TEST(PackUnpack, AFileCutShortWhileReadIsRemoved) {
  const QString show = testsupport::MakeTempFolder(QStringLiteral("SHOW"));
  const std::vector<Stored> files = {{QStringLiteral("eins.jpg"), QString(), Pattern(70, 23)},
                                     {QStringLiteral("gross.jpg"), QString(), Pattern(600000, 24)}};
  QByteArray bytes = packtest::ArchiveBytes(packtest::DirectoryFor(files), files);
  bytes.chop(50000);  // inside the second copy block of gross.jpg
  // The buffer is 50000 bytes shorter than the directory needs, and the reported size is 50000
  // bytes longer than needed. The records therefore pass the check, and the data runs out while
  // gross.jpg is copied.
  ShrinkingArchive archive(&bytes);
  ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
  const UnpackReport rep = ExtractRsdArchive(archive, show);
  EXPECT_EQ(rep.status, UnpackStatus::Damaged);
  EXPECT_EQ(rep.failedName, QStringLiteral("gross.jpg"));
  // Here the failed file is not counted, unlike in the message text of the blocked b.jpg test.
  EXPECT_EQ(rep.extracted, 1);
  EXPECT_EQ(platform::files::ListFiles(show), QStringList{"eins.jpg"});
}
