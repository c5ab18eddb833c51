#pragma once
// The main window TForm1 (global Form1) of unit korvelan_u: the full-screen player. This header
// holds the window's components and the start-up, layout, window-mode, delay, printing, text
// and text-file routines that the other concerns of the player use.

#include "platform/form.h"
#include "platform/media/media_player.h"
#include "platform/picture/image.h"
#include "platform/richtext/memo.h"
#include "platform/richtext/rich_edit.h"
#include "platform/timer.h"
#include "player/korvelan_u_pages.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QMouseEvent;
class QScrollBar;
class QKeyEvent;

class TForm1 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  void FormCreate() override;
  void FormActivate() override;
  // Accepts every new size and fits the index editor and Memo1 to it.
  bool FormCanResize(int newWidth, int newHeight);
  void FormClose() override;

  void RichEdit1MouseDown(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  void RichEdit1KeyUp();

  // The window sees every key release of its controls first (key preview) and acts on it here.
  // `shift` is the modifier set without the keypad flag.
  void FormKeyUp(int key, Qt::KeyboardModifiers shift);

  QScrollArea* ScrollBox1 = nullptr;           // holds the page picture
  platform::picture::Image* Image1 = nullptr;  // page picture
  platform::picture::Image* Image2 = nullptr;  // transition picture
  platform::picture::Image* Image5 = nullptr;  // side picture and plot, in Panel7
  QWidget* Panel1 = nullptr;                   // toolbar
  QWidget* Panel2 = nullptr;                   // brightness and contrast
  QWidget* Panel3 = nullptr;                   // media player
  QWidget* Panel4 = nullptr;                   // video
  QWidget* Panel5 = nullptr;                   // caption
  QWidget* Panel6 = nullptr;                   // grading
  QWidget* Panel7 = nullptr;                   // side picture and plot
  platform::RichEdit* RichEdit1 = nullptr;     // the show's index lines
  platform::RichEdit* RichEdit2 = nullptr;     // text page
  platform::RichEdit* RichEdit7 = nullptr;     // chess side text, read-only
  platform::Memo* Memo1 = nullptr;
  platform::Memo* Memo6 = nullptr;      // grading notes
  platform::Memo* Memo7 = nullptr;      // help of the math-script language
  platform::Memo* Memo9 = nullptr;      // the test protocol, never shown
  QLabel* Label1 = nullptr;             // caret position of the index editor
  QLabel* Label11 = nullptr;            // page counter
  QLabel* Label25 = nullptr;            // grading hint
  QPushButton* Button1 = nullptr;       // "Start SHOW"
  QPushButton* Button2 = nullptr;       // "Bewerten"
  QTableWidget* StringGrid1 = nullptr;  // chess field table

  // --- show control and page display ---------------------------------------------------------
  // Toolbar commands: [>], [<], [E], [G]; "Start SHOW".
  void Label4Click();
  void Label5Click();
  void Label10Click();
  void Label26Click();
  void Button1Click();
  void Timer1Timer();
  platform::Timer* Timer1 = MakeShowTimer();                      // slide-show timer
  platform::picture::Image* Image3 = MakeShowImage("Image3");     // transition source
  platform::Memo* Memo2 = MakeShowMemo("Memo2");                  // title texts
  platform::Memo* Memo3 = MakeShowMemo("Memo3");                  // one title section
  platform::Memo* Memo4 = MakeShowMemo("Memo4");                  // search data
  platform::RichEdit* RichEdit3 = MakeShowRichEdit("RichEdit3");  // chess moves
  platform::RichEdit* RichEdit4 = MakeShowRichEdit("RichEdit4");  // questions
  platform::RichEdit* RichEdit6 = MakeShowRichEdit("RichEdit6");  // info texts
  QLabel* Label4 = MakeToolLabel("Label4", "[>]", &TForm1::Label4Click);
  QLabel* Label5 = MakeToolLabel("Label5", "[<]", &TForm1::Label5Click);
  QLabel* Label10 = MakeToolLabel("Label10", "[E]", &TForm1::Label10Click);
  QLabel* Label26 = MakeToolLabel("Label26", "[G]", &TForm1::Label26Click);
  QLabel* Label5Caption = nullptr;  // the caption text inside Panel5 (made on first use)

 private:
  platform::Timer* MakeShowTimer();
  platform::picture::Image* MakeShowImage(const char* name);
  platform::Memo* MakeShowMemo(const char* name);
  platform::RichEdit* MakeShowRichEdit(const char* name);
  QLabel* MakeToolLabel(const char* name, const char* text, void (TForm1::*onClick)());
  // --- end of show control and page display --------------------------------------------------

  // --- transitions, pixel effects and media playback -----------------------------------------
 public:
  // Build, once, the controls of the brightness and contrast panel Panel2, and those of the
  // media player panel Panel3 with the progress timer Timer2. The routines of these concerns call
  // them first; other concerns that touch these controls call them too. MediaPlayer1 is made
  // when the first medium is opened.
  void CreateEffectControls();
  void CreateMediaControls();
  // Panel2: "[<+>]" and "[<->]" of brightness and contrast, "[Speichern]", "[Exit]".
  void Label15Click();
  void Label16Click();
  void Label19Click();
  void Label20Click();
  void Label21Click();
  void Label22Click();
  QLabel* Label14 = nullptr;  // brightness counter
  QLabel* Label15 = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* Label18 = nullptr;  // contrast counter
  QLabel* Label19 = nullptr;
  QLabel* Label20 = nullptr;
  QLabel* Label21 = nullptr;
  QLabel* Label22 = nullptr;
  // Panel3: the player's buttons, the progress bar and "position:length".
  enum class MediaButton { Play, Pause, Stop, Next, Prev, Step, Back };
  void MediaPlayer1Click(MediaButton button);
  void ScrollBar1Enter();
  void ScrollBar1Scroll(int position);
  void Timer2Timer();
  std::unique_ptr<platform::media::MediaPlayer> MediaPlayer1;
  QScrollBar* ScrollBar1 = nullptr;
  QLabel* Label24 = nullptr;
  platform::Timer* Timer2 = nullptr;
  // --- end of transitions, pixel effects and media playback ----------------------------------

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool activated_ = false;
};

extern TForm1* Form1;

namespace korvelan_u {

inline constexpr int ScreenTierHeights[2] = {1024, 1400};
inline constexpr QSize TierPageSizes[3] = {{1720, 1290}, {1240, 930}, {960, 720}};
inline constexpr int DesignWidth = 1024;
inline constexpr int DesignHeight = 768;
inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int RichEditMargin = 10;

// Unit variables set at start.
inline QString ProgramFileName;
inline const QString CandidateNameDefault = QStringLiteral("Familienname, Vorname");
inline QString TodayText;
inline QString ShowFolder;
inline QString PlayerStartDir;
inline QStringList PageFiles;
inline QStringList PageParams;
inline QSize DefaultPageSize{1200, 900};
inline QSize ScreenPageSize;
inline int TransitionW = 1200, TransitionH = 900;
inline int StdPageWidth = 1200, StdPageHeight = 900;
inline int NormalWidth = 0, NormalHeight = 0;
inline int SidePanelWidth = 0, SidePanelHeight = 0, Panel7Left = 0, Panel7Top = 0;
inline QString ShowHelpText;
inline QString TextPageHelpText;
inline QString AutoShowMessage;
inline bool TextDialogUsed = false;
inline QString TextFileName;
inline QString PageExt;
inline QColor WrongColour{220, 220, 220};
inline bool PlotError = false;
inline int PlotHalfWidth = 10;
inline bool ChessFieldTable = false;
inline bool ExternalDocOpen = false;
inline QString ExternalDocName;
// The random generator of the page effects, seeded at the first activation.
inline QRandomGenerator PageRandom;

// The help texts (CR-separated lines between two banner lines).
QString MakeShowHelpText();
QString MakeTextPageHelpText();
QString MakeAutoShowMessage();

// Layout as plain numbers, from the screen size (tests inject sizes).
QSize DefaultPageSizeFor(int screenH);
struct TierLayout {
  QSize blankPage;
  int panel6Width = 0, panel6Height = 0;
  bool largeFonts = false;  // the third tier also sets larger fonts in the grading panel
};
TierLayout ComputeTierLayout(int screenW, int screenH);
struct SidePanelLayout {
  int left = 0, top = 0, width = 0, height = 0;
  int imageWidth = 0, imageHeight = 0;
};
SidePanelLayout ComputeSidePanelLayout(int screenW);
// The factor ScaleMainForm applies: design size to the screen, then 96 / pixels per inch.
double MainFormScale(int screenW, int screenH, int pixelsPerInch);

void ScaleMainForm(QWidget* form);

// Window modes; every mode keeps the main window topmost unless SetTopmost(false) was asked.
void SetFullScreenNoBorder();
void SetNormalWindow();
void SetWindowFrameMode(bool framed);
void SetTopmost(bool on);
bool Topmost();

// Timed wait: pending messages once, then a busy wait that Esc ends early.
void BusyDelay(int ms);

// Text routines.
int FindMarkFrom(const QString& text, const QString& mark, int start, bool caseSensitive);
int CountMarks(const QString& text, const QString& mark, bool caseSensitive);
QString CollapseRepeatedChar(const QString& text, QChar ch);
QString RepeatString(QChar ch, int n);
int ReplacePageMarks(platform::RichEdit* edit);

// Printing.
void PrintMemoText(platform::Memo* memo);
void PrintBitmapPage(platform::picture::Image* image, double fraction);
void PrintFormArea(platform::picture::Image* image, double fraction);
// Each piece between page marks "µ" becomes its own print job; returns the number of jobs.
int PrintRichEditPaged(platform::RichEdit* source, platform::RichEdit* scratch);
// Called with the job number (from 1) before each job of PrintRichEditPaged starts (tests send
// each job to its own file).
inline std::function<void(int)> BeforePrintJob;

// Text-file dialogs.
void LoadTextFileIntoEditor(platform::RichEdit* edit);
void SaveTextFileFromEditor(platform::RichEdit* edit);
// The folder the text dialogs start in: LastTextFolder, or the player's start folder when that
// is empty or lies inside the show folder (whose files the end of a show deletes).
QString TextDialogStartFolder();

// Index editor.
void ShowRichEdit1Position(platform::RichEdit* edit, QLabel* label);
// The file name of an index line that may be opened from the show folder: no folder part, no
// "..", nothing else than a plain name; "" when refused.
QString IndexLineName(const QString& line);

// Routines of later concerns that the start-up calls; they are filled in by those concerns.
void BlankPageImage(platform::picture::Image* image, const QColor& colour, int w, int h);
void InitAnswerFieldStyle();
void InitChessBoardData();

// Puts the unit's variables back to their start values (tests).
void ResetUnit();

// --- show control and page display ------------------------------------------------------------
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
inline const QString ShowCancelledText = QStringLiteral("SHOW wurde abgebrochen!");

// Show state.
inline int PageCount = 0;
inline int PageIndex = 0;
inline bool ShowActive = false;
inline bool EndReached = false;
// Special files and modes.
inline bool BackSoundPresent = false, InfoTextPresent = false, InfoTextShown = false;
inline bool AskFilePresent = false, SearchMode = false, ExamMode = false, FunctionsLocked = false;
inline bool ChessMode = false, ChessMoveFileLoaded = false, ChessGameStarted = false;
inline bool ChessRecordMode = false, ChessModesSwitchable = false;
inline QString ChessDir;
inline bool PageLinkFollowed = false, PageLinkJumped = false, FirstAskPage = true;
inline bool CaptionsOn = true, AutoRunPageScript = false, AskFreeMode = false;
inline bool RepeatQuestion = false, AtMark = false, SlideShowOn = false;
inline bool TransitionOn = false, TransitionOnSaved = false, TransitionDone = false;
inline bool ImageLarger = false, ImageLargerSaved = false;
inline bool PageSoundOn = false, SoundOnPage = false, PageVideoOn = false, VideoBorder = false;
inline bool ExternalPlayer = false, MediaMuted = false, InternalPlayerShown = false;
inline int VideoSizeMode = 2;
inline int PageClickTotal = 0, PageHits = 0, PageClicks = 0, ClickTotal = 0, ClickHits = 0;
inline int TotalQuestions = 0, GapCorrect = 0;
inline bool ExerciseBuilt = false, ExerciseActive = false, PageGraded = false, PageDone = false;
inline bool PlotOpen = false, MathHelpShown = false, MathPageMode = false;
inline bool NormalMode = true, KeepAskMode = false, AskMode = false, ExtraPage = false;
inline bool HideImage = false, TextPageShown = false, SidePictureShown = false;
inline int QuestionNo = 0;
inline bool RandomTransition = false;
// Set by the first [>] of a program run (the jump into a question show's first question).
inline bool FirstForwardDone = false;
// Page state.
inline QString PageFileName, PageJpegName, PageTxtName, PageRtfName;
inline QString ExternalExeName, LinkedPictureName, PageScriptLine;
inline bool CommandPending = false, AnimPending = false, ClickScoringActive = false;
inline bool AutoShowStarted = false, NoPicturePage = false, TitleRtfPage = false;
inline double FitFactor = 1.0, ZoomFactor = 1.0;
inline int TransitionEffect = 8, TransitionSpeed = 5, SpeedOverride = 0, FadeSteps = 64;
inline int SlideInterval = 0;
inline bool EnlargeToFit = false, OriginalSize = false;
inline ParamList ParamItems;
inline IntList IntItems;
// The picture of the page shown last (one object reused for every page).
inline platform::picture::Bitmap PageJpeg;
// Children that the shell started for the document page shown; turning the page ends them.
inline QList<qint64> PageDocChildren;
// Where the end of an exam show saved the protocol ("" when it could not be saved).
inline QString SavedProtocolPath;
// Ends the program after the end of a show; tests replace it.
inline std::function<void()> EndProgram;

// Show control.
void StartShow();
bool OpenShowFolder();
void CloseShow();
// The picture format of the page: 0 standard, otherwise one of the slide-show formats.
inline int ImageFormat = 0;
// Makes `form` see the key releases of all its controls before they do (FormKeyUp).
void InstallKeyPreview(TForm1* form);
void NextPage();
void PrevPage();
void GoToPageChecked();
void EndOfShow(bool fromPageTurn);
// Page display.
void ShowPage();
void ShowTitlePage(const QString& line);
void ShowCaptionOverlay(const QString& name, const QString& params);
void ShowSidePicture();
void FillImageRect(platform::picture::Image* image, const QColor& colour, const QRect& r);
void FitImageInto(platform::picture::Image* source, platform::picture::Image* target, int W, int H);
void ComputeFitFactor(platform::picture::Image* image, bool fit);
void FitAndCentreImage(platform::picture::Image* image, bool fit);
void FitImageToBox(platform::picture::Image* image, int W, int H);
// Puts the show and page state back to start values (tests; called besides ResetUnit).
void ResetShowState();

// Routines of later concerns that the show control and page display call.
void PlayMedia(const QString& name);
void StopMedia();
bool MediaPlaying();
inline QString MediaFileName;  // what the media player holds ("" when closed)
bool IsMp3Name(const QString& name);
bool IsWmvName(const QString& name);
using ShowImage = platform::picture::Image;
void WipeLeftToRight(ShowImage* newImage, ShowImage* shown, int speed);
void WipeRightToLeft(ShowImage* newImage, ShowImage* shown, int speed);
void WipeHorizontalAlternate();
void WipeBottomToTop(ShowImage* newImage, ShowImage* shown, int speed);
void WipeTopToBottom(ShowImage* newImage, ShowImage* shown, int speed);
void WipeVerticalAlternate();
void FadeOutImage(ShowImage* image, int n);
void FadeInImage(ShowImage* newImage, ShowImage* shown, int W, int n, int H);
void CrossFade(int n, int W, int H);
void RunPageCommand();
void RunPageScript();
void LoadSearchSection();
void ShowTextPage();
void ShowAskQuestion();
void HideTextPage();
void HideInfoText();
void SetupTextExercise();
void WriteTestProtocol();
void ResetChessPosition();
void SetChessLabelHints();
// --- end of show control and page display ------------------------------------------------------

// --- transitions, pixel effects and media playback ---------------------------------------------
// Wipe step multiplier (Ctrl+F11) and the screen width above which wipes move one pixel more.
inline int WipeStepFactor = 1;
inline int WideScreen = 1700;
// Milliseconds waited before a colour animation starts (page command "time").
inline int EffectDelay = 1000;
// Click counters of the brightness and contrast panel and the change per click.
inline int Brightness = 0, Contrast = 0;
inline constexpr int BrightnessStep = 5;
// The open medium's length in milliseconds and a tenth of it (Step and Back).
inline qint64 MediaLength = 0, MediaStep = 0;
// Background sound allowed (F5).
inline bool BackSoundEnabled = true;
// The player is enabled: a medium was opened by PlayMedia and not yet stopped by StopMedia.
inline bool MediaEnabled = false;
// Called with the shown picture after every frame of a transition was painted (tests watch
// the frames; the offscreen platform paints nothing).
inline std::function<void(platform::picture::Image*)> OnTransitionFrame;
inline const QString SaveQuestionTail = QStringLiteral("  wirklich speichern ?     ");
inline const QString SavedTail = QStringLiteral(" gespeichert ...");

// Transitions (declared with the page display above): the new picture (Image2) comes into the
// shown one (Image1); every frame is painted at once.
// The wipe step on this system and screen for a speed.
int CurrentWipeStep(int speed);

// Colour effects on an image's picture, repainted afterwards.
void AdjustImagePixels(platform::picture::Image* image, bool invert, bool grey, int contrast,
                       int dRed, int dGreen, int dBlue);
// Returns the number of rounds run (0 when refused; 1 for effects 11 and 12).
int ColourEffectAnimation(platform::picture::Image* image, int effect, int step, int delay,
                          int total);
// Saves Image1 over the page's picture file after the question; only on a picture page that
// shows its own file.
void SaveEditedJpeg();

// Media playback (PlayMedia, StopMedia, MediaPlaying, IsMp3Name, IsWmvName are declared with the
// page display above).
// The size and place of the video panel for a picture of w0 x h0 on a screen (may switch
// VideoSizeMode to 2).
QRect VideoPanelRect(int w0, int h0, int screenW, int screenH);

// Puts the state of these concerns back to start values (tests; called besides ResetUnit).
void ResetEffectsState();
// --- end of transitions, pixel effects and media playback --------------------------------------

}  // namespace korvelan_u
