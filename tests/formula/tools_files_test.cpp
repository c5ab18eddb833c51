// Clearing the show folder and the attribute test it relies on.
#include "formula/ftools_u.h"

#include "tests/platform/fake_programs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using ftools_u::ClearFolder;
using ftools_u::FileHasAttr;

// QFileInfo::exists() follows a link to its target, so a dangling link counts as missing there.
// The isSymLink() test makes the link itself count; without it a dangling link left behind would
// pass for a deleted one.
bool Present(const QString& path) {
  QFileInfo fi(path);
  return fi.exists() || fi.isSymLink();
}

class ClearFolderTree : public ::testing::Test {
 protected:
  // show/ holds the unpacked show, the kept word list, a sub-folder and links to things outside.
  void SetUp() override {
    root = testsupport::MakeTempFolder("clear");
    show = root + "/SHOW";
    outside = root + "/outside";
    QDir().mkpath(show + "/sub/deeper");
    QDir().mkpath(outside + "/folder");
    // The three spellings of the word list name are separate files only where the file system
    // tells upper from lower case. Each file holds its own name as its text.
    for (const char* name : {"worte.txt", "Worte.txt", "WORTE.TXT", "seite1.jpg", "archiv.txt",
                             "averz.stm", ".versteckt", "sub/innen.txt", "sub/deeper/tief.txt"})
      testsupport::WriteFile(show + "/" + name, name);
    testsupport::WriteFile(outside + "/wertvoll.txt", "user data");
    testsupport::WriteFile(outside + "/folder/auch.txt", "user data");
    QFile::link(outside + "/wertvoll.txt", show + "/link-to-file.txt");
    QFile::link(outside + "/folder", show + "/link-to-folder");
    // A symbolic link can be made without its target, and nothing in this tree creates "nowhere",
    // so the link dangles.
    QFile::link(root + "/nowhere", show + "/dangling");
    const QString ro = show + "/schreibgeschuetzt.txt";
    testsupport::WriteFile(ro, "ro");
    // The write bit goes only after the text is in the file. On Unix, deleting needs write
    // permission on the folder and not on the file, so this file is still expected to go.
    QFile::setPermissions(ro, QFile::ReadOwner);
  }
  QString root, show, outside;
};

TEST_F(ClearFolderTree, DeletesFilesAndLinksButKeepsWorteTxtAndSubFolders) {
  // The C++ escape stands for one backslash, so the folder arrives with a classic separator at its
  // end although the tree was built with forward slashes.
  EXPECT_TRUE(ClearFolder(show + "\\"));  // one trailing separator is taken off
  struct Case {
    const char* name;
    bool kept;
    const char* why;
  } cases[] = {
      {"worte.txt", true, "the word list outlives the show"},
      {"Worte.txt", false, "the name is compared with its case"},
      {"WORTE.TXT", false, "the name is compared with its case"},
      {"seite1.jpg", false, "a show file"},
      {"archiv.txt", false, "a show file"},
      {"averz.stm", false, "the stored folder file"},
      {".versteckt", false, "hidden files too"},
      {"schreibgeschuetzt.txt", false, "a read-only file in a writable folder"},
      {"link-to-file.txt", false, "a link to a file is removed as a link"},
      {"link-to-folder", false, "a link to a folder is removed as a link, not entered"},
      {"dangling", false, "a dangling link"},
      {"sub", true, "sub-folders stay"},
      {"sub/innen.txt", true, "with their contents"},
      {"sub/deeper/tief.txt", true, "at every depth"},
  };
  // Present() is used for the links' sake: an entry counts as kept even when only the link itself
  // is left. EXPECT lets the remaining rows run after a mismatch.
  for (const Case& c : cases)
    EXPECT_EQ(Present(show + "/" + c.name), c.kept) << c.name << ": " << c.why;
  EXPECT_TRUE(QFileInfo(show).isDir()) << "the folder itself stays";
  // The two reads tell a removed link from a deletion that went through it: both targets lie
  // outside the show folder and are reachable from it only by link.
  EXPECT_EQ(testsupport::ReadFile(outside + "/wertvoll.txt"), "user data") << "link target intact";
  EXPECT_EQ(testsupport::ReadFile(outside + "/folder/auch.txt"), "user data");
}

TEST_F(ClearFolderTree, RefusesEmptyRelativeAndRootFolders) {
  // With root as the current folder the relative names point at the real tree, so a ClearFolder
  // that accepted "SHOW" would delete files and the check of seite1.jpg would notice. The current
  // folder belongs to the whole process, hence the saved value.
  const QString old = QDir::currentPath();
  QDir::setCurrent(root);
  struct Case {
    const char* folder;
    const char* why;
  } cases[] = {
      {"", "no folder at all"},
      {"SHOW", "relative: it would depend on the current folder"},
      {"./SHOW", "relative"},
      {"SHOW\\", "relative, with the classic separator"},
      {"/", "the root"},
      {"//", "the root written twice"},
      {"\\", "the root in the classic separator"},
      {"/tmp/..", "a path that cleans to the root"},
  };
  // A failed EXPECT does not leave the test, so the line that restores the current folder is
  // reached. An ASSERT here could leave later tests running inside this test's folder.
  for (const Case& c : cases) EXPECT_FALSE(ClearFolder(c.folder)) << c.folder << ": " << c.why;
  QDir::setCurrent(old);
  EXPECT_TRUE(Present(show + "/seite1.jpg")) << "nothing was deleted";
  // A full path to a folder that does not exist is a failure, whereas an existing folder with
  // nothing in it succeeds, as AnEmptyFolderStaysEmpty shows.
  EXPECT_FALSE(ClearFolder(root + "/missing"));
}

TEST_F(ClearFolderTree, ALinkNamedLikeTheKeptFileIsRemovedAndALinkedFolderIsNotCleared) {
  // A planted "worte.txt" link would otherwise outlive every show and be read or written through.
  ASSERT_TRUE(QFile::remove(show + "/worte.txt"));
  // QFile::link does not replace an existing entry, so the plain file had to go first. Both steps
  // are ASSERTs because with the plain file still there the checks below would test the kept word
  // list instead of a link.
  ASSERT_TRUE(QFile::link(outside + "/wertvoll.txt", show + "/worte.txt"));
  EXPECT_TRUE(ClearFolder(show));
  EXPECT_FALSE(Present(show + "/worte.txt")) << "the link is removed as a link";
  EXPECT_EQ(testsupport::ReadFile(outside + "/wertvoll.txt"), "user data");
  // A show folder that is itself a link is not entered.
  const QString linked = root + "/SHOWLINK";
  // This link is absolute and leads to a real folder, so only its being a link can be the ground
  // for refusal. Both files behind it are read again to show that nothing was reached through it.
  ASSERT_TRUE(QFile::link(outside, linked));
  EXPECT_FALSE(ClearFolder(linked));
  EXPECT_EQ(testsupport::ReadFile(outside + "/wertvoll.txt"), "user data");
  EXPECT_EQ(testsupport::ReadFile(outside + "/folder/auch.txt"), "user data");
}

TEST_F(ClearFolderTree, AnEmptyFolderStaysEmpty) {
  const QString empty = root + "/leer";
  QDir().mkpath(empty);
  EXPECT_TRUE(ClearFolder(empty));
  EXPECT_TRUE(QDir(empty).isEmpty());
}

// The rows fit the rule (bits & mask) == mask. A read-only file passes for faReadOnly | faArchive
// but not for faReadOnly | faHidden, and mask 0 is true for the file tested. A missing path acts
// as if it had all bits, so a true answer for faDirectory does not by itself prove that a folder
// exists.
TEST(FileHasAttr, TestsAllBitsOfTheMask) {
  const QString dir = testsupport::MakeTempFolder("attr");
  const QString file = dir + "/datei.txt";
  const QString ro = dir + "/nurlesen.txt";
  const QString hidden = dir + "/.versteckt";
  testsupport::WriteFile(file, "x");
  testsupport::WriteFile(ro, "x");
  testsupport::WriteFile(hidden, "x");
  QFile::setPermissions(ro, QFile::ReadOwner | QFile::ReadGroup);
  QFile::link(dir, dir + "/link-to-dir");
  using namespace ftools_u;
  struct Case {
    QString path;
    uint16_t mask;
    bool result;
    const char* why;
  } cases[] = {
      {dir, faDirectory, true, "a folder"},
      {file, faDirectory, false, "a file is no folder"},
      {file, faArchive, true, "a plain file carries the archive bit"},
      {file, faReadOnly, false, "writable"},
      {ro, faReadOnly, true, "no write bit"},
      {ro, faReadOnly | faArchive, true, "all bits of the mask"},
      {ro, faReadOnly | faHidden, false, "one bit missing"},
      {hidden, faHidden, true, "a dot name is hidden"},
      {dir + "/link-to-dir", faDirectory, false, "a link is not the folder it points at"},
      {dir + "/fehlt.txt", faDirectory, true, "a missing file has every bit set"},
      {dir + "/fehlt.txt", 0xFFFF, true, "every bit"},
      {"", faDirectory, true, "no name: missing"},
      {file, 0, true, "an empty mask"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileHasAttr(c.path, c.mask), c.result) << c.why;
}

TEST(FtoolsUnit, ResetEmptiesTheDataFolderPaths) {
  // Folders is shared by the whole unit. Each field first gets a value other than the expected
  // one, so a field that the reset skips shows up, and after the reset these invented paths do not
  // reach later tests.
  ftools_u::Folders.DataRootDir = "/data/ZUNDATA";
  ftools_u::Folders.DataMathDir = "/data/ZUNDATA/DATAMATH";
  ftools_u::Folders.LanguageDir = "/data/ZUNDATA/DATASND/Language";
  ftools_u::Folders.UseTempConfig = true;
  ftools_u::ResetUnit();
  EXPECT_EQ(ftools_u::Folders.DataRootDir, "");
  EXPECT_EQ(ftools_u::Folders.DataMathDir, "");
  EXPECT_EQ(ftools_u::Folders.LanguageDir, "");
  EXPECT_FALSE(ftools_u::Folders.UseTempConfig);
}

}  // namespace
