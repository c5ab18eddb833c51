// Small files by name are read through one bounded routine: only regular files are opened, a
// FIFO or device never blocks or floods the reader, and no more than the limit is read.
#include "platform/files.h"
#include "platform/stored_folder.h"
#include "tests/support/test_support.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace files = platform::files;

namespace {

QString Fifo(const QString& dir, const char* name) {
  const QString path = files::JoinPath(dir, QString::fromLatin1(name));
  EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
  return path;
}

}  // namespace

TEST(SmallFileRead, RegularFilesWithinAndOverTheLimit) {
  const QString dir = testsupport::MakeTempFolder();
  const QString path = files::JoinPath(dir, "a.txt");
  testsupport::WriteFile(path, "0123456789");
  struct Case {
    qint64 limit;
    files::OverLimit over;
    std::optional<QByteArray> expected;
    const char* why;
  };
  const Case cases[] = {
      {10, files::OverLimit::Refuse, QByteArray("0123456789"), "exactly the limit"},
      {100, files::OverLimit::Refuse, QByteArray("0123456789"), "below the limit"},
      {9, files::OverLimit::Refuse, std::nullopt, "one byte too long is refused"},
      {4, files::OverLimit::Cut, QByteArray("0123"), "cut: only what the reader needs"},
      {0, files::OverLimit::Cut, QByteArray(), "cut to nothing"},
      {-1, files::OverLimit::Cut, std::nullopt, "a negative limit reads nothing"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(files::ReadSmallFile(path, c.limit, c.over), c.expected) << c.why;
}

TEST(SmallFileRead, OnlyRegularFilesAreOpened) {
  const QString dir = testsupport::MakeTempFolder();
  const QString fifo = Fifo(dir, "fifo.txt");
  // Without the kind check the open of a FIFO waits for a writer for good.
  EXPECT_EQ(files::ReadSmallFile(fifo), std::nullopt) << "a FIFO";
  const QString zero = files::JoinPath(dir, "zero.txt");
  ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(zero).constData()), 0);
  EXPECT_EQ(files::ReadSmallFile(zero, 1 << 20, files::OverLimit::Cut), std::nullopt)
      << "a link to a device";
  EXPECT_EQ(files::ReadSmallFile(dir), std::nullopt) << "a folder";
  EXPECT_EQ(files::ReadSmallFile(files::JoinPath(dir, "none.txt")), std::nullopt) << "missing";
  const QString target = files::JoinPath(dir, "real.txt");
  testsupport::WriteFile(target, "Zeile\r\n");
  const QString link = files::JoinPath(dir, "link.txt");
  ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()),
            0);
  EXPECT_EQ(files::ReadSmallFile(link), QByteArray("Zeile\r\n")) << "a link to a regular file";
}

TEST(SmallFileRead, TextReadersGoThroughTheBoundedRead) {
  const QString dir = testsupport::MakeTempFolder();
  const QString fifo = Fifo(dir, "archiv.txt");
  EXPECT_EQ(files::ReadCp1252(fifo), std::nullopt);
  EXPECT_EQ(files::ReadLines(fifo), std::nullopt);
}

TEST(SmallFileRead, StoredFolderReadsOnlyItsLengthAndText) {
  const QString dir = testsupport::MakeTempFolder();
  Fifo(dir, "averz.stm");
  EXPECT_EQ(platform::stored_folder::Read(dir, "averz.stm"), std::nullopt) << "a FIFO";

  const QString big = testsupport::MakeTempFolder();
  // A valid record followed by a huge tail: the record is read, the tail is not.
  QByteArray bytes = platform::stored_folder::Encode(QStringLiteral("/home/lehrer"));
  bytes.append(QByteArray(8 * 1024 * 1024, 'x'));
  testsupport::WriteFile(files::JoinPath(big, "averz.stm"), bytes);
  EXPECT_EQ(platform::stored_folder::Read(big, "averz.stm"), QStringLiteral("/home/lehrer"));
}

TEST(StoredFolderText, AFolderOutsideCp1252SurvivesAndClassicFilesReadAsBefore) {
  namespace sf = platform::stored_folder;
  struct Case {
    QString folder;
    QByteArray stored;  // the text bytes after the length
    const char* why;
  };
  const Case cases[] = {
      {QString::fromUtf8("/home/ana/Łódź"), QString::fromUtf8("/home/ana/Łódź").toUtf8(),
       "no cp1252 code for Ł and ź: written as UTF-8"},
      {QString::fromUtf8("/home/lehrer/Schüler"), QByteArray("/home/lehrer/Sch\xfcler"),
       "cp1252 holds it: written as the classic program did"},
      {QStringLiteral("/home/lehrer"), QByteArray("/home/lehrer"), "plain ASCII"},
  };
  for (const Case& c : cases) {
    const QByteArray encoded = sf::Encode(c.folder);
    EXPECT_EQ(encoded.mid(4), c.stored) << c.why;
    EXPECT_EQ(sf::Decode(encoded), c.folder) << c.why;
  }
  // A classic file: cp1252 bytes that are no valid UTF-8 keep reading as cp1252.
  QByteArray classic("\x0b\0\0\0C:\\Sch\xfcler\x80", 15);
  EXPECT_EQ(sf::Decode(classic), QString::fromUtf8("C:\\Schüler€"));
}
