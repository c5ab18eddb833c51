#pragma once
// The show control: starting a show, opening the show folder (index lines, special files,
// modes), turning pages, closing it, and the end of the show; the state of the open show.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace korvelan_u {

// Special files of the show folder.
inline const QString BackSoundName = QStringLiteral("backsound.mp3");
inline const QString TitleFileName = QStringLiteral("titel.txt");
inline const QString InfoFileName = QStringLiteral("infotext.rtf");
inline const QString ScriptFileName = QStringLiteral("script.txt");
inline const QString AskFileName = QStringLiteral("asktext.rtf");
inline const QString SearchFileName = QStringLiteral("search.txt");
inline const QString ChessMoveFileName = QStringLiteral("fschach.txt");
inline constexpr int TitleLineMs = 400;
inline const QString ExamModeText =
    QStringLiteral("Im \"Prüfungsmodus\" ist nur Vorwärtsblättern [>] möglich!");
inline const QString SlideShowRunningText =
    QStringLiteral("Zuerst die Slideshow mit [~] anhalten ...");
inline const QString LockedText = QStringLiteral("Funktion gesperrt !");
inline const QString ChessLockedText = QStringLiteral("DRAVINOK-Funktion gesperrt !");
inline const QString GradeFirstText = QStringLiteral("Zuerst <<Bewerten>> ausführen!");
inline const QString StandardFormatFirstText = QStringLiteral("Zuerst Standard-Format setzen ... ");
inline const QString TransitionsOffFirstText =
    QStringLiteral("Zuerst die Blenden ausschalten ... ");
inline const QString ShowCancelledText = QStringLiteral("SHOW wurde abgebrochen!");

struct ShowState {
  QString ShowFolder;
  QStringList PageFiles;
  QStringList PageParams;
  int PageCount = 0;
  int PageIndex = 0;
  bool ShowActive = false;
  bool EndReached = false;
  // Special files and modes.
  bool BackSoundPresent = false, InfoTextPresent = false, InfoTextShown = false;
  bool AskFilePresent = false, SearchMode = false, ExamMode = false, FunctionsLocked = false;
  bool ChessMode = false, ChessMoveFileLoaded = false, ChessGameStarted = false;
  bool ChessRecordMode = false, ChessModesSwitchable = false;
  QString ChessDir;
  bool PageLinkFollowed = false, PageLinkJumped = false, FirstAskPage = true;
  bool CaptionsOn = true, AutoRunPageScript = false, AskFreeMode = false;
  bool RepeatQuestion = false, AtMark = false, SlideShowOn = false;
  bool TransitionOn = false, TransitionOnSaved = false, TransitionDone = false;
  bool ImageLarger = false, ImageLargerSaved = false;
  bool PageSoundOn = false, SoundOnPage = false, PageVideoOn = false, VideoBorder = false;
  bool ExternalPlayer = false, MediaMuted = false, InternalPlayerShown = false;
  int VideoSizeMode = 2;
  int PageClickTotal = 0, PageHits = 0, PageClicks = 0, ClickTotal = 0, ClickHits = 0;
  int TotalQuestions = 0, GapCorrect = 0;
  bool ExerciseBuilt = false, ExerciseActive = false, PageGraded = false, PageDone = false;
  bool PlotOpen = false, MathHelpShown = false, MathPageMode = false;
  bool NormalMode = true, KeepAskMode = false, AskMode = false, ExtraPage = false;
  bool HideImage = false, TextPageShown = false, SidePictureShown = false;
  int QuestionNo = 0;
  bool RandomTransition = false;
  // Set by the first [>] of a program run (the jump into a question show's first question).
  bool FirstForwardDone = false;
  // Where the end of an exam show saved the protocol ("" when it could not be saved).
  QString SavedProtocolPath;
  // The picture format of the page: 0 standard, otherwise one of the slide-show formats.
  int ImageFormat = 0;
};
inline ShowState Show;

// Ends the program after the end of a show; tests replace it.
inline std::function<void()> EndProgram;

// A name of the show folder, found without regard to case (names that would leave the folder
// are refused); nothing when it is not there.
std::optional<QString> FindInShowFolder(const QString& name);

void StartShow();
bool OpenShowFolder();
void CloseShow();
// Page turning.
// With random transitions, pages with PageIndex mod 3 = 1 get an effect 1..8.
void RandomPageEffect();
// What every page turn resets: the side panel Panel7 and the plot and grading flags.
void ClearSidePanelAndFlags();
void NextPage();
void PrevPage();
// False when a check refused the jump.
bool GoToPageChecked();
// F9: the go-to-page dialog (its refusals are the key table's): the page number asked for, the
// question sequence kept, the page shown.
void GoToPageKey();
void EndOfShow(bool fromPageTurn);

}  // namespace korvelan_u
