// The directory block, the name rules, the index file lines and "averz.stm".

#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using namespace pack1_u;

namespace {
// Reads eight bytes with the lowest first, whatever the byte order of the machine. The cast to
// uint8_t keeps bytes from 0x80 up from being sign-extended into the higher ones. The caller must
// leave eight bytes from the start position.
int64_t Int64At(const QByteArray& b, qsizetype at) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= uint64_t(uint8_t(b[at + i])) << (8 * i);
  return int64_t(u);
}
}  // namespace

// Checks the layout by position: Name length at 0 and its text from 1, Param length at 33 and its
// text from 34, Size at 218, Offset at 226. A record therefore takes 234 bytes, with no padding.
TEST(PackFormat, DirectoryBlockHoldsRecordsLittleEndianAndFreeRecordsAfterThem) {
  RsdDirectoryArray dir = FreeDirectory();
  // The size has five different bytes, so a wrong byte order would show. The offset equals the
  // block size: the first file starts right behind the directory.
  dir[0] = {QStringLiteral("bild1.jpg"), QStringLiteral("Titel"), 0x0102030405, 672224};
  // The second file follows the first without a gap: its offset is the first offset plus the first
  // size.
  dir[1] = {QStringLiteral("ä.txt"), QString(), 7, 672224 + 0x0102030405};
  const QByteArray b = EncodeRsdDirectory(dir);
  ASSERT_EQ(b.size(), 672224);
  EXPECT_EQ(uint8_t(b[0]), 9);
  EXPECT_EQ(b.mid(1, 9), QByteArray("bild1.jpg"));
  EXPECT_EQ(uint8_t(b[33]), 5);
  EXPECT_EQ(b.mid(34, 5), QByteArray("Titel"));
  EXPECT_EQ(Int64At(b, 218), 0x0102030405);
  EXPECT_EQ(uint8_t(b[218]), 0x05);  // lowest byte first
  EXPECT_EQ(Int64At(b, 226), 672224);
  // The length counts cp1252 bytes, in which ä takes one. In UTF-8 the same name would need 6.
  EXPECT_EQ(uint8_t(b[234]), 5);
  EXPECT_EQ(uint8_t(b[235]), 0xE4);  // cp1252
  // A free record: Name "0", Param "0", Size 0, Offset 0.
  const qsizetype r3 = 2 * 234;
  // The literal is split because "\x010" would be read as one escape; the explicit 2 is the number
  // of bytes taken from it.
  EXPECT_EQ(b.mid(r3, 2), QByteArray("\x01"
                                     "0",
                                     2));
  EXPECT_EQ(b.mid(r3 + 33, 2), QByteArray("\x01"
                                          "0",
                                          2));
  EXPECT_EQ(Int64At(b, r3 + 218), 0);
  EXPECT_EQ(Int64At(b, r3 + 226), 0);
  // The block ends inside record 2873, 143 bytes into its Param.
  const qsizetype r2873 = qsizetype(2872) * 234;
  // 2872 * 234 = 672048, which leaves 176 bytes. The last record thus has its Name and part of its
  // Param, but no room for Size and Offset.
  EXPECT_EQ(b.size() - r2873, 33 + 143);
  EXPECT_EQ(b.mid(r2873, 2), QByteArray("\x01"
                                        "0",
                                        2));
}

TEST(PackFormat, DecodeReadsBackWhatEncodeWrote) {
  RsdDirectoryArray dir = FreeDirectory();
  // Both texts fill their fields exactly, 32 and 184 characters, the longest that come back
  // unshortened.
  dir[5] = {QString(32, QChar('n')), QString(184, QChar('p')), 12345, 999999};
  const QByteArray b = EncodeRsdDirectory(dir);
  const RsdRawRecord r = DecodeRsdRecord(b, 5);
  EXPECT_EQ(r.nameLength, 32);
  EXPECT_EQ(r.paramLength, 184);
  EXPECT_EQ(r.Name, dir[5].Name);
  EXPECT_EQ(r.Param, dir[5].Param);
  EXPECT_EQ(r.Size, 12345);
  EXPECT_EQ(r.Offset, 999999);
  // Longer fields are cut by the encoder, never spilled into the next field.
  dir[6] = {QString(40, QChar('x')), QString(190, QChar('y')), 1, 2};
  // A Param of 190 characters would run six bytes into Size if it were not cut; Size reading back
  // as 1 shows that it does not.
  const RsdRawRecord cut = DecodeRsdRecord(EncodeRsdDirectory(dir), 6);
  EXPECT_EQ(cut.Name, QString(32, QChar('x')));
  EXPECT_EQ(cut.Param, QString(184, QChar('y')));
  EXPECT_EQ(cut.Size, 1);
}

TEST(PackFormat, DecodeKeepsOversizedLengthBytesForTheDamageCheck) {
  QByteArray b = EncodeRsdDirectory(FreeDirectory());
  // 200 and 250 exceed the field widths of 32 and 184. The decoder reports the length bytes as
  // they are but reads no further than the field, so a caller can notice the damage without
  // getting text from the neighbouring field.
  b[0] = char(200);
  b[33] = char(250);
  const RsdRawRecord r = DecodeRsdRecord(b, 0);
  EXPECT_EQ(r.nameLength, 200);
  EXPECT_EQ(r.paramLength, 250);
  EXPECT_EQ(r.Name.size(), 32);
  EXPECT_EQ(r.Param.size(), 184);
}

TEST(PackFormat, PlaceholderIsE0FollowedBy223Ones) {
  const QByteArray p = PlaceholderBytes();
  ASSERT_EQ(p.size(), 224);
  EXPECT_EQ(uint8_t(p[0]), 0xE0);
  // The filler is the character '1' (0x31), not the byte 0x01.
  EXPECT_EQ(p.mid(1), QByteArray(223, '1'));
}

TEST(PackFormat, NameRules) {
  struct Case {
    const char* name;
    // The four rules are checked independently, since a name can satisfy several. A video mark
    // rules out the placeholder even if the name begins like a title: "titel1.jpg.wmv" is titleJpg
    // and video, but not placeholder.
    bool titleJpg, placeholder, video, free;
    const char* why;
  };
  const Case cases[] = {
      {"titel1.jpg", true, true, false, false, "title picture"},
      {" BackGraph.JPG ", true, true, false, false, "trimmed and lower-cased"},
      {"titel1.jpg.wmv", true, false, true, false, "named like a title, but a video: stored whole"},
      {"backgraph.jpg.avi", true, false, true, false, "a background name with a video mark"},
      {"bild1.jpg", false, false, false, false, "ordinary picture"},
      {"titel.txt", false, false, false, false, "no .jpg"},
      {"film.MP4", false, false, true, false, "video by extension"},
      {"x.flv.txt", false, false, true, false, "video mark anywhere in the name"},
      {"0", false, false, false, true, "free record"},
      {" 0 ", false, false, false, true, "trimmed free name"},
      {"", false, false, false, true, "empty name"},
      {"0abc.txt", false, false, false, false, "only the whole trimmed name 0 is free"},
  };
  for (const Case& c : cases) {
    const QString n = QString::fromUtf8(c.name);
    EXPECT_EQ(IsTitleOrBackgroundJpg(n), c.titleJpg) << c.why;
    EXPECT_EQ(IsPlaceholderName(n), c.placeholder) << c.why;
    EXPECT_EQ(IsVideoFile(n), c.video) << c.why;
    EXPECT_EQ(IsFreeRecordName(n), c.free) << c.why;
  }
}

TEST(PackFormat, WhichRecordsTheUnpackLists) {
  struct Case {
    const char* name;
    const char* param;
    bool listed;
    const char* why;
  };
  // Two things decide: the extension, and for texts also the Param. "#" keeps "archiv.txt" out,
  // while pictures and videos are listed with or without it.
  const Case cases[] = {
      {"bild1.jpg", "", true, "pictures"},
      {"bild1.jpg", "#", true, "found pictures too"},
      {"doc.pdf", "", true, "documents"},
      {"film.wmv", "#", true, "videos"},
      {"info.txt", "", true, "texts listed in the index"},
      {"info.rtf", "Text", true, "rich texts listed in the index"},
      {"archiv.txt", "#", false, "found texts carry #"},
      {"titel.txt", "", false, "title texts are special files"},
      {"musik.mp3", "", false, "sounds are never pages"},
      {"bild.JPG", "", true, "extension compared in lower case"},
      {"notiz.doc", "", false, "other extensions"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TakesIntoIndex(QString::fromUtf8(c.name), QString::fromUtf8(c.param)), c.listed)
        << c.why;
}

TEST(PackFormat, IndexLinesAsThePackerReadsThem) {
  // 150 characters are more than the 120 that are kept, so the cut is visible.
  const QString p150(150, QChar('p'));
  const QStringList lines = {QStringLiteral("  Bild1.JPG;Titel, gc,8,5 "),
                             QString(),
                             QStringLiteral("   "),
                             QStringLiteral("Info.TXT"),
                             QStringLiteral("x.jpg;") + p150,
                             QStringLiteral("a.jpg; b;c")};
  const std::vector<ArchivEntry> e = ParseArchivLines(lines);
  // Six lines give four entries, because the empty and the blank line are skipped. ASSERT stops
  // here if the count differs, before the entries are indexed.
  ASSERT_EQ(e.size(), 4u);
  // The name is lower-cased only when the line has a ";".
  EXPECT_EQ(e[0].Name, QStringLiteral("bild1.jpg"));
  EXPECT_EQ(e[0].Param, QStringLiteral("Titel, gc,8,5"));  // the line is trimmed, not the Param
  EXPECT_EQ(e[1].Name, QStringLiteral("Info.TXT"));        // without ";" the name stays as written
  EXPECT_EQ(e[1].Param, QString());
  EXPECT_EQ(e[2].Param, QString(120, QChar('p')));  // cut to 120
  EXPECT_EQ(e[3].Param, QStringLiteral(" b;c"));    // split at the first ";"
}

TEST(PackFormat, IndexTextAsTheUnpackWritesIt) {
  const std::vector<ArchivEntry> e = {{QStringLiteral("bild1.jpg"), QStringLiteral("Titel")},
                                      {QStringLiteral("musik.jpg"), QStringLiteral("#")},
                                      {QStringLiteral("info.txt"), QStringLiteral("  ")},
                                      {QStringLiteral("b.jpg"), QStringLiteral("a#b")}};
  // Entries with a "#" anywhere in their Param are left out, so "a#b" goes as well as "#". A blank
  // Param gives the name alone, without "; ". Since the reader keeps the blank behind the
  // semicolon, "Titel" would come back from this text as " Titel".
  EXPECT_EQ(FormatArchivText(e), QStringLiteral("bild1.jpg; Titel\r\ninfo.txt\r\n"));
}

TEST(PackFormat, StartFolderFile) {
  // The format is a four-byte count, lowest byte first, followed by the text in cp1252. The
  // explicit 8 is needed because the zero bytes would otherwise end the literal early.
  EXPECT_EQ(platform::stored_folder::Encode(QStringLiteral("C:\\x")),
            QByteArray("\x04\0\0\0C:\\x", 8));
  // The text is trimmed before it is counted: "/home/ä" has 7 characters, one byte each, so 4 + 7
  // = 11 bytes.
  EXPECT_EQ(platform::stored_folder::Encode(QStringLiteral("  /home/ä  ")),
            QByteArray("\x07\0\0\0/home/\xE4", 11));
  EXPECT_EQ(platform::stored_folder::Encode(QString()), QByteArray("\0\0\0\0", 4));
  const QString dir = testsupport::MakeTempFolder();
  ASSERT_TRUE(platform::stored_folder::Write(dir, platform::stored_folder::FileName,
                                             QStringLiteral("abcd")));
  EXPECT_EQ(testsupport::ReadFile(dir + "/averz.stm"), QByteArray("\x04\0\0\0abcd", 8));
  ASSERT_TRUE(platform::stored_folder::Write(dir, platform::stored_folder::FileName,
                                             QStringLiteral("z")));  // replaced
  // The second text is shorter on purpose: 5 bytes in place of 8 show that nothing of the old
  // content remains at the end.
  EXPECT_EQ(testsupport::ReadFile(dir + "/averz.stm"), QByteArray("\x01\0\0\0z", 5));
  // A folder that does not exist makes Write return false.
  EXPECT_FALSE(platform::stored_folder::Write(dir + "/missing", platform::stored_folder::FileName,
                                              QStringLiteral("z")));
}
