// The start-up environment: configuration cases with their messages and program end, the data
// root and its sub-folders, the stored folder file, the line-drawing font.
#include "formula/ftools_u.h"
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/stored_folder.h"
#include "platform/testing/fake_dialogs.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace files = platform::files;
using platform::dialogs::FakeDialogsScope;

namespace {

// Points TMPDIR (the private temporary folder's base) and the drive letters at fresh folders for
// one test, and catches the program end.
class StartEnvTest : public ::testing::Test {
 protected:
  // Runs before each test, and ConfigurationCases also calls it once per table row. The old TMPDIR
  // is read before it is overwritten, because TearDown puts that value back. Both units are reset
  // last, so they start from their initial state with the new environment already in place.
  void SetUp() override {
    oldTmp_ = qgetenv("TMPDIR");
    base_ = testsupport::MakeTempFolder(QStringLiteral("env"));
    qputenv("TMPDIR", base_.toLocal8Bit());
    driveD_ = testsupport::MakeTempFolder(QStringLiteral("driveD"));
    driveC_ = testsupport::MakeTempFolder(QStringLiteral("driveC"));
    qputenv("KORVELAN_DRIVE_D", driveD_.toLocal8Bit());
    qputenv("KORVELAN_DRIVE_C", driveC_.toLocal8Bit());
    // Drive Q points to a path under base_ that is not created, so a configuration naming "q"
    // meets a drive letter whose folder does not exist.
    qputenv("KORVELAN_DRIVE_Q", (base_ + QStringLiteral("/no-such-drive")).toLocal8Bit());
    tedit_u::ResetUnit();
    ftools_u::ResetUnit();
    // Replaces the real program end by a counter. The code under test therefore returns to its
    // caller after a fatal case, and the test can check both the result and ended_.
    tedit_u::SetEndProgramHandler([this] { ++ended_; });
  }
  void TearDown() override {
    // The handler holds this fixture's this pointer, so it must be removed before the fixture is
    // destroyed.
    tedit_u::SetEndProgramHandler(nullptr);
    qputenv("TMPDIR", oldTmp_);
    qunsetenv("KORVELAN_DRIVE_D");
    qunsetenv("KORVELAN_DRIVE_C");
    qunsetenv("KORVELAN_DRIVE_Q");
  }
  // Asked anew on each call, since tests change what lies at that place. The result is empty when
  // the private folder is refused, so a test that builds paths from it needs an accepted folder
  // first.
  QString Temp() const { return files::PrivateTempDir(); }
  void WriteConfig(const QByteArray& content) {
    testsupport::WriteFile(Temp() + QStringLiteral("/zunconfig.txt"), content);
  }

  QByteArray oldTmp_;
  QString base_, driveD_, driveC_;
  // Number of times the program end was requested. SetUp does not clear it, so tests that loop
  // over cases set it to 0 themselves.
  int ended_ = 0;
};

// Paths relative to the data root that must exist after a successful set-up. The last one is
// nested: Language lies inside DATASND.
const QStringList kSubFolders = {"DATASYS",  "DATAVOR",  "DATASND", "DATACOPY",        "DATASHOW",
                                 "DATATEXT", "DATAMATH", "DATALOG", "DATASND/Language"};

}  // namespace

// Each row gets a new environment, writes its first-line variant into zunconfig.txt and runs the
// whole folder set-up. A row either ends the program with one message or yields a complete folder
// tree, and in neither case is the user asked, because the private temporary folder is usable.
TEST_F(StartEnvTest, ConfigurationCases) {
  struct Case {
    const char* config;    // nullptr: no file
    const char* rootBase;  // "temp", "D" or "" for a fatal case
    const char* message;   // expected message of a fatal case
    const char* why;
  };
  // The number closing each message tells the refusals apart: 2 for more than one character, 3 for
  // a first line without a letter, 5 for a drive that is not there. Numbers 1 and 4 have their own
  // tests below.
  const Case cases[] = {
      {nullptr, "temp", "", "no file in the temporary folder: the temporary folder, no question"},
      {"d\r\n", "D", "", "a lower-case letter names its drive"},
      {"  ?  \r\nrest\r\n", "temp", "", "\"?\" with blanks: the temporary folder"},
      {"DE\r\n", "", " Abbruch:  Verzeichnis-Fehler 2", "two characters"},
      {"1\r\n", "", " Abbruch:  Verzeichnis-Fehler 3", "not a letter"},
      {"\r\nD\r\n", "", " Abbruch:  Verzeichnis-Fehler 3", "an empty first line"},
      {"", "", " Abbruch:  Verzeichnis-Fehler 3", "an empty file"},
      {"q", "", " Abbruch:  Verzeichnis-Fehler 5", "a drive that does not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // TearDown has to come first. It restores the original TMPDIR, which SetUp then saves again;
    // two SetUp calls in a row would save this test's own folder as the old value.
    TearDown();
    SetUp();
    ended_ = 0;
    // A null pointer and "" are different cases: null writes no file and leads to the temporary
    // folder, while "" writes an empty file and is fatal with number 3.
    if (c.config) WriteConfig(QByteArray(c.config));
    FakeDialogsScope dialogs;
    const bool ok = tedit_u::SetUpDataFolders();
    EXPECT_TRUE(dialogs->Texts(QStringLiteral("input")).isEmpty()) << "nothing is asked";
    // An empty rootBase marks a fatal row: one program end, exactly one message and no data root
    // left set.
    if (QString::fromLatin1(c.rootBase).isEmpty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(ended_, 1);
      EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
                QStringList{QString::fromUtf8(c.message)});
      EXPECT_TRUE(ftools_u::Folders.DataRootDir.isEmpty());
      continue;
    }
    EXPECT_TRUE(ok);
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(dialogs->records.empty());
    // For "d" the expected root is driveD_ + "/ZUNDATA"; for "?" or a missing file it is Temp() +
    // "/ZUNDATA".
    const QString base = QString::fromLatin1(c.rootBase) == QStringLiteral("D") ? driveD_ : Temp();
    const QString root = base + QStringLiteral("/ZUNDATA");
    EXPECT_EQ(ftools_u::Folders.DataRootDir, root);
    EXPECT_EQ(ftools_u::Folders.ProtocolDir, root);
    EXPECT_EQ(ftools_u::Folders.DataMathDir, root + QStringLiteral("/DATAMATH"));
    EXPECT_EQ(ftools_u::Folders.LanguageDir, root + QStringLiteral("/DATASND/Language"));
    // True for the drive D row as well, so the flag does not mean that the data lies in the
    // temporary folder. It turns false when the drive has to be asked for, as the cancel test
    // below shows.
    EXPECT_TRUE(ftools_u::Folders.UseTempConfig);
    for (const QString& sub : kSubFolders)
      EXPECT_TRUE(files::DirectoryExists(root + QChar('/') + sub)) << sub.toStdString();
  }
}

// A missing configuration is accepted, but one that exists and cannot be read is fatal. A folder
// under the file's name gives that state even for root, whom file permissions would not stop.
TEST_F(StartEnvTest, UnreadableConfigurationEndsTheProgram) {
  // An entry of that name that cannot be read as a file (here a folder).
  QDir().mkpath(Temp() + QStringLiteral("/zunconfig.txt"));
  FakeDialogsScope dialogs;
  EXPECT_FALSE(tedit_u::SetUpDataFolders());
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(dialogs->LastText(), QStringLiteral(" Abbruch:  Verzeichnis-Fehler 1"));
}

TEST_F(StartEnvTest, WithoutTemporaryFolderTheDriveIsAskedAndCancelTakesC) {
  // The private temporary folder is refused when its place holds a file.
  testsupport::WriteFile(base_ + QStringLiteral("/korvelan-") + QString::number(getuid()), "x");
  // Precondition of the test: with a usable private folder the set-up would take its configuration
  // from there and ask nothing.
  ASSERT_TRUE(Temp().isEmpty());
  FakeDialogsScope dialogs;
  // An empty optional stands for a cancelled input box. The dialog's default "C" is then used,
  // which leads to driveC_ + "/ZUNDATA".
  dialogs->inputs.push_back(std::nullopt);
  EXPECT_TRUE(tedit_u::SetUpDataFolders());
  ASSERT_EQ(dialogs->records.size(), 1u);
  EXPECT_EQ(dialogs->records[0].caption, QStringLiteral(" Datenordner ZUNDATA "));
  EXPECT_EQ(dialogs->records[0].text,
            QStringLiteral(" Den Datenträger X des Datenordners    \r"
                           " X:\\ZUNDATA auswählen. X = C, D, ...   \r \r"));
  EXPECT_EQ(dialogs->records[0].def, QStringLiteral("C"));
  EXPECT_FALSE(ftools_u::Folders.UseTempConfig);
  EXPECT_EQ(ftools_u::Folders.DataRootDir, driveC_ + QStringLiteral("/ZUNDATA"));
}

// The answer typed into the box may also be "?", meaning the temporary folder. Here that folder is
// the very thing that was refused, so the choice cannot be met and the program ends with number 4.
TEST_F(StartEnvTest, QuestionMarkWithoutTemporaryFolderEndsTheProgram) {
  testsupport::WriteFile(base_ + QStringLiteral("/korvelan-") + QString::number(getuid()), "x");
  FakeDialogsScope dialogs;
  dialogs->inputs.push_back(QStringLiteral("?"));
  EXPECT_FALSE(tedit_u::SetUpDataFolders());
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(dialogs->LastText(), QStringLiteral(" Abbruch:  Verzeichnis-Fehler 4"));
}

TEST_F(StartEnvTest, ReadOnlyDataRootIsMadeWritable) {
  const QString root = Temp() + QStringLiteral("/ZUNDATA");
  ASSERT_TRUE(QDir().mkpath(root));
  // Mode 0550 lets the owner read and enter the folder but not create the sub-folders in it.
  ASSERT_EQ(chmod(QFile::encodeName(root).constData(), 0550), 0);
  FakeDialogsScope dialogs;
  EXPECT_TRUE(tedit_u::SetUpDataFolders());
  struct stat st;
  ASSERT_EQ(stat(QFile::encodeName(root).constData(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IWUSR) << "write permission added";
  // The mask leaves out the owner's bits, which are meant to change. From 0550 the group and other
  // bits are 0050, so a result of 0750 passes, while 0770 or 0755 would fail.
  EXPECT_EQ(st.st_mode & 0077, 0050u) << "the other permissions kept";
  EXPECT_TRUE(files::DirectoryExists(root + QStringLiteral("/DATASYS")));
}

// The set-up must notice that the name is taken by something other than a folder. The message
// names the full path, with "\r" as its line break.
TEST_F(StartEnvTest, DataRootThatCannotBeCreatedEndsTheProgram) {
  // A file where the root folder should be.
  testsupport::WriteFile(Temp() + QStringLiteral("/ZUNDATA"), "x");
  FakeDialogsScope dialogs;
  EXPECT_FALSE(tedit_u::SetUpDataFolders());
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(dialogs->LastText(), QStringLiteral("Abbruch: Ordner \r") + Temp() +
                                     QStringLiteral("/ZUNDATA\rNICHT angelegt !"));
}

namespace {
// Builds the stored format: a four-byte little-endian length, then the text bytes. The length is
// passed separately from the text so that a case can make the two disagree.
QByteArray StoredFile(qint32 length, const QByteArray& text) {
  QByteArray b(4, '\0');
  qToLittleEndian<qint32>(length, b.data());
  return b + text;
}
}  // namespace

TEST_F(StartEnvTest, StoredFolderFile) {
  struct Case {
    QByteArray bytes;
    // An empty optional means the file is refused, while an optional holding an empty string is a
    // valid stored text of length 0. The comparison keeps the two apart.
    std::optional<QString> expected;
    const char* why;
  };
  // The length counts bytes in the file, before trimming: "C:\Daten" plus two blanks is 10 bytes,
  // so length 10 reads and trims to 8 characters, while length 11 asks for a byte that is not
  // there. The upper limit is inclusive: 4096 is accepted.
  const Case cases[] = {
      {StoredFile(10, "C:\\Daten  "), QStringLiteral("C:\\Daten"), "trimmed after reading"},
      {StoredFile(4, "/tmp"), QStringLiteral("/tmp"), "a four-character folder"},
      {StoredFile(4, "/tmpEXTRA"), QStringLiteral("/tmp"), "bytes past the length are ignored"},
      {StoredFile(0, ""), QString(), "an empty text"},
      {StoredFile(4, QByteArray("\xC4rger", 5)), QStringLiteral("Ärge"), "cp1252 text"},
      {StoredFile(11, "C:\\Daten  "), std::nullopt, "shorter than its length says"},
      {StoredFile(-1, "C:\\Daten"), std::nullopt, "a negative length"},
      {StoredFile(5000, QByteArray(5000, 'a')), std::nullopt, "a length above 4096 bytes"},
      {StoredFile(4096, QByteArray(4096, 'a')), QString(4096, QChar('a')), "4096 bytes are kept"},
      {QByteArray("\x01\x00", 2), std::nullopt, "no complete length"},
  };
  const QString dir = testsupport::MakeTempFolder(QStringLiteral("stm"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testsupport::WriteFile(dir + QStringLiteral("/averz.stm"), c.bytes);
    EXPECT_EQ(platform::stored_folder::Read(dir, QStringLiteral("averz.stm")), c.expected);
  }
  // A missing file gives the same empty result as a refused one, so a caller cannot tell them
  // apart by the return value.
  EXPECT_EQ(platform::stored_folder::Read(dir, QStringLiteral("missing.stm")), std::nullopt);
}

TEST_F(StartEnvTest, ReadStoredStartDirCreatesTheShowFolderAndKeepsTheOldValueOnRefusal) {
  tedit_u::ReadStoredStartDir();
  const QString show = Temp() + QStringLiteral("/SHOW");
  EXPECT_EQ(tedit_u::StartEnv.TempFolder, Temp());
  EXPECT_EQ(tedit_u::StartEnv.StartFolder, show);
  EXPECT_TRUE(files::DirectoryExists(show));
  EXPECT_TRUE(tedit_u::StartEnv.LastTextFolder.isEmpty());

  // "/home/ab" is 8 bytes, so this record is valid. The next one differs in having length -8,
  // which is refused, and the folder read here must survive that call.
  testsupport::WriteFile(show + QStringLiteral("/averz.stm"), StoredFile(8, "/home/ab"));
  tedit_u::ReadStoredStartDir();
  EXPECT_EQ(tedit_u::StartEnv.LastTextFolder, QStringLiteral("/home/ab"));
  testsupport::WriteFile(show + QStringLiteral("/averz.stm"), StoredFile(-8, "/other"));
  tedit_u::ReadStoredStartDir();
  EXPECT_EQ(tedit_u::StartEnv.LastTextFolder, QStringLiteral("/home/ab"))
      << "a refused file changes nothing";
}

namespace {
// Names and contents of every entry below dir (links shown with their target), to prove that
// nothing there changed.
QStringList Snapshot(const QString& dir) {
  QStringList out;
  // Hidden and System make the list include dot files and links with a missing target. Without the
  // FollowSymlinks flag the iterator lists a link to a folder but does not descend into it.
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo fi(path);
    // Contents are shown as hex, so a change in any byte shows up in the comparison, including
    // bytes that are not text.
    out.append(path + QStringLiteral(" -> ") +
               (fi.isSymLink() ? fi.symLinkTarget()
                               : QString::fromLatin1(testsupport::ReadFile(path).toHex())));
  }
  // The iterator promises no order; sorting makes two snapshots of the same folder compare equal.
  out.sort();
  return out;
}
}  // namespace

TEST_F(StartEnvTest, RefusedPrivateFolderNamesItsFolderEndsAndTouchesNothingInTheStartFolder) {
  // The path is put together by hand, because PrivateTempDir returns an empty string for the
  // refused folders this test is about.
  const QString priv = base_ + QStringLiteral("/korvelan-") + QString::number(getuid());
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("planted"));
  struct Case {
    const char* plant;
    // The folder the message must name. In the last case it is the missing TMPDIR folder itself,
    // not the private folder that would lie inside it.
    QString folder;
    const char* reason;
  } cases[] = {
      {"link", priv, "er ist eine symbolische Verknüpfung"},
      {"file", priv, "er ist kein Ordner"},
      {"foreign", priv, "er gehört einem anderen Benutzer"},
      {"no-tmpdir", base_ + QStringLiteral("/gone"), "der Ordner existiert nicht (TMPDIR)"},
  };
  const QString start = testsupport::MakeTempFolder(QStringLiteral("start"));
  // The user's own "SHOW" folder in the start folder, which the old fallback cleared.
  ASSERT_TRUE(QDir().mkpath(start + QStringLiteral("/SHOW")));
  testsupport::WriteFile(start + QStringLiteral("/SHOW/brief.txt"), "mine");
  testsupport::WriteFile(start + QStringLiteral("/show.rsd"), "archive");
  const QStringList before = Snapshot(start);
  const QString savedCwd = files::CurrentDir();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plant);
    files::DeleteFile(priv);  // a link or file of the last case, as itself
    // Removes a real folder left by an earlier case. It follows DeleteFile, so that a planted link
    // is already gone and the recursive removal cannot reach into the link's target.
    QDir(priv).removeRecursively();
    const QString plant = QString::fromLatin1(c.plant);
    if (plant == QStringLiteral("link")) {
      ASSERT_EQ(
          symlink(QFile::encodeName(outside).constData(), QFile::encodeName(priv).constData()), 0);
    }
    if (plant == QStringLiteral("file")) testsupport::WriteFile(priv, "x");
    if (plant == QStringLiteral("foreign")) {
      // Without root this case is skipped by the loop and the test still passes, so the check for
      // a foreign owner takes effect only in a root run.
      if (geteuid() != 0) continue;  // changing a folder's owner needs root
      // Mode 0700 gives the folder private permissions, leaving the owner changed on the next line
      // as the thing to object to.
      ASSERT_EQ(mkdir(QFile::encodeName(priv).constData(), 0700), 0);
      ASSERT_EQ(chown(QFile::encodeName(priv).constData(), getuid() + 4242, getgid()), 0);
    }
    if (plant == QStringLiteral("no-tmpdir")) qputenv("TMPDIR", c.folder.toLocal8Bit());
    ended_ = 0;
    tedit_u::StartEnv.LastTextFolder.clear();
    // The start folder becomes the current directory, so a relative "SHOW" would hit the user's
    // folder there and show up in the snapshot.
    ASSERT_TRUE(files::SetCurrentDir(start));
    FakeDialogsScope dialogs;
    EXPECT_FALSE(tedit_u::ReadStoredStartDir());
    // The current directory and TMPDIR belong to the whole process. They are put back right after
    // the call, before the checks and the next case.
    files::SetCurrentDir(savedCwd);
    qputenv("TMPDIR", base_.toLocal8Bit());
    EXPECT_EQ(ended_, 1) << "the program ends";
    EXPECT_EQ(dialogs->Texts(QStringLiteral("message")),
              QStringList{QStringLiteral("Abbruch: Der temporäre Ordner \r") + c.folder +
                          QStringLiteral("\rist nicht verwendbar: ") + QString::fromUtf8(c.reason) +
                          QStringLiteral(" !")});
    EXPECT_TRUE(tedit_u::StartEnv.StartFolder.isEmpty());
    EXPECT_EQ(Snapshot(start), before) << "nothing in the start folder was made or cleared";
    EXPECT_TRUE(Snapshot(outside).isEmpty()) << "nothing was written where a link points";
  }
}

TEST_F(StartEnvTest, AShowFolderThatIsALinkIsReplacedNotFollowed) {
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  // The record is valid, 7 bytes for "/secret". If the link were followed, the text would appear
  // in LastTextFolder, so the empty value checked below really proves something.
  testsupport::WriteFile(outside + QStringLiteral("/averz.stm"), StoredFile(7, "/secret"));
  testsupport::WriteFile(outside + QStringLiteral("/mine.txt"), "mine");
  const QString show = Temp() + QStringLiteral("/SHOW");
  ASSERT_EQ(symlink(QFile::encodeName(outside).constData(), QFile::encodeName(show).constData()),
            0);
  const QStringList before = Snapshot(outside);
  FakeDialogsScope dialogs;
  // A link at SHOW is no reason to end the program, unlike one at the private folder itself: the
  // link is replaced by a real folder and the call succeeds.
  EXPECT_TRUE(tedit_u::ReadStoredStartDir());
  EXPECT_EQ(ended_, 0);
  EXPECT_EQ(tedit_u::StartEnv.StartFolder, show);
  EXPECT_FALSE(files::IsSymLink(show));
  EXPECT_TRUE(files::DirectoryExists(show));
  EXPECT_TRUE(tedit_u::StartEnv.LastTextFolder.isEmpty())
      << "the folder file behind the link is not read";
  EXPECT_EQ(Snapshot(outside), before);
  EXPECT_TRUE(dialogs->records.empty());
}

// Here SHOW is a real folder and only the file inside it is a link to a valid record. The call
// still succeeds and simply leaves LastTextFolder empty.
TEST_F(StartEnvTest, AStoredFolderFileThatIsALinkIsNotRead) {
  const QString outside = testsupport::MakeTempFolder(QStringLiteral("outside"));
  testsupport::WriteFile(outside + QStringLiteral("/x.stm"), StoredFile(7, "/secret"));
  const QString show = Temp() + QStringLiteral("/SHOW");
  ASSERT_TRUE(QDir().mkpath(show));
  ASSERT_EQ(symlink(QFile::encodeName(outside + QStringLiteral("/x.stm")).constData(),
                    QFile::encodeName(show + QStringLiteral("/averz.stm")).constData()),
            0);
  EXPECT_TRUE(tedit_u::ReadStoredStartDir());
  EXPECT_TRUE(tedit_u::StartEnv.LastTextFolder.isEmpty());
}

// At most one trailing separator is removed, either kind: a path ending in two backslashes keeps
// one. A lone "/" stays, since stripping it would turn the root folder into an empty path.
TEST_F(StartEnvTest, StripFolderBackslash) {
  EXPECT_EQ(tedit_u::StripFolderBackslash(QStringLiteral("C:\\A\\")), QStringLiteral("C:\\A"));
  EXPECT_EQ(tedit_u::StripFolderBackslash(QStringLiteral("/tmp/x/")), QStringLiteral("/tmp/x"));
  EXPECT_EQ(tedit_u::StripFolderBackslash(QStringLiteral("C:\\A\\\\")), QStringLiteral("C:\\A\\"));
  EXPECT_EQ(tedit_u::StripFolderBackslash(QStringLiteral("/")), QStringLiteral("/"));
  EXPECT_EQ(tedit_u::StripFolderBackslash(QString()), QString());
}

TEST_F(StartEnvTest, LineDrawFontIsWrittenRewrittenAndRegisteredUnderItsScriptName) {
  const QByteArray font = tedit_u::LineDrawFontData();
  QFile dejavu(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
  // The comparison needs the system's DejaVu font at this exact path; on a machine without it the
  // test stops here.
  ASSERT_TRUE(dejavu.open(QIODevice::ReadOnly));
  EXPECT_EQ(font, dejavu.readAll()) << "resource 999 is the embedded DejaVu Sans Mono";

  FakeDialogsScope dialogs;
  // Must run before the font steps, because it sets DataSysDir, the folder the font file is
  // written to.
  ASSERT_TRUE(tedit_u::SetUpDataFolders());
  const QString file = ftools_u::Folders.DataSysDir + QStringLiteral("/linedraw.ttf");
  tedit_u::RefreshLineDrawFontFile();
  EXPECT_EQ(testsupport::ReadFile(file), font);
  tedit_u::InstallLineDrawFont();
  QFont f(tedit_u::LineDrawFamily, 12);
  // QFontInfo reports the font actually chosen, not the one requested, so this shows that the
  // script name leads to the registered DejaVu font.
  EXPECT_EQ(QFontInfo(f).family(), QStringLiteral("DejaVu Sans Mono"));

  // The next start finds a damaged file and writes it anew before registering it again.
  testsupport::WriteFile(file, "broken");
  // Refreshing comes before installing, so the registration works on the restored file and not on
  // the damaged one.
  tedit_u::RefreshLineDrawFontFile();
  EXPECT_EQ(testsupport::ReadFile(file), font);
  tedit_u::InstallLineDrawFont();
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS LineDraw"), 10)).family(),
            QStringLiteral("DejaVu Sans Mono"))
      << "the script name is matched without regard to case";
}
