// libFuzzer target for the chess texts of a show: any bytes as a position file and as a move
// list read and replay without a crash or undefined behaviour; the board keeps an entry in every
// field, and a bad position line leaves it as it was. Then the same bytes drive record-mode
// clicks (pairs of bytes as coordinates) and undos.
#include "platform/text.h"
#include "player/show/korvelan_u_chessboard.h"
#include "player/show/korvelan_u_chessrules.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using namespace korvelan_u;

class QuietView : public ChessView {
 public:
  QStringList lines;
  void PasteField(QPoint, const QString&) override {}
  int MoveLineCount() const override { return int(lines.size()); }
  QString MoveLine(int i) const override { return lines.value(i); }
  void SetMoveLine(int i, const QString& t) override {
    if (i >= 0 && i < lines.size()) lines[i] = t;
  }
  void AddMoveLine(const QString& t) override { lines << t; }
  void DeleteMoveLine(int i) override {
    if (i >= 0 && i < lines.size()) lines.removeAt(i);
  }
  void SetSideToMove(const QString&) override {}
  void Delay(int) override {}
  void Message(const QString&) override {}
  void BlackPrompt(const QString&) override {}
  QString Input(const QString&, const QString&, const QString& def) override { return def; }
  void BoardChanged() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
  const QString text = platform::text::FromCp1252(bytes);
  QuietView view;
  ChessBoard board;
  SetChessStartPosition(board);
  bool startUsed = false;
  for (int page = 0; page < 3; ++page) {
    const ChessBoard before = board;
    const PositionSection s = LoadChessPosition(board, text, page, view, startUsed);
    if (s.result == PositionResult::BadLine && !(board == before)) std::abort();
  }
  ChessReplayState replay;
  view.lines = platform::text::SplitLines(text);
  StartCaptureLists(replay, view);
  for (int n = 1; n < 40 && !replay.ChessGameOver; ++n) {
    const int i = FindMoveLine(view.lines, n);
    const QString line = i < 0 ? QString() : view.lines[i].mid(MoveNumberColumn(view.lines[i]));
    ReplayNextChessMove(board, replay, view, line, 0);
  }
  ChessRecordState record;
  StartChessRecording(board, record);
  for (size_t k = 0; k + 1 < size && k < 400; k += 2) {
    if (data[k] == 0xFF) {
      UndoLastChessMove(board, record, view);
      continue;
    }
    RecordChessClick(board, record, view, data[k] * 3 - 40, data[k + 1] * 3 - 40);
  }
  for (const auto& file : board.Field)
    for (const QString& entry : file)
      if (entry.isEmpty()) std::abort();
  return 0;
}
