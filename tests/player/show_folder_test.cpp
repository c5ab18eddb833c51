// Opening a show folder (index lines, special files and their precedence), the title page, the
// caption, the picture routines on real image controls, and the faults the show control mends.
#include "formula/ftools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/image.h"
#include "platform/shell/open.h"
#include "platform/shell/processes.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_startup.h"
#include "player/pack1_u.h"
#include "tests/player/show_support.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace korvelan_u;
using showtest::Counter;
using showtest::JpegBytes;
using showtest::ShowScope;
namespace pic = platform::picture;
namespace files = platform::files;

namespace {

// Opens the show folder directly with the given index text.
void OpenFolder(ShowScope& s, const QString& index) {
  // OpenShowFolder takes the index from RichEdit1 and the folder from Show.ShowFolder, so both are
  // set first. The ASSERT returns from this helper alone: when opening fails, the failure is
  // recorded but the calling test runs on.
  Show.ShowFolder = s.show;
  Form1->RichEdit1->SetText(index);
  ASSERT_TRUE(OpenShowFolder());
}

// Files go in before OpenFolder, because the special files are looked for while the folder is
// opened: the tests read flags such as Show.AskFilePresent straight after it, with no page shown.
void Put(ShowScope& s, const QString& name, const QByteArray& data) {
  testsupport::WriteFile(files::JoinPath(s.show, name), data);
}

// A stand-in for the desktop's opener: a shell script running `body` (tests reset the opener to
// "xdg-open" at their end).
void InstallOpener(ShowScope& s, const QByteArray& body, int waitMs) {
  const QString opener = files::JoinPath(s.start, "opener.sh");
  testsupport::WriteFile(opener, "#!/bin/sh\n" + body + "\n");
  QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  platform::shell::SetOpener(opener, waitMs);
}

}  // namespace

// In the first index line the name ends at the first semicolon and both parts are trimmed, so
// later semicolons stay in the parameters. The empty line and the line of blanks each count as a
// page with an empty name, and the line break after c.jpg; adds no sixth page, which makes five.
TEST(ShowFolder, IndexLinesWithBlanksSemicolonsAndEmptyLines) {
  ShowScope s;
  Put(s, "a.jpg", JpegBytes(200, 100, pic::colors::Red));
  OpenFolder(s, "  a.jpg ;  Erste Seite; mit Semikolon , x  \r\n\r\n   \r\nB.JPG\r\nc.jpg;\r\n");
  EXPECT_EQ(Show.PageCount, 5);
  EXPECT_EQ(Show.PageFiles, QStringList({"a.jpg", "", "", "B.JPG", "c.jpg"}));
  EXPECT_EQ(Show.PageParams, QStringList({"Erste Seite; mit Semikolon , x", "", "", "", ""}));
  ShowPage();
  EXPECT_EQ(Counter(), "1/5");
  EXPECT_FALSE(Form1->Panel5->isHidden());
  EXPECT_EQ(Form1->Label5Caption->text(), "Erste Seite") << "up to the first ; then the first ,";
  EXPECT_TRUE(Page.CommandPending == false);
  Form1->Label4Click();
  EXPECT_EQ(Counter(), "2/5");
  EXPECT_TRUE(Page.NoPicturePage) << "an empty line is a blank page";
  EXPECT_EQ(Form1->Image1->Picture().Width(), 1000);
  EXPECT_TRUE(Form1->Panel5->isHidden()) << "no parameters, no caption";
}

// The file is stored as Bild.JPG and the index asks for bild.jpg, which a case-sensitive file
// system treats as two names.
TEST(ShowFolder, FilesAreFoundWithoutRegardToCase) {
  ShowScope s;
  Put(s, "Bild.JPG", JpegBytes(200, 100, pic::colors::Lime));
  OpenFolder(s, "bild.jpg\r\n");
  ShowPage();
  EXPECT_FALSE(Page.NoPicturePage);
  EXPECT_EQ(Page.PageJpeg.Width(), 200);
}

TEST(ShowFolder, SpecialFilePrecedence) {
  struct Case {
    QStringList files;
    bool ask, search, exam, chess, chessRecord, moves, info, back;
    const char* why;
  };
  // With schach1.jpg and fschach.txt beside schach0.jpg the record mode is on and the moves are
  // loaded; with schach0.jpg alone there is chess without either. The first row has search and
  // chess files too, but asktext.rtf keeps both modes off.
  const Case cases[] = {
      {{"asktext.rtf", "search.txt", "schach0.jpg", "fschach.txt"},
       true,
       false,
       false,
       false,
       false,
       false,
       false,
       false,
       "questions block search and chess"},
      {{"infotext.rtf", "asktext.rtf"},
       false,
       false,
       false,
       false,
       false,
       false,
       true,
       false,
       "info texts block questions"},
      {{"search.txt", "schach0.jpg", "schach1.jpg", "fschach.txt"},
       false,
       true,
       false,
       true,
       true,
       true,
       false,
       false,
       "search and chess together"},
      {{"backsound.mp3", "schach0.jpg"},
       false,
       false,
       false,
       true,
       false,
       false,
       false,
       true,
       "background sound, chess without record mode"},
  };
  for (const Case& c : cases) {
    ShowScope s;
    Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
    for (const QString& f : c.files)
      Put(s, f,
          f.endsWith(".rtf") ? QByteArray("{\\rtf1 Text\\par #}") : QByteArray("#1\r\nx\r\n#"));
    OpenFolder(s, "a.jpg\r\n");
    EXPECT_EQ(Show.AskFilePresent, c.ask) << c.why;
    EXPECT_EQ(Show.SearchMode, c.search) << c.why;
    EXPECT_EQ(Show.FunctionsLocked, c.search) << c.why;
    EXPECT_EQ(Show.ExamMode, c.exam) << c.why;
    EXPECT_EQ(Show.ChessMode, c.chess) << c.why;
    EXPECT_EQ(Show.ChessRecordMode, c.chessRecord) << c.why;
    EXPECT_EQ(Show.ChessModesSwitchable, c.chessRecord) << c.why;
    EXPECT_EQ(Show.ChessMoveFileLoaded, c.moves) << c.why;
    EXPECT_EQ(Show.InfoTextPresent, c.info) << c.why;
    EXPECT_EQ(Show.BackSoundPresent, c.back) << c.why;
    if (c.back) {
      EXPECT_EQ(Media.MediaFileName, "backsound.mp3") << c.why;
    }
    if (c.chess) {
      EXPECT_EQ(Show.ChessDir, s.show) << c.why;
    }
  }
}

TEST(ShowFolder, ExamSearchShowRefusesBackAndJumps) {
  ShowScope s;
  Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
  Put(s, "b.jpg", JpegBytes(50, 50, pic::colors::Red));
  Put(s, "search.txt", "#1\r\n??\r\n#");
  OpenFolder(s, "a.jpg\r\nb.jpg\r\n");
  const QString exam = QStringLiteral("Im \"Prüfungsmodus\" ist nur Vorwärtsblättern [>] möglich!");
  EXPECT_TRUE(Show.ExamMode);
  EXPECT_EQ(s.dialogs().Texts("message"), QStringList({exam}));
  ShowPage();
  s.dialogs().records.clear();
  Form1->Label26Click();
  Form1->Label5Click();
  EXPECT_EQ(s.dialogs().Texts("message"), QStringList({exam, "Funktion gesperrt !"}));
  EXPECT_EQ(Counter(), "1/2");
  // Set by hand in place of a real exercise; the flag alone is enough to hold back [>] until the
  // exercise has been marked.
  Show.ExerciseActive = true;
  s.dialogs().records.clear();
  Form1->Label4Click();
  EXPECT_EQ(s.dialogs().Texts("message"), QStringList({"Zuerst <<Bewerten>> ausführen!"}));
  EXPECT_EQ(Counter(), "1/2");
}

// Title pages need no picture file: the number in titelN.jpg picks section #N of titel.txt.
// Section 1 ends at the #2 marker, section 2 runs to the end of the file unclosed, and section 3
// does not exist.
TEST(ShowFolder, TitlePageFromTitleTexts) {
  ShowScope s;
  Put(s, "titel.txt", "#1\r\nErste Zeile\r\nZweite Zeile\r\n#2\r\nohne Ende\r\n");
  OpenFolder(s, "titel1.jpg;0,20\r\ntitel2.jpg\r\ntitel3.jpg\r\n");
  // The slide show is on so that ShowPage sets a timer interval that can be checked: two title
  // lines at 400 ms give 800.
  Show.SlideShowOn = true;
  ShowPage();
  EXPECT_TRUE(Page.NoPicturePage);
  EXPECT_EQ(Form1->Memo3->Lines(), QStringList({"Erste Zeile", "Zweite Zeile"}));
  const pic::Bitmap& page = Form1->Image1->Picture();
  ASSERT_EQ(page.Width(), 1000);
  ASSERT_EQ(page.Height(), 750);
  EXPECT_EQ(page.PixelAt(0, 0), pic::colors::White) << "white frame";
  EXPECT_EQ(page.PixelAt(999, 749), pic::colors::White);
  EXPECT_EQ(page.PixelAt(500, 700), pic::Color::Rgb(64, 64, 64)) << "grey page";
  // The loops start at 1 to leave out the white frame, and the low bound of 50 among 399 x 119
  // pixels leaves room for differences between fonts.
  int white = 0;
  for (int y = 1; y < 120; ++y)
    for (int x = 1; x < 400; ++x) white += page.PixelAt(x, y) == pic::colors::White;
  EXPECT_GT(white, 50) << "the two lines are drawn in white";
  EXPECT_EQ(Form1->Timer1->Interval(), 800) << "400 ms per title line";

  Show.PageIndex = 1;
  ShowPage();
  EXPECT_EQ(Form1->Timer1->Interval(), 0) << "an unclosed section stops the slide show";
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(500, 700), pic::Color::Rgb(64, 64, 64));

  // The whole 1000 x 750 page is painted red first. Page 2 left a grey page, so without the red a
  // wrongly drawn grey title page could not be told from an untouched picture.
  FillImageRect(Form1->Image1, Qt::red, QRect(0, 0, 1000, 750));
  Show.PageIndex = 2;
  ShowPage();
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(500, 700), pic::colors::Red)
      << "without the marker the previous picture stays";
}

// Counterpart of the grey title page: parameters that begin with 1 give the info background with
// navy text, where 0 gave grey with white. The single # at the end closes section 5.
TEST(ShowFolder, TitlePageStyleOne) {
  ShowScope s;
  Put(s, "titel.txt", "#5\r\nZeile\r\n#");
  OpenFolder(s, "titel5.jpg;1,12\r\n");
  ShowPage();
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(500, 700), pic::colors::InfoBackground);
  int navy = 0;
  for (int y = 1; y < 60; ++y)
    for (int x = 1; x < 200; ++x)
      navy += Form1->Image1->Picture().PixelAt(x, y) == pic::colors::Navy;
  EXPECT_GT(navy, 10);
}

TEST(ShowFolder, FitImageIntoOnImages) {
  ShowScope s;
  struct Case {
    int w0, h0;
    bool enlarge;
    QRect r;
  };
  // The rectangles follow from the smaller of the two scales. For 1000 x 2000 it is 900 / 2000 =
  // 0.45, giving 450 x 900 with (1200 - 450) / 2 = 375 to the left. A picture of 600 x 400 keeps
  // its size and is centred at 300, 250; with enlarging the scale is min(2, 2.25) = 2, giving 1200
  // x 800 with 50 above.
  const Case cases[] = {
      {2400, 1800, false, {0, 0, 1200, 900}},  {1000, 2000, false, {375, 0, 450, 900}},
      {2000, 500, false, {0, 300, 1200, 300}}, {600, 400, false, {300, 250, 600, 400}},
      {600, 400, true, {0, 50, 1200, 800}},
  };
  for (const Case& c : cases) {
    Page.EnlargeToFit = c.enlarge;
    Form1->Image3->SetPicture(pic::Bitmap(c.w0, c.h0, pic::colors::Lime));
    FitImageInto(Form1->Image3, Form1->Image2, 1200, 900);
    const pic::Bitmap& out = Form1->Image2->Picture();
    ASSERT_EQ(out.Width(), 1200);
    ASSERT_EQ(out.Height(), 900);
    // The probes sit a little inside the expected rectangle, for 0, 0, 1200, 900 at 1, 1 and 1197,
    // 897, so that scaling along the edge cannot spoil the colour.
    const QRect in = c.r.adjusted(1, 1, -2, -2);
    EXPECT_EQ(out.PixelAt(in.left(), in.top()), pic::colors::Lime) << c.w0 << "x" << c.h0;
    EXPECT_EQ(out.PixelAt(in.right(), in.bottom()), pic::colors::Lime) << c.w0 << "x" << c.h0;
    if (c.r.left() > 0) {
      EXPECT_EQ(out.PixelAt(c.r.left() - 1, 450), pic::colors::Black);
    }
    if (c.r.top() > 0) {
      EXPECT_EQ(out.PixelAt(600, c.r.top() - 1), pic::colors::Black);
    }
  }
  Page.EnlargeToFit = false;
}

// The parameters of page 1 carry the caption, then gc with an effect and a speed: gc,8,5 gives
// effect 8 and speed 5 and also starts the automatic show with its message. On page 2 the x is no
// number, so the earlier values have to survive.
TEST(ShowFolder, TransitionSettingsFromTheFirstPage) {
  ShowScope s;
  Put(s, "bild1.jpg", JpegBytes(100, 100, pic::colors::Red));
  Put(s, "bild2.jpg", JpegBytes(100, 100, pic::colors::Red));
  OpenFolder(s, "bild1.jpg;Titel,gc,8,5\r\nbild2.jpg;Zwei,gc,8,x\r\n");
  ShowPage();
  EXPECT_EQ(s.dialogs().Texts("message"), QStringList({Startup.AutoShowMessage}));
  EXPECT_TRUE(Show.SlideShowOn);
  EXPECT_TRUE(Page.AutoShowStarted);
  EXPECT_EQ(Page.TransitionEffect, 8);
  EXPECT_EQ(Page.TransitionSpeed, 5);
  EXPECT_EQ(Page.FadeSteps, 64);
  EXPECT_TRUE(Show.TransitionOn);
  EXPECT_EQ(Form1->Label5Caption->text(), "Titel");
  EXPECT_FALSE(Page.CommandPending) << "the page's pending flags end with the page";
  Show.PageIndex = 1;
  ShowPage();
  EXPECT_EQ(Page.TransitionEffect, 8) << "gc,8,x changes nothing";
  EXPECT_FALSE(Show.SlideShowOn) << "the automatic show runs once through";
}

// The folder is opened directly and not unpacked from an archive, so ending the show must leave
// its files alone. Whether the program ends as well depends on the way out.
TEST(ShowFolder, EndOfAShowThatWasNotUnpacked) {
  struct Case {
    bool byTurning;
    int ends;
    const char* why;
  };
  const Case cases[] = {
      {false, 0, "[E] without the unpack goes back to the start screen"},
      {true, 1, "turning past the last question page ends the program all the same"},
  };
  for (const Case& c : cases) {
    ShowScope s;
    Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
    // asktext.rtf makes this a question show, the kind that ends on a turn past the last page;
    // with a single page the first [>] is already that turn.
    Put(s, "asktext.rtf", "{\\rtf1 #1\\par x\\par #}");
    ASSERT_FALSE(pack1_u::Pack.AutoUnpack);
    OpenFolder(s, "a.jpg\r\n");
    ShowPage();
    if (c.byTurning)
      Form1->Label4Click();
    else
      Form1->Label10Click();
    EXPECT_EQ(s.dialogs().Texts("message"), QStringList({"ENDE der SHOW\r\r "})) << c.why;
    EXPECT_FALSE(Show.ShowActive) << c.why;
    EXPECT_EQ(s.programEnds, c.ends) << c.why;
    if (!c.byTurning) {
      EXPECT_EQ(Show.ShowFolder, Startup.PlayerStartDir) << c.why;
    }
    EXPECT_FALSE(pack1_u::Pack.AutoUnpack) << c.why;
    EXPECT_TRUE(s.ShowFiles().contains("a.jpg")) << "nothing is cleared: " << c.why;
    EXPECT_FALSE(Form1->Button1->isHidden()) << c.why;
  }
}

// --- faults the show control mends -----------------------------------------------------------

TEST(ShowFolder, AnArchiveWithoutPagesIsRefused) {
  ShowScope s;
  s.BuildArchive({}, {{"musik.mp3", "ID3"}});
  s.PressStart();
  EXPECT_FALSE(Show.ShowActive);
  EXPECT_EQ(s.dialogs().Texts("messageAt"), QStringList({"SHOW wurde abgebrochen!"}));
  EXPECT_EQ(Show.PageCount, 0);
  // With a count of 0 there is no page to wrap to: going back from index 0 to count - 1 would give
  // -1, so both turns have to leave the index alone.
  NextPage();
  PrevPage();
  EXPECT_EQ(Show.PageIndex, 0);
  EXPECT_FALSE(Form1->Button1->isHidden());
}

// Ending an exam show that came from an archive both writes the protocol and empties the show
// folder, so the protocol must end up under ProtocolDir, outside what is cleared.
TEST(ShowFolder, ExamProtocolIsSavedBeforeTheFolderIsCleared) {
  ShowScope s;
  s.BuildArchive({"a.jpg"},
                 {{"a.jpg", JpegBytes(50, 50, pic::colors::Red)}, {"search.txt", "#1\r\n??\r\n#"}});
  s.PressStart();
  ASSERT_TRUE(Show.ShowActive);
  ASSERT_TRUE(Show.ExamMode);
  Form1->Memo9->AddLine(QStringLiteral("Aufgabe 1: richtig (Prüfung)"));
  s.dialogs().records.clear();
  Form1->Label10Click();
  ASSERT_FALSE(Show.SavedProtocolPath.isEmpty());
  EXPECT_TRUE(Show.SavedProtocolPath.startsWith(ftools_u::Folders.ProtocolDir));
  const auto lines = files::ReadLines(Show.SavedProtocolPath);
  ASSERT_TRUE(lines.has_value());
  EXPECT_TRUE(lines->contains(QStringLiteral("Aufgabe 1: richtig (Prüfung)")));
  // Reads the raw bytes, since ReadLines gives back decoded text. In cp1252 the ü is the single
  // byte FC, in UTF-8 it would be C3 BC. The literal is split because a hex escape takes in every
  // hex digit that follows, and the f of fung is one.
  EXPECT_TRUE(testsupport::ReadFile(Show.SavedProtocolPath)
                  .contains("Pr\xFC"
                            "fung"))
      << "cp1252";
  const QStringList msgs = s.dialogs().Texts("message");
  ASSERT_EQ(msgs.size(), 2);
  EXPECT_EQ(msgs[0], "ENDE der SHOW\rRichtige Grafik-Klicks: 0 von 0\r ");
  EXPECT_EQ(msgs[1], "Das Protokoll wurde gespeichert: " + Show.SavedProtocolPath);
  EXPECT_EQ(s.programEnds, 1);
  EXPECT_TRUE(s.ShowFiles().isEmpty());
}

TEST(ShowFolder, ProgramsAndLaunchersAreNotOpened) {
  ShowScope s;
  for (const QString name : {"film.mp4.exe", "start.desktop", "programm"}) {
    // The script would leave ran.txt in the current folder, which is the show folder while pages
    // are shown, so the absence of that file tells that it was not run.
    Put(s, name, "#!/bin/sh\necho ran > ran.txt\n");
    OpenFolder(s, name + "\r\n");
    s.dialogs().records.clear();
    ShowPage();
    EXPECT_EQ(s.dialogs().Texts("message"), QStringList({"\"" + name + "\" nicht gefunden !"}));
    EXPECT_FALSE(Page.ExternalDocOpen);
    EXPECT_FALSE(files::Exists(files::JoinPath(s.show, "ran.txt")));
  }
}

TEST(ShowFolder, OnlyDocumentsReachTheOpener) {
  ShowScope s;
  // A stand-in opener that notes every name it is asked to open.
  const QString called = files::JoinPath(s.start, "called.txt");
  InstallOpener(s, "echo \"$1\" >> '" + called.toUtf8() + "'", 2000);
  struct Case {
    QString name;
    bool opened;
    const char* why;
  };
  // Plain text files, no execute bit: only the final extension tells what they are.
  const Case cases[] = {
      {"start.lnk", false, "a link starts what it points at"},
      {"seite.url", false, "an internet shortcut"},
      {"eintrag.reg", false, "a registry file changes settings when opened"},
      {"schoner.scr", false, "a screen saver is a program"},
      {"programm", false, "no extension: no document"},
      {"film.mp4.exe", false, "the final extension decides"},
      {"blatt.pdf", true, "a document is opened"},
      {"brief.mp4.txt", true, "a text whatever comes before its extension"},
  };
  for (const Case& c : cases) {
    // The note of an earlier row would make the file exist for a refused name, so it is removed
    // first; afterwards the mere existence of the file tells whether the opener ran.
    files::DeleteFile(called);
    Put(s, c.name, "Text\r\n");
    OpenFolder(s, c.name + "\r\n");
    s.dialogs().records.clear();
    ShowPage();
    EXPECT_EQ(Page.ExternalDocOpen, c.opened) << c.why;
    EXPECT_EQ(files::Exists(called), c.opened) << c.why;
    if (c.opened) {
      EXPECT_TRUE(s.dialogs().Texts("message").isEmpty()) << c.why;
      EXPECT_TRUE(testsupport::ReadFile(called).contains(c.name.toUtf8())) << c.why;
    } else {
      EXPECT_EQ(s.dialogs().Texts("message"), QStringList({"\"" + c.name + "\" nicht gefunden !"}))
          << c.why;
    }
  }
  platform::shell::SetOpener("xdg-open");
}

// The viewer and the other child both run sleep, because exec replaces the shell of the script
// with it. Turning the page must therefore go by process id, as ending by program name would take
// the other child too.
TEST(ShowFolder, TurningADocumentPageEndsOnlyWhatItStarted) {
  ShowScope s;
  // A stand-in opener that stays running like a viewer.
  InstallOpener(s, "exec sleep 30", 50);
  const auto other = platform::shell::StartProgram("/bin/sleep", {"30"});
  ASSERT_TRUE(other.has_value());
  Put(s, "blatt.pdf", "%PDF-1.4\n");
  Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
  OpenFolder(s, "blatt.pdf\r\na.jpg\r\n");
  ShowPage();
  EXPECT_TRUE(Page.ExternalDocOpen);
  ASSERT_EQ(Page.PageDocChildren.size(), 1);
  const qint64 viewer = Page.PageDocChildren[0];
  Form1->Label4Click();
  EXPECT_EQ(Counter(), "2/2");
  // Ending a process takes a moment, so the test waits up to 5 seconds. The sleep lasts 30, so it
  // cannot have run out by itself within that time.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !platform::shell::RunningChildren().contains(viewer); }, 5000));
  EXPECT_TRUE(platform::shell::RunningChildren().contains(*other)) << "another child stays";
  platform::shell::TerminateChildrenRunning("sleep");
  platform::shell::SetOpener("xdg-open");
}

// Shows the film page twice: first with the internal player, where no process is started, then
// with Show.ExternalPlayer set, where the opener's process is kept in PageDocChildren so that the
// page turn can end it.
TEST(ShowFolder, AVideoWithTheExternalPlayerIsOpenedAndEndedWithThePage) {
  ShowScope s;
  InstallOpener(s, "exec sleep 30", 50);
  Put(s, "film.wmv", "WMV");
  Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
  OpenFolder(s, "film.wmv\r\na.jpg\r\n");
  ShowPage();
  EXPECT_TRUE(Show.PageVideoOn) << "the internal player plays it";
  EXPECT_EQ(Media.MediaFileName, "film.wmv");
  EXPECT_TRUE(Page.PageDocChildren.isEmpty());

  Show.PageIndex = 1;
  ShowPage();
  EXPECT_FALSE(Show.PageVideoOn);
  EXPECT_EQ(Media.MediaFileName, "") << "turning the page stops the video";
  Show.ExternalPlayer = true;
  Show.PageIndex = 0;
  ShowPage();
  EXPECT_TRUE(Page.ExternalDocOpen);
  EXPECT_FALSE(Show.PageVideoOn) << "the associated program plays it";
  EXPECT_EQ(Media.MediaFileName, "");
  ASSERT_EQ(Page.PageDocChildren.size(), 1);
  const qint64 viewer = Page.PageDocChildren[0];
  Form1->Label4Click();
  EXPECT_EQ(Counter(), "2/2");
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !platform::shell::RunningChildren().contains(viewer); }, 5000))
      << "turning the page ends that program";
  platform::shell::SetOpener("xdg-open");
}

// A pending command blocks page turns, so a command whose picture fails to decode must not stay
// pending, or the show would be stuck on this page. The last step turns the page to prove it.
TEST(ShowFolder, AnUndecodablePictureWithACommandLeavesNothingPending) {
  ShowScope s;
  Put(s, "kaputt.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture"));
  Put(s, "b.jpg", JpegBytes(50, 50, pic::colors::Red));
  OpenFolder(s, "kaputt.jpg;Kaputt,zoom,2\r\nb.jpg\r\n");
  ShowPage();
  EXPECT_FALSE(Page.CommandPending);
  EXPECT_FALSE(Page.AnimPending);
  EXPECT_TRUE(Page.NoPicturePage) << "drawn as the blank page";
  EXPECT_EQ(Form1->Image1->Picture().PixelAt(10, 10), pic::colors::Black);
  EXPECT_EQ(Form1->Label5Caption->text(), "Kaputt");
  Form1->Label4Click();
  EXPECT_EQ(Counter(), "2/2") << "page turns still work";
}

namespace {

// Records whether the slide-show timer ran while a message was shown.
class TimerWatchingDialogs : public platform::dialogs::FakeDialogs {
 public:
  bool timerRanDuringMessage = false;
  // Looks at the timer at the moment the message would open, then passes the call on so that Texts
  // still finds it.
  void Message(const QString& text, const QString& caption) override {
    if (Form1 && Form1->Timer1->Running()) timerRanDuringMessage = true;
    FakeDialogs::Message(text, caption);
  }
};

}  // namespace

TEST(ShowFolder, TheSlideShowTimerStopsBeforeTheResults) {
  ShowScope s;
  Put(s, "a.jpg", JpegBytes(50, 50, pic::colors::Red));
  Put(s, "asktext.rtf", "{\\rtf1 #1\\par x\\par #}");
  OpenFolder(s, "a.jpg\r\n");
  Show.SlideShowOn = true;
  Page.SlideInterval = 3000;
  ShowPage();
  // Without a running timer at this point the later check would pass for nothing.
  ASSERT_TRUE(Form1->Timer1->Running());
  auto* watch = new TimerWatchingDialogs;
  auto previous = platform::dialogs::Install(std::unique_ptr<platform::dialogs::Dialogs>(watch));
  EndOfShow(false);
  EXPECT_EQ(watch->Texts("message").size(), 1);
  EXPECT_FALSE(watch->timerRanDuringMessage);
  // Putting the earlier dialogs back releases the watcher, so watch is not used after this line.
  platform::dialogs::Install(std::move(previous));
}

namespace {

// A photograph-like picture: fine detail in the brightness (stripes), smooth colour gradients
// and a few filled ellipses with sharp colour edges.
QByteArray PhotoJpeg(int w, int h) {
  pic::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    pic::Bgrx* row = b.Row(y);
    for (int x = 0; x < w; ++x) {
      // The stripes take 7 steps from 0 to 36. With the gradients the peaks are 199 + 36 = 235 for
      // red and green and 99 + 96 + 36 = 231 for blue, so the narrowing to 8 bits does not wrap.
      const int stripe = ((x / 3 + y / 5) % 7) * 6;
      row[x].r = uint8_t(x * 200 / w + stripe);
      row[x].g = uint8_t(y * 200 / h + stripe);
      row[x].b = uint8_t(((x + y) * 100 / (w + h)) + 96 + stripe);
    }
  }
  auto& cv = b.Canvas();
  cv.brush.color = pic::Color::Rgb(30, 160, 60);
  for (int i = 0; i < 12; ++i)
    cv.Ellipse(i * w / 12, h / 9 + i * h / 20, i * w / 12 + w / 6, h / 3 + i * h / 20);
  return pic::EncodeJpeg(b).value_or(QByteArray());
}

}  // namespace

// The 2400 x 1800 file is exactly twice the 1200 x 900 transition box, so half size fits without a
// remainder. PageJpeg then holds the reduced picture, while PageJpegSize keeps the size in the
// file.
TEST(ShowFolder, ATransitionPageDecodesALargePictureAtAFractionForThePageBox) {
  ShowScope s;
  const QByteArray photo = PhotoJpeg(2400, 1800);
  ASSERT_FALSE(photo.isEmpty());
  Put(s, "a.jpg", photo);
  Put(s, "b.jpg", photo);
  OpenFolder(s, "a.jpg;Eins,gc,8,5\r\nb.jpg;Zwei\r\n");
  ShowPage();  // "gc" sets the cross-fade; this page itself has none (a command is pending)
  EXPECT_EQ(Page.PageJpeg.Width(), 2400) << "no transition: the picture itself";
  Show.PageIndex = 1;
  ShowPage();
  ASSERT_TRUE(Show.TransitionOn);
  ASSERT_EQ(Startup.TransitionW, 1200);
  ASSERT_EQ(Startup.TransitionH, 900);
  EXPECT_EQ(Page.PageJpeg.Width(), 1200) << "decoded at half size for the page box";
  EXPECT_EQ(Page.PageJpegSize.width, 2400);
  EXPECT_EQ(Page.PageJpegSize.height, 1800);
  EXPECT_TRUE(Show.ImageLarger) << "judged by the size in the file";

  // The page shows what fitting the whole picture shows, within the fit's own rounding: on
  // average as close to the exact 2 x 2 average of the whole picture as the fit of the whole
  // picture is, close to that fit, and far from it only in few places (sharp colour edges,
  // whose colour the file holds at half resolution and the halved decoding at a quarter).
  pic::Bitmap whole;
  ASSERT_TRUE(pic::DecodeJpeg(photo, whole));
  pic::Image reference;
  FitPictureInto(whole, whole.Width(), whole.Height(), &reference, Startup.TransitionW,
                 Startup.TransitionH);
  const pic::Bitmap& shown = Form1->Image1->Picture();
  const pic::Bitmap& fitted = reference.Picture();
  ASSERT_EQ(shown.Width(), fitted.Width());
  ASSERT_EQ(shown.Height(), fitted.Height());
  // toFit sums the distance from the page to the fit of the whole picture, fitToAverage and
  // toAverage the distances of the fit and of the page to the exact average; far counts single
  // channels.
  long long toFit = 0, fitToAverage = 0, toAverage = 0, far = 0;
  for (int y = 0; y < shown.Height(); ++y) {
    const pic::Bgrx* a = shown.Row(y);
    const pic::Bgrx* f = fitted.Row(y);
    const pic::Bgrx* w0 = whole.Row(2 * y);
    const pic::Bgrx* w1 = whole.Row(2 * y + 1);
    for (int x = 0; x < shown.Width(); ++x) {
      for (int c = 0; c < 3; ++c) {
        auto ch = [c](const pic::Bgrx& p) { return c == 0 ? p.b : c == 1 ? p.g : p.r; };
        // Adding 2 before the division rounds to the nearest value: 10, 10, 11, 11 sum to 42, and
        // 44 / 4 gives 11 where 42 / 4 would give 10.
        const int average =
            (ch(w0[2 * x]) + ch(w0[2 * x + 1]) + ch(w1[2 * x]) + ch(w1[2 * x + 1]) + 2) / 4;
        const int d = std::abs(ch(a[x]) - ch(f[x]));
        toFit += d;
        far += d > 8;
        fitToAverage += std::abs(ch(f[x]) - average);
        toAverage += std::abs(ch(a[x]) - average);
      }
    }
  }
  // 1200 x 900 pixels with 3 channels are 3240000 values, so the limit of 0.005 allows 16200 of
  // them to be far off.
  const double channels = 3.0 * shown.Width() * shown.Height();
  EXPECT_LE(double(toFit) / channels, 1.0) << "mean difference to the fit of the whole picture";
  EXPECT_LE(toAverage, fitToAverage) << "at least as close to the exact average";
  EXPECT_LE(double(far) / channels, 0.005) << "channels more than 8 away from the fit";

  // [G] tells the size of the file.
  s.dialogs().records.clear();
  s.dialogs().inputs.push_back("2");
  Form1->Label26Click();
  ASSERT_EQ(s.dialogs().records.size(), 1u);
  EXPECT_TRUE(s.dialogs().records[0].text.contains("Abmessungen (2400 x 1800)"))
      << s.dialogs().records[0].text.toStdString();
}
