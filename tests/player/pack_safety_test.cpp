// The packer against planted links and refused folders: the start-folder file written at the
// window's creation, a refused private temporary folder, a show folder that is a link and links
// named like the files the show folder keeps. Every planted entry lies in the test's own folder.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "player/pack1_u.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace pack1_u;
namespace files = platform::files;

namespace {
// Points TMPDIR at a fresh base folder for one test.
struct TmpDirScope {
  QByteArray saved = qgetenv("TMPDIR");
  QString base = testsupport::MakeTempFolder(QStringLiteral("tmpbase"));
  TmpDirScope() { qputenv("TMPDIR", base.toLocal8Bit()); }
  ~TmpDirScope() { qputenv("TMPDIR", saved); }
  QString Private() const {
    return base + QStringLiteral("/korvelan-") + QString::number(getuid());
  }
};

void Link(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
      << link.toStdString();
}

// Every entry below dir with its content (links with their target), sorted.
QStringList Snapshot(const QString& dir) {
  QStringList out;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    out.append(QDir(dir).relativeFilePath(path) + QStringLiteral(" -> ") +
               (fi.isSymLink() ? fi.symLinkTarget()
                               : QString::fromLatin1(testsupport::ReadFile(path).toHex())));
  }
  out.sort();
  return out;
}

void WriteShow(const QString& dir) {
  const std::vector<packtest::Stored> files = {
      {QStringLiteral("bild1.jpg"), QStringLiteral("Titel"), packtest::Pattern(100, 1)},
      {QStringLiteral("musik.mp3"), QStringLiteral("#"), packtest::Pattern(50, 2)}};
  testsupport::WriteFile(dir + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
}

// Creates Form8 in the start folder as the program block does; ShowRoot comes from the window.
struct WindowScope {
  packtest::UnitScope unit;
  WindowScope() {
    ShowRoot.clear();
    files::SetCurrentDir(unit.start);
    Form8 = new TForm8();
    Form8->RunFormCreate();
  }
  ~WindowScope() {
    delete Form8;
    Form8 = nullptr;
  }
};
}  // namespace

TEST(PackSafety, APlantedStartFolderFileLinkIsReplacedAtTheWindowsCreation) {
  TmpDirScope tmp;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/secret.txt", "the user's file");
  const QString show = files::PrivateTempDir() + "/SHOW";
  ASSERT_TRUE(QDir().mkpath(show));
  Link(outside + "/secret.txt", show + "/averz.stm");
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  EXPECT_EQ(ShowRoot, show);
  EXPECT_EQ(testsupport::ReadFile(outside + "/secret.txt"), QByteArray("the user's file"))
      << "the file outside is untouched";
  EXPECT_FALSE(files::IsSymLink(show + "/averz.stm"));
  EXPECT_EQ(testsupport::ReadFile(show + "/averz.stm"), EncodeStringFile(w.unit.start));
  EXPECT_TRUE(dialogs->records.empty());
}

TEST(PackSafety, LinksNamedLikeTheKeptFilesDoNotSurviveTheUnpack) {
  packtest::UnitScope unit;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/a.txt", "a");
  testsupport::WriteFile(outside + "/b.txt", "b");
  ASSERT_TRUE(QDir().mkpath(unit.show));
  Link(outside + "/a.txt", unit.show + "/averz.stm");
  Link(outside + "/b.txt", unit.show + "/worte.txt");
  const QStringList before = Snapshot(outside);
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(PackIoFailed, 0);
  EXPECT_FALSE(files::Exists(unit.show + "/averz.stm")) << "the link is removed, not kept";
  EXPECT_FALSE(files::Exists(unit.show + "/worte.txt"));
  EXPECT_EQ(Snapshot(outside), before);
  // Real files of those names stay, as before.
  testsupport::WriteFile(unit.show + "/worte.txt", "w");
  testsupport::WriteFile(unit.show + "/averz.stm", "s");
  ClearShowFolder(unit.show);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/worte.txt"), QByteArray("w"));
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/averz.stm"), QByteArray("s"));
}

TEST(PackSafety, AShowFolderThatIsALinkIsReplacedNeverFollowedOrCleared) {
  packtest::UnitScope unit;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/brief.txt", "mine");
  testsupport::WriteFile(outside + "/foto.jpg", "mine too");
  Link(outside, unit.show);
  const QStringList before = Snapshot(outside);
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Snapshot(outside), before) << "the folder the link pointed at is untouched";
  EXPECT_FALSE(files::IsSymLink(unit.show));
  EXPECT_EQ(PackIoFailed, 0);
  EXPECT_TRUE(files::FileExists(unit.show + "/musik.mp3")) << "the show went to a fresh folder";
  EXPECT_TRUE(files::FileExists(unit.show + "/archiv.txt"));
  EXPECT_TRUE(dialogs->records.empty());
  // The clearing routine on its own refuses a linked folder too.
  const QString other = unit.show + "2";
  Link(outside, other);
  ClearShowFolder(other);
  EXPECT_EQ(Snapshot(outside), before);
}

TEST(PackSafety, AShowFolderPlaceHeldByAFileStopsTheStartAndNamesTheFolder) {
  packtest::UnitScope unit;
  ASSERT_TRUE(QDir().mkpath(files::ExtractFileDir(unit.show)));
  testsupport::WriteFile(unit.show, "not a folder");
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(PackIoFailed, 1);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Ordner \"") + unit.show +
                        QStringLiteral("\" kann nicht angelegt werden !")});
  EXPECT_EQ(testsupport::ReadFile(unit.show), QByteArray("not a folder"));
  EXPECT_EQ(files::CurrentDir(), unit.start);
}

TEST(PackSafety, ARefusedPrivateFolderTouchesNothingInTheStartFolder) {
  TmpDirScope tmp;
  testsupport::WriteFile(tmp.Private(), "planted");  // the private folder's name is a file
  // Built before the window so the start folder can be seen whole: the user's own "SHOW".
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  ASSERT_TRUE(QDir().mkpath(w.unit.start + "/SHOW"));
  testsupport::WriteFile(w.unit.start + "/SHOW/brief.txt", "mine");
  WriteShow(w.unit.start);
  const QStringList before = Snapshot(w.unit.start);
  // The creation made nothing: no show folder, no start-folder file.
  EXPECT_TRUE(ShowRoot.isEmpty());
  EXPECT_FALSE(files::Exists(w.unit.start + "/SHOW/averz.stm"));
  AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(PackIoFailed, 1);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Abbruch: Der temporäre Ordner \r") + tmp.Private() +
                        QStringLiteral("\rist nicht verwendbar: er ist kein Ordner !")});
  EXPECT_EQ(Snapshot(w.unit.start), before) << "nothing made, cleared or unpacked there";
  EXPECT_EQ(testsupport::ReadFile(tmp.Private()), QByteArray("planted"));
}
