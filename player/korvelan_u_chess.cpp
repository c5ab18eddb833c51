// The chess board in the main window: the controls, the board data on the page picture, the
// field table and the field read-out, the move list and the page picture's clicks.
#include "player/korvelan_u_chess.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/form_helpers.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"
#include "player/korvelan_u_pasteimage.h"
#include "player/korvelan_u_show.h"
#include "player/korvelan_u_toolbar.h"
#include "player/korvelan_u_window.h"
#include "player/show/korvelan_u_chessdemo.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>

namespace korvelan_u {

namespace files = platform::files;
using platform::form_helpers::Make;

namespace {

// The window parts as the chess logic sees them.
class WindowChessView : public ChessView {
 public:
  void PasteField(QPoint at, const QString& name) override {
    PasteImageAt(kChessFieldSize, 0, 0, at.x(), at.y(), name, PasteBlend::Opaque);
  }
  int MoveLineCount() const override { return Form1->RichEdit7->LinesCount(); }
  QString MoveLine(int index) const override { return Form1->RichEdit7->Line(index); }
  // An index outside the list is ignored, here and in DeleteMoveLine, so neither reaches RichEdit7
  // with a line that is not there.
  void SetMoveLine(int index, const QString& text) override {
    if (index >= 0 && index < MoveLineCount()) Form1->RichEdit7->SetLine(index, text);
  }
  void AddMoveLine(const QString& text) override { Form1->RichEdit7->AddLine(text); }
  void DeleteMoveLine(int index) override {
    if (index >= 0 && index < MoveLineCount()) Form1->RichEdit7->DeleteLine(index);
  }
  void SetSideToMove(const QString& text) override { Form1->Label11->setText(text); }
  void Delay(int ms) override { BusyDelay(ms); }
  void Message(const QString& text) override { platform::dialogs::Get().Message(text); }
  void BlackPrompt(const QString& text) override {
    // Beside the [Z] label of the toolbar (the page counter's place while it is not there).
    const QWidget* z = Form1->Panel1->findChild<QWidget*>(QStringLiteral("Label28"));
    const QWidget* anchor = z ? z : static_cast<QWidget*>(Form1->Label11);
    // Screen coordinates, up and to the left of the anchor: a label at (500, 400) puts the message
    // at (436, 328).
    const QPoint at = anchor->mapToGlobal(QPoint(0, 0)) - QPoint(64, 72);
    platform::dialogs::Get().MessageAt(text, at.x(), at.y());
  }
  QString Input(const QString& title, const QString& prompt, const QString& def) override {
    return platform::dialogs::Get().Input(title, prompt, def);
  }
  // A hidden table is not kept up to date; ToggleChessFieldTable fills it when it is shown again.
  void BoardChanged() override {
    if (Chess.ChessFieldTableShown) FillChessFieldGrid();
  }
};

// One view for the whole program, made at the first call. It has no data of its own and works on
// Form1 and the shared state, so the reference can be handed out freely.
WindowChessView& View() {
  static WindowChessView view;
  return view;
}

platform::Memo* MakeDemoMemo(TForm1* form, const char* name, const QStringList& lines) {
  platform::Memo* m = Make<platform::Memo>(form, name, 0, 0, 300, 200);
  m->hide();
  m->setPlainText(lines.join(QChar('\n')));
  return m;
}

// Page picture pixels of a point in control pixels (the picture may be shown stretched).
QPoint ToPicturePixels(int x, int y) {
  const platform::picture::Image* image = Form1->Image1;
  const auto& pic = image->Picture();
  // Without stretching, control and picture pixels are the same. The size checks also keep the
  // divisions below from dividing by zero.
  if (!image->Stretch() || pic.Empty() || image->Width() <= 0 || image->Height() <= 0)
    return QPoint(x, y);
  // The product is formed in 64 bits before dividing, so it cannot overflow an int. A picture 800
  // wide shown at 400 turns x 150 into 300.
  return QPoint(int(int64_t(x) * pic.Width() / image->Width()),
                int(int64_t(y) * pic.Height() / image->Height()));
}

}  // namespace

}  // namespace korvelan_u

void TForm1::BuildChessControls() {
  using namespace korvelan_u;
  RichEdit5 = Make<platform::RichEdit>(this, "RichEdit5", 0, 0, 300, 200);
  RichEdit5->SetPlainText(true);
  RichEdit5->hide();
  Memo10 = MakeDemoMemo(this, "Memo10", ChessDemoGame());
  Memo11 = MakeDemoMemo(this, "Memo11", ChessDemoProblem());
  Memo12 = MakeDemoMemo(this, "Memo12", ChessDemoPosition());
  Label23 = MakeToolLabel("Label23", "[?]", &TForm1::Label23Click);
  Label6 = MakeToolLabel("Label6", "[D]", &TForm1::Label6Click);
  Label9 = MakeToolLabel("Label9", "[~]", &TForm1::Label9Click);
  Label27 = MakeToolLabel("Label27", "[M]", &TForm1::Label27Click);
  Label7 = MakeToolLabel("Label7", "[V]", &TForm1::Label7Click);
  Label8 = MakeToolLabel("Label8", "[W]", &TForm1::Label8Click);
  Label28 = MakeToolLabel("Label28", "[Z]", &TForm1::Label28Click);
  // The handler already on the picture is kept as a copy and still gets the presses outside chess
  // shows. ChessMode is tested at each press, so changing the mode needs no new handler. Image1
  // must exist before this, and a second call would wrap the handler again.
  auto previous = Image1->OnMouseDown;
  Image1->OnMouseDown = [previous](Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
    if (Show.ChessMode)
      ChessImageMouseDown(b, x, y);
    else if (previous)
      previous(b, m, x, y);
  };
}

namespace korvelan_u {

void LoadChessBoardPicture(const QString& name) {
  const auto path = files::FindCaseInsensitive(Show.ChessDir, name);
  // The name is matched without regard to case; if no file is found, the present picture stays.
  if (!path) return;
  platform::picture::Image* image = Form1->Image1;
  image->SetStretch(false);
  image->SetAutoSize(true);
  image->LoadJpeg(*path);
}

// The board is cleared first and the field table prepared, still hidden. The start position is set
// only when no move file is loaded; otherwise the board stays empty here.
void InitChessBoardData() {
  ClearChessBoard(Chess.Board);
  ShowChessFieldTable();
  if (!Show.ChessMoveFileLoaded) SetChessStartPosition(Chess.Board);
}

namespace {

// Reads the current page's section; a bad line shows its message and changes nothing.
std::optional<PositionSection> ReadCurrentSection() {
  PositionSection section = ReadPositionSection(Form1->RichEdit3->Text(), Show.PageIndex);
  if (section.result == PositionResult::BadLine) {
    platform::dialogs::Get().Message(section.message);
    return std::nullopt;
  }
  return section;
}

void ApplyCurrentSection(const PositionSection& section) {
  ApplyPositionSection(Chess.Board, section, View(), Chess.StartPositionUsed);
  // A page without a section keeps the lines of the last one read, so they are still there when a
  // game is saved.
  if (section.result != PositionResult::NoSection) Chess.LastPositionSection = section.lines;
}

}  // namespace

// Applies the section without first clearing the board or StartPositionUsed, which is what sets it
// apart from ResetChessPosition.
void LoadChessPosition() {
  if (const auto section = ReadCurrentSection()) ApplyCurrentSection(*section);
}

void ResetChessPosition() {
  // Read before anything is cleared, so that a bad line leaves the board as it was.
  const auto section = ReadCurrentSection();
  if (!section) return;
  ClearChessBoard(Chess.Board);
  Chess.StartPositionUsed = false;
  ApplyCurrentSection(*section);
}

// Prepares the table but leaves it hidden; ToggleChessFieldTable brings it into view. The place
// depends on Image1 and RichEdit7, so both need their final geometry before the call.
void ShowChessFieldTable() {
  TForm1* f = Form1;
  const platform::screen::Metrics m = platform::screen::Get();
  const QPoint image = f->Image1->mapTo(f, QPoint(0, 0));
  // The size follows the screen: 1920 x 1080 gives a panel of 444 x 430, and the grid inside it is
  // 20 less each way.
  f->Panel4->setGeometry(image.x() + f->Image1->width() + 20, f->RichEdit7->y(), m.width / 5 + 60,
                         m.height / 3 + 70);
  platform::form_helpers::SetColour(f->Panel4, QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
  QTableWidget* grid = f->StringGrid1;
  grid->setParent(f->Panel4);
  grid->setGeometry(10, 10, f->Panel4->width() - 20, f->Panel4->height() - 20);
  grid->setRowCount(9);
  grid->setColumnCount(9);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Row 0 holds the letters a to h and column 0 the numbers, counted downwards: row 1 is 8 and row
  // 8 is 1. The corner is empty and the 64 fields start with a blank.
  for (int r = 0; r <= 8; ++r)
    for (int c = 0; c <= 8; ++c) {
      QString text = QStringLiteral(" ");
      if (r == 0 && c >= 1) text = QString(QChar('a' + c - 1));
      if (c == 0 && r >= 1) text = QString::number(9 - r);
      if (r == 0 && c == 0) text.clear();
      // The grid owns its items and deletes the one it replaces, so calling this repeatedly leaks
      // nothing.
      grid->setItem(r, c, new QTableWidgetItem(text));
    }
  grid->hide();
  f->Panel4->hide();
}

void FillChessFieldGrid() {
  // Recording and replay each keep their own last target field; the one of the current mode is
  // passed on for the field texts.
  const ChessField target =
      Show.ChessRecordMode ? Chess.Record.LastTarget : Chess.Replay.LastTarget;
  QTableWidget* grid = Form1->StringGrid1;
  // Until ShowChessFieldTable has given the grid its 9 x 9 cells there is nothing to fill.
  if (grid->rowCount() < 9 || grid->columnCount() < 9) return;
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 8; ++c)
      grid->setItem(r, c, new QTableWidgetItem(ChessGridText(Chess.Board, c, r, target)));
}

void ToggleChessFieldTable() {
  Chess.ChessFieldTableShown = !Chess.ChessFieldTableShown;
  if (Chess.ChessFieldTableShown) {
    Form1->Panel4->raise();
    Form1->Panel4->show();
    // The grid was hidden separately from its panel, so showing the panel alone would not bring it
    // back.
    Form1->StringGrid1->show();
    FillChessFieldGrid();
  } else {
    Form1->Panel4->hide();
  }
}

void ShowChessFieldInfo(int x, int y) {
  // Takes picture pixels, not control pixels. A point for which ChessFieldInfo has no text shows
  // no message.
  if (const auto text = ChessFieldInfo(Chess.Board, x, y)) platform::dialogs::Get().Message(*text);
}

void SetChessLabelHints() {
  for (const ChessLabelHint& h : ChessLabelHints(Show.ChessModesSwitchable, Show.ChessRecordMode)) {
    // The toolbar labels that a show has; those not made yet are left out.
    QLabel* label = Form1->findChild<QLabel*>(h.label);
    if (!label) continue;
    // An empty caption means the label keeps its text; the hint is set in either case.
    if (!h.caption.isEmpty()) label->setText(h.caption);
    label->setToolTip(h.hint);
  }
  // The captions changed their widths.
  LayoutToolbar();
}

QString HighlightMoveInList(platform::RichEdit* edit, int number) {
  const int i = FindMoveLine(edit->Lines(), number);
  if (i < 0) return QString();
  const QString line = edit->Line(i);
  const int column = MoveNumberColumn(line);
  // With the number at column 2, "  12. e2e4" becomes "  >12. e2e4". The returned text comes from
  // the line as it was before, so it is "12. e2e4" without the mark.
  edit->SetLine(i, line.left(column) + QChar('>') + line.mid(column));
  // After the insertion this column holds the ">", so the mark itself is selected and scrolled
  // into view.
  edit->Select(edit->LineStart(i) + column, 1);
  edit->ScrollToCaret();
  return line.mid(column);
}

void ChessImageMouseDown(Qt::MouseButton button, int x, int y) {
  if (!Show.ChessMode) return;
  // Converted once for both uses below, since the field read-out and the recording work in picture
  // pixels.
  const QPoint p = ToPicturePixels(x, y);
  if (button == Qt::RightButton) {
    ShowChessFieldInfo(p.x(), p.y());
    return;
  }
  // The right button reads out a field in replay and recording alike. Other buttons count only
  // while recording, and not on the first page, index 0.
  if (Show.PageIndex < 1 || !Show.ChessRecordMode) return;
  RecordChessClick(Chess.Board, Chess.Record, View(), p.x(), p.y());
}

// The view of the toolbar operations (korvelan_u_chesstools.cpp).
ChessView& ChessWindowView() { return View(); }

}  // namespace korvelan_u
