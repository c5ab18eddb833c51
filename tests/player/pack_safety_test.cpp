// The packer against planted links and refused folders: the start-folder file written at the
// window's creation, a refused private temporary folder, a show folder that is a link and links
// named like the files the show folder keeps. Every planted entry lies in the test's own folder.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/testing/fake_dialogs.h"
#include "player/pack1_u.h"
#include "player/pack1_u_roads.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace pack1_u;
namespace files = platform::files;

namespace {
// Points TMPDIR at a fresh base folder for one test.
struct TmpDirScope {
  // The old value is read while the members are initialised, before the constructor body changes
  // the variable.
  QByteArray saved = qgetenv("TMPDIR");
  QString base = testsupport::MakeTempFolder(QStringLiteral("tmpbase"));
  TmpDirScope() { qputenv("TMPDIR", base.toLocal8Bit()); }
  ~TmpDirScope() { qputenv("TMPDIR", saved); }
  // The path the program uses for its private folder below TMPDIR, with the numeric user id at the
  // end. Tests use it to occupy that name beforehand and to expect it in the message.
  QString Private() const {
    return base + QStringLiteral("/korvelan-") + QString::number(getuid());
  }
};

// The target need not exist, which the dangling link case relies on, but the link's own name must
// be free or symlink fails. A failed ASSERT here returns only from this helper; the calling test
// is marked as failed and runs on.
void Link(const QString& target, const QString& link) {
  ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0)
      << link.toStdString();
}

// Every entry below dir with its content (links with their target), sorted.
QStringList Snapshot(const QString& dir) {
  QStringList out;
  // Hidden and System bring in dot files, broken links and special files, which a plain listing
  // leaves out. FollowSymlinks is not set, so a linked folder is recorded as one entry and not
  // entered.
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    // The link test comes first, so a link is recorded by its target and its content is not read
    // through it. File content goes in as hex, which keeps a change in any byte visible in a text
    // comparison.
    out.append(QDir(dir).relativeFilePath(path) + QStringLiteral(" -> ") +
               (fi.isSymLink() ? fi.symLinkTarget()
                               : QString::fromLatin1(testsupport::ReadFile(path).toHex())));
  }
  // The iterator promises no order, so two snapshots of the same folder are comparable only after
  // sorting.
  out.sort();
  return out;
}

// Writes a small archive with one page and one found sound. Neither record is named archiv.txt, so
// when that file turns up in the show folder, the unpack has made it.
void WriteShow(const QString& dir) {
  const std::vector<packtest::Stored> files = {
      {QStringLiteral("bild1.jpg"), QStringLiteral("Titel"), packtest::Pattern(100, 1)},
      {QStringLiteral("musik.mp3"), QStringLiteral("#"), packtest::Pattern(50, 2)}};
  testsupport::WriteFile(dir + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
}

// Creates Form8 in the start folder as the program block does; Pack.ShowRoot comes from the window.
struct WindowScope {
  // As a member, the unit is built before the window and destroyed after the destructor body has
  // deleted it, so the window lives wholly inside the unit's scope.
  packtest::UnitScope unit;
  WindowScope() {
    Pack.ShowRoot.clear();
    // The window takes the current folder as its start folder and stores it in averz.stm, so this
    // must come before the creation.
    files::SetCurrentDir(unit.start);
    Form8 = new TForm8();
    // Form8 is already assigned at this point, so code reached from the creation handler can use
    // the global pointer.
    Form8->RunFormCreate();
  }
  ~WindowScope() {
    delete Form8;
    // The pointer is global and outlives this scope; left as it was, it would point at a deleted
    // window in the next test.
    Form8 = nullptr;
  }
};
}  // namespace

TEST(PackSafety, APlantedStartFolderFileLinkIsReplacedAtTheWindowsCreation) {
  TmpDirScope tmp;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/secret.txt", "the user's file");
  // PrivateTempDir must be asked after TmpDirScope has changed TMPDIR, otherwise the link would be
  // planted outside this test's base folder.
  const QString show = files::PrivateTempDir() + "/SHOW";
  ASSERT_TRUE(QDir().mkpath(show));
  Link(outside + "/secret.txt", show + "/averz.stm");
  platform::dialogs::FakeDialogsScope dialogs;
  // The link has to be in place before this line, since creating the window is the step that
  // writes averz.stm.
  WindowScope w;
  EXPECT_EQ(Pack.ShowRoot, show);
  EXPECT_EQ(testsupport::ReadFile(outside + "/secret.txt"), QByteArray("the user's file"))
      << "the file outside is untouched";
  EXPECT_FALSE(files::IsSymLink(show + "/averz.stm"));
  // The name must now hold a regular file with the encoded start folder. Together with the
  // unchanged secret.txt this shows that the link was replaced and not written through.
  EXPECT_EQ(testsupport::ReadFile(show + "/averz.stm"),
            platform::stored_folder::Encode(w.unit.start));
  EXPECT_TRUE(dialogs->records.empty());
}

TEST(PackSafety, LinksNamedLikeTheKeptFilesDoNotSurviveTheUnpack) {
  packtest::UnitScope unit;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/a.txt", "a");
  testsupport::WriteFile(outside + "/b.txt", "b");
  // The show folder must exist before the unpack so that the links can lie in it and its clearing
  // has something to meet.
  ASSERT_TRUE(QDir().mkpath(unit.show));
  Link(outside + "/a.txt", unit.show + "/averz.stm");
  Link(outside + "/b.txt", unit.show + "/worte.txt");
  const QStringList before = Snapshot(outside);
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  // The unpack writes neither of these two names itself, so both must be gone afterwards; a file
  // there would be a link left in place.
  EXPECT_FALSE(files::Exists(unit.show + "/averz.stm")) << "the link is removed, not kept";
  EXPECT_FALSE(files::Exists(unit.show + "/worte.txt"));
  EXPECT_EQ(Snapshot(outside), before);
  // Real files of those names stay, as before.
  testsupport::WriteFile(unit.show + "/worte.txt", "w");
  testsupport::WriteFile(unit.show + "/averz.stm", "s");
  // Called directly this time, on regular files: the same two names that were removed as links are
  // kept when they are real files.
  ClearShowFolder(unit.show);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/worte.txt"), QByteArray("w"));
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/averz.stm"), QByteArray("s"));
}

TEST(PackSafety, AShowFolderThatIsALinkIsReplacedNeverFollowedOrCleared) {
  packtest::UnitScope unit;
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + "/brief.txt", "mine");
  testsupport::WriteFile(outside + "/foto.jpg", "mine too");
  // Once the show folder's name leads here, a clearing that followed the link would delete these
  // two files, and an unpack that followed it would add the show's files beside them.
  Link(outside, unit.show);
  const QStringList before = Snapshot(outside);
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Snapshot(outside), before) << "the folder the link pointed at is untouched";
  EXPECT_FALSE(files::IsSymLink(unit.show));
  EXPECT_EQ(Pack.PackIoFailed, 0);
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
  // Only the parent is made, so that the show folder's own name stays free for the file in the
  // next line.
  ASSERT_TRUE(QDir().mkpath(files::ExtractFileDir(unit.show)));
  testsupport::WriteFile(unit.show, "not a folder");
  WriteShow(unit.start);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Ordner \"") + unit.show +
                        QStringLiteral("\" kann nicht angelegt werden !")});
  // The file in the way is neither deleted nor overwritten. This differs from a link at the same
  // place, which is replaced.
  EXPECT_EQ(testsupport::ReadFile(unit.show), QByteArray("not a folder"));
  EXPECT_EQ(files::CurrentDir(), unit.start);
}

TEST(PackSafety, ARefusedPrivateFolderTouchesNothingInTheStartFolder) {
  TmpDirScope tmp;
  // A file with this name makes it impossible to create the private folder, so the window finds no
  // place for a show folder and ShowRoot stays empty.
  testsupport::WriteFile(tmp.Private(), "planted");  // the private folder's name is a file
  // Built before the window so the start folder can be seen whole: the user's own "SHOW".
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  // This folder has the name a show folder would have inside the start folder. If an empty
  // ShowRoot led to a fallback there, brief.txt would be cleared or the show unpacked beside it.
  ASSERT_TRUE(QDir().mkpath(w.unit.start + "/SHOW"));
  testsupport::WriteFile(w.unit.start + "/SHOW/brief.txt", "mine");
  WriteShow(w.unit.start);
  // Taken after the user's file and the archive are in place, so that any later difference comes
  // from UnpackShow.
  const QStringList before = Snapshot(w.unit.start);
  // The creation made nothing: no show folder, no start-folder file.
  EXPECT_TRUE(Pack.ShowRoot.isEmpty());
  EXPECT_FALSE(files::Exists(w.unit.start + "/SHOW/averz.stm"));
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
            QStringList{QStringLiteral("Abbruch: Der temporäre Ordner \r") + tmp.Private() +
                        QStringLiteral("\rist nicht verwendbar: er ist kein Ordner !")});
  EXPECT_EQ(Snapshot(w.unit.start), before) << "nothing made, cleared or unpacked there";
  EXPECT_EQ(testsupport::ReadFile(tmp.Private()), QByteArray("planted"));
}

namespace {
QStringList Messages(platform::dialogs::FakeDialogsScope& dialogs) {
  return dialogs->Texts(QStringLiteral("message"));
}
}  // namespace

// The records must follow one another without gap or overlap, from the start of the data on. Each
// case breaks this in one way, and the last one keeps it to show that the test archive itself is
// accepted.
TEST(PackSafety, OverlappingOrScatteredRecordsAreDamagedAndNothingIsWritten) {
  struct Case {
    int count;           // records of 1000 bytes each
    int shift;           // added to the Offset of record `at` (data padded to keep it in the file)
    int at;              // 0-based record that is moved
    bool allOnTheFirst;  // every record's Offset is the first one's (one copy of the data)
    const char* failed;
    const char* why;
  };
  const Case cases[] = {
      {300, 0, 0, true, "f1.jpg", "300 records on the same data, as in a decompression bomb"},
      {3, 10, 1, false, "f1.jpg", "a gap before the second record"},
      {3, -10, 1, false, "f1.jpg", "the second record starts inside the first"},
      {3, 1, 0, false, "f0.jpg", "the first record does not start where the data starts"},
      {3, 0, 0, false, "", "records back to back: sound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    packtest::UnitScope unit;
    std::vector<packtest::Stored> files;
    for (int i = 0; i < c.count; ++i)
      files.push_back({QStringLiteral("f%1.jpg").arg(i), QString(), packtest::Pattern(1000, i)});
    RsdDirectoryArray dir = packtest::DirectoryFor(files);
    QByteArray data;
    for (const auto& f : files) data += f.data;
    if (c.allOnTheFirst) {
      // All 300 records now claim the same 1000 bytes, so 300000 bytes would be written from a
      // single stored block. The first record is still in its right place, which is why f1.jpg is
      // the one named.
      for (int i = 0; i < c.count; ++i) dir[size_t(i)].Offset = RsdDirectorySize;
      data = files[0].data;
    }
    // Moves one record only. With a shift of 10 at record 1, its Offset is 1010 bytes into the
    // data instead of 1000, and it runs to 2009, into record 2 at 2000. The message still names
    // f1.jpg, the first record out of place.
    dir[size_t(c.at)].Offset += c.shift;
    // The extra bytes keep a record that was moved forward inside the file, so the refusal comes
    // from its position and not from data that ends too early.
    if (c.shift > 0) data += QByteArray(c.shift, 'x');
    testsupport::WriteFile(unit.start + "/show.rsd", EncodeRsdDirectory(dir) + data);
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = true;
    UnpackShow();
    if (QString::fromLatin1(c.failed).isEmpty()) {
      EXPECT_EQ(Pack.PackIoFailed, 0);
      EXPECT_EQ(files::ListFiles(unit.show).size(), 4) << "three pictures and archiv.txt";
      EXPECT_TRUE(Messages(dialogs).isEmpty());
      continue;
    }
    EXPECT_EQ(Pack.PackIoFailed, 1);
    EXPECT_EQ(Messages(dialogs),
              QStringList{QStringLiteral("Datei \"") + unit.start +
                          QStringLiteral("/show.rsd\" ist beschädigt (Eintrag <") +
                          QString::fromLatin1(c.failed) + QStringLiteral(">) !")});
    // f0.jpg is in order in most of these cases and comes before the damaged record. An empty
    // folder means that one bad record stops the whole unpack, with no partial show left behind.
    EXPECT_EQ(files::ListFiles(unit.show), QStringList()) << "nothing written, not even f0.jpg";
    EXPECT_TRUE(Pack.IndexText.isEmpty());
  }
}

// Things that exist but hold no complete directory are reported as damaged, while a name that
// leads nowhere is reported as not found. The test would hang, not fail, if the unpack tried to
// read the fifo or the device to its end.
TEST(PackSafety, WhatIsNoArchiveSaysSoAndAFifoOrDeviceIsNeverOpened) {
  struct Case {
    const char* kind;
    const char* message;
  };
  const Case cases[] = {
      {"empty", " ist beschädigt !"},
      {"cut inside the directory", " ist beschädigt !"},
      {"folder", " ist beschädigt !"},
      {"fifo", " ist beschädigt !"},  // opening it for reading would wait for a writer for ever
      {"link to /dev/zero", " ist beschädigt !"},  // reading it would never end
      {"dangling link", " nicht gefunden !"},
      {"missing", " nicht gefunden !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    packtest::UnitScope unit;
    const QString path = unit.start + "/show.rsd";
    const QString kind = QString::fromLatin1(c.kind);
    if (kind == QStringLiteral("empty")) testsupport::WriteFile(path, QByteArray());
    if (kind == QStringLiteral("cut inside the directory")) {
      const std::vector<packtest::Stored> one = {
          {QStringLiteral("a.jpg"), QString(), packtest::Pattern(10, 1)}};
      // 5000 bytes end far inside the directory, which alone takes 672224 bytes, so not even the
      // record table can be read whole.
      testsupport::WriteFile(path,
                             packtest::ArchiveBytes(packtest::DirectoryFor(one), one).left(5000));
    }
    if (kind == QStringLiteral("folder")) {
      ASSERT_TRUE(QDir().mkpath(path));
    }
    if (kind == QStringLiteral("fifo")) {
      ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (kind == QStringLiteral("link to /dev/zero")) Link(QStringLiteral("/dev/zero"), path);
    // The link itself exists, but its target does not, so it must give the same message as no
    // entry at all.
    if (kind == QStringLiteral("dangling link")) Link(unit.start + "/nowhere.rsd", path);
    // Both modes must report the failure. Automatic mode is silent only when all went well.
    for (bool automatic : {true, false}) {
      // A new scope for each round keeps the messages of the automatic run out of the manual one.
      platform::dialogs::FakeDialogsScope dialogs;
      Pack.AutoUnpack = automatic;
      UnpackShow();
      EXPECT_EQ(Pack.PackIoFailed, 1);
      EXPECT_EQ(Messages(dialogs),
                QStringList{QStringLiteral("Datei \"") + path + QStringLiteral("\"") +
                            QString::fromUtf8(c.message)});
      EXPECT_FALSE(files::Exists(unit.show + "/archiv.txt"));
    }
  }
}

TEST(PackSafety, RefusedNamesAreNamedInOneMessageAndNotCounted) {
  for (bool automatic : {false, true}) {
    SCOPED_TRACE(automatic ? "automatic" : "manual");
    packtest::UnitScope unit;
    // One good name and three refused ones: a path that climbs out of the folder, a path into a
    // subfolder and a name with a control character. The hex escape ends before the y, which is no
    // hex digit.
    const std::vector<packtest::Stored> stored = {
        {QStringLiteral("gut.jpg"), QString(), packtest::Pattern(10, 1)},
        {QStringLiteral("../boese.jpg"), QString(), packtest::Pattern(10, 2)},
        {QStringLiteral("a/b.txt"), QString(), packtest::Pattern(10, 3)},
        {QStringLiteral("x\x01y.jpg"), QString(), packtest::Pattern(10, 4)}};
    testsupport::WriteFile(unit.start + "/show.rsd",
                           packtest::ArchiveBytes(packtest::DirectoryFor(stored), stored));
    platform::dialogs::FakeDialogsScope dialogs;
    Pack.AutoUnpack = automatic;
    UnpackShow();
    // A refused name does not fail the unpack; the remaining files are still extracted.
    EXPECT_EQ(Pack.PackIoFailed, 0);
    // The refused names appear in record order, and the control character is shown as a question
    // mark.
    QStringList expected = {QStringLiteral(
        "Nicht extrahiert (unzulässige Dateinamen): <../boese.jpg>, <a/b.txt>, <x?y.jpg>")};
    // Four records less three refused ones give the count of 1. Automatic mode shows the list of
    // refused names but not this line.
    if (!automatic)
      expected.append(QStringLiteral("Genau 1 Multimedia-Dateien aus \"show.rsd\" gelesen ..... "));
    EXPECT_EQ(Messages(dialogs), expected);
    EXPECT_EQ(files::ListFiles(unit.show), (QStringList{"archiv.txt", "gut.jpg"}));
  }
}

TEST(PackSafety, AnIndexFileThatCannotBeWrittenIsNamed) {
  packtest::UnitScope unit;
  WriteShow(unit.start);
  // A folder cannot be opened for writing as a file, and the failure below shows that it is still
  // there when the index is due.
  ASSERT_TRUE(QDir().mkpath(unit.show + "/archiv.txt"));  // a folder holds the name
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_EQ(Messages(dialogs), QStringList{QStringLiteral("Datei \"") + unit.show +
                                           QStringLiteral("/archiv.txt\" kann nicht geschrieben "
                                                          "werden !")});
  // The text in memory stays empty too, so no index is taken over that does not exist on disk.
  EXPECT_TRUE(Pack.IndexText.isEmpty());
}

// Only a name that is ".." as a whole is refused. A check for two dots anywhere in the name would
// also lose x..y.txt.
TEST(PackSafety, TwoDotsInsideANameAreNoPathComponent) {
  packtest::UnitScope unit;
  const std::vector<packtest::Stored> stored = {
      {QStringLiteral("x..y.txt"), QStringLiteral("Seite"), QByteArrayLiteral("text")},
      {QStringLiteral(".."), QString(), QByteArrayLiteral("up")}};
  testsupport::WriteFile(unit.start + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(stored), stored));
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/x..y.txt"), QByteArray("text"));
  // The refused entry is left out of the index as well, so the show gets no page without a file.
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"), QByteArray("x..y.txt; Seite\r\n"));
  EXPECT_EQ(Messages(dialogs),
            QStringList{QStringLiteral("Nicht extrahiert (unzulässige Dateinamen): <..>")});
}
