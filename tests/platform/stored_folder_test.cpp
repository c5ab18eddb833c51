// "averz.stm": what the packer writes, the editor's start reads back.
#include "platform/stored_folder.h"

#include "platform/files.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace sf = platform::stored_folder;

// Checks the way through a file and the bare encoding against the same expected text. An empty
// text reads back as an empty string, which differs from the empty optional of a refused read.
TEST(StoredFolder, WhatIsWrittenIsReadBackTrimmed) {
  struct Case {
    QString written;
    QString read;
    const char* why;
  };
  const Case cases[] = {
      {QStringLiteral("/home/anna/Shows"), QStringLiteral("/home/anna/Shows"), "a plain folder"},
      {QStringLiteral("  /tmp/x  "), QStringLiteral("/tmp/x"), "trimmed on both sides"},
      {QStringLiteral("/home/Jörg"), QStringLiteral("/home/Jörg"), "cp1252 characters"},
      {QString(), QString(), "an empty text"},
  };
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("stored"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // Each row overwrites the same file, so a short text after a longer one also shows that
    // nothing of the old one remains.
    ASSERT_TRUE(sf::Write(dir, sf::FileName, c.written));
    EXPECT_EQ(sf::Read(dir, sf::FileName), c.read);
    EXPECT_EQ(sf::Decode(sf::Encode(c.written)), c.read);
  }
}

// Writing does not check the length; the limit is applied on reading. One character above it gives
// no value instead of a shortened folder.
TEST(StoredFolder, ALongerTextThanTheReaderTakesIsRefusedOnReading) {
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("stored"));
  ASSERT_TRUE(sf::Write(dir, sf::FileName, QString(sf::MaxTextLength + 1, QChar('a'))));
  EXPECT_EQ(sf::Read(dir, sf::FileName), std::nullopt);
}

TEST(StoredFolder, TheShowFolderLiesInThePrivateTemporaryFolder) {
  EXPECT_EQ(sf::ShowFolderPath(), platform::files::PrivateTempDir() + QStringLiteral("/SHOW"));
}

TEST(StoredFolder, ARefusedPrivateFolderGivesNoShowFolderAtAll) {
  // Never the current folder instead: a "SHOW" there is the user's own.
  const QByteArray saved = qgetenv("TMPDIR");
  const QString base = testsupport::MakeTempFolder(QStringLiteral("refused"));
  qputenv("TMPDIR", base.toLocal8Bit());
  // A plain file takes the name of the private folder, so the folder cannot be created there.
  testsupport::WriteFile(base + QStringLiteral("/korvelan-") + QString::number(getuid()), "x");
  const QString path = sf::ShowFolderPath();
  // Restored before the check, so the setting is back whatever the result.
  qputenv("TMPDIR", saved);
  EXPECT_EQ(path, QString());
}
