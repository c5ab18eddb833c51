#pragma once
// The two demo games of chess shows ([P]): a whole game from the start position and a problem
// with its own position text (the formats are those of korvelan_u_chessboard.h).

#include <QStringList>

namespace korvelan_u {

// A King's Gambit of 23 moves: header (blank line, opening, players, result, blank line), then
// one line per move; the last line holds White's move only.
QStringList ChessDemoGame();
// A problem of five moves ("Weiß ist am Zug und gewinnt") played from ChessDemoPosition.
QStringList ChessDemoProblem();
// The problem's position text: "#02", 18 pieces, "#0".
QStringList ChessDemoPosition();

}  // namespace korvelan_u
