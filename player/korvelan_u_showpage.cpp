// ShowPage: one page of the open show, from its index entry to the drawn picture, its sounds,
// caption, command and question.
#include "player/korvelan_u_showpage.h"
#include "formula/ftools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/shell/processes.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_askmode.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_exercise.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_media.h"
#include "player/korvelan_u_pagecmd.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textpage.h"

#include <QLabel>

namespace korvelan_u {

namespace files = platform::files;
using platform::picture::Image;
using platform::text::LowerCase;
using platform::text::Trim;

namespace {

// An empty name counts as absent and is not looked up, so callers can pass a name that may not
// have been set.
bool InFolder(const QString& name) { return !name.isEmpty() && FindInShowFolder(name).has_value(); }

void TimerInterval(int ms) { Form1->Timer1->SetInterval(ms); }
// Only ever switches the timer on. Stopping it is left to the code that clears SlideShowOn, so a
// page drawn outside a slide show leaves the timer as it is.
void TimerOnWhenSliding() {
  if (Show.SlideShowOn) Form1->Timer1->SetEnabled(true);
}

// Step 10: what the previous page left open is closed.
void ClosePreviousDocument() {
  // The flags still describe the page being left. ExternalDocOpen with PageVideoOn means the media
  // ran in the program's own player; without PageVideoOn the shell opened it. Both must be read
  // before they are cleared below.
  if (Page.ExternalDocOpen && !Show.PageVideoOn) {
    // Only what the shell started for that page is ended, by id; failures are ignored.
    for (qint64 pid : Page.PageDocChildren) platform::shell::TerminateChild(pid);
  } else if (Page.ExternalDocOpen && Show.PageVideoOn) {
    // Media of the own player has no child process to end, so the player is stopped instead.
    StopMedia();
  }
  Page.PageDocChildren.clear();
  Page.ExternalDocOpen = Show.PageVideoOn = false;
  Page.ExternalDocName.clear();
  Page.ExternalExeName.clear();
}

// The flags go up even when media is muted: the page still counts as one with sound, and ShowPage
// picks the short timer interval for it. With sound on, whatever plays is stopped first, so a
// second call for the same page replaces the first sound.
void StartPageSound(const QString& name) {
  Show.PageSoundOn = Show.SoundOnPage = true;
  if (Show.MediaMuted) return;
  StopMedia();
  PlayMedia(name);
}

// Steps 11 and 12: background sound and the page's companion files.
void PageSounds() {
  // PageSoundOn still belongs to the previous page here. If that page had a sound, it is cut off
  // and the background sound takes over again; only then are the flags cleared for the new page.
  // Clearing them earlier would let the old page's sound run on into this one.
  if (Show.BackSoundPresent && !MediaPlaying()) PlayMedia(PageCommands.BackSoundName);
  if (Show.PageSoundOn && !Show.MediaMuted) {
    StopMedia();
    if (Show.BackSoundPresent) PlayMedia(PageCommands.BackSoundName);
  }
  Show.PageSoundOn = Show.SoundOnPage = false;
  // Companion files are numbered from 1 while PageIndex counts from 0: PageIndex 4 looks for
  // "text5.txt", "text5.rtf" and "snd5.mp3".
  const QString n = QString::number(Show.PageIndex + 1);
  if (Page.PageFileName.contains(QStringLiteral(".jpg"))) {
    const QString base = CompanionBase(Page.PageFileName);
    if (InFolder(base + QStringLiteral(".mp3"))) StartPageSound(base + QStringLiteral(".mp3"));
    // These two names are set without checking that the files exist. A numbered text file that is
    // found replaces them below.
    Page.PageTxtName = base + QStringLiteral(".txt");
    Page.PageRtfName = base + QStringLiteral(".rtf");
  }
  if (InFolder(QStringLiteral("text") + n + QStringLiteral(".txt")))
    Page.PageTxtName = QStringLiteral("text") + n + QStringLiteral(".txt");
  if (InFolder(QStringLiteral("text") + n + QStringLiteral(".rtf")))
    Page.PageRtfName = QStringLiteral("text") + n + QStringLiteral(".rtf");
  const QString snd = QStringLiteral("snd") + n + QStringLiteral(".mp3");
  // Comes after the sound named like the picture, so when both files exist the numbered one is the
  // one left playing.
  if (InFolder(snd)) StartPageSound(snd);
}

// An "anim" entry raises both flags. Running its script clears both, so the same entry is not run
// again as a page command. For a plain command CommandPending stays set here, and the caller or
// the end of ShowPage clears it.
void RunPendingScriptAndCommand() {
  if (Page.AnimPending) {
    RunPageScript();
    Page.AnimPending = Page.CommandPending = false;
  }
  if (Page.CommandPending) RunPageCommand();
}

void TitlePage(const QString& params) {
  Page.NoPicturePage = true;
  // PageSounds may just have stored a numbered rtf name. A title page drops it and takes only the
  // rtf that TitleRtfName derives from its own entry.
  Page.PageRtfName.clear();
  const QString rtf = TitleRtfName(Page.PageFileName);
  if (!rtf.isEmpty() && InFolder(rtf)) {
    Page.TitleRtfPage = true;
    BlankPageImage(Form1->Image1, Qt::black, 1000, 750);
    Page.PageRtfName = rtf;
    Show.TextPageShown = true;
    ShowTextPage();
  } else {
    ShowTitlePage(Page.PageFileName + QChar(';') + params);
  }
  // A title page's parameters are style and size first; the command and its arguments follow.
  SplitParamList(Page.PageFileName + QChar(',') + params, Page.ParamItems);
  // Drops style and size by moving items 4..10 down to 2..8, so that item 4 lands in item 2, where
  // PendingFlags also expects the command. Counting upwards is safe for the copy because each
  // source lies two places ahead and is read before it is overwritten. Items 9 and 10 are then
  // cleared, as their contents now stand in 7 and 8. This has to happen before the pending command
  // runs.
  for (int i = 2; i <= 8; ++i) Page.ParamItems[i] = Page.ParamItems[i + 2];
  Page.ParamItems[9].clear();
  Page.ParamItems[10].clear();
  Page.ParamItems[0] = QStringLiteral("8");
  RunPendingScriptAndCommand();
  if (Show.HideImage) {
    Show.TextPageShown = true;
    ShowTextPage();
    SetupTextExercise();
  }
  TimerOnWhenSliding();
}

void BlankPage(const QString& params) {
  // With TransitionDone cleared, the next picture page counts as the first one with a transition
  // and starts with Image1 hidden, instead of blending out of this blank page.
  if (Show.TransitionOn) Show.TransitionDone = false;
  BlankPageImage(Form1->Image1, Qt::black, 1000, 750);
  ShowCaptionOverlay(Page.PageFileName, params);
  Page.NoPicturePage = true;
  RunPendingScriptAndCommand();
  // Puts back the setting that ShowPage saved or TransitionSettings switched on, whatever the
  // command did to it.
  Show.TransitionOn = Show.TransitionOnSaved;
  TimerOnWhenSliding();
}

void DocumentPage(const QString& params) {
  const TierLayout tier = ComputeTierLayout(platform::screen::Width(), platform::screen::Height());
  BlankPageImage(Form1->Image1, Qt::black, tier.blankPage.width(), tier.blankPage.height());
  ShowCaptionOverlay(Page.PageFileName, params);
  // A pdf leaves running sound alone, so a page can be read while its companion or the background
  // sound plays.
  if (Page.PageExt != QStringLiteral(".pdf")) StopMedia();
  // Set for media in the own player too. Together with PageVideoOn it tells ClosePreviousDocument
  // how to close the page and TickWaits how long to hold the slide show.
  Page.ExternalDocOpen = true;
  Page.ExternalDocName = Page.PageFileName;
  if ((IsMp3Name(Page.PageFileName) || IsWmvName(Page.PageFileName)) && !Show.ExternalPlayer) {
    StopMedia();
    Show.PageVideoOn = true;
    PlayMedia(Page.PageFileName);
  } else {
    Show.PageVideoOn = false;
    Show.PageSoundOn = false;
    // The children running before the launch are noted so that the difference afterwards gives
    // those that belong to this page. Only these are ended when the page is left; children from
    // elsewhere are not touched.
    const QList<qint64> before = platform::shell::RunningChildren();
    // Only documents are opened: a program or launcher named as a page is never run.
    const std::optional<QString> path = FindInShowFolder(Page.PageFileName);
    // Values above 32 mean success, as with the Windows ShellExecute call. A missing file or
    // refused name stops the test before anything is launched.
    const bool opened = path && !IsRefusedDocument(Page.PageFileName) &&
                        ftools_u::ShellExec(*path, QString(), Show.ShowFolder, 1) > 32;
    if (opened) {
      for (qint64 pid : platform::shell::RunningChildren())
        if (!before.contains(pid)) Page.PageDocChildren.append(pid);
    } else {
      // Without this reset the slide show would wait in TickWaits for a document that did not
      // open.
      Page.ExternalDocOpen = false;
      platform::dialogs::Get().Message(platform::text::Quoted(Page.PageFileName) +
                                       QStringLiteral(" nicht gefunden !"));
    }
  }
  if (Show.TransitionOn) Show.TransitionDone = false;
}

// Plays the effect from the page on screen to the new one. Image2 already holds the new picture
// fitted to the page box, while the shown image still has the previous one; PicturePage hands over
// the final picture after the call. With effect 0 that handover is the whole change.
void RunTransition(Image* shown) {
  Image* img2 = Form1->Image2;
  switch (Page.TransitionEffect) {
    case 1:
      WipeLeftToRight(img2, shown, Page.TransitionSpeed);
      break;
    case 2:
      WipeRightToLeft(img2, shown, Page.TransitionSpeed);
      break;
    case 3:
      WipeHorizontalAlternate();
      break;
    case 4:
      WipeBottomToTop(img2, shown, Page.TransitionSpeed);
      break;
    case 5:
      WipeTopToBottom(img2, shown, Page.TransitionSpeed);
      break;
    case 6:
      WipeVerticalAlternate();
      break;
    case 7:
      FadeOutImage(shown, Page.FadeSteps);
      FadeInImage(img2, shown, Startup.TransitionW, Page.FadeSteps, Startup.TransitionH);
      break;
    case 8:
      CrossFade(Page.FadeSteps, Startup.TransitionW, Startup.TransitionH);
      break;
    default:
      break;  // a plain cut
  }
}

// A 1000 x 750 image on a 1920 x 1080 screen goes to (460, 165). An image larger than the screen
// gets negative coordinates, so it is cut about equally on both sides.
void CentreOnScreen(Image* img) {
  const platform::screen::Metrics m = platform::screen::Get();
  img->move((m.width - img->width()) / 2, (m.height - img->height()) / 2);
}

void PicturePage(const QString& params) {
  Page.PageJpegName = Page.PageFileName;
  const std::optional<QString> path = FindInShowFolder(Page.PageFileName);
  QString error;
  // With a transition the picture is only shown fitted into the page box, and a large one is
  // decoded at a fraction of its size for it; without one the page shows (and saves, edits and
  // zooms) the picture itself.
  const bool forBox = Show.TransitionOn && !Page.CommandPending;
  const bool loaded = path && (forBox ? platform::picture::LoadJpegForBox(
                                            *path, Startup.TransitionW, Startup.TransitionH,
                                            Page.PageJpeg, Page.PageJpegSize, &error)
                                      : platform::picture::LoadJpeg(*path, Page.PageJpeg, &error));
  // LoadJpegForBox reports the file's own size itself, since its decoded picture may be smaller.
  // After a full decode the two sizes are the same and are taken from the picture.
  if (loaded && !forBox) Page.PageJpegSize = {Page.PageJpeg.Width(), Page.PageJpeg.Height()};
  // A picture that cannot be decoded is drawn as the blank page; the page then finishes as
  // every page does, so no pending command outlives it.
  if (!loaded) {
    platform::dialogs::Get().Message(QStringLiteral("Bild \"") + Page.PageFileName +
                                     QStringLiteral("\" kann nicht gelesen werden !"));
    Page.PageJpeg.Clear();
    Page.PageJpegSize = {};
    // BlankPage also runs the pending script or command, so the flags are cleared afterwards and
    // the rest is skipped: QuestionNo does not advance and no question is shown for an unreadable
    // picture.
    BlankPage(params);
    Page.CommandPending = Page.AnimPending = false;
    return;
  }
  // A page with a command is shown without a transition. The setting is only suspended, and is
  // restored from TransitionOnSaved further down.
  if (Page.CommandPending) Show.TransitionOn = false;
  const platform::screen::Metrics m = platform::screen::Get();
  Image* img1 = Form1->Image1;
  Image* img2 = Form1->Image2;
  if (!Show.TransitionOn) {
    img2->SetAutoSize(true);
    img2->SetPicture(Page.PageJpeg);
    Show.ImageLarger = Page.PageJpegSize.width > m.width || Page.PageJpegSize.height > m.height;
    Show.ImageLargerSaved = Show.ImageLarger;
    // Image2 serves as the workbench: the picture is fitted there, then size, stretch and picture
    // are copied to Image1, which stays hidden until it is complete.
    FitAndCentreImage(img2, Show.ImageLarger);
    img1->hide();
    img1->SetAutoSize(false);
    img1->SetStretch(img2->Stretch());
    img1->resize(img2->size());
    img1->SetPicture(img2->Picture());
    CentreOnScreen(img1);
    img1->setHidden(Show.HideImage);
  } else {
    Image* img3 = Form1->Image3;
    img3->SetAutoSize(true);
    img3->SetPicture(Page.PageJpeg);
    img2->SetStretch(true);
    img2->resize(Startup.TransitionW, Startup.TransitionH);
    FitPictureInto(img3->Picture(), Page.PageJpegSize.width, Page.PageJpegSize.height, img2,
                   Startup.TransitionW, Startup.TransitionH);
    // Compares the size in the file, not the decoded one. A 4000 x 3000 file counts as larger than
    // a 1000 x 750 box even if it was decoded at a fraction of that size.
    Show.ImageLarger = Page.PageJpegSize.width > Startup.TransitionW ||
                       Page.PageJpegSize.height > Startup.TransitionH;
    Show.ImageLargerSaved = Show.ImageLarger;
    // TransitionOn is true in this branch, so this holds when the last page finished without a
    // transition or a caller cleared TransitionDone. Image1 is then hidden for the resize and
    // shown after the effect; on later pages it stays visible throughout.
    const bool firstTransitionPage = Show.TransitionDone != Show.TransitionOn;
    if (firstTransitionPage) img1->hide();
    img1->SetAutoSize(false);
    img1->SetStretch(false);
    img1->resize(img2->size());
    RunTransition(img1);
    img1->SetPicture(img2->Picture());
    CentreOnScreen(img1);
    if (firstTransitionPage && !Show.HideImage) img1->show();
  }
  img1->Invalidate();
  // Must come before TransitionOn is restored. After a page with a command it records false, so
  // the next page with a transition is again treated as the first.
  Show.TransitionDone = Show.TransitionOn;
  ShowCaptionOverlay(Page.PageFileName, params);
  RunPendingScriptAndCommand();
  // The parameter list can be shorter than the list of files, and unlike value() the index
  // operator needs a valid index.
  if (Show.PageIndex >= 0 && Show.PageIndex < Show.PageParams.size())
    Show.PageParams[Show.PageIndex] = params;
  Page.CommandPending = false;
  Show.TransitionOn = Show.TransitionOnSaved;
  if (!Show.AskMode && Show.HideImage) {
    // This flag makes the next slide show tick hide the text page before it turns.
    Show.TextPageShown = true;
    ShowTextPage();
    SetupTextExercise();
  }
  if (Show.AskMode) {
    ++Show.QuestionNo;
    ShowAskQuestion();
  }
  TimerOnWhenSliding();
}

// Switches between question pages and normal pages by words found anywhere in the entry. "extra"
// needs the question file and restarts the count, so the first picture page shows question 1;
// "norm" is tested second and therefore wins for the settings both change. While KeepAskMode is
// set, both words are ignored.
void QuestionSequence(const QString& P) {
  if (Show.KeepAskMode) {
    Show.AskMode = true;
  } else {
    if (P.contains(QStringLiteral("extra")) && Show.AskFilePresent) {
      Show.ExtraPage = true;
      Show.NormalMode = false;
      Show.AskMode = true;
      Show.QuestionNo = 0;
      Show.HideImage = true;
      Show.FunctionsLocked = true;
    }
    if (P.contains(QStringLiteral("norm"))) {
      Form1->Image5->hide();
      Show.NormalMode = true;
      Show.AskMode = false;
      Show.QuestionNo = 0;
      Show.MathPageMode = false;
      Page.MathPageKeysActive = false;
      Show.HideImage = false;
      Show.FunctionsLocked = false;
    }
  }
  if (!Show.AskFilePresent) Show.AskFreeMode = true;
  // Overrides the lock set in the branches above. TransitionSettings runs later and can lock
  // again, so its call has to stay behind this one.
  Show.FunctionsLocked = Show.ExtraPage;
}

void AutomaticSlideShow(const QString& P) {
  // AutoShowStarted stays set after the start, so coming back to the first page does not bring the
  // message or the automatic start again.
  if (Show.PageIndex == 0 && !Show.SearchMode && !Page.AutoShowStarted &&
      P.contains(QStringLiteral("gc"))) {
    platform::dialogs::Get().Message(Startup.AutoShowMessage);
    Page.AutoShowStarted = true;
    Show.SlideShowOn = true;
    // Stored as well as given to the timer, because ShowPage sets the timer from SlideInterval
    // again after the sounds.
    Page.SlideInterval = 3000;
    TimerInterval(3000);
    Form1->Timer1->SetEnabled(true);
  }
  // In a show of 12 pages this stops at PageIndex 11. TimerOnWhenSliding then finds SlideShowOn
  // false and leaves the timer off.
  if (Show.PageIndex == Show.PageCount - 1 && Page.AutoShowStarted) {
    Show.SlideShowOn = false;
    Form1->Timer1->SetEnabled(false);
  }
}

void PendingFlags(const QString& P) {
  Page.CommandPending = Page.AnimPending = Page.ClickScoringActive = false;
  Page.PageScriptLine.clear();
  // ParamItems keeps the previous page's items in this case; the flags cleared above keep them
  // from being run.
  if (P.isEmpty()) return;
  SplitParamList(P, Page.ParamItems);
  if (!Page.ParamItems[2].isEmpty()) Page.CommandPending = true;
  if (P.contains(QStringLiteral("gq"))) {
    Page.ClickScoringActive = true;
    // Only the counters of this page restart; the totals for the whole show are not touched here.
    Show.PageClicks = Show.PageHits = Show.PageClickTotal = 0;
    LoadSearchSection();
  }
  // Only item 2 is searched. What follows the word is cut to one character, so "anim3xyz" becomes
  // "anim3".
  const qsizetype anim = Page.ParamItems[2].indexOf(QStringLiteral("anim"));
  if (anim >= 0) {
    // The page-script number follows "anim" directly.
    Page.ParamItems[2] = Page.ParamItems[2].left(anim + 5);
    Page.AnimPending = Page.CommandPending = true;
  }
}

void TransitionSettings(const QString& P) {
  // An entry without transition settings returns here and leaves effect, speed and switch as
  // earlier pages or dialogs set them.
  const std::optional<GcSettings> gc = ParseGcSettings(P);
  if (!gc) return;
  Page.TransitionEffect = gc->effect;
  Page.TransitionSpeed = gc->speed;
  if (gc->fadeSteps) Page.FadeSteps = *gc->fadeSteps;
  // A speed override beats the speed in the page's entry, while the fade steps still come from the
  // entry.
  if (Page.SpeedOverride > 0) Page.TransitionSpeed = Page.SpeedOverride;
  // The saved copy is set too; otherwise the restore at the end of PicturePage would switch
  // transitions off again for the following pages.
  Show.TransitionOn = Show.TransitionOnSaved = true;
  Show.FunctionsLocked = true;
}

}  // namespace

void ShowPage() {
  if (!Form1 || Show.PageCount <= 0) return;
  // Sounds, media and delays below process pending messages: user input and ticks wait for
  // the page to be shown, so no turn runs inside this one.
  platform::keys::InputHold input;
  platform::TimerHold ticks;
  // An index outside the list falls back to the first page, so callers need not check it.
  if (Show.PageIndex < 0 || Show.PageIndex >= Show.PageCount) Show.PageIndex = 0;
  Page.LinkedPictureName.clear();
  Page.ZoomFactor = 1.0;
  // Taken before TransitionSettings and PicturePage change the switch, as the value to return to
  // after the page.
  Show.TransitionOnSaved = Show.TransitionOn;
  files::SetCurrentDir(Show.ShowFolder);
  Form1->Panel5->hide();
  Form1->Label5Caption->clear();
  if (Show.SlideShowOn) TimerInterval(Page.SlideInterval);
  Form1->Label11->setText(QString::number(Show.PageIndex + 1) + QChar('/') +
                          QString::number(Show.PageCount));

  Page.PageFileName = LowerCase(Trim(Show.PageFiles.value(Show.PageIndex)));
  Page.PageExt = LowerCase(files::ExtractFileExt(Page.PageFileName));
  // Unlike the file name, the parameters are not lowered, so words such as "extra" or "anim" match
  // only in lower case.
  const QString P = Trim(Show.PageParams.value(Show.PageIndex));

  QuestionSequence(P);
  AutomaticSlideShow(P);
  PendingFlags(P);
  // Must come before PageSounds: closing a video page stops the player and would silence a sound
  // just started for the new page.
  ClosePreviousDocument();
  PageSounds();
  // With a page sound the timer ticks every second, so the slide show turns soon after the sound
  // ends instead of waiting out a full interval.
  TimerInterval(Show.SoundOnPage ? 1000 : Page.SlideInterval);
  TransitionSettings(P);

  Page.NoPicturePage = Page.TitleRtfPage = false;
  switch (ClassifyPage(Page.PageFileName, InFolder(Page.PageFileName))) {
    case PageKind::Title:
      TitlePage(P);
      break;
    case PageKind::Blank:
      BlankPage(P);
      break;
    case PageKind::Document:
      DocumentPage(P);
      break;
    case PageKind::Picture:
      PicturePage(P);
      break;
  }
  // The pending flags belong to this page only.
  Page.CommandPending = Page.AnimPending = false;
}

}  // namespace korvelan_u
