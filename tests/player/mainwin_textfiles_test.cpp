// The text-file dialogs' start folder and the index editor's right click: both keep to safe
// places (a file saved into the show folder would be deleted with the show; an index line may
// name only a plain file of the show folder).
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "player/korvelan_u.h"
#include "player/pack1_u_archive.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace files = platform::files;
using platform::dialogs::FakeDialogsScope;

namespace {

class TextFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    korvelan_u::ResetUnit();
    tedit_u::ResetUnit();
    oldCwd_ = files::CurrentDir();
    start_ = testsupport::MakeTempFolder(QStringLiteral("start"));
    show_ = testsupport::MakeTempFolder(QStringLiteral("SHOW"));
    korvelan_u::PlayerStartDir = start_;
    oldShowRoot_ = pack1_u::ShowRoot;
    pack1_u::ShowRoot = show_;
  }
  void TearDown() override {
    pack1_u::ShowRoot = oldShowRoot_;
    files::SetCurrentDir(oldCwd_);
    delete Form1;
    Form1 = nullptr;
  }
  QString oldCwd_, oldShowRoot_, start_, show_;
};

}  // namespace

TEST_F(TextFilesTest, StartFolderAvoidsTheShowFolder) {
  const QString other = testsupport::MakeTempFolder(QStringLiteral("texts"));
  struct Case {
    QString last;
    QString expected;
    const char* why;
  };
  const Case cases[] = {
      {QString(), start_, "empty after a normally ended show"},
      {QStringLiteral("   "), start_, "blanks only"},
      {show_, start_, "the show folder itself"},
      {show_ + QStringLiteral("/"), start_, "the show folder with a separator"},
      {show_ + QStringLiteral("/sub"), start_, "inside the show folder"},
      {show_ + QStringLiteral("/../") + files::ExtractFileName(show_), start_, "the same, by .."},
      {other, other, "a folder of the user's"},
      {show_ + QStringLiteral("X"), show_ + QStringLiteral("X"), "a neighbour with a longer name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    tedit_u::LastTextFolder = c.last;
    EXPECT_EQ(korvelan_u::TextDialogStartFolder(), c.expected);
  }
}

TEST_F(TextFilesTest, SaveDialogAfterAShowStartsInThePlayersStartFolder) {
  files::SetCurrentDir(show_);
  platform::RichEdit edit;
  edit.setPlainText(QStringLiteral("begin\nend."));
  FakeDialogsScope dialogs;
  const QString target = start_ + QStringLiteral("/mskript.txt");
  dialogs->files.push_back(target);
  korvelan_u::SaveTextFileFromEditor(&edit);
  ASSERT_EQ(dialogs->Texts(QStringLiteral("input")),
            QStringList{QStringLiteral("Gewünschten Dateinamen eingeben")});
  ASSERT_EQ(dialogs->records.back().kind, QStringLiteral("save"));
  EXPECT_EQ(dialogs->records.back().def, start_) << "not the current (show) folder";
  EXPECT_EQ(dialogs->records.back().text, QStringLiteral("mskript.txt"));
  EXPECT_EQ(testsupport::ReadFile(target), QByteArray("begin\r\nend.\r\n"));
  EXPECT_TRUE(korvelan_u::TextDialogUsed);
  EXPECT_EQ(tedit_u::LastTextFolder, start_);
  EXPECT_EQ(korvelan_u::PageExt, QStringLiteral(".txt"));

  // Nothing happens for an empty text.
  const size_t before = dialogs->records.size();
  edit.setPlainText(QStringLiteral("  \n "));
  korvelan_u::SaveTextFileFromEditor(&edit);
  EXPECT_EQ(dialogs->records.size(), before);
}

TEST_F(TextFilesTest, OpenDialogShowsTheHintOnceAndLoadsPlainText) {
  tedit_u::LastTextFolder = show_;
  testsupport::WriteFile(start_ + QStringLiteral("/a.TXT"), QByteArray("Zeile \xe4\r\nzwei"));
  platform::RichEdit edit;
  FakeDialogsScope dialogs;
  dialogs->files.push_back(start_ + QStringLiteral("/a.TXT"));
  korvelan_u::LoadTextFileIntoEditor(&edit);
  ASSERT_EQ(dialogs->records.size(), 2u);
  EXPECT_EQ(dialogs->records[0].text,
            QStringLiteral(" Klicken Sie zuerst auf den gewünschten Ordner \r"
                           " und dann auf gewünschte Datei (html,txt,rtf). "));
  EXPECT_EQ(dialogs->records[1].kind, QStringLiteral("open"));
  EXPECT_EQ(dialogs->records[1].def, start_);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("Zeile ä\nzwei"));
  EXPECT_EQ(edit.font().family(), QStringLiteral("Courier New"));
  EXPECT_EQ(korvelan_u::PageExt, QStringLiteral(".txt"));
  EXPECT_EQ(tedit_u::LastTextFolder, start_);
  dialogs->files.push_back(std::nullopt);
  korvelan_u::LoadTextFileIntoEditor(&edit);
  EXPECT_EQ(dialogs->Texts(QStringLiteral("message")).size(), 1u) << "the hint only once";
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("Zeile ä\nzwei")) << "cancel keeps the text";
}

TEST_F(TextFilesTest, RtfFilesAreLoadedAndSavedAsRichText) {
  const QString rtf = start_ + QStringLiteral("/seite.rtf");
  testsupport::WriteFile(rtf, QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 "
                                         "Normal {\\b fett}\\par}"));
  platform::RichEdit edit;
  FakeDialogsScope dialogs;
  dialogs->files.push_back(rtf);
  korvelan_u::LoadTextFileIntoEditor(&edit);
  EXPECT_EQ(edit.Text(), QStringLiteral("Normal fett\r\n"));
  edit.Select(7, 1);
  EXPECT_TRUE(edit.SelAttributes().style.bold) << "the formatting is kept";
  EXPECT_EQ(korvelan_u::PageExt, QStringLiteral(".rtf"));

  const QString copy = start_ + QStringLiteral("/kopie.rtf");
  dialogs->files.push_back(copy);
  korvelan_u::SaveTextFileFromEditor(&edit);
  EXPECT_EQ(dialogs->records.back().text, QStringLiteral("seite.rtf")) << "the last name proposed";
  EXPECT_EQ(dialogs->records.back().def, start_);
  EXPECT_TRUE(testsupport::ReadFile(copy).startsWith("{\\rtf1"));
  EXPECT_TRUE(testsupport::ReadFile(copy).contains("\\b"));
}

TEST(IndexLine, NamesThatMayBeOpened) {
  struct Case {
    const char* line;
    const char* name;
  };
  const Case cases[] = {
      {"bild1.jpg; Titel, 2", "bild1.jpg"},
      {"  bild1.jpg  ", "bild1.jpg"},
      {"../geheim.txt;x", ""},
      {"..", ""},
      {"/etc/passwd", ""},
      {"sub/bild.jpg", ""},
      {"sub\\bild.jpg", ""},
      {"C:\\bild.jpg", ""},
      {"; nur Parameter", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(korvelan_u::IndexLineName(QString::fromLatin1(c.line)), QString::fromLatin1(c.name));
  }
}

TEST_F(TextFilesTest, RightClickRefusesNamesOutsideTheShowFolderAndPrograms) {
  Form1 = new TForm1();
  files::SetCurrentDir(show_);
  testsupport::WriteFile(start_ + QStringLiteral("/outside.txt"), "x");
  const QString program = show_ + QStringLiteral("/start.sh");
  testsupport::WriteFile(program, "#!/bin/sh\ntouch ran\n");
  QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
  struct Case {
    QString line;
    QString shown;
  };
  const Case cases[] = {
      {QStringLiteral("../") + files::ExtractFileName(start_) + QStringLiteral("/outside.txt; a"),
       QStringLiteral("../") + files::ExtractFileName(start_) + QStringLiteral("/outside.txt")},
      {QStringLiteral("start.sh;Titel"), QStringLiteral("start.sh")},
      {QStringLiteral("fehlt.jpg"), QStringLiteral("fehlt.jpg")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    FakeDialogsScope dialogs;
    Form1->RichEdit1->setPlainText(QStringLiteral("erste.jpg\n") + c.line);
    QTextCursor cur(Form1->RichEdit1->document()->findBlockByNumber(1));
    cur.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 2);
    Form1->RichEdit1->setTextCursor(cur);
    Form1->RichEdit1MouseDown(Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(
        dialogs->Texts(QStringLiteral("messageAt")),
        QStringList{QStringLiteral(" \"") + c.shown + QStringLiteral("\" nicht gefunden ! ")});
    EXPECT_EQ(Form1->Label1->text(), QStringLiteral("3 / 2"));
  }
  EXPECT_FALSE(QFile::exists(show_ + QStringLiteral("/ran"))) << "the program was not run";

  FakeDialogsScope dialogs;
  Form1->RichEdit1MouseDown(Qt::LeftButton, Qt::NoModifier);
  Form1->RichEdit1MouseDown(Qt::RightButton, Qt::ShiftModifier);
  EXPECT_TRUE(dialogs->records.empty()) << "only the right button alone acts";
}
