// The packer window: creation, both modes, its buttons, F1 and scaling.

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/print/printer.h"
#include "platform/screen.h"
#include "platform/stored_folder.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"
#include "player/pack1_u.h"
#include "tests/player/pack_support.h"
#include "tests/support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace pack1_u;

namespace {
// One picture with a title and one sound file whose param is "#"; the automatic unpack is expected
// to extract both but to list only the picture in the index.
void WriteShow(const QString& dir) {
  const std::vector<packtest::Stored> files = {
      {QStringLiteral("bild1.jpg"), QStringLiteral("Titel"), packtest::Pattern(100, 1)},
      {QStringLiteral("musik.mp3"), QStringLiteral("#"), packtest::Pattern(50, 2)}};
  testsupport::WriteFile(dir + "/show.rsd",
                         packtest::ArchiveBytes(packtest::DirectoryFor(files), files));
}

// Creates Form8 in the start folder as the program block does, and removes it afterwards.
struct WindowScope {
  // As a member the unit is set up before the constructor body and torn down after the destructor
  // body, so Form8 is deleted while the unit's state still stands.
  packtest::UnitScope unit;
  WindowScope() {
    // Creation takes PackStartDir from the current folder, so the folder is changed first.
    platform::files::SetCurrentDir(unit.start);
    Form8 = new TForm8();
    Form8->RunFormCreate();
  }
  ~WindowScope() {
    delete Form8;
    Form8 = nullptr;
  }
  // An archive in the start folder, to be unpacked automatically into the test's show folder.
  void PrepareAutomaticShow() {
    WriteShow(unit.start);
    // Creation pointed ShowRoot at the private temp folder, replacing the value from UnitScope, so
    // it has to be set again.
    Pack.ShowRoot = unit.show;
    Pack.AutoUnpack = true;
  }
};

// Runs action once the window's work is done: timers also fire inside the unpack's repaints,
// while the user's input is held back, so a test acts like the user only when nothing is held.
void WhenIdle(std::function<void()> action) {
  // Form8 is the timer's context object: if the window is deleted first, the action is dropped.
  // While input is held the function only arms another timer of 1 ms, so the event loop goes on
  // and the calls do not nest.
  QTimer::singleShot(1, Form8, [action] {
    if (platform::keys::InputHeld())
      WhenIdle(action);
    else
      action();
  });
}

// Opens Form8 modally and presses the button once the unpack is done.
void OpenAndPress(QPushButton* button) {
  // The action must be queued before ShowModal, which returns only when the window is closed. The
  // button therefore has to be one that closes it, or the test hangs.
  WhenIdle([button] { button->click(); });
  Form8->ShowModal();
}
}  // namespace

TEST(PackWindow, CreationSetsTheFoldersAndWritesTheStartFolderFile) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  EXPECT_EQ(Pack.PackStartDir, platform::files::CurrentDir());
  EXPECT_EQ(Pack.PackCurDir, Pack.PackStartDir);
  EXPECT_EQ(Pack.ShowRoot, platform::files::PrivateTempDir() + "/SHOW");
  EXPECT_EQ(testsupport::ReadFile(Pack.ShowRoot + "/averz.stm"),
            platform::stored_folder::Encode(platform::files::CurrentDir()));
  EXPECT_EQ(Form8->windowTitle(), QStringLiteral("PACK und UNPACK von RSD-Dateien, Version 20.1"));
  EXPECT_TRUE(Form8->Memo1->isHidden());
  EXPECT_TRUE(dialogs->records.empty());
}

TEST(PackWindow, AutomaticModeHidesTheManualControlsAndUnpacks) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  w.PrepareAutomaticShow();
  OpenAndPress(Form8->Button2);
  EXPECT_EQ(Pack.PackIoFailed, 0);
  // The window is closed by now, so isVisible would be false for every control. isHidden reads the
  // control's own flag and still tells the controls that were hidden on purpose from Button2,
  // which is merely invisible with its window.
  for (QWidget* c : {static_cast<QWidget*>(Form8->Button1), static_cast<QWidget*>(Form8->Button6),
                     static_cast<QWidget*>(Form8->Button7), static_cast<QWidget*>(Form8->Button8),
                     static_cast<QWidget*>(Form8->Memo1)})
    EXPECT_TRUE(c->isHidden()) << c->objectName().toStdString();
  EXPECT_FALSE(Form8->Button2->isHidden());
  EXPECT_EQ(Pack.IndexText, QStringLiteral("bild1.jpg; Titel\r\n"));
  EXPECT_TRUE(platform::files::FileExists(w.unit.show + "/musik.mp3"));
  // Closing clears the list and the status line.
  EXPECT_EQ(Form8->ListBox1->count(), 0);
  EXPECT_TRUE(Form8->Edit1->text().isEmpty());
  EXPECT_TRUE(dialogs->records.empty());
}

TEST(PackWindow, AutomaticModeShowsTheProgressWhileUnpacking) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  w.PrepareAutomaticShow();
  QStringList seen;
  QString status;
  // Closing clears the list and the status line, so both are read before the click. The locals
  // captured by reference outlive the action because ShowModal returns after it.
  WhenIdle([&] {
    for (int i = 0; i < Form8->ListBox1->count(); ++i)
      seen.append(Form8->ListBox1->item(i)->text());
    status = Form8->Edit1->text();
    Form8->Button2->click();
  });
  Form8->ShowModal();
  EXPECT_EQ(seen, (QStringList{"bild1.jpg", "musik.mp3"}));
  EXPECT_EQ(status, QStringLiteral(" Die archivierten Dateien werden extrahiert . . ."));
}

TEST(PackWindow, AFailedAutomaticUnpackSetsTheFlag) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  Pack.ShowRoot = w.unit.show;
  Pack.AutoUnpack = true;
  OpenAndPress(Form8->Button2);
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_TRUE(dialogs->LastText().endsWith(QStringLiteral("/show.rsd\" nicht gefunden !")));
}

TEST(PackWindow, ManualModeShowsTheControlsAndTheHelpToggles) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  Pack.AutoUnpack = false;
  WhenIdle([] {
    // These checks are not fatal ones: an ASSERT would return from the lambda before Button7 is
    // clicked and leave the modal loop running.
    EXPECT_FALSE(Form8->Button1->isHidden());
    EXPECT_FALSE(Form8->Button8->isHidden());
    EXPECT_FALSE(Form8->Memo1->isHidden());
    Form8->Button6->click();
    EXPECT_TRUE(Form8->Memo1->isHidden());
    Form8->Button6->click();
    EXPECT_FALSE(Form8->Memo1->isHidden());
    Form8->Button7->click();
  });
  Form8->ShowModal();
  EXPECT_TRUE(Form8->Memo1->isHidden());
  EXPECT_FALSE(Form8->isVisible());
  EXPECT_FALSE(Form8->Memo1->toPlainText().isEmpty());
}

TEST(PackWindow, F1WithoutAnIndexFileSaysSo) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  // The release of F1 alone must bring the message. The current folder is the fresh start folder,
  // which holds no archiv.txt.
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
  QCoreApplication::sendEvent(Form8, &release);
  EXPECT_EQ(dialogs->LastText(), QStringLiteral("Keine Archiv-Datei \"archiv.txt\" vorhanden !"));
}

TEST(PackWindow, PrintedListHasTheIndexNameAndTheListedNames) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  // The index file holds one name and the list box two. Finding zwei.jpg in the print shows that
  // the names come from the list box.
  testsupport::WriteFile(w.unit.start + "/archiv.txt", "eins.jpg\r\n");
  Form8->ListBox1->addItems({"eins.jpg", "zwei.jpg"});
  EXPECT_EQ(ArchivListLines({"eins.jpg"}),
            (QStringList{"            archiv.txt", "        ", "        eins.jpg"}));
  const QString pdf = w.unit.start + "/liste.pdf";
  // The PDF output is a global setting, so it is put back directly after the print, before an
  // ASSERT or the skip can leave the test.
  platform::print::SetPdfOutput(pdf);
  PrintArchivList();
  platform::print::SetPdfOutput(QString());
  EXPECT_TRUE(dialogs->records.empty());
  ASSERT_TRUE(platform::files::FileExists(pdf));
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished());
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
  // The index file's name comes first, 4 blanks further in than the listed names (the layout
  // text drops the margin that all lines share).
  const int name = int(lines.indexOf(QRegularExpression("^ *archiv\\.txt$")));
  const int eins = int(lines.indexOf(QRegularExpression("^ *eins\\.jpg$")));
  const int zwei = int(lines.indexOf(QRegularExpression("^ *zwei\\.jpg$")));
  ASSERT_GE(name, 0);
  EXPECT_GT(eins, name);
  EXPECT_EQ(zwei, eins + 1);
  // The columns of the first letters are compared instead of fixed numbers. ArchivListLines puts
  // 12 blanks before the index name and 8 before the others.
  EXPECT_GT(lines[name].indexOf('a'), lines[eins].indexOf('e'));
}

TEST(PackWindow, APrinterThatCannotBeOpenedSaysSo) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  testsupport::WriteFile(w.unit.start + "/archiv.txt", "eins.jpg\r\n");
  // The folder fehlt does not exist, so the PDF file cannot be created; this plays the part of a
  // printer that does not open.
  platform::print::SetPdfOutput(w.unit.start + "/fehlt/liste.pdf");
  PrintArchivList();
  platform::print::SetPdfOutput(QString());
  ASSERT_EQ(dialogs->records.size(), 1u);
  EXPECT_EQ(dialogs->records[0].kind, QStringLiteral("box"));
  EXPECT_EQ(dialogs->records[0].text, QStringLiteral("Drucker nicht gefunden"));
  EXPECT_EQ(dialogs->records[0].caption, QStringLiteral("Problem"));
}

TEST(PackWindow, F1ReachesTheWindowFromEveryControl) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  Form8->Memo1->show();
  for (QWidget* c : {static_cast<QWidget*>(Form8->ListBox1), static_cast<QWidget*>(Form8->Memo1),
                     static_cast<QWidget*>(Form8->Edit1), static_cast<QWidget*>(Form8->Button2)}) {
    // Cleared per control so that the one-entry list below also proves that the message came once
    // for this control.
    dialogs->records.clear();
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(c, &release);
    EXPECT_EQ(dialogs->Texts(),
              QStringList{QStringLiteral("Keine Archiv-Datei \"archiv.txt\" vorhanden !")})
        << c->objectName().toStdString();  // once: the window does not see it a second time
  }
}

TEST(PackWindow, TheAutomaticUnpackLoadsTheIndexEditor) {
  platform::dialogs::FakeDialogsScope dialogs;
  WindowScope w;
  Form1 = new TForm1();
  Form1->RichEdit1->SetLines({"alte Zeile"});
  w.PrepareAutomaticShow();
  OpenAndPress(Form8->Button2);
  EXPECT_EQ(Pack.PackIoFailed, 0);
  EXPECT_EQ(Form1->RichEdit1->Lines(), QStringList{"bild1.jpg; Titel"});
  // A failed unpack leaves the editor as it was.
  Form1->RichEdit1->SetLines({"alte Zeile"});
  // The same window is opened a second time, now without its archive. PackIoFailed going from 0 to
  // 1 shows that each opening unpacks again.
  platform::files::DeleteFile(w.unit.start + "/show.rsd");
  OpenAndPress(Form8->Button2);
  EXPECT_EQ(Pack.PackIoFailed, 1);
  EXPECT_EQ(Form1->RichEdit1->Lines(), QStringList{"alte Zeile"});
  // Form1 is global: the null pointer tells later code, such as LoadIndexText, that there is no
  // main window.
  delete Form1;
  Form1 = nullptr;
}

TEST(PackWindow, TheIndexEditorTakesTheLinesAsPlainText) {
  packtest::UnitScope unit;
  Form1 = new TForm1();
  Form1->RichEdit1->SetPlainText(false);  // even a rich box never reads an index as RTF
  LoadIndexText(QStringLiteral("{\\rtf1 x.jpg}; a\r\nb\u00e4.jpg\r\n"));
  EXPECT_EQ(Form1->RichEdit1->Lines(),
            (QStringList{QStringLiteral("{\\rtf1 x.jpg}; a"), QStringLiteral("b\u00e4.jpg")}));
  EXPECT_EQ(Pack.IndexText, QStringLiteral("{\\rtf1 x.jpg}; a\r\nb\u00e4.jpg\r\n"));
  delete Form1;
  Form1 = nullptr;
  LoadIndexText(QStringLiteral("c.jpg\r\n"));  // without a main window only the text is kept
  EXPECT_EQ(Pack.IndexText, QStringLiteral("c.jpg\r\n"));
}

TEST(PackWindow, ScaleFactor) {
  struct Case {
    int w, h, ppi;
    double factor;
    const char* why;
  };
  // The expected factor is the smaller of width / 1024 and height / 768, times 120 / ppi when ppi
  // is above 120. For 1920 x 1080 that is min(1.875, 1.40625) = 1.40625; for 2048 x 1536 at 144 it
  // is 2 * 120 / 144, about 1.67.
  const Case cases[] = {
      {1024, 768, 120, 1.0, "design size"},
      {1920, 1080, 120, 1080.0 / 768, "wide screen: by height"},
      {1280, 1024, 120, 1.25, "tall screen: by width"},
      {1024, 768, 96, 1.0, "96 pixels per inch: 120 / 96 would grow the window past the screen"},
      {1280, 1024, 96, 1.25, "96 pixels per inch on a tall screen: by width only"},
      {2048, 1536, 144, 2.0 * 120 / 144, "both"},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PackScaleFactor(c.w, c.h, c.ppi), c.factor) << c.why;
}

TEST(PackWindow, CreationScalesTheControls) {
  // The override comes before the window because scaling happens at creation, and the inner block
  // deletes the window before the override is cleared.
  platform::screen::SetOverride({2048, 1536, 120});
  {
    WindowScope w;
    // 2048 x 1536 at 120 pixels per inch gives factor 2, so the unscaled button stands at 40, 690
    // with a size of 300 x 44.
    EXPECT_EQ(Form8->Button2->geometry(), QRect(80, 1380, 600, 88));
  }
  platform::screen::ClearOverride();
}
