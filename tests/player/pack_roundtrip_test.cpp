// Pack a show folder, then unpack its archive into the show folder, as the player does.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/pack1_u_roads.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pack1_u;
using packtest::Pattern;

namespace {
// Reads eight bytes starting at `at`, lowest byte first, so the bytes 01 02 00 ... give 513. Each
// byte goes through uint8_t before the shift; a plain char of 0x80 or more would be sign-extended
// and fill the higher bytes with ones. The caller must leave eight bytes from `at` to the end of
// the array.
int64_t Int64At(const QByteArray& b, qsizetype at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(b[at + i])) << (8 * i);
  return int64_t(u);
}

// Holds the source bytes as they were written, so the tests compare the archive and the unpacked
// files with these and not with a second read of the start folder.
struct Folder {
  QString dir;
  QByteArray bild, titel, info, musik, index;
};

// The index names three of the five files. archiv.txt and musik.mp3 stand in no index line, so
// they can get into the archive only through the packer's scan of the folder.
Folder MakeShowFolder(const QString& dir) {
  Folder f;
  f.dir = dir;
  f.bild = Pattern(300000, 1);  // more than one copy block
  f.titel = Pattern(5000, 2);
  f.info = QByteArray("Seitentext\r\n");
  f.musik = Pattern(1234, 3);
  // There is no space after the semicolons here. The unpack writes "; " instead, which lets the
  // tests tell a rebuilt index from a copy of this one.
  f.index = QByteArray("bild1.jpg;Titel\r\ntitel1.jpg;0,20\r\ninfo.txt\r\n");
  testsupport::WriteFile(dir + "/bild1.jpg", f.bild);
  testsupport::WriteFile(dir + "/titel1.jpg", f.titel);
  testsupport::WriteFile(dir + "/info.txt", f.info);
  testsupport::WriteFile(dir + "/musik.mp3", f.musik);
  testsupport::WriteFile(dir + "/archiv.txt", f.index);
  return f;
}
}  // namespace

// Checks the archive byte layout without unpacking: the used records in order, a sample of the
// free ones, the total length and the data of the first two files.
TEST(PackRoundTrip, RecordsPlaceholdersFreeRecordsAndLength) {
  packtest::UnitScope unit;
  const Folder f = MakeShowFolder(unit.start);
  const QString rsd = unit.start + "/show.rsd";
  const PackResult r = PackFolder(unit.start, rsd);
  ASSERT_EQ(r.status, PackStatus::Ok) << PackFailureText(r).toStdString();
  EXPECT_EQ(r.written, 5);
  const QByteArray a = testsupport::ReadFile(rsd);
  // Index lines first, then the scan: "*.txt" finds archiv.txt, "*.mp3" finds musik.mp3.
  struct Rec {
    const char* name;
    const char* param;
    int64_t size;
  };
  // titel1.jpg has 5000 bytes on disk but its record says 224, because the packer stores the fixed
  // placeholder in place of a title picture.
  const Rec expected[] = {{"bild1.jpg", "Titel", f.bild.size()},
                          {"titel1.jpg", "0,20", 224},
                          {"info.txt", "", f.info.size()},
                          {"archiv.txt", "#", f.index.size()},
                          {"musik.mp3", "#", f.musik.size()}};
  // The data starts at byte 672224 and each record begins where the one before it ends. The
  // picture takes 300000 bytes, so titel1.jpg lies at 972224, info.txt at 972448, archiv.txt at
  // 972460 and musik.mp3 at 972504.
  int64_t offset = 672224;
  for (int i = 0; i < 5; ++i) {
    const RsdRawRecord rec = DecodeRsdRecord(a, i);
    EXPECT_EQ(rec.Name, QString::fromUtf8(expected[i].name)) << i;
    EXPECT_EQ(rec.Param, QString::fromUtf8(expected[i].param)) << i;
    EXPECT_EQ(rec.Size, expected[i].size) << i;
    EXPECT_EQ(rec.Offset, offset) << i;
    offset += rec.Size;
  }
  // A free record holds the text "0" in both string fields, not an empty text. The step of 611
  // samples records 5, 616, 1227 and so on instead of decoding the whole directory.
  for (int i = 5; i < RsdMaxFiles; i += 611) {
    const RsdRawRecord rec = DecodeRsdRecord(a, i);
    EXPECT_EQ(rec.Name, QStringLiteral("0"));
    EXPECT_EQ(rec.Param, QStringLiteral("0"));
    EXPECT_EQ(rec.Size, 0);
    EXPECT_EQ(rec.Offset, 0);
  }
  // The sum leaves no room for padding or a trailer: the file ends with the last byte of
  // musik.mp3, at a length of 973738.
  EXPECT_EQ(a.size(),
            672224 + f.bild.size() + 224 + f.info.size() + f.index.size() + f.musik.size());
  EXPECT_EQ(a.mid(672224, f.bild.size()), f.bild);
  EXPECT_EQ(a.mid(672224 + f.bild.size(), 224), PlaceholderBytes());
  // Reads the first record's size from the raw bytes, past DecodeRsdRecord. An encoder and a
  // decoder that agreed on a wrong place or byte order would pass the checks above but not this
  // one.
  EXPECT_EQ(Int64At(a, 218), f.bild.size());
}

TEST(PackRoundTrip, UnpackGivesIdenticalFilesAndTheIndex) {
  packtest::UnitScope unit;
  const Folder f = MakeShowFolder(unit.start);
  ASSERT_EQ(PackFolder(unit.start, unit.start + "/show.rsd").status, PackStatus::Ok);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  // The run begins in an unrelated folder, so the last check of this test can pass only if
  // UnpackShow itself changes the current folder.
  platform::files::SetCurrentDir(testsupport::MakeTempFolder());
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_TRUE(dialogs->records.empty());  // automatic mode shows no message when all went well
  EXPECT_EQ(Pack.ShowDir, unit.show);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/bild1.jpg"), f.bild);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/info.txt"), f.info);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/musik.mp3"), f.musik);
  // The archive has a record for titel1.jpg, but it carries only the placeholder, so no picture
  // file may appear.
  EXPECT_FALSE(platform::files::Exists(unit.show + "/titel1.jpg"));
  // This differs from the archiv.txt that was packed by the space after each semicolon. The file
  // on disk must therefore end up as the index rebuilt from the records, not as the stored copy. A
  // page with no parameter gets no semicolon at all.
  const QByteArray index("bild1.jpg; Titel\r\ntitel1.jpg; 0,20\r\ninfo.txt\r\n");
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"), index);
  EXPECT_EQ(Pack.IndexText, QString::fromLatin1(index));
  // Five records come back but three are pages; archiv.txt and musik.mp3 do not count.
  EXPECT_EQ(Pack.ArchivCount, 3);
  // The current folder goes back to the packer's start folder.
  EXPECT_EQ(QDir(platform::files::CurrentDir()).canonicalPath(), QDir(unit.start).canonicalPath());
}

TEST(PackRoundTrip, ManualUnpackReportsTheCountsAndLeavesTheIndexEditorAlone) {
  packtest::UnitScope unit;
  MakeShowFolder(unit.start);
  ASSERT_EQ(PackFolder(unit.start, unit.start + "/show.rsd").status, PackStatus::Ok);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = false;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  // The count matches the five records packed, so the title picture is included although it has
  // only a placeholder in the archive.
  EXPECT_EQ(
      dialogs->Texts(QStringLiteral("message")),
      QStringList{QStringLiteral("Genau 5 Multimedia-Dateien aus \"show.rsd\" gelesen ..... ")});
  // Manual mode still writes archiv.txt to the show folder but does not load it into IndexText.
  EXPECT_TRUE(Pack.IndexText.isEmpty());
  EXPECT_TRUE(platform::files::FileExists(unit.show + "/archiv.txt"));
}

TEST(PackRoundTrip, ThreeUsedRecordsUnpackInRecordOrder) {
  packtest::UnitScope unit;
  // The names are not in alphabetical order, so an index sorted by name or built from a folder
  // listing would fail. The middle entry has no parameter and must give a bare line.
  const std::vector<packtest::Stored> files = {
      {QStringLiteral("b.jpg"), QStringLiteral("Zwei"), Pattern(10, 4)},
      {QStringLiteral("a.jpg"), QString(), Pattern(20, 5)},
      {QStringLiteral("c.rtf"), QStringLiteral("Drei"), Pattern(30, 6)}};
  // The archive is assembled by the test helpers and not by PackFolder, so an error shared by
  // packer and unpacker cannot hide here.
  testsupport::WriteFile(unit.start + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"),
            QByteArray("b.jpg; Zwei\r\na.jpg\r\nc.rtf; Drei\r\n"));
  for (const auto& s : files) EXPECT_EQ(testsupport::ReadFile(unit.show + "/" + s.name), s.data);
  QStringList names = platform::files::ListFiles(unit.show);
  // No record is named archiv.txt, so the unpack must have made that file from the records alone.
  EXPECT_EQ(names, (QStringList{"a.jpg", "archiv.txt", "b.jpg", "c.rtf"}));
}

TEST(PackRoundTrip, TheDemoShowPacksAndUnpacksWhole) {
  packtest::UnitScope unit;
  const QString demo = QStringLiteral(KORVELAN_SOURCE_DIR) + "/examples/demo";
  // The archive goes to the test's start folder, which keeps the demo folder in the source tree
  // unchanged.
  const PackResult r = PackFolder(demo, unit.start + "/show.rsd");
  ASSERT_EQ(r.status, PackStatus::Ok) << PackFailureText(r).toStdString();
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  ASSERT_EQ(Pack.PackIoFailed, 0);
  // Every page of the index comes back; title pages are drawn, so they have no picture file.
  const QStringList index = platform::text::SplitLines(Pack.IndexText);
  // This must stop the test on a mismatch, because the next line reads index[0].
  ASSERT_EQ(index.size(), 6);
  EXPECT_TRUE(index[0].startsWith(QStringLiteral("titel1.jpg; ")));
  EXPECT_FALSE(platform::files::Exists(unit.show + "/titel1.jpg"));
  for (const char* name :
       {"bild1.jpg", "bild2.jpg", "bild2.txt", "bild3.jpg", "bild4.jpg", "titel.txt"}) {
    EXPECT_EQ(testsupport::ReadFile(unit.show + "/" + name),
              testsupport::ReadFile(demo + "/" + name))
        << name;
    EXPECT_LT(testsupport::ReadFile(demo + "/" + name).size(), 150 * 1024) << name;
  }
  // The show's texts are cp1252 with CR LF line ends.
  for (const char* name : {"archiv.txt", "titel.txt", "bild2.txt"}) {
    const QByteArray text = testsupport::ReadFile(demo + "/" + name);
    // Equal counts mean that no line feed stands without a carriage return before it.
    EXPECT_EQ(text.count('\n'), text.count("\r\n")) << name;
    EXPECT_TRUE(text.endsWith("\r\n")) << name;
  }
}

TEST(PackRoundTrip, AVideoNamedLikeATitleIsStoredWholeButNotExtracted) {
  packtest::UnitScope unit;
  const QByteArray film = Pattern(3000, 17);
  testsupport::WriteFile(unit.start + "/titel1.jpg.wmv", film);
  testsupport::WriteFile(unit.start + "/archiv.txt", "titel1.jpg.wmv;Film\r\n");
  ASSERT_EQ(PackFolder(unit.start, unit.start + "/show.rsd").status, PackStatus::Ok);
  const QByteArray a = testsupport::ReadFile(unit.start + "/show.rsd");
  const RsdRawRecord rec = DecodeRsdRecord(a, 0);
  EXPECT_EQ(rec.Name, QStringLiteral("titel1.jpg.wmv"));
  // All 3000 bytes are stored, not the 224 of a placeholder: the packer does not treat this name
  // as a title picture, although it contains "titel1.jpg".
  EXPECT_EQ(rec.Size, film.size());
  EXPECT_EQ(a.mid(672224, film.size()), film);
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  EXPECT_EQ(Pack.PackIoFailed, 0);
  // The unpack tests the title name alone: the video is listed as a page but not written.
  EXPECT_FALSE(platform::files::Exists(unit.show + "/titel1.jpg.wmv"));
  EXPECT_EQ(testsupport::ReadFile(unit.show + "/archiv.txt"),
            QByteArray("titel1.jpg.wmv; Film\r\n"));
}

TEST(PackRoundTrip, WhatTheUnpackWritesAndListsPerKindOfFile) {
  // `written` says whether the file appears in the show folder, `listed` whether it counts as a
  // page in memory. The two are independent, and a "#" parameter can change the second: seite.rtf
  // is a page, while notiz.rtf, a found file, is not.
  struct Case {
    const char* name;
    const char* param;
    bool written, listed;
    const char* why;
  };
  const Case cases[] = {
      {"bild.jpg", "Bild", true, true, "picture page"},
      {"scan.jpg", "#", true, true, "a found picture is still a page"},
      {"doc.pdf", "", true, true, "document page"},
      {"film.wmv", "#", true, true, "video page"},
      {"seite.rtf", "Text", true, true, "rich text page"},
      {"notiz.rtf", "#", true, false, "found rich text"},
      {"info.txt", "", true, true, "text page"},
      {"titel.txt", "", true, false, "the title text is a special file"},
      {"musik.mp3", "", true, false, "a sound is no page"},
      {"notiz.doc", "", true, false, "other kinds are only extracted"},
      {"titel2.jpg", "0,20", false, true, "title picture: drawn, never written"},
      {"backgraph.jpg", "", false, true, "background picture: drawn, never written"},
  };
  packtest::UnitScope unit;
  std::vector<packtest::Stored> files;
  // Each entry gets its own length and pattern seed, from 40 bytes up to 51, so data written under
  // a neighbour's name shows up as a difference.
  for (size_t i = 0; i < std::size(cases); ++i)
    files.push_back({QString::fromLatin1(cases[i].name), QString::fromLatin1(cases[i].param),
                     Pattern(40 + int(i), 30 + int(i))});
  testsupport::WriteFile(unit.start + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
  platform::dialogs::FakeDialogsScope dialogs;
  Pack.AutoUnpack = true;
  UnpackShow();
  ASSERT_EQ(Pack.PackIoFailed, 0);
  const QStringList index = platform::text::SplitLines(
      QString::fromLatin1(testsupport::ReadFile(unit.show + "/archiv.txt")));
  QStringList listedNames;
  // Cuts each line at the first semicolon, so only names and their order are compared here, not
  // parameters.
  for (const QString& line : index) listedNames.append(line.section(QChar(';'), 0, 0));
  QStringList expectedListed;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const QString path = unit.show + "/" + c.name;
    EXPECT_EQ(platform::files::FileExists(path), c.written) << c.why;
    if (c.written) {
      EXPECT_EQ(testsupport::ReadFile(path), files[i].data) << c.why;
    }
    // Found entries ("#") are left out of the written index.
    if (c.listed && QString::fromLatin1(c.param) != "#") expectedListed.append(c.name);
  }
  EXPECT_EQ(listedNames, expectedListed);
  // Eight cases are marked as listed. scan.jpg and film.wmv are found entries, so the written
  // index has six lines while the count in memory stays at eight.
  EXPECT_EQ(Pack.ArchivCount, 8);  // the index in memory still holds the found pages
}
