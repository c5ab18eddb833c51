// The toolbar operations of chess shows: choosing the mode, the demo games, loading move files,
// initialising a game, playing or taking back a move, the replay delay, and saving the move list,
// the position and the board picture.
#include "mathscript/tedit_u.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture/jpeg.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_chess.h"
#include "player/korvelan_u_infotext.h"
#include "player/korvelan_u_later.h"
#include "player/korvelan_u_print.h"
#include "player/korvelan_u_recorder.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_startup.h"
#include "player/korvelan_u_textdialogs.h"

#include <QLabel>

namespace korvelan_u {

namespace files = platform::files;
using platform::text::Trim;

namespace {

platform::dialogs::Dialogs& Dlg() { return platform::dialogs::Get(); }

// The label is built on the first call as a child of Panel5, which owns it from then on; later
// calls only change its text. The panel grows to fit but never shrinks: a text 300 pixels wide
// needs 316, so a panel of 200 becomes 316 and one of 400 stays at 400.
void SetChessCaption(const QString& text) {
  if (!Form1->Label5Caption) {
    Form1->Label5Caption = new QLabel(Form1->Panel5);
    Form1->Label5Caption->setObjectName(QStringLiteral("Panel5Caption"));
  }
  QLabel* label = Form1->Label5Caption;
  label->setText(text);
  const int w = label->fontMetrics().horizontalAdvance(text) + 16;
  Form1->Panel5->resize(w > Form1->Panel5->width() ? w : Form1->Panel5->width(),
                        Form1->Panel5->height());
  label->setGeometry(0, 0, Form1->Panel5->width(), Form1->Panel5->height());
  label->show();
  Form1->Panel5->raise();
  Form1->Panel5->show();
}

// Hides the panel but leaves Chess.ChessFieldTableShown alone; ChessInitClick clears that flag
// itself.
void HideFieldTable() { Form1->Panel4->hide(); }

// The board picture of the replay: the empty board for a position text, else the start board.
QString ReplayBoard() { return Chess.ChessPositionLoaded ? ChessEmptyBoard : ChessStartBoard; }

// A fresh recording from the start position, whatever position texts were loaded before.
void StartRecording() {
  // Both flags drop before the recording starts, because ReplayBoard and ChessInitClick read them
  // to choose between the start board and a loaded position.
  Show.ChessMoveFileLoaded = false;
  Chess.ChessPositionLoaded = false;
  StartChessRecording(Chess.Board, Chess.Record);
}

}  // namespace

// Toggles between recording and replay. A show with a fixed mode gets the help text instead, and
// without a page nothing changes. Either branch sets ChessRecordMode to the opposite of
// ChessReplaySelected, and the other click handlers branch on ChessRecordMode, so the two flags
// must change together.
void ChessModeClick() {
  HideFieldTable();
  if (!Show.ChessModesSwitchable) {
    SetChessLabelHints();
    Dlg().Message(MakeChessHelpText());
    return;
  }
  if (Show.PageIndex < 1) return;
  Form1->RichEdit3->clear();
  Form1->RichEdit7->clear();
  // The move list stays hidden until ChessInitClick shows it again, which also keeps
  // ChessDelayOrSaveClick from saving in between.
  Form1->RichEdit7->hide();
  files::SetCurrentDir(Show.ChessDir);
  Chess.ChessReplaySelected = !Chess.ChessReplaySelected;
  if (!Chess.ChessReplaySelected) {
    Show.ChessRecordMode = true;
    Chess.ChessTextLocked = false;
    Form1->Label11->setText(QStringLiteral("weiß"));
    StartRecording();
    SetChessCaption(
        QStringLiteral("Schach aufzeichnen - Initialisierung mit [ W ] - Hilfe ein/aus mit [ T ]"));
    LoadChessBoardPicture(ChessStartBoard);
    Dlg().Message(
        QStringLiteral("BELMIRO - Aufzeichnungsmodus \r    \rZuerst den Schalter [W] betätigen\r"
                       "Dann mit den Schachfiguren ziehen"));
  } else {
    Show.ChessRecordMode = false;
    Chess.ChessPositionLoaded = false;
    Chess.ChessTextLocked = true;
    Form1->Label11->setText(QStringLiteral(" "));
    // No game is chosen yet, so replay opens with the empty board; ChessDemoClick or
    // ChessLoadMovesClick puts up the board that fits the game.
    LoadChessBoardPicture(ChessEmptyBoard);
    SetChessCaption(
        QStringLiteral("Schach abspielen - Initialisierung mit [ W ] - Schachzug mit [ Z ]"));
    Dlg().Message(QStringLiteral(
        "BELMIRO - Abspielmodus\r    \r(1) Mit Schalter [O] Schachzüge laden\r      oder "
        "Demopartien wählen mit [P]\r(2) Mit Schalter [W] Editor initialisieren\r(3) Mit "
        "Schalter [Z] Schachzüge ausführen"));
  }
  // Runs last, when the mode flags already have their new values.
  SetChessLabelHints();
}

namespace {

const QString kReplayHelp = QStringLiteral(
    "Schachspiel mit Schalter [W] initialisieren\rDann mit Schalter [Z] automatisch abspielen");

}  // namespace

// Puts a built-in game into RichEdit7 and a copy of its moves into RichEdit5. Demo 1 has moves
// only and begins from the start board; demo 2 also fills RichEdit3 with position texts. Any other
// answer leaves RichEdit7 and the board as they were.
void ChessDemoClick() {
  HideFieldTable();
  if (Show.ChessRecordMode) {
    Dlg().Message(QStringLiteral("Nur im Abspielmodus möglich!"));
    return;
  }
  Form1->RichEdit5->clear();
  Form1->RichEdit5->SetPlainText(true);
  if (!Show.ChessModesSwitchable) return;
  Chess.ChessWindowSwitchable = true;
  const QString answer = Trim(Dlg().Input(
      QStringLiteral("Eingabe"), QStringLiteral(" 1 = Demo1, 2 = Demo2 "), QStringLiteral("1")));
  if (answer == QStringLiteral("1")) {
    Form1->RichEdit7->SetPlainText(true);
    Form1->RichEdit7->SetText(Form1->Memo10->toPlainText());
    Show.ChessMoveFileLoaded = Chess.ChessPositionLoaded = false;
  } else if (answer == QStringLiteral("2")) {
    Form1->RichEdit7->SetPlainText(true);
    Form1->RichEdit7->SetText(Form1->Memo11->toPlainText());
    Form1->RichEdit3->SetPlainText(true);
    Form1->RichEdit3->SetText(Form1->Memo12->toPlainText());
    Show.ChessMoveFileLoaded = Chess.ChessPositionLoaded = true;
  } else {
    return;
  }
  // Has to follow the choice above: ReplayBoard reads ChessPositionLoaded, so demo 1 gets the
  // start board and demo 2 the empty one.
  LoadChessBoardPicture(ReplayBoard());
  Dlg().Message(kReplayHelp);
  // This copy is what ChessInitClick puts back into RichEdit7 when the game is repeated.
  Form1->RichEdit5->SetText(Form1->RichEdit7->Text());
}

// Loads a move list and, if there is one, the position file that belongs to it. The position file
// carries the list's name with an "f" in front, the same naming ChessPrintAndSaveClick writes:
// schach05.txt goes with fschach05.txt.
void ChessLoadMovesClick() {
  HideFieldTable();
  Form1->RichEdit5->clear();
  Form1->RichEdit5->SetPlainText(true);
  if (!Show.ChessModesSwitchable || Show.PageIndex < 1) return;
  if (Show.ChessRecordMode) {
    Dlg().Message(QStringLiteral("Nur im Abspielmodus möglich!"));
    return;
  }
  Chess.ChessWindowSwitchable = true;
  // Cleared before loading, so a list without a readable position file is replayed from the start
  // board.
  Chess.ChessPositionLoaded = false;
  TextFiles.TextFileName = tedit_u::StartEnv.LastTextFolder + QStringLiteral("\\schach01.txt");
  const QString before = TextFiles.TextFileName;
  LoadTextFileIntoEditor(Form1->RichEdit7);
  // The proposed name is remembered before the load; a different name afterwards is the sign that
  // a file was chosen, and only then is a position file looked for.
  if (TextFiles.TextFileName != before) {
    const QString positions = QStringLiteral("f") + files::ExtractFileName(TextFiles.TextFileName);
    if (const auto path = files::FindCaseInsensitive(tedit_u::StartEnv.LastTextFolder, positions)) {
      if (const auto text = files::ReadCp1252(*path)) {
        Form1->RichEdit3->SetPlainText(true);
        Form1->RichEdit3->SetText(*text);
        Show.ChessMoveFileLoaded = Chess.ChessPositionLoaded = true;
      }
    }
  }
  files::SetCurrentDir(Show.ChessDir);
  LoadChessBoardPicture(ReplayBoard());
  Dlg().Message(kReplayHelp);
  Form1->RichEdit5->SetText(Form1->RichEdit7->Text());
  Form1->RichEdit7->SetReadOnly(true);
}

// Prepares a game for the current mode. Recording asks, starts a fresh record with an empty,
// editable list and returns early. Replay restores the list if the game is repeated, sets up the
// board data, resets the replay state and locks the list. ChessMoveClick then works from that
// state.
void ChessInitClick() {
  Chess.Replay.ChessGameOver = false;
  if (Show.ChessGameStarted && !Show.ChessModesSwitchable &&
      !Dlg().Question(QStringLiteral("Schacheditor neu initialisieren ?     ")))
    return;
  // The first initialisation of a replay has nothing to repeat, so the question further down is
  // skipped once; the flag is cleared again right after that test.
  if (!Show.ChessRecordMode && !Show.ChessGameStarted) Chess.SkipRepeatQuestion = true;
  Chess.ChessFieldTableShown = false;
  HideFieldTable();
  Chess.Record = {};
  if (Show.PageIndex < 1) return;
  platform::RichEdit* list = Form1->RichEdit7;
  if (Show.ChessRecordMode) {
    if (!Dlg().Question(QStringLiteral("Schacheditor initialisieren ?     "))) return;
    Form1->Label11->setText(QStringLiteral("weiß"));
    StartRecording();
    // HideFieldTable ran above, so the table has to be shown again, and only after StartRecording
    // has set up the board.
    ShowChessFieldTable();
    list->SetReadOnly(false);
    list->SetPlainText(true);
    list->clear();
    list->SetLines({QStringLiteral(" ")});
    list->raise();
    list->show();
    list->SetCaretPos(0, 0);
    files::SetCurrentDir(Show.ChessDir);
    LoadChessBoardPicture(ChessStartBoard);
    return;
  }
  if (Show.ChessModesSwitchable && !Chess.SkipRepeatQuestion) {
    if (!Dlg().Question(QStringLiteral("Schachspiel wiederholen ?     "))) return;
    // Repeating takes the moves from RichEdit5, the copy made when the game was chosen, and not
    // from what RichEdit7 holds now.
    InitChessBoardData();
    list->SetPlainText(true);
    list->SetText(Form1->RichEdit5->Text());
    LoadChessBoardPicture(ReplayBoard());
  }
  Chess.SkipRepeatQuestion = false;
  Show.ChessGameStarted = true;
  InitChessBoardData();
  if (!Show.ChessModesSwitchable) {
    // The move list of a show without record mode is the page's info text; the info texts
    // are not built yet, so the list stays as the page left it.
    ShowInfoText();
    list->SetText(Form1->RichEdit2->Text());
    HideInfoText();
  }
  if (Show.ChessMoveFileLoaded || Chess.ChessPositionLoaded) ResetChessPosition();
  if (Chess.StartPositionUsed) {
    files::SetCurrentDir(Show.ChessDir);
    LoadChessBoardPicture(ChessStartBoard);
  }
  // The number goes back to 0 because ChessMoveClick counts up before it plays, so its first click
  // replays move 1. StartCaptureLists is handed the state only after this reset.
  Chess.Replay = {};
  Chess.Replay.ChessMoveNumber = 0;
  StartCaptureLists(Chess.Replay, ChessWindowView());
  list->SetReadOnly(true);
  list->SetCaretPos(0, 0);
  list->raise();
  list->show();
}

// One button with two meanings: recording takes back the last move, replay plays the next one. The
// checks for a finished game, a missing page and a missing initialisation come before the move
// counter is touched.
void ChessMoveClick() {
  HideFieldTable();
  if (Chess.Replay.ChessGameOver && !Show.ChessRecordMode) {
    Dlg().Message(QStringLiteral("Schachspiel beendet !"));
    return;
  }
  if (Show.PageIndex < 1) return;
  if (Show.ChessRecordMode) {
    // The field grid is refilled only if a move was really taken back and the table is in use.
    if (UndoLastChessMove(Chess.Board, Chess.Record, ChessWindowView()) &&
        Chess.ChessFieldTableShown)
      FillChessFieldGrid();
    return;
  }
  if (Show.ChessModesSwitchable && !Show.ChessGameStarted) {
    Dlg().Message(QStringLiteral("Zuerst Schachspiel initialisieren mit [W]"));
    Show.ChessGameStarted = true;
    return;
  }
  // A click that arrives while a move is still being replayed is dropped before the counter rises;
  // otherwise the move number would run ahead of the board.
  if (Chess.ReplayBusy) return;
  Chess.Replay.ChessMoveNumber += 1;
  // The highlighted list line is also the text of the move that ReplayNextChessMove carries out,
  // so the mark and the board follow the same number.
  const QString line = HighlightMoveInList(Form1->RichEdit7, Chess.Replay.ChessMoveNumber);
  Chess.ReplayBusy = true;
  ReplayNextChessMove(Chess.Board, Chess.Replay, ChessWindowView(), line, Chess.ChessReplayDelayMs);
  Chess.ReplayBusy = false;
}

// In replay this sets the pause between moves, in recording it saves the move list.
void ChessDelayOrSaveClick() {
  HideFieldTable();
  if (Show.PageIndex < 1) return;
  if (!Show.ChessRecordMode) {
    const QString answer =
        Dlg().Input(QStringLiteral("Zugverzögerung in MSec"), QStringLiteral("0 <= MSec <= 10 000"),
                    QString::number(Chess.ChessReplayDelayMs));
    // An entry that does not begin with a digit counts as 0.
    const QString t = Trim(answer);
    // With this start value "abc", "-5" and an empty entry all give 0. "250" gives 250, while
    // "20000" fails the range test below and the old delay stays.
    int value = 0;
    if (!t.isEmpty() && t.at(0).isDigit()) {
      const auto v = platform::text::TextToInt(t);
      if (!v) return;
      value = *v;
    }
    if (value >= 0 && value <= 10000) Chess.ChessReplayDelayMs = value;
    return;
  }
  if (Form1->RichEdit7->isHidden()) return;
  if (!Dlg().Question(QStringLiteral("Schachzüge speichern ?     "))) return;
  // The file name set next has no folder, so the text folder is made current for the save and the
  // chess folder is restored afterwards.
  files::SetCurrentDir(tedit_u::StartEnv.LastTextFolder);
  TextFiles.TextFileName = QStringLiteral("schach99.txt");
  SaveTextFileFromEditor(Form1->RichEdit7);
  files::SetCurrentDir(Show.ChessDir);
}

// Prints the board if wanted, then saves a started replay as up to three files: move list,
// position file and picture. Recordings leave before the save part; their moves are saved through
// ChessDelayOrSaveClick.
void ChessPrintAndSaveClick() {
  if (!Show.ChessMode || Form1->Image1->isHidden() || Show.TextPageShown) return;
  if (Dlg().Question(QStringLiteral("Soll die Grafik gedruckt werden ?     ")))
    PrintBitmapPage(Form1->Image1, 0.75);
  if (Show.ChessRecordMode || !Show.ChessGameStarted) return;
  if (!Dlg().Question(QStringLiteral("Soll das Schachspiel auch gespeichert werden ?     ")))
    return;
  const QString name =
      Trim(Dlg().Input(QStringLiteral("Name des Schachspiels"),
                       QStringLiteral("Angabe ohne Dateiendung"), QStringLiteral("sspiel99")));
  // The name becomes three file names beside each other: a plain name only.
  if (!files::IsSafeDataName(name + QStringLiteral(".txt"))) {
    Dlg().Message(QStringLiteral("Ungültiger Name: ") + name);
    return;
  }
  TextFiles.TextFileName = name + QStringLiteral(".txt");
  files::SetCurrentDir(tedit_u::StartEnv.LastTextFolder);
  platform::RichEdit* list = Form1->RichEdit7;
  list->SetPlainText(true);
  const QString text = list->Text();
  const QString before = TextFiles.TextFileName;
  if (text.contains(QStringLiteral("X-Fig"))) {
    // The captures are removed in RichEdit5, so the visible list keeps them. RichEdit5 is also the
    // copy used for repeating, so a later repeat starts from this shortened list.
    Form1->RichEdit5->SetPlainText(true);
    Form1->RichEdit5->SetText(MoveListWithoutCaptures(text));
    SaveTextFileFromEditor(Form1->RichEdit5);
  } else {
    SaveTextFileFromEditor(list);
  }
  if (TextFiles.TextFileName == before) {  // the save dialog was cancelled or the file not written
    files::SetCurrentDir(Show.ChessDir);
    return;
  }
  // Beside the saved move list: the position file and the board picture.
  const QString folder = files::ExtractFileDir(TextFiles.TextFileName);
  const QString listName = files::ExtractFileName(TextFiles.TextFileName);
  bool written = true;
  if ((Show.ChessMoveFileLoaded && Chess.ChessPositionLoaded) ||
      !Chess.LastPositionSection.isEmpty()) {
    const QString positions = QStringLiteral("f") + listName;
    written = files::WriteLines(files::JoinPath(folder, positions),
                                BuildPositionFile(Chess.LastPositionSection));
    if (written) Dlg().Message(QStringLiteral("Figuren-Datei = ") + positions);
  }
  const QString picture = files::JoinPath(folder, files::ChangeFileExt(listName, ".jpg"));
  // SaveJpeg stands before the "&&" so that the picture is written even when the position file
  // failed; the closing message reports success only if both worked.
  written = platform::picture::SaveJpeg(picture, Form1->Image1->Picture()) && written;
  files::SetCurrentDir(Show.ChessDir);
  Dlg().Message(written ? QStringLiteral("Schachspiel als .txt- und .jpg-Datei gspeichert !")
                        : QStringLiteral("Schachspiel konnte nicht ganz gespeichert werden !"));
}

}  // namespace korvelan_u
