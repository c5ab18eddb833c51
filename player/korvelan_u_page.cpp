// ShowPage: one page of the open show, from its index entry to the drawn picture, its sounds,
// caption, command and question.
#include "formula/ftools_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/screen.h"
#include "platform/shell/processes.h"
#include "platform/text.h"
#include "player/korvelan_u.h"

#include <QLabel>

namespace korvelan_u {

namespace files = platform::files;
using platform::picture::Image;
using platform::text::LowerCase;
using platform::text::Trim;

namespace {

bool InFolder(const QString& name) {
  return !name.isEmpty() && files::FindCaseInsensitive(ShowFolder, name).has_value();
}

std::optional<QString> PathOf(const QString& name) {
  return files::FindCaseInsensitive(ShowFolder, name);
}

void TimerInterval(int ms) { Form1->Timer1->SetInterval(ms); }
void TimerOnWhenSliding() {
  if (SlideShowOn) Form1->Timer1->SetEnabled(true);
}

// Step 10: what the previous page left open is closed.
void ClosePreviousDocument() {
  if (ExternalDocOpen && !PageVideoOn) {
    // Only what the shell started for that page is ended, by id; failures are ignored.
    for (qint64 pid : PageDocChildren) platform::shell::TerminateChild(pid);
  } else if (ExternalDocOpen && PageVideoOn) {
    StopMedia();
  }
  PageDocChildren.clear();
  ExternalDocOpen = PageVideoOn = false;
  ExternalDocName.clear();
  ExternalExeName.clear();
}

void StartPageSound(const QString& name) {
  PageSoundOn = SoundOnPage = true;
  if (MediaMuted) return;
  StopMedia();
  PlayMedia(name);
}

// Steps 11 and 12: background sound and the page's companion files.
void PageSounds() {
  if (BackSoundPresent && !MediaPlaying()) PlayMedia(BackSoundName);
  if (PageSoundOn && !MediaMuted) {
    StopMedia();
    if (BackSoundPresent) PlayMedia(BackSoundName);
  }
  PageSoundOn = SoundOnPage = false;
  const QString n = QString::number(PageIndex + 1);
  if (PageFileName.contains(QStringLiteral(".jpg"))) {
    const QString base = CompanionBase(PageFileName);
    if (InFolder(base + QStringLiteral(".mp3"))) StartPageSound(base + QStringLiteral(".mp3"));
    PageTxtName = base + QStringLiteral(".txt");
    PageRtfName = base + QStringLiteral(".rtf");
  }
  if (InFolder(QStringLiteral("text") + n + QStringLiteral(".txt")))
    PageTxtName = QStringLiteral("text") + n + QStringLiteral(".txt");
  if (InFolder(QStringLiteral("text") + n + QStringLiteral(".rtf")))
    PageRtfName = QStringLiteral("text") + n + QStringLiteral(".rtf");
  const QString snd = QStringLiteral("snd") + n + QStringLiteral(".mp3");
  if (InFolder(snd)) StartPageSound(snd);
}

void RunPendingScriptAndCommand() {
  if (AnimPending) {
    RunPageScript();
    AnimPending = CommandPending = false;
  }
  if (CommandPending) RunPageCommand();
}

void TitlePage(const QString& params) {
  NoPicturePage = true;
  PageRtfName.clear();
  const QString rtf = TitleRtfName(PageFileName);
  if (!rtf.isEmpty() && InFolder(rtf)) {
    TitleRtfPage = true;
    BlankPageImage(Form1->Image1, Qt::black, 1000, 750);
    PageRtfName = rtf;
    TextPageShown = true;
    ShowTextPage();
  } else {
    ShowTitlePage(PageFileName + QChar(';') + params);
  }
  // A title page's parameters are style and size first; the command and its arguments follow.
  SplitParamList(PageFileName + QChar(',') + params, ParamItems);
  for (int i = 2; i <= 8; ++i) ParamItems[i] = ParamItems[i + 2];
  ParamItems[9].clear();
  ParamItems[10].clear();
  ParamItems[0] = QStringLiteral("8");
  RunPendingScriptAndCommand();
  if (HideImage) {
    TextPageShown = true;
    ShowTextPage();
    SetupTextExercise();
  }
  TimerOnWhenSliding();
}

void BlankPage(const QString& params) {
  if (TransitionOn) TransitionDone = false;
  BlankPageImage(Form1->Image1, Qt::black, 1000, 750);
  ShowCaptionOverlay(PageFileName, params);
  NoPicturePage = true;
  RunPendingScriptAndCommand();
  TransitionOn = TransitionOnSaved;
  TimerOnWhenSliding();
}

void DocumentPage(const QString& params) {
  const TierLayout tier = ComputeTierLayout(platform::screen::Width(), platform::screen::Height());
  BlankPageImage(Form1->Image1, Qt::black, tier.blankPage.width(), tier.blankPage.height());
  ShowCaptionOverlay(PageFileName, params);
  if (PageExt != QStringLiteral(".pdf")) StopMedia();
  ExternalDocOpen = true;
  ExternalDocName = PageFileName;
  if ((IsMp3Name(PageFileName) || IsWmvName(PageFileName)) && !ExternalPlayer) {
    StopMedia();
    PageVideoOn = true;
    PlayMedia(PageFileName);
  } else {
    PageVideoOn = false;
    PageSoundOn = false;
    const QList<qint64> before = platform::shell::RunningChildren();
    // Only documents are opened: a program or launcher named as a page is never run.
    const std::optional<QString> path = PathOf(PageFileName);
    const bool opened = path && !IsRefusedDocument(PageFileName) &&
                        ftools_u::ShellExec(*path, QString(), ShowFolder, 1) > 32;
    if (opened) {
      for (qint64 pid : platform::shell::RunningChildren())
        if (!before.contains(pid)) PageDocChildren.append(pid);
    } else {
      ExternalDocOpen = false;
      platform::dialogs::Get().Message(QChar('"') + PageFileName + QChar('"') +
                                       QStringLiteral(" nicht gefunden !"));
    }
  }
  if (TransitionOn) TransitionDone = false;
}

void RunTransition(Image* shown) {
  Image* img2 = Form1->Image2;
  switch (TransitionEffect) {
    case 1:
      WipeLeftToRight(img2, shown, TransitionSpeed);
      break;
    case 2:
      WipeRightToLeft(img2, shown, TransitionSpeed);
      break;
    case 3:
      WipeHorizontalAlternate();
      break;
    case 4:
      WipeBottomToTop(img2, shown, TransitionSpeed);
      break;
    case 5:
      WipeTopToBottom(img2, shown, TransitionSpeed);
      break;
    case 6:
      WipeVerticalAlternate();
      break;
    case 7:
      FadeOutImage(shown, FadeSteps);
      FadeInImage(img2, shown, TransitionW, FadeSteps, TransitionH);
      break;
    case 8:
      CrossFade(FadeSteps, TransitionW, TransitionH);
      break;
    default:
      break;  // a plain cut
  }
}

void CentreOnScreen(Image* img) {
  const platform::screen::Metrics m = platform::screen::Get();
  img->move((m.width - img->width()) / 2, (m.height - img->height()) / 2);
}

void PicturePage(const QString& params) {
  PageJpegName = PageFileName;
  const std::optional<QString> path = PathOf(PageFileName);
  QString error;
  // A picture that cannot be decoded is drawn as the blank page; the page then finishes as
  // every page does, so no pending command outlives it.
  if (!path || !platform::picture::LoadJpeg(*path, PageJpeg, &error)) {
    platform::dialogs::Get().Message(QStringLiteral("Bild \"") + PageFileName +
                                     QStringLiteral("\" kann nicht gelesen werden !"));
    PageJpeg.Clear();
    BlankPage(params);
    CommandPending = AnimPending = false;
    return;
  }
  if (CommandPending) TransitionOn = false;
  const platform::screen::Metrics m = platform::screen::Get();
  Image* img1 = Form1->Image1;
  Image* img2 = Form1->Image2;
  if (!TransitionOn) {
    img2->SetAutoSize(true);
    img2->SetPicture(PageJpeg);
    ImageLarger = PageJpeg.Width() > m.width || PageJpeg.Height() > m.height;
    ImageLargerSaved = ImageLarger;
    FitAndCentreImage(img2, ImageLarger);
    img1->hide();
    img1->SetAutoSize(false);
    img1->SetStretch(img2->Stretch());
    img1->resize(img2->size());
    img1->SetPicture(img2->Picture());
    CentreOnScreen(img1);
    img1->setHidden(HideImage);
  } else {
    Image* img3 = Form1->Image3;
    img3->SetAutoSize(true);
    img3->SetPicture(PageJpeg);
    img2->SetStretch(true);
    img2->resize(TransitionW, TransitionH);
    FitImageInto(img3, img2, TransitionW, TransitionH);
    ImageLarger = PageJpeg.Width() > TransitionW || PageJpeg.Height() > TransitionH;
    ImageLargerSaved = ImageLarger;
    const bool firstTransitionPage = TransitionDone != TransitionOn;
    if (firstTransitionPage) img1->hide();
    img1->SetAutoSize(false);
    img1->SetStretch(false);
    img1->resize(img2->size());
    RunTransition(img1);
    img1->SetPicture(img2->Picture());
    CentreOnScreen(img1);
    if (firstTransitionPage && !HideImage) img1->show();
  }
  img1->Invalidate();
  TransitionDone = TransitionOn;
  ShowCaptionOverlay(PageFileName, params);
  RunPendingScriptAndCommand();
  if (PageIndex >= 0 && PageIndex < PageParams.size()) PageParams[PageIndex] = params;
  CommandPending = false;
  TransitionOn = TransitionOnSaved;
  if (!AskMode && HideImage) {
    TextPageShown = true;
    ShowTextPage();
    SetupTextExercise();
  }
  if (AskMode) {
    ++QuestionNo;
    ShowAskQuestion();
  }
  TimerOnWhenSliding();
}

void QuestionSequence(const QString& P) {
  if (KeepAskMode) {
    AskMode = true;
  } else {
    if (P.contains(QStringLiteral("extra")) && AskFilePresent) {
      ExtraPage = true;
      NormalMode = false;
      AskMode = true;
      QuestionNo = 0;
      HideImage = true;
      FunctionsLocked = true;
    }
    if (P.contains(QStringLiteral("norm"))) {
      Form1->Image5->hide();
      NormalMode = true;
      AskMode = false;
      QuestionNo = 0;
      MathPageMode = false;
      HideImage = false;
      FunctionsLocked = false;
    }
  }
  if (!AskFilePresent) AskFreeMode = true;
  FunctionsLocked = ExtraPage;
}

void AutomaticSlideShow(const QString& P) {
  if (PageIndex == 0 && !SearchMode && !AutoShowStarted && P.contains(QStringLiteral("gc"))) {
    platform::dialogs::Get().Message(AutoShowMessage);
    AutoShowStarted = true;
    SlideShowOn = true;
    SlideInterval = 3000;
    TimerInterval(3000);
    Form1->Timer1->SetEnabled(true);
  }
  if (PageIndex == PageCount - 1 && AutoShowStarted) {
    SlideShowOn = false;
    Form1->Timer1->SetEnabled(false);
  }
}

void PendingFlags(const QString& P) {
  CommandPending = AnimPending = ClickScoringActive = false;
  PageScriptLine.clear();
  if (P.isEmpty()) return;
  SplitParamList(P, ParamItems);
  if (!ParamItems[2].isEmpty()) CommandPending = true;
  if (P.contains(QStringLiteral("gq"))) {
    ClickScoringActive = true;
    PageClicks = PageHits = PageClickTotal = 0;
    LoadSearchSection();
  }
  const qsizetype anim = ParamItems[2].indexOf(QStringLiteral("anim"));
  if (anim >= 0) {
    // The page-script number follows "anim" directly.
    ParamItems[2] = ParamItems[2].left(anim + 5);
    AnimPending = CommandPending = true;
  }
}

void TransitionSettings(const QString& P) {
  const std::optional<GcSettings> gc = ParseGcSettings(P);
  if (!gc) return;
  TransitionEffect = gc->effect;
  TransitionSpeed = gc->speed;
  if (gc->fadeSteps) FadeSteps = *gc->fadeSteps;
  if (SpeedOverride > 0) TransitionSpeed = SpeedOverride;
  TransitionOn = TransitionOnSaved = true;
  FunctionsLocked = true;
}

}  // namespace

void ShowPage() {
  if (!Form1 || PageCount <= 0) return;
  if (PageIndex < 0 || PageIndex >= PageCount) PageIndex = 0;
  LinkedPictureName.clear();
  ZoomFactor = 1.0;
  TransitionOnSaved = TransitionOn;
  files::SetCurrentDir(ShowFolder);
  Form1->Panel5->hide();
  if (Form1->Label5Caption) Form1->Label5Caption->clear();
  if (SlideShowOn) TimerInterval(SlideInterval);
  Form1->Label11->setText(QString::number(PageIndex + 1) + QChar('/') + QString::number(PageCount));

  PageFileName = LowerCase(Trim(PageFiles.value(PageIndex)));
  PageExt = LowerCase(files::ExtractFileExt(PageFileName));
  const QString P = Trim(PageParams.value(PageIndex));

  QuestionSequence(P);
  AutomaticSlideShow(P);
  PendingFlags(P);
  ClosePreviousDocument();
  PageSounds();
  TimerInterval(SoundOnPage ? 1000 : SlideInterval);
  TransitionSettings(P);

  NoPicturePage = TitleRtfPage = false;
  switch (ClassifyPage(PageFileName, InFolder(PageFileName))) {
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
  CommandPending = AnimPending = false;
}

}  // namespace korvelan_u
