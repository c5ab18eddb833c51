#pragma once
// The chess board of chess shows in the main window: the board data and the recording state
// (player/show/korvelan_u_chessboard.h, korvelan_u_chessrules.h hold the rules and formats), the
// field table StringGrid1 on Panel4, the move list RichEdit7 with its copy RichEdit5, the demo
// games in Memo10 .. Memo12, and the toolbar operations of chess shows.

#include "platform/richtext/rich_edit.h"
#include "player/show/korvelan_u_chessboard.h"
#include "player/show/korvelan_u_chessrules.h"

#include <QString>
#include <QStringList>
#include <Qt>

namespace korvelan_u {

struct ChessState {
  ChessBoard Board;
  ChessReplayState Replay;           // ChessMoveNumber, ChessGameOver, captures of the replay
  ChessRecordState Record;           // move entry in record mode
  bool ChessPositionLoaded = false;  // replay from a position text on "schach00.jpg"
  bool StartPositionUsed = false;
  bool ChessReplaySelected = false;  // toggled by [?]
  bool SkipRepeatQuestion = false;
  int ChessReplayDelayMs = 0;
  bool ReplayBusy = false;
  bool ChessFieldTableShown = false;
  bool ChessTextLocked = false;
  bool ChessWindowSwitchable = false;  // [~] or [M] chose a game: F2 may switch the window
  bool ChessWindowNormal = false;      // F2 showed the normal window
  // The last position section read (without its marker), saved with a game by [D].
  QStringList LastPositionSection;
};
inline ChessState Chess;

inline const QString ChessStartBoard = QStringLiteral("schach0.jpg");
inline const QString ChessEmptyBoard = QStringLiteral("schach00.jpg");

void InitChessBoardData();
void ResetChessPosition();
void LoadChessPosition();
void ShowChessFieldTable();
void FillChessFieldGrid();
void ShowChessFieldInfo(int x, int y);
void SetChessLabelHints();
// Finds the line of move `number` in the box, marks it with ">" and scrolls it into view; the
// text from the number to the end of the line, or "" when there is none.
QString HighlightMoveInList(platform::RichEdit* edit, int number);
// Loads a board picture of the show folder into the page picture, 1:1.
void LoadChessBoardPicture(const QString& name);
// A mouse press on the page picture at control pixels (x, y).
void ChessImageMouseDown(Qt::MouseButton button, int x, int y);

// The chess parts of the toolbar operations: [?] (Label23), [~] (Label9), [M] (Label27),
// [W] (Label8), [Z] (Label28), [V] (Label7), [D] (Label6, after its printing steps), F1.
void ChessModeClick();
void ChessDemoClick();
void ChessLoadMovesClick();
void ChessInitClick();
void ChessMoveClick();
void ChessDelayOrSaveClick();
void ChessPrintAndSaveClick();
void ToggleChessFieldTable();
// The chess labels of the toolbar, after the page labels, shown in chess shows only.

// The window parts as the chess logic sees them.
ChessView& ChessWindowView();

}  // namespace korvelan_u
