// Fonts added from files for the program's own windows.
#include "platform/shell/fonts.h"

#include "tests/support/test_support.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace {

using platform::shell::AddFontFile;
using platform::shell::AddFontFileData;
using platform::shell::FontFileFamilies;
using platform::shell::RemoveFontFile;

// A font file of the test's own: a copy of a system font.
QString FontCopy(const QString& dir) {
  const QString path = dir + "/linedraw.ttf";
  // QFile::copy does not overwrite an existing file, so each test passes a folder of its own.
  QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", path);
  return path;
}

TEST(ShellFonts, AddsAndRemovesAFontFile) {
  const QString dir = testsupport::MakeTempFolder("fonts");
  const QString font = FontCopy(dir);
  // Stops the test if the copy was not made, for instance because the system font is not
  // installed.
  ASSERT_TRUE(QFile::exists(font));
  // Shows that the path has no families before the add, so the later result comes from
  // AddFontFile.
  EXPECT_TRUE(FontFileFamilies(font).isEmpty());
  ASSERT_TRUE(AddFontFile(font));
  EXPECT_TRUE(FontFileFamilies(font).contains("DejaVu Sans Mono"));
  EXPECT_TRUE(AddFontFile(font)) << "a second add keeps the first registration";
  EXPECT_TRUE(RemoveFontFile(font));
  // One removal is enough after two successful adds: they are not counted against each other.
  EXPECT_TRUE(FontFileFamilies(font).isEmpty());
  EXPECT_FALSE(RemoveFontFile(font)) << "nothing left to remove";
}

TEST(ShellFonts, FilesWithoutAFontAreNotRegistered) {
  const QString dir = testsupport::MakeTempFolder("nofont");
  // The file exists and can be read but holds no font, unlike the missing path and the folder
  // tried below.
  testsupport::WriteFile(dir + "/bad.ttf", QByteArray(4096, 'x'));
  EXPECT_FALSE(AddFontFile(dir + "/bad.ttf"));
  EXPECT_FALSE(AddFontFile(dir + "/missing.ttf"));
  EXPECT_FALSE(AddFontFile(dir));
  EXPECT_FALSE(AddFontFile(""));
  EXPECT_FALSE(RemoveFontFile(dir + "/missing.ttf"));
}

TEST(ShellFonts, AFontFileRegisteredFromItsBytesInMemory) {
  const QString dir = testsupport::MakeTempFolder("fontdata");
  const QString font = FontCopy(dir);
  QFile f(font);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray data = f.readAll();
  // The bytes are a valid font here, so only the missing file can be the cause of the refusal.
  EXPECT_FALSE(AddFontFileData(dir + "/missing.ttf", data)) << "the file must exist";
  // The reverse case: the file is a valid font but the bytes are not, so the bytes passed in
  // decide. The failed call must not block the proper registration that follows.
  EXPECT_FALSE(AddFontFileData(font, "no font")) << "bytes that hold no font";
  ASSERT_TRUE(AddFontFileData(font, data));
  EXPECT_TRUE(FontFileFamilies(font).contains("DejaVu Sans Mono")) << "known by the file's path";
  EXPECT_TRUE(AddFontFileData(font, data)) << "a second time keeps the first registration";
  // Registration from memory is undone by the same path-based call as one from a file.
  EXPECT_TRUE(RemoveFontFile(font));
  EXPECT_TRUE(FontFileFamilies(font).isEmpty());
}

}  // namespace
