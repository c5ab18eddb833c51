// Paths, data names, case-insensitive lookup, drive letters and the private temporary folder.
#include "platform/files.h"

#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace platform::files;
using testsupport::MakeTempFolder;
using testsupport::WriteFile;

namespace {
// Checks path handling as plain text and the file functions against the real file system. Tests
// that need files build them in folders from MakeTempFolder, call the function and then look at
// the disk through stat, lstat or a new read. Much of it concerns links: a write, a delete or a
// folder request must act on the name itself and leave the link's target alone. Environment
// variables and the umask belong to the whole process, so tests that change them restore or clear
// them.
QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

TEST(Paths, AcceptBothSeparatorsAndWriteSlash) {
  // A separator at the seam is never doubled: "/tmp/x/" and "/" gain no second slash. A name that
  // starts with a backslash still lands below the folder, and an empty folder adds no slash in
  // front.
  struct Case {
    QString dir, name, joined;
  } cases[] = {
      {U("C:\\ZUNDATA"), U("DATASYS"), U("C:/ZUNDATA/DATASYS")},
      {U("/tmp/x/"), U("a.txt"), U("/tmp/x/a.txt")},
      {U("/tmp/x"), U("\\sub\\a.txt"), U("/tmp/x/sub/a.txt")},
      {U(""), U("a.txt"), U("a.txt")},
      {U("/"), U("a"), U("/a")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(JoinPath(c.dir, c.name), c.joined) << c.joined.toStdString();
  EXPECT_EQ(ExtractFileName(U("a\\b/c.JPG")), U("c.JPG"));
  // Only the last dot counts, so ".tar" stays with the name. A dot in the folder part is no
  // extension, which is why ChangeFileExt appends to "/x.d/bild" instead of cutting at ".d".
  EXPECT_EQ(ExtractFileExt(U("a\\b/c.tar.JPG")), U(".JPG"));
  EXPECT_EQ(ExtractFileExt(U("dir.d/noext")), U(""));
  EXPECT_EQ(ExtractFileDir(U("a\\b/c.jpg")), U("a/b"));
  EXPECT_EQ(ChangeFileExt(U("/x/bild.jpg"), U(".txt")), U("/x/bild.txt"));
  EXPECT_EQ(ChangeFileExt(U("/x.d/bild"), U(".txt")), U("/x.d/bild.txt"));
}

TEST(Paths, DataNamesMayNotLeaveTheirFolder) {
  // A name must be a single path component. "." and ".." are refused as whole names, but dots
  // within a longer name are allowed, and so is "...". A colon is refused because "C:x" would name
  // a drive.
  struct Case {
    QString name;
    bool safe;
  } cases[] = {
      {U("bild1.jpg"), true}, {U("Bild 1.JPG"), true},   {U(".hidden"), true},
      {U("../x"), false},     {U(".."), false},          {U("a/b"), false},
      {U("a\\b"), false},     {U("/etc/passwd"), false}, {U("C:x"), false},
      {U(""), false},         {U("a\nb"), false},        {QString(QChar(1)), false},
      {U("."), false},        {U("x..y"), true},         {U("x..y.txt"), true},
      {U("..."), true},       {U("a/../b"), false},      {U("..\\x"), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeDataName(c.name), c.safe) << c.name.toStdString();
  QString dir = MakeTempFolder(U("names"));
  EXPECT_FALSE(ResolveDataName(dir, U("../x")).has_value());
  EXPECT_EQ(ResolveDataName(dir, U("x..y.txt")).value(), dir + U("/x..y.txt"))
      << "two dots inside a name are no path component";
  // No such file exists yet; resolving checks the name and not the disk, so names for new files
  // work too.
  EXPECT_EQ(ResolveDataName(dir, U("neu.txt")).value(), dir + U("/neu.txt"));
}

TEST(Paths, LookupIgnoresAsciiCaseButPrefersExactMatch) {
  QString dir = MakeTempFolder(U("lookup"));
  WriteFile(dir + U("/Bild1.JPG"), "x");
  // Two names that differ only in case, which needs a case-sensitive file system. Each must find
  // itself, so the exact match has to be tried before the one that ignores case.
  WriteFile(dir + U("/a.txt"), "lower");
  WriteFile(dir + U("/A.TXT"), "upper");
  QDir().mkdir(dir + U("/Sub"));
  EXPECT_EQ(FindCaseInsensitive(dir, U("bild1.jpg")).value(), dir + U("/Bild1.JPG"));
  EXPECT_EQ(FindCaseInsensitive(dir, U("A.TXT")).value(), dir + U("/A.TXT"));
  EXPECT_EQ(FindCaseInsensitive(dir, U("a.txt")).value(), dir + U("/a.txt"));
  EXPECT_EQ(FindCaseInsensitive(dir, U("sub")).value(), dir + U("/Sub"));
  EXPECT_FALSE(FindCaseInsensitive(dir, U("fehlt.jpg")).has_value());
  // A name that contains a path finds nothing, since the lookup stays within the given folder.
  EXPECT_FALSE(FindCaseInsensitive(dir, U("../lookup/a.txt")).has_value());
}

TEST(Drives, LettersMapToFoldersAndEnvironmentOverrides) {
  // The variable ends in the drive letter and replaces that drive's root; "D:" and "d:" both read
  // it.
  qputenv("KORVELAN_DRIVE_D", "/srv/dd");
  EXPECT_EQ(MapDrivePath(U("D:\\ZUNDATA\\DATASYS")), U("/srv/dd/ZUNDATA/DATASYS"));
  EXPECT_EQ(MapDrivePath(U("d:\\x")), U("/srv/dd/x"));
  qunsetenv("KORVELAN_DRIVE_D");
  // With no variable set, the drive goes to its lower-case folder under /mnt, while C stands for
  // the home folder. A path without a drive only has its separators changed.
  EXPECT_EQ(MapDrivePath(U("E:\\x")), U("/mnt/e/x"));
  EXPECT_EQ(DriveRoot(QChar('c')), QDir::homePath());
  EXPECT_EQ(MapDrivePath(U("rel\\x")), U("rel/x"));
}

TEST(Files, AttributesAndAtomicWrites) {
  QString dir = MakeTempFolder(U("attr"));
  QString f = dir + U("/a.txt");
  WriteFile(f, "abc");
  EXPECT_TRUE(FileExists(f));
  EXPECT_FALSE(DirectoryExists(f));
  EXPECT_TRUE(DirectoryExists(dir));
  EXPECT_TRUE(IsHidden(dir + U("/.x")));
  EXPECT_FALSE(IsHidden(f));
  ASSERT_EQ(chmod(QFile::encodeName(f).constData(), 0444), 0);
  if (geteuid() != 0) {
    EXPECT_TRUE(IsReadOnly(f));  // root may write anything
  }
  EXPECT_TRUE(SetWritable(f));
  EXPECT_FALSE(IsReadOnly(f));
  EXPECT_TRUE(WriteBytesAtomic(f, "new"));
  EXPECT_EQ(ReadBytes(f).value(), QByteArray("new"));
  // The write does not create missing folders; it reports failure.
  EXPECT_FALSE(WriteBytesAtomic(dir + U("/missing/x.txt"), "y"));
  // The two UTF-8 bytes are one character in memory and the single byte E4 on disk. Each line, the
  // last included, ends in CR LF, and reading back must not turn that final break into an extra
  // empty line.
  EXPECT_TRUE(WriteLines(f, {U("\xC3\xA4"), U("b")}));
  EXPECT_EQ(ReadBytes(f).value(), QByteArray("\xE4\r\nb\r\n"));
  EXPECT_EQ(ReadLines(f).value(), QStringList({U("\xC3\xA4"), U("b")}));
  EXPECT_FALSE(ReadBytes(dir + U("/none")).has_value());
}

TEST(Files, DeleteRemovesLinksNeverTheirTargets) {
  QString dir = MakeTempFolder(U("del"));
  QString outside = MakeTempFolder(U("outside")) + U("/keep.txt");
  WriteFile(outside, "keep");
  QString link = dir + U("/link.txt");
  ASSERT_EQ(symlink(QFile::encodeName(outside).constData(), QFile::encodeName(link).constData()),
            0);
  // Success here means the link's own name is gone; the check after it shows that the target
  // survived.
  EXPECT_TRUE(DeleteFile(link));
  EXPECT_TRUE(FileExists(outside));
  EXPECT_FALSE(DeleteFile(dir)) << "a folder is not a file";
}

namespace {
// ASSERT_EQ needs a function that returns void, and its failure leaves only this helper: the
// calling test carries on.
void Link(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
      << link.toStdString();
}
}  // namespace

TEST(Files, WritesReplaceAPlantedLinkInsteadOfFollowingIt) {
  using Writer = bool (*)(const QString&, const QByteArray&);
  struct Case {
    Writer write;
    bool dangling;  // the link points at a name that does not exist
    const char* why;
  } cases[] = {
      {WriteBytesAtomic, false, "atomic write over a link to a file outside"},
      {WriteBytesAtomic, true, "atomic write over a dangling link"},
      {WriteBytes, false, "plain write over a link to a file outside"},
      {WriteBytes, true, "plain write over a dangling link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const QString dir = MakeTempFolder(U("linkwrite"));
    const QString outsideDir = MakeTempFolder(U("outside"));
    const QString outside = outsideDir + U("/secret.txt");
    // For a dangling link the outside file is not made, so finding it afterwards would prove that
    // the write went through the link.
    if (!c.dangling) WriteFile(outside, "keep me");
    const QString path = dir + U("/averz.stm");
    Link(outside, path);
    // A link in the way is no error: both writers have to succeed and turn the name into a regular
    // file.
    ASSERT_TRUE(c.write(path, "new"));
    EXPECT_FALSE(IsSymLink(path)) << "the name is now a file of its own";
    EXPECT_EQ(ReadBytes(path).value(), QByteArray("new"));
    if (c.dangling) {
      EXPECT_FALSE(Exists(outside)) << "nothing was created where the link pointed";
    } else {
      EXPECT_EQ(ReadBytes(outside).value(), QByteArray("keep me"))
          << "the file outside is untouched";
    }
    EXPECT_EQ(ListFiles(dir), QStringList{U("averz.stm")}) << "no temporary file is left";
    EXPECT_EQ(ListFiles(outsideDir), c.dangling ? QStringList() : QStringList{U("secret.txt")});
  }
}

TEST(Files, AtomicWriteKeepsThePermissionsOfTheFileItReplaces) {
  const QString dir = MakeTempFolder(U("perm"));
  const QString f = dir + U("/a.txt");
  WriteFile(f, "old");
  // 0640 differs from the 0644 a new file gets below, so finding it again shows that the old mode
  // was carried over.
  ASSERT_EQ(chmod(QFile::encodeName(f).constData(), 0640), 0);
  ASSERT_TRUE(WriteBytesAtomic(f, "new"));
  struct stat st;
  ASSERT_EQ(lstat(QFile::encodeName(f).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // The umask is fixed so that the expected mode does not depend on the caller's setting: 0666
  // without the bits of 022 is 0644.
  const mode_t mask = umask(022);
  ASSERT_TRUE(WriteBytesAtomic(dir + U("/fresh.txt"), "x"));
  umask(mask);
  ASSERT_EQ(lstat(QFile::encodeName(dir + U("/fresh.txt")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u) << "a new file gets 0666 less the umask";
  EXPECT_FALSE(WriteBytesAtomic(dir, "x")) << "a folder is never replaced";
  EXPECT_TRUE(DirectoryExists(dir));
}

TEST(Files, OwnFolderReplacesALinkAndRefusesAFile) {
  const QString dir = MakeTempFolder(U("own"));
  const QString outside = MakeTempFolder(U("outside"));
  WriteFile(outside + U("/mine.txt"), "user's file");
  const QString show = dir + U("/SHOW");
  Link(outside, show);
  // The link is removed and an empty folder takes its place; the file behind the link must still
  // be there afterwards.
  EXPECT_TRUE(MakeOwnFolder(show));
  EXPECT_FALSE(IsSymLink(show));
  EXPECT_TRUE(DirectoryExists(show));
  EXPECT_TRUE(ListFiles(show).isEmpty()) << "a fresh folder";
  EXPECT_EQ(ReadBytes(outside + U("/mine.txt")).value(), QByteArray("user's file"));
  EXPECT_TRUE(MakeOwnFolder(show)) << "an existing folder of ours is kept";
  WriteFile(dir + U("/FILE"), "x");
  EXPECT_FALSE(MakeOwnFolder(dir + U("/FILE")));
  EXPECT_TRUE(FileExists(dir + U("/FILE")));
  const QString foreign = dir + U("/FOREIGN");
  ASSERT_TRUE(MakeOwnFolder(foreign));
  // Giving a folder away usually needs root, so the check runs only if the change of owner worked.
  if (chown(QFile::encodeName(foreign).constData(), getuid() + 4242, getgid()) == 0) {
    EXPECT_FALSE(MakeOwnFolder(foreign)) << "another user's folder is refused";
  }
}

// Points TMPDIR at a new folder for each test, so the private folder is made there and not in the
// machine's real temporary folder.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = qgetenv("TMPDIR");
    root_ = MakeTempFolder(U("tmproot"));
    qputenv("TMPDIR", root_.toLocal8Bit());
  }
  void TearDown() override { qputenv("TMPDIR", saved_); }
  // The user id is part of the name, so users who share a base folder get separate ones. The path
  // depends on root_ and is valid only after SetUp.
  QString Expected() const { return root_ + QStringLiteral("/korvelan-%1").arg(getuid()); }
  QByteArray saved_;
  QString root_;
};

TEST_F(TempDirTest, CreatedPrivate) {
  QString t = PrivateTempDir();
  ASSERT_EQ(t, Expected());
  struct stat st;
  ASSERT_EQ(stat(QFile::encodeName(t).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(PrivateTempDir(), t) << "second call finds the same folder";
}

TEST_F(TempDirTest, TooOpenFolderIsMadePrivate) {
  ASSERT_EQ(mkdir(QFile::encodeName(Expected()).constData(), 0777), 0);
  // mkdir applies the umask, so 0777 could arrive as 0755; chmod sets the full mode that the test
  // needs.
  chmod(QFile::encodeName(Expected()).constData(), 0777);
  EXPECT_EQ(PrivateTempDir(), Expected());
  struct stat st;
  ASSERT_EQ(stat(QFile::encodeName(Expected()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(TempDirTest, SymlinkIsRefused) {
  QString target = MakeTempFolder(U("planted"));
  // The target is a proper folder of the same user, so only the link itself can be the cause of
  // the refusal.
  ASSERT_EQ(
      symlink(QFile::encodeName(target).constData(), QFile::encodeName(Expected()).constData()), 0);
  EXPECT_EQ(PrivateTempDir(), QString());
}

TEST_F(TempDirTest, PlainFileIsRefused) {
  WriteFile(Expected(), "x");
  EXPECT_EQ(PrivateTempDir(), QString());
}

TEST_F(TempDirTest, ForeignOwnerIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "changing a folder's owner needs root";
  ASSERT_EQ(mkdir(QFile::encodeName(Expected()).constData(), 0700), 0);
  // The mode is already the wanted 0700, so the owner alone decides this case.
  ASSERT_EQ(chown(QFile::encodeName(Expected()).constData(), 12345, 12345), 0);
  EXPECT_EQ(PrivateTempDir(), QString());
  // The checking variant also tells why the folder was refused and which one it was, where
  // PrivateTempDir only returns an empty path.
  const PrivateTempCheck c = CheckPrivateTempDir();
  EXPECT_EQ(c.refusal, TempRefusal::ForeignOwner);
  EXPECT_EQ(c.folder, Expected());
}

TEST_F(TempDirTest, RefusalsNameTheFolderAndWhy) {
  // Built from the first root, before the loop replaces root_; the path stays missing in every
  // row.
  const QString missingBase = root_ + U("/no-such-base");
  struct Case {
    const char* plant;  // "link", "file", "missing-base" or "" for none
    TempRefusal refusal;
    const char* reason;
  } cases[] = {
      {"link", TempRefusal::Link, "er ist eine symbolische Verknüpfung"},
      {"file", TempRefusal::NotFolder, "er ist kein Ordner"},
      {"missing-base", TempRefusal::BaseMissing, "der Ordner existiert nicht (TMPDIR)"},
      {"", TempRefusal::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    // Renews the root between rows, or the link planted by the first row would still occupy the
    // expected name in the second. TearDown has to come first: SetUp saves the current TMPDIR,
    // which would otherwise be the previous test root.
    TearDown();
    SetUp();
    const QString plant = QString::fromLatin1(c.plant);
    if (plant == U("link")) Link(MakeTempFolder(U("planted")), Expected());
    if (plant == U("file")) WriteFile(Expected(), "x");
    if (plant == U("missing-base")) qputenv("TMPDIR", missingBase.toLocal8Bit());
    const PrivateTempCheck check = CheckPrivateTempDir();
    EXPECT_EQ(check.refusal, c.refusal);
    EXPECT_EQ(TempRefusalReason(check.refusal), QString::fromUtf8(c.reason));
    if (c.refusal == TempRefusal::None) {
      EXPECT_EQ(check.dir, Expected());
      continue;
    }
    EXPECT_TRUE(check.dir.isEmpty());
    // The message names the folder at fault: the base when that is missing, otherwise the user's
    // folder within it.
    const QString folder = plant == U("missing-base") ? missingBase : Expected();
    EXPECT_EQ(check.folder, folder);
    EXPECT_EQ(TempRefusalMessage(check), U("Abbruch: Der temporäre Ordner \r") + folder +
                                             U("\rist nicht verwendbar: ") +
                                             QString::fromUtf8(c.reason) + U(" !"));
    EXPECT_FALSE(Exists(missingBase)) << "a missing base is not made";
  }
}

TEST(Files, AtomicWriteIfChangedLeavesAFileHoldingTheDataAlone) {
  const QString dir = MakeTempFolder(U("ifchanged"));
  const QString f = dir + U("/averz.stm");
  // The inode number tells a replaced file from one left alone, which the content cannot show when
  // the bytes are equal. A file that is not there gives 0.
  auto inode = [&] {
    struct stat st {};
    return stat(QFile::encodeName(f).constData(), &st) == 0 ? st.st_ino : ino_t(0);
  };
  EXPECT_TRUE(WriteBytesAtomicIfChanged(f, "same"));
  EXPECT_EQ(ReadBytes(f).value(), QByteArray("same")) << "a missing file is written";
  const ino_t first = inode();
  EXPECT_TRUE(WriteBytesAtomicIfChanged(f, "same"));
  EXPECT_EQ(inode(), first) << "the same bytes: the file is not replaced";
  // "sane" is as long as "same", so comparing sizes alone would miss the change.
  EXPECT_TRUE(WriteBytesAtomicIfChanged(f, "sane"));
  EXPECT_EQ(ReadBytes(f).value(), QByteArray("sane")) << "other bytes of the same length";
  // The temporary file exists beside the old one until it takes over the name, so the two cannot
  // share an inode number.
  EXPECT_NE(inode(), first) << "replaced through a temporary file";
  EXPECT_TRUE(WriteBytesAtomicIfChanged(f, "longer"));
  EXPECT_EQ(ReadBytes(f).value(), QByteArray("longer"));
  EXPECT_FALSE(WriteBytesAtomicIfChanged(dir + U("/missing/x.txt"), "y"));

  // A link to a file that holds the same bytes is replaced like any other link, the file it
  // pointed to stays as it was.
  const QString elsewhere = dir + U("/elsewhere.stm");
  WriteFile(elsewhere, "same");
  const QString link = dir + U("/linked.stm");
  ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(link).constData()),
            0);
  EXPECT_TRUE(WriteBytesAtomicIfChanged(link, "same"));
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadBytes(link).value(), QByteArray("same"));
  EXPECT_EQ(ReadBytes(elsewhere).value(), QByteArray("same"));
}
