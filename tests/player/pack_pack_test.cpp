// The pack road: index file, folder scan, directory build and archive writing.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/testing/fake_dialogs.h"
#include "player/pack1_u_roads.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace pack1_u;
using packtest::Pattern;

namespace {
// Builds small temporary folders, packs them and reads the archive back record by record. Entries
// come first from the index file, then from a scan of the folder; a directory with sizes is made
// of them and the file data are written last. Some tests take the whole road with PackFolder,
// others call the stages one by one to look between them or to change the folder midway. The
// window tests go through PackShow, which takes its answers from queued dialogs and keeps its
// state in the global Pack, so they hold a UnitScope.
QString Folder(const QString& hint, const QByteArray& index) {
  const QString dir = testsupport::MakeTempFolder(hint);
  testsupport::WriteFile(dir + "/archiv.txt", index);
  return dir;
}

// Reads slots from the start and stops at the first one with a free name, or at RsdMaxFiles when
// the directory is full. Used records are expected without gaps: one behind a free slot would not
// be returned.
std::vector<RsdRawRecord> Records(const QString& rsd) {
  const QByteArray a = testsupport::ReadFile(rsd);
  std::vector<RsdRawRecord> out;
  for (int i = 0; i < RsdMaxFiles; ++i) {
    RsdRawRecord r = DecodeRsdRecord(a, i);
    if (IsFreeRecordName(r.Name)) break;
    out.push_back(r);
  }
  return out;
}
}  // namespace

TEST(PackPack, NamesAreFoundWithoutRegardToCase) {
  const QString dir = Folder("case", "Bild1.JPG;Eins\r\nTEXT.txt\r\n");
  testsupport::WriteFile(dir + "/BILD1.jpg", Pattern(40, 1));
  testsupport::WriteFile(dir + "/text.TXT", Pattern(30, 2));
  testsupport::WriteFile(dir + "/Klang.MP3", Pattern(20, 3));
  ASSERT_EQ(PackFolder(dir, dir + "/show.rsd").status, PackStatus::Ok);
  const auto recs = Records(dir + "/show.rsd");
  // Two records come from the index; the scan adds archiv.txt itself and the mp3. Index entries
  // keep their place in front.
  ASSERT_EQ(recs.size(), 4u);
  EXPECT_EQ(recs[0].Name, QStringLiteral("bild1.jpg"));
  EXPECT_EQ(recs[0].Size, 40);
  // "TEXT.txt" had no ";", so it stays as written in the index but is stored lower case.
  EXPECT_EQ(recs[1].Name, QStringLiteral("text.txt"));
  EXPECT_EQ(recs[1].Size, 30);
  EXPECT_EQ(recs[2].Name, QStringLiteral("archiv.txt"));
  EXPECT_EQ(recs[3].Name, QStringLiteral("klang.mp3"));  // the scan lower-cases, "*.mp3" matches
  // "#" is the parameter given to files that the scan found and the index does not list.
  EXPECT_EQ(recs[3].Param, QStringLiteral("#"));
}

TEST(PackPack, TheFolderScanFollowsItsMasksAndSkipsHiddenAndOtherFiles) {
  const QString dir = Folder("scan", "b.jpg\r\n");
  for (const char* n : {"b.jpg", "a.jpg", "z.txt", "r.rtf", "m.mp3", "v.wmv", "f.fly",
                        ".hidden.txt", "x.doc", "y.rsd", "clip.avi"})
    testsupport::WriteFile(dir + "/" + n, QByteArray("x"));
  // A folder whose name fits "*.txt" must not be taken for a file.
  platform::files::ForceDirectories(dir + "/sub.txt");
  std::vector<ArchivEntry> entries;
  ASSERT_TRUE(ReadArchivEntries(dir, QStringLiteral("archiv.txt"), entries));
  ScanFolderEntries(dir, entries);
  QStringList names;
  for (const auto& e : entries) names.append(e.Name + "|" + e.Param);
  // The scan goes mask by mask: txt, rtf, jpg, mp3, wmv, fly. That is why z.txt stands before
  // a.jpg. b.jpg is already listed in the index and is not added a second time.
  EXPECT_EQ(names, (QStringList{"b.jpg|", "archiv.txt|#", "z.txt|#", "r.rtf|#", "a.jpg|#",
                                "m.mp3|#", "v.wmv|#", "f.fly|#"}));
}

TEST(PackPack, TheScanStopsAtOneThousandEntries) {
  QByteArray index;
  // None of these files exists; reading the index does not look for them, so 998 entries are cheap
  // to make.
  for (int i = 0; i < 998; ++i) index += "p" + QByteArray::number(i) + ".jpg\r\n";
  const QString dir = Folder("limit", index);
  for (const char* n : {"a.txt", "b.txt", "c.txt"}) testsupport::WriteFile(dir + "/" + n, "x");
  std::vector<ArchivEntry> entries;
  ASSERT_TRUE(ReadArchivEntries(dir, QStringLiteral("archiv.txt"), entries));
  ScanFolderEntries(dir, entries);
  // Four text files are waiting, but only two places are free. The scan takes a.txt and archiv.txt
  // in order of name and leaves b.txt and c.txt out.
  ASSERT_EQ(entries.size(), 1000u);
  EXPECT_EQ(entries[998].Name, QStringLiteral("a.txt"));
  EXPECT_EQ(entries[999].Name, QStringLiteral("archiv.txt"));
}

TEST(PackPack, ParamsAreCutAndVideosNamedLikeTitlesStoredWhole) {
  const QString p150(150, QChar('q'));
  const QString dir =
      Folder("param", "titel1.jpg.wmv;" + p150.toLatin1() + "\r\nbackgraph.jpg;Hintergrund\r\n");
  testsupport::WriteFile(dir + "/titel1.jpg.wmv", Pattern(500, 4));
  ASSERT_EQ(PackFolder(dir, dir + "/show.rsd").status, PackStatus::Ok);
  const auto recs = Records(dir + "/show.rsd");
  ASSERT_GE(recs.size(), 2u);
  // There are two limits: a parameter read from the index is cut to 120 characters, while the
  // directory field takes 184. The call below hands its entry straight to the directory stage to
  // reach the second one.
  EXPECT_EQ(recs[0].Param, QString(120, QChar('q')));
  EXPECT_EQ(recs[0].Size, 500);  // stored whole: a video
  EXPECT_EQ(recs[1].Size, 224);  // a placeholder needs no file
  // The directory field itself holds up to 184 characters.
  RsdDirectoryArray d;
  ASSERT_EQ(
      BuildDirectoryFor(dir, {{QStringLiteral("backgraph.jpg"), QString(200, 'r')}}, d).status,
      PackStatus::Ok);
  EXPECT_EQ(d[0].Param, QString(184, QChar('r')));
}

TEST(PackPack, ANameOfThirtyThreeCharactersIsCutAndNotFound) {
  // 29 + 4 = 33 characters. Cut to 32 the name ends in ".jp", and no file of that name exists,
  // though the full one does. The failure text shows the cut name.
  const QByteArray name33 = QByteArray(29, 'n') + ".jpg";
  ASSERT_EQ(name33.size(), 33);
  const QString dir = Folder("long", name33 + ";x\r\n");
  testsupport::WriteFile(dir + "/" + name33, Pattern(10, 5));
  const PackResult r = PackFolder(dir, dir + "/show.rsd");
  EXPECT_EQ(r.status, PackStatus::NotFound);
  EXPECT_EQ(PackFailureText(r), QStringLiteral("Datei <") + QString::fromLatin1(name33.left(32)) +
                                    QStringLiteral("> NICHT gefunden !"));
  EXPECT_FALSE(platform::files::Exists(dir + "/show.rsd"));
  // 32 characters are fine.
  const QByteArray name32 = QByteArray(28, 'm') + ".jpg";
  const QString ok = Folder("long32", name32 + "\r\n");
  testsupport::WriteFile(ok + "/" + name32, Pattern(10, 6));
  EXPECT_EQ(PackFolder(ok, ok + "/show.rsd").status, PackStatus::Ok);
}

TEST(PackPack, MoreFilesThanTheDirectoryHoldsWritesNothing) {
  for (int count : {2872, 2873}) {
    QByteArray index;
    // Names with "backgraph" are placeholders that need no file, so thousands of entries can be
    // packed from a folder holding nothing but the index.
    for (int i = 0; i < count; ++i) index += "backgraph" + QByteArray::number(i) + ".jpg\r\n";
    const QString dir = Folder("many", index);
    const PackResult r = PackFolder(dir, dir + "/show.rsd");
    // 2872 is the last count that fits; one more is refused before an archive file appears.
    if (count == 2872) {
      EXPECT_EQ(r.status, PackStatus::Ok);
      EXPECT_EQ(r.written, 2872);  // archiv.txt is not scanned: the list is past 1000
      continue;
    }
    EXPECT_EQ(r.status, PackStatus::TooMany);
    EXPECT_TRUE(PackFailureText(r).contains(QStringLiteral("2872")));
    EXPECT_FALSE(platform::files::Exists(dir + "/show.rsd"));
  }
}

TEST(PackPack, AFileThatCannotBeReadWhileWritingRemovesTheArchive) {
  struct Case {
    bool remove;  // else cut short
    const char* why;
  };
  for (const Case c : {Case{true, "file gone"}, Case{false, "file shorter than measured"}}) {
    const QString dir = Folder("read", "a.jpg\r\nb.jpg\r\n");
    testsupport::WriteFile(dir + "/a.jpg", Pattern(100, 7));
    testsupport::WriteFile(dir + "/b.jpg", Pattern(300000, 8));
    testsupport::WriteFile(dir + "/show.rsd", QByteArray("altes Archiv"));
    std::vector<ArchivEntry> entries;
    ASSERT_TRUE(ReadArchivEntries(dir, QStringLiteral("archiv.txt"), entries));
    RsdDirectoryArray d;
    // The sizes are measured here, and b.jpg is changed only afterwards. PackFolder would do both
    // stages in one go and leave no moment for that.
    ASSERT_EQ(BuildDirectoryFor(dir, entries, d).status, PackStatus::Ok);
    if (c.remove)
      platform::files::DeleteFile(dir + "/b.jpg");
    else
      testsupport::WriteFile(dir + "/b.jpg", Pattern(1000, 8));
    const PackResult r = WriteArchiveFile(dir, d, dir + "/show.rsd");
    // A file shorter than its measured size counts as a read failure just like a missing one,
    // because the record would promise more data than the archive holds.
    EXPECT_EQ(r.status, PackStatus::ReadFailed) << c.why;
    EXPECT_EQ(r.name, QStringLiteral("b.jpg")) << c.why;
    EXPECT_TRUE(PackFailureText(r).contains(QStringLiteral("<b.jpg>"))) << c.why;
    // No partial archive: the older one is untouched and no temporary file stays behind.
    EXPECT_EQ(testsupport::ReadFile(dir + "/show.rsd"), QByteArray("altes Archiv")) << c.why;
    // archiv.txt, a.jpg and the old show.rsd make three; the shortened b.jpg is the fourth. A
    // temporary file left behind would raise the count.
    EXPECT_EQ(platform::files::ListFiles(dir).size(), c.remove ? 3 : 4) << c.why;
  }
}

TEST(PackPack, TheWindowRoadAsksForTheIndexFileAndTheArchiveName) {
  packtest::UnitScope unit;
  const QString dir = Folder("road", "bild.jpg;Bild\r\n");
  testsupport::WriteFile(dir + "/bild.jpg", Pattern(64, 9));
  platform::dialogs::FakeDialogsScope dialogs;
  dialogs->files.push_back(dir + "/Archiv.txt");  // found without regard to case
  // The answer is trimmed, lower-cased and cut at its first dot before ".rsd" is added, so "
  // Meine.Show.TXT " gives meine.rsd.
  dialogs->inputs.push_back(QStringLiteral("  Meine.Show.TXT "));
  PackShow();
  EXPECT_EQ(Pack.ArchivName, QStringLiteral("archiv.txt"));
  EXPECT_EQ(Pack.PackCurDir, dir);
  EXPECT_EQ(Pack.RsdPath, dir + "/meine.rsd");
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
            (QStringList{QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner und\r"
                                        " dann auf die gewünschte Archivdatei (archiv.txt)."),
                         QStringLiteral("Gefundene Dateien = 2"),
                         QStringLiteral("Gepackte Ressourcendatei \"meine.rsd\" mit 2 Dateien "
                                        "angelegt.")}));
  const auto recs = Records(dir + "/meine.rsd");
  // The listed picture and archiv.txt, which the scan adds; this is the number both messages name.
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].Param, QStringLiteral("Bild"));
}

TEST(PackPack, TheWindowRoadStopsOnAnotherFileOrCancel) {
  struct Case {
    bool cancel;
    const char* file;
    const char* why;
  };
  for (const Case c :
       {Case{true, "", "cancelled"}, Case{false, "liste.txt", "not an archiv file"}}) {
    packtest::UnitScope unit;
    const QString dir = Folder("stop", "x.jpg\r\n");
    testsupport::WriteFile(dir + "/liste.txt", "x.jpg\r\n");
    platform::dialogs::FakeDialogsScope dialogs;
    if (c.cancel)
      dialogs->files.push_back(std::nullopt);
    else
      dialogs->files.push_back(dir + "/" + c.file);
    PackShow();
    // ArchivName stays empty because the chosen file is checked before anything is stored. No
    // archive name is asked for either.
    EXPECT_TRUE(Pack.ArchivName.isEmpty()) << c.why;
    EXPECT_EQ(dialogs->records.size(), 2u) << c.why;  // the hint and the dialog, nothing more
    EXPECT_TRUE(platform::files::ListFiles(dir).filter(".rsd").isEmpty()) << c.why;
  }
}

TEST(PackPack, AMissingListedFileStopsTheWindowRoad) {
  packtest::UnitScope unit;
  const QString dir = Folder("missing", "fehlt.jpg\r\n");
  platform::dialogs::FakeDialogsScope dialogs;
  dialogs->files.push_back(dir + "/archiv.txt");
  PackShow();
  // A missing listed file ends the road with this message, so it is the last text recorded and no
  // archive is left behind.
  EXPECT_EQ(dialogs->LastText(), QStringLiteral("Datei <fehlt.jpg> NICHT gefunden !"));
  EXPECT_FALSE(platform::files::Exists(dir + "/show.rsd"));
}

TEST(PackPack, AnUnreadableIndexStopsWithTheFailureFlag) {
  // This folder is made without the Folder helper, so it has no archiv.txt.
  const QString dir = testsupport::MakeTempFolder("noindex");
  EXPECT_EQ(PackFolder(dir, dir + "/show.rsd").status, PackStatus::IndexUnreadable);
  packtest::UnitScope unit;
  Pack.PackCurDir = dir;
  Pack.ArchivName = QStringLiteral("archiv.txt");
  // The window road reports the same failure differently: it reads folder and name from Pack,
  // returns false and sets PackIoFailed, where PackFolder returns a status.
  EXPECT_FALSE(ReadArchivTxt());
  EXPECT_EQ(Pack.PackIoFailed, 1);
}
