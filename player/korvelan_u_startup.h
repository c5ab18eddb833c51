#pragma once
// The start-up and layout of the player's main window: the design and tier sizes, the help
// texts, and the unit state that the start-up fills in from the screen and the program's start.

#include <QColor>
#include <QSize>
#include <QString>

namespace korvelan_u {

inline constexpr int ScreenTierHeights[2] = {1024, 1400};
inline constexpr QSize TierPageSizes[3] = {{1720, 1290}, {1240, 930}, {960, 720}};
inline constexpr int DesignWidth = 1024;
inline constexpr int DesignHeight = 768;
inline constexpr int DesignPixelsPerInch = 96;
inline constexpr int RichEditMargin = 10;
inline const QString CandidateNameDefault = QStringLiteral("Familienname, Vorname");

struct StartupState {
  QString ProgramFileName;
  QString TodayText;
  QString PlayerStartDir;
  QSize DefaultPageSize{1200, 900};
  QSize ScreenPageSize;
  int TransitionW = 1200, TransitionH = 900;
  int StdPageWidth = 1200, StdPageHeight = 900;
  int NormalWidth = 0, NormalHeight = 0;
  int SidePanelWidth = 0, SidePanelHeight = 0, Panel7Left = 0, Panel7Top = 0;
  QString ShowHelpText;
  QString TextPageHelpText;
  QString AutoShowMessage;
  // Set at start for concerns built later (exercises, plot, chess).
  QColor WrongColour{220, 220, 220};
  bool PlotError = false;
  int PlotHalfWidth = 10;
};
inline StartupState Startup;

// The help texts (CR-separated lines between two banner lines).
QString MakeShowHelpText();
QString MakeTextPageHelpText();
QString MakeAutoShowMessage();
// [?] on a math page (its function keys) and in a chess show without record mode (its labels).
QString MakeMathPageHelpText();
QString MakeChessHelpText();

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

}  // namespace korvelan_u
