// Page turning: one page on and back with wrap-around, the go-to-page jump and its checks, and
// the toolbar commands [>], [<], [G] and [E].
#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/pack1_u_archive.h"

#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace korvelan_u {

namespace {

bool IsMediaJpg() { return PageFileName == QStringLiteral("media.jpg"); }

void RandomEffect() {
  if (RandomTransition && PageIndex % 3 == 1)
    TransitionEffect = static_cast<int>(PageRandom.bounded(1, 9));
}

void ClearSidePanelAndFlags() {
  if (!Form1->Panel7->isHidden()) {
    SidePictureShown = false;
    Form1->Panel7->hide();
    Form1->Panel7->lower();
  }
  PlotOpen = PageDone = PageGraded = false;
}

// After a page turn: the page text goes, or the side picture comes when the page is not shown
// normally (question sequences).
void AfterTurn() {
  if (SlideShowOn || (NoPicturePage && TitleRtfPage)) return;
  if (NormalMode) {
    HideTextPage();
    TextPageShown = false;
  } else if (!IsMediaJpg()) {
    ShowSidePicture();
  }
}

// Steps 1 to 6 of the go-to-page checks; false when the jump is refused.
bool GoToChecks() {
  auto& dlg = platform::dialogs::Get();
  if (NormalMode) AskFreeMode = false;
  if (ExamMode) {
    dlg.Message(ExamModeText);
    return false;
  }
  if (SlideShowOn) {
    dlg.Message(SlideShowRunningText);
    return false;
  }
  if (CommandPending || AnimPending || ExternalDocOpen) return false;
  const bool allowed =
      AtMark || ((AskFreeMode || NormalMode) && !ExerciseActive && !PlotOpen && !SearchMode);
  if (!allowed) {
    dlg.Message(LockedText);
    return false;
  }
  if (AtMark && AskFilePresent) {
    if (PageIndex == 0 || PageIndex == PageCount) return false;
    ExerciseActive = true;
  }
  InternalPlayerShown = false;
  MathHelpShown = false;
  Form1->Memo7->hide();
  if (TextPageShown) HideTextPage();
  if (!NormalMode) {
    NormalMode = true;
    ExtraPage = HideImage = false;
  }
  RepeatQuestion = AtMark && !ExerciseActive;
  return true;
}

// Steps 7 to 9: the page set in PageIndex is shown.
void GoToShow() {
  if (AtMark || AskFreeMode || RepeatQuestion) {
    if (PageIndex < 1) PageIndex = 1;
    if (PageIndex == PageCount - 1) PageIndex = PageCount - 2;
    PageIndex = std::clamp(PageIndex, 0, std::max(PageCount - 1, 0));
    QuestionNo = PageIndex - 1;
    NormalMode = false;
    Form1->Panel6->hide();
    Form1->Panel7->hide();
  }
  // Whatever the target, the page shown is one of the show's pages.
  if (PageCount <= 0) return;
  PageIndex = std::clamp(PageIndex, 0, PageCount - 1);
  PageJpegName = PageFiles[PageIndex];
  if (ImageLarger != ImageLargerSaved) {
    ImageLarger = ImageLargerSaved;
    FitAndCentreImage(Form1->Image1, ImageLargerSaved);
  }
  Form1->Panel2->hide();
  PlotOpen = PageDone = PageGraded = MediaMuted = false;
  ShowPage();
  if (SlideShowOn || (NoPicturePage && TitleRtfPage)) return;
  if (NormalMode) {
    if (AtMark && !ExerciseActive) NormalMode = false;
    HideTextPage();
  } else {
    if (!IsMediaJpg()) ShowSidePicture();
    if (AtMark && !ExerciseActive) NormalMode = false;
  }
}

}  // namespace

void NextPage() {
  if (PageCount <= 0) return;
  const bool endsAtLast = AskFilePresent || SearchMode;
  if (PageIndex == PageCount - 2 && endsAtLast) EndReached = true;
  MathHelpShown = false;
  if (PageIndex == PageCount - 1 && endsAtLast) {
    EndOfShow(true);
    return;
  }
  PageIndex = NextPageIndex(PageIndex, PageCount);
  RandomEffect();
  ClearSidePanelAndFlags();
  ShowPage();
  AfterTurn();
}

void PrevPage() {
  if (PageCount <= 0) return;
  if (EndReached) {
    EndOfShow(true);
    return;
  }
  MathHelpShown = false;
  PageIndex = PrevPageIndex(PageIndex, PageCount, AtMark);
  RandomEffect();
  ClearSidePanelAndFlags();
  if (KeepAskMode) AskMode = true;
  if (AskMode && QuestionNo > 1) QuestionNo -= 2;
  ShowPage();
  AfterTurn();
}

void GoToPageChecked() {
  if (!GoToChecks()) return;
  GoToShow();
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::Label4Click() {
  if (!ShowActive) return;
  if (ChessMode) {
    StringGrid1->hide();
    if (ChessModesSwitchable && PageIndex >= 1) return;
    if (!ChessRecordMode) {
      ChessGameStarted = false;
      RichEdit7->clear();
      RichEdit7->raise();
      RichEdit7->show();
    }
    if (!ChessModesSwitchable && PageIndex < 2) RichEdit7->hide();
    if (PageIndex == PageCount - 1) return;
  }
  if (InfoTextShown && InfoTextPresent) HideInfoText();
  if (ExamMode && ExerciseActive && !PageGraded) {
    platform::dialogs::Get().Message(QStringLiteral("Zuerst <<Bewerten>> ausführen!"));
    return;
  }
  if (CommandPending || AnimPending) return;
  InternalPlayerShown = false;
  Memo7->hide();
  Panel2->hide();
  NextPage();
  if (!ShowActive) return;
  if (!FirstForwardDone) {
    FirstForwardDone = true;
    if (pack1_u::AutoUnpack && (AtMark || AskFreeMode) && AskFilePresent && PageIndex < 2)
      GoToPageChecked();
  }
  if (ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label5Click() {
  if (!ShowActive) return;
  auto& dlg = platform::dialogs::Get();
  if (ChessMode) {
    StringGrid1->hide();
    if (ChessModesSwitchable) {
      dlg.Message(ChessLockedText);
      return;
    }
    ChessGameStarted = false;
    RichEdit7->clear();
    RichEdit7->raise();
    RichEdit7->show();
    if (PageIndex < 2) RichEdit7->hide();
  }
  if (InfoTextShown && InfoTextPresent) HideInfoText();
  if (SlideShowOn) {
    dlg.Message(SlideShowRunningText);
    return;
  }
  if (CommandPending || AnimPending) return;
  const bool allowed = !ExamMode &&
                       ((AskFreeMode && !(FunctionsLocked && ExerciseActive)) || AtMark) &&
                       ((!ExerciseActive && !PlotOpen) || AtMark);
  if (!allowed) {
    dlg.Message(LockedText);
    return;
  }
  if (AskMode && PageIndex == 1) return;
  InternalPlayerShown = false;
  Memo7->hide();
  Panel2->hide();
  MediaMuted = false;
  PrevPage();
  if (ShowActive && ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label26Click() {
  if (!ShowActive) return;
  ChessGameStarted = false;
  if (ChessMode) {
    StringGrid1->hide();
    if (ChessModesSwitchable) {
      platform::dialogs::Get().Message(ChessLockedText);
      return;
    }
    RichEdit7->hide();
  }
  if (InfoTextShown && InfoTextPresent) HideInfoText();
  if (!GoToChecks()) return;
  // A question show (and a show entered through a text link) jumps among its questions: the
  // first page is no target, and the prompt starts from page 2.
  const bool fromQuestions = AskFilePresent || PageLinkJumped;
  const QString range =
      fromQuestions
          ? QStringLiteral("Sprung zur Bildnummer 2 bis ") + QString::number(PageCount - 1)
          : QStringLiteral("Sprung zur Bildnummer 1 bis ") + QString::number(PageCount);
  if (fromQuestions) PageIndex = 1;
  const int current = PageIndex;
  const QString prompt = QStringLiteral("Nummer (") + QString::number(current + 1) +
                         QStringLiteral("),  Abmessungen (") + QString::number(PageJpegSize.width) +
                         QStringLiteral(" x ") + QString::number(PageJpegSize.height) +
                         QStringLiteral(")") + QChar('\r') + range + QChar('\r') +
                         QStringLiteral(" ");
  const QString caption = current >= 0 && current < PageFiles.size()
                              ? platform::text::LowerCase(PageFiles[current])
                              : QString();
  PageLinkJumped = false;
  const QString answer =
      platform::dialogs::Get().Input(caption, prompt, QString::number(current + 1));
  PageIndex = GoToAnswerIndex(answer, PageCount);
  GoToShow();
  if (ShowActive && ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label10Click() {
  if (!ShowActive) return;
  MathHelpShown = false;
  Memo7->hide();
  if (CommandPending || AnimPending) return;
  EndOfShow(false);
}
