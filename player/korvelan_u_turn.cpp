// Page turning: one page on and back with wrap-around, the go-to-page jump and its checks, and
// the toolbar commands [>], [<], [G] and [E].
#include "platform/dialogs.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_effects.h"
#include "player/korvelan_u_fitpicture.h"
#include "player/korvelan_u_infotext.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_showpage.h"
#include "player/korvelan_u_textpage.h"
#include "player/pack1_u_roads.h"

#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace korvelan_u {

using platform::text::Trim;

// Index 1, 4, 7 and so on draw a new effect from 1 to 8, because the upper bound 9 is exclusive;
// on the other pages this function leaves the effect alone. It reads PageIndex, so a turn has to
// set the new index before calling it and show the page after it.
void RandomPageEffect() {
  if (Show.RandomTransition && Show.PageIndex % 3 == 1)
    Page.TransitionEffect = static_cast<int>(Effects.PageRandom.bounded(1, 9));
}

// Runs between the index change and ShowPage, so whatever ShowPage sets for the new page is kept.
// A PlotOpen left over from the old page would block [<] and the go-to-page checks, and a leftover
// PageGraded would let [>] pass an ungraded exercise in exam mode.
void ClearSidePanelAndFlags() {
  if (!Form1->Panel7->isHidden()) {
    Show.SidePictureShown = false;
    Form1->Panel7->hide();
    Form1->Panel7->lower();
  }
  Show.PlotOpen = Show.PageDone = Show.PageGraded = false;
}

namespace {

// The comparison is exact and case-sensitive; a page of this name gets no side picture after a
// turn or jump.
bool IsMediaJpg() { return Page.PageFileName == QStringLiteral("media.jpg"); }

// After a page turn: the page text goes, or the side picture comes when the page is not shown
// normally (question sequences).
void AfterTurn() {
  // Both page flags must be set for the text to stay: a page with only one of them is handled like
  // any other.
  if (Show.SlideShowOn || (Page.NoPicturePage && Page.TitleRtfPage)) return;
  if (Show.NormalMode) {
    HideTextPage();
    Show.TextPageShown = false;
  } else if (!IsMediaJpg()) {
    ShowSidePicture();
  }
}

// Steps 1 to 6 of the go-to-page checks; false when the jump is refused.
bool GoToChecks() {
  // Each refusal below returns before the page state is touched, so a refused jump changes at most
  // AskFreeMode here.
  auto& dlg = platform::dialogs::Get();
  if (Show.NormalMode) Show.AskFreeMode = false;
  if (Show.ExamMode) {
    dlg.Message(ExamModeText);
    return false;
  }
  if (Show.SlideShowOn) {
    dlg.Message(SlideShowRunningText);
    return false;
  }
  // These cases refuse without a message, unlike the others above and below.
  if (Page.CommandPending || Page.AnimPending || Page.ExternalDocOpen) return false;
  // AtMark is enough by itself. Without it, free or normal mode is needed and no exercise, plot or
  // search may be active: normal mode with an open plot, for example, ends in LockedText.
  const bool allowed = Show.AtMark || ((Show.AskFreeMode || Show.NormalMode) &&
                                       !Show.ExerciseActive && !Show.PlotOpen && !Show.SearchMode);
  if (!allowed) {
    dlg.Message(LockedText);
    return false;
  }
  if (Show.AtMark && Show.AskFilePresent) {
    if (Show.PageIndex == 0 || Show.PageIndex == Show.PageCount) return false;
    // Set only after the last refusal. It makes RepeatQuestion false below and stops
    // ShowJumpTarget from dropping normal mode at the mark.
    Show.ExerciseActive = true;
  }
  Show.InternalPlayerShown = false;
  Show.MathHelpShown = false;
  Form1->Memo7->hide();
  if (Show.TextPageShown) HideTextPage();
  if (!Show.NormalMode) {
    // This is provisional: GoToShow switches normal mode off again when the target belongs to the
    // questions.
    Show.NormalMode = true;
    Show.ExtraPage = Show.HideImage = false;
  }
  Show.RepeatQuestion = Show.AtMark && !Show.ExerciseActive;
  return true;
}

// The page set in PageIndex is shown with the fit setting in force before a zoom; the page text
// goes, or the side picture comes in a question sequence.
void ShowJumpTarget() {
  // Whatever the target, the page shown is one of the show's pages.
  if (Show.PageCount <= 0) return;
  // PageCount is at least 1 here, so the bounds are valid; the index must be in range before
  // PageFiles is read with it.
  Show.PageIndex = std::clamp(Show.PageIndex, 0, Show.PageCount - 1);
  Page.PageJpegName = Show.PageFiles[Show.PageIndex];
  // The zoom is undone before ShowPage, so the new page is laid out with the saved fit setting and
  // not with that of the zoomed page.
  if (Show.ImageLarger != Show.ImageLargerSaved) {
    Show.ImageLarger = Show.ImageLargerSaved;
    FitAndCentreImage(Form1->Image1, Show.ImageLargerSaved);
  }
  Form1->Panel2->hide();
  Show.PlotOpen = Show.PageDone = Show.PageGraded = Show.MediaMuted = false;
  ShowPage();
  if (Show.SlideShowOn || (Page.NoPicturePage && Page.TitleRtfPage)) return;
  if (Show.NormalMode) {
    if (Show.AtMark && !Show.ExerciseActive) Show.NormalMode = false;
    HideTextPage();
  } else {
    if (!IsMediaJpg()) ShowSidePicture();
    if (Show.AtMark && !Show.ExerciseActive) Show.NormalMode = false;
  }
}

// Steps 7 to 9: the page set in PageIndex is shown.
void GoToShow() {
  if (Show.AtMark || Show.AskFreeMode || Show.RepeatQuestion) {
    // The first and last pages are no question targets: with 10 pages, index 0 becomes 1 and index
    // 9 becomes 8.
    if (Show.PageIndex < 1) Show.PageIndex = 1;
    if (Show.PageIndex == Show.PageCount - 1) Show.PageIndex = Show.PageCount - 2;
    // Very short shows need this second limit: with one page the lines above leave index 1, which
    // becomes 0 here. The max keeps the upper bound from falling below the lower one when there
    // are no pages.
    Show.PageIndex = std::clamp(Show.PageIndex, 0, std::max(Show.PageCount - 1, 0));
    // Question numbers run one behind the page index, so index 3, the fourth page, gives 2. It has
    // to follow the limits above, or the number would belong to a page that is not shown.
    Show.QuestionNo = Show.PageIndex - 1;
    Show.NormalMode = false;
    Form1->Panel6->hide();
    Form1->Panel7->hide();
  }
  ShowJumpTarget();
}

}  // namespace

// A show with questions or a search stops at its last page, others wrap around. With 10 such
// pages, leaving index 8 sets EndReached and shows index 9; the next call ends the show instead of
// turning.
void NextPage() {
  if (Show.PageCount <= 0) return;
  const bool endsAtLast = Show.AskFilePresent || Show.SearchMode;
  if (Show.PageIndex == Show.PageCount - 2 && endsAtLast) Show.EndReached = true;
  Show.MathHelpShown = false;
  if (Show.PageIndex == Show.PageCount - 1 && endsAtLast) {
    EndOfShow(true);
    return;
  }
  Show.PageIndex = NextPageIndex(Show.PageIndex, Show.PageCount);
  RandomPageEffect();
  ClearSidePanelAndFlags();
  ShowPage();
  AfterTurn();
}

// Once NextPage has set EndReached, turning back ends the show too, before any page state changes.
void PrevPage() {
  if (Show.PageCount <= 0) return;
  if (Show.EndReached) {
    EndOfShow(true);
    return;
  }
  Show.MathHelpShown = false;
  Show.PageIndex = PrevPageIndex(Show.PageIndex, Show.PageCount, Show.AtMark);
  RandomPageEffect();
  ClearSidePanelAndFlags();
  if (Show.KeepAskMode) Show.AskMode = true;
  // Going back takes two off the question number, so 5 becomes 3. Values 0 and 1 stay as they are,
  // which keeps this step from making the number negative.
  if (Show.AskMode && Show.QuestionNo > 1) Show.QuestionNo -= 2;
  ShowPage();
  AfterTurn();
}

// Jumps to the page already in PageIndex without asking for a number. Label26Click calls the two
// halves itself because its prompt comes between them.
bool GoToPageChecked() {
  if (!GoToChecks()) return false;
  GoToShow();
  return true;
}

// Prepares the page itself instead of calling GoToChecks, so exam mode, a running slide show and
// locks are not tested here; a caller that wants those refusals must make them first.
void GoToPageKey() {
  Show.InternalPlayerShown = false;
  Show.MathHelpShown = false;
  Form1->Memo7->hide();
  if (Show.TextPageShown) {
    HideTextPage();
    Show.TextPageShown = false;
  }
  if (!Show.NormalMode) {
    Show.NormalMode = true;
    Show.ExtraPage = Show.HideImage = false;
  }
  // The clamp and the size test below let the prompt open even for an empty show, with page number
  // 1 and an empty caption.
  const int current = std::clamp(Show.PageIndex, 0, std::max(Show.PageCount - 1, 0));
  const QString caption = current < Show.PageFiles.size()
                              ? platform::text::LowerCase(Trim(Show.PageFiles[current]))
                              : QString();
  const QString prompt = QStringLiteral("Nummer (") + QString::number(current + 1) +
                         QStringLiteral("),  Abmessungen (") +
                         QString::number(Page.PageJpegSize.width) + QStringLiteral(" x ") +
                         QString::number(Page.PageJpegSize.height) + QStringLiteral(")") +
                         QChar('\r') + QStringLiteral("Sprung zur Bildnummer 1 bis ") +
                         QString::number(Show.PageCount) + QChar('\r') + QStringLiteral(" ");
  const QString answer =
      platform::dialogs::Get().Input(caption, prompt, QString::number(current + 1));
  // Only a page number of the show moves; anything else shows the current page again.
  const std::optional<int> n = platform::text::TextToInt(Trim(answer));
  // The answer counts from 1 and the index from 0, so "5" gives index 4. With 10 pages, "0", "11"
  // or a text without a number leaves the index unchanged.
  if (n && *n >= 1 && *n <= Show.PageCount) Show.PageIndex = *n - 1;
  Show.RepeatQuestion = Show.AtMark && !Show.ExerciseActive;
  if (Show.AtMark || Show.RepeatQuestion) {
    // At the mark the title page is no target: index 0 becomes 1, which gives question number 0.
    if (Show.PageIndex < 2) Show.PageIndex = 1;
    Show.QuestionNo = Show.PageIndex - 1;
    // Takes back the normal mode set above, so ShowJumpTarget takes the side-picture branch.
    Show.NormalMode = false;
    Form1->Panel6->hide();
    Form1->Panel7->hide();
  }
  ShowJumpTarget();
}

}  // namespace korvelan_u

using namespace korvelan_u;

void TForm1::Label4Click() {
  if (!Show.ShowActive) return;
  if (Show.ChessMode) {
    StringGrid1->hide();
    // With switchable modes, [>] moves on only from the first page; later clicks just hide the
    // grid.
    if (Show.ChessModesSwitchable && Show.PageIndex >= 1) return;
    // Record mode keeps the running game and the text in RichEdit7.
    if (!Show.ChessRecordMode) {
      Show.ChessGameStarted = false;
      RichEdit7->clear();
      RichEdit7->raise();
      RichEdit7->show();
    }
    if (!Show.ChessModesSwitchable && Show.PageIndex < 2) RichEdit7->hide();
    // A chess show does not wrap around: [>] on its last page stops here, before NextPage.
    if (Show.PageIndex == Show.PageCount - 1) return;
  }
  if (Show.InfoTextShown && Show.InfoTextPresent) HideInfoText();
  if (Show.ExamMode && Show.ExerciseActive && !Show.PageGraded) {
    platform::dialogs::Get().Message(GradeFirstText);
    return;
  }
  if (Page.CommandPending || Page.AnimPending) return;
  Show.InternalPlayerShown = false;
  Memo7->hide();
  Panel2->hide();
  NextPage();
  // NextPage can call EndOfShow, so the show may be over and the steps below must not touch it.
  if (!Show.ShowActive) return;
  if (!Show.FirstForwardDone) {
    Show.FirstForwardDone = true;
    // The first [>] of an automatically unpacked question show repeats the arrival on index 0 or 1
    // as a checked jump, which sets the question number and leaves normal mode.
    if (pack1_u::Pack.AutoUnpack && (Show.AtMark || Show.AskFreeMode) && Show.AskFilePresent &&
        Show.PageIndex < 2)
      GoToPageChecked();
  }
  if (Show.ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label5Click() {
  if (!Show.ShowActive) return;
  auto& dlg = platform::dialogs::Get();
  if (Show.ChessMode) {
    StringGrid1->hide();
    if (Show.ChessModesSwitchable) {
      dlg.Message(ChessLockedText);
      return;
    }
    Show.ChessGameStarted = false;
    RichEdit7->clear();
    RichEdit7->raise();
    RichEdit7->show();
    if (Show.PageIndex < 2) RichEdit7->hide();
  }
  if (Show.InfoTextShown && Show.InfoTextPresent) HideInfoText();
  if (Show.SlideShowOn) {
    dlg.Message(SlideShowRunningText);
    return;
  }
  if (Page.CommandPending || Page.AnimPending) return;
  // Exam mode refuses outright. Otherwise AtMark is enough, while AskFreeMode also needs no
  // running exercise and no open plot. Normal mode alone does not permit [<], although it can
  // permit [G].
  const bool allowed =
      !Show.ExamMode &&
      ((Show.AskFreeMode && !(Show.FunctionsLocked && Show.ExerciseActive)) || Show.AtMark) &&
      ((!Show.ExerciseActive && !Show.PlotOpen) || Show.AtMark);
  if (!allowed) {
    dlg.Message(LockedText);
    return;
  }
  // Index 1 is the first question; a step back from there would reach the title page.
  if (Show.AskMode && Show.PageIndex == 1) return;
  Show.InternalPlayerShown = false;
  Memo7->hide();
  Panel2->hide();
  Show.MediaMuted = false;
  PrevPage();
  if (Show.ShowActive && Show.ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label26Click() {
  if (!Show.ShowActive) return;
  Show.ChessGameStarted = false;
  if (Show.ChessMode) {
    StringGrid1->hide();
    if (Show.ChessModesSwitchable) {
      platform::dialogs::Get().Message(ChessLockedText);
      return;
    }
    RichEdit7->hide();
  }
  if (Show.InfoTextShown && Show.InfoTextPresent) HideInfoText();
  // The checks come before the prompt, so a refused jump never asks for a number.
  if (!GoToChecks()) return;
  // A question show (and a show entered through a text link) jumps among its questions: the
  // first page is no target, and the prompt starts from page 2.
  const bool fromQuestions = Show.AskFilePresent || Show.PageLinkJumped;
  const QString range =
      fromQuestions
          ? QStringLiteral("Sprung zur Bildnummer 2 bis ") + QString::number(Show.PageCount - 1)
          : QStringLiteral("Sprung zur Bildnummer 1 bis ") + QString::number(Show.PageCount);
  // Set before the prompt is built, so that it offers page 2. With 10 pages the range reads 2 to
  // 9, which matches the index limits 1 to 8 in GoToShow.
  if (fromQuestions) Show.PageIndex = 1;
  const int current = Show.PageIndex;
  const QString prompt = QStringLiteral("Nummer (") + QString::number(current + 1) +
                         QStringLiteral("),  Abmessungen (") +
                         QString::number(Page.PageJpegSize.width) + QStringLiteral(" x ") +
                         QString::number(Page.PageJpegSize.height) + QStringLiteral(")") +
                         QChar('\r') + range + QChar('\r') + QStringLiteral(" ");
  const QString caption = current >= 0 && current < Show.PageFiles.size()
                              ? platform::text::LowerCase(Show.PageFiles[current])
                              : QString();
  Show.PageLinkJumped = false;
  const QString answer =
      platform::dialogs::Get().Input(caption, prompt, QString::number(current + 1));
  // The index needs no range test here, because ShowJumpTarget limits it before a page file is
  // read.
  Show.PageIndex = GoToAnswerIndex(answer, Show.PageCount);
  GoToShow();
  if (Show.ShowActive && Show.ChessMoveFileLoaded) ResetChessPosition();
}

void TForm1::Label10Click() {
  if (!Show.ShowActive) return;
  Show.MathHelpShown = false;
  Memo7->hide();
  // A pending command or animation keeps the show running, though the help memo is already hidden
  // by then.
  if (Page.CommandPending || Page.AnimPending) return;
  EndOfShow(false);
}
