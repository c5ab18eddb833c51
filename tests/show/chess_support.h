#pragma once
// A stand-in for the chess window parts: it records every picture pasted, holds the move list as
// lines and remembers the side label, the waits and the field-table updates.

#include "player/show/korvelan_u_chessboard.h"
#include "player/show/korvelan_u_chessrules.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace chesstest {

struct Paste {
  QPoint at;
  QString name;
};

class FakeChessView : public korvelan_u::ChessView {
 public:
  std::vector<Paste> pastes;
  QStringList lines;
  QString side;
  std::vector<int> delays;
  int boardChanges = 0;
  QStringList messages;        // every message box and the prompt for Black, in order
  QStringList prompts;         // the prompts for Black only
  std::deque<QString> inputs;  // answers of the input boxes; the default when empty
  QStringList inputPrompts;    // "title|prompt|default" of every input box

  void PasteField(QPoint at, const QString& name) override { pastes.push_back({at, name}); }
  int MoveLineCount() const override { return int(lines.size()); }
  QString MoveLine(int index) const override { return lines.value(index); }
  void SetMoveLine(int index, const QString& text) override {
    if (index >= 0 && index < lines.size()) lines[index] = text;
  }
  void AddMoveLine(const QString& text) override { lines << text; }
  void DeleteMoveLine(int index) override {
    if (index >= 0 && index < lines.size()) lines.removeAt(index);
  }
  void SetSideToMove(const QString& text) override { side = text; }
  void Delay(int ms) override { delays.push_back(ms); }
  void Message(const QString& text) override { messages << text; }
  void BlackPrompt(const QString& text) override {
    messages << text;
    prompts << text;
  }
  QString Input(const QString& title, const QString& prompt, const QString& def) override {
    inputPrompts << title + "|" + prompt + "|" + def;
    if (inputs.empty()) return def;
    const QString answer = inputs.front();
    inputs.pop_front();
    return answer;
  }
  void BoardChanged() override { ++boardChanges; }

  // The last picture pasted at the field's place, or "" when none was.
  QString LastPictureAt(korvelan_u::ChessField f) const {
    const QPoint at = korvelan_u::ChessFieldXY(f);
    for (auto it = pastes.rbegin(); it != pastes.rend(); ++it)
      if (it->at == at) return it->name;
    return QString();
  }
};

// A board from a list of "square,entry" texts ("e1,KWS"); every other field empty.
inline korvelan_u::ChessBoard BoardOf(std::initializer_list<const char*> pieces) {
  korvelan_u::ChessBoard board;
  for (const char* p : pieces) {
    const QString s = QString::fromUtf8(p);
    board.At({s.at(0).unicode() - 'a' + 1, s.at(1).unicode() - '0'}) = s.mid(3);
  }
  return board;
}

inline korvelan_u::ChessField F(const char* square) {
  return {square[0] - 'a' + 1, square[1] - '0'};
}

// Page-picture pixels inside the field's click cell.
inline QPoint ClickOf(korvelan_u::ChessField f) {
  return QPoint(korvelan_u::kChessGridLeft + (f.file - 1) * korvelan_u::kChessFieldSize + 30,
                korvelan_u::kChessGridTop + (8 - f.rank) * korvelan_u::kChessFieldSize + 30);
}

}  // namespace chesstest
