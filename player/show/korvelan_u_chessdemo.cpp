/*
 * Supplies the fixed texts of two demo games, two move lists and one position, as new string lists
 * in the formats that FindMoveLine, ReplayNextChessMove and ReadPositionSection read.
 */
#include "player/show/korvelan_u_chessdemo.h"

namespace korvelan_u {

// The heading lines do not start with a number and a dot, so FindMoveLine passes over them. Move
// 23 has no part for Black, which makes ReplayNextChessMove set ChessGameOver after White's move.
QStringList ChessDemoGame() {
  return {
      QStringLiteral(" "),
      QStringLiteral("Königsgambit"),
      QStringLiteral("Weiß: Aurel Brenstedt - Schwarz: Kasimir Olvary"),
      QStringLiteral("Ergebnis 1:0 im Vereinsturnier von 2026"),
      QStringLiteral(" "),
      QStringLiteral("1.  e2-e4   e7-e5"),
      QStringLiteral("2.  f2-f4   e5xf4"),
      QStringLiteral("3.  Sg1-f3  g7-g5"),
      QStringLiteral("4.  h2-h4   g5-g4"),
      QStringLiteral("5.  Sf3-e5  d7-d6"),
      QStringLiteral("6.  Se5xg4  Sg8-f6"),
      QStringLiteral("7.  Sg4xf6+ Dd8xf6"),
      QStringLiteral("8.  Sb1-c3  c7-c6"),
      QStringLiteral("9.  Lf1-c4  Lc8-e6"),
      QStringLiteral("10. Lc4xe6  f7xe6"),
      QStringLiteral("11. d2-d4   Lf8-e7"),
      QStringLiteral("12. Dd1-g4  Sb8-d7"),
      QStringLiteral("13. Lc1xf4  e6-e5"),
      QStringLiteral("14. d4xe5   d6xe5"),
      QStringLiteral("15. Lf4-g5  Df6-g6"),
      QStringLiteral("16. Lg5xe7  Ke8xe7"),
      QStringLiteral("17. Dg4xg6  h7xg6"),
      QStringLiteral("18. 0-0-0   Ta8-d8"),
      QStringLiteral("19. Td1xd7+ Td8xd7"),
      QStringLiteral("20. Th1-f1  Td7-d2"),
      QStringLiteral("21. Kc1xd2  Th8-d8+"),
      QStringLiteral("22. Kd2-e2  Td8-d4"),
      QStringLiteral("23. Tf1-f7++"),
  };
}

// The moves fit only the board of ChessDemoPosition: move 1 takes the bishop from d3 and captures
// the pawn on h7.
QStringList ChessDemoProblem() {
  return {
      QStringLiteral(" "),
      QStringLiteral("Schachproblem: Angriff auf h7 - Weiß ist am Zug und gewinnt"),
      QStringLiteral("Weiß: Mirela Tovanski - Schwarz: Jorin Haldegg"),
      QStringLiteral(" "),
      QStringLiteral("1.  Ld3xh7+ Kg8xh7"),
      QStringLiteral("2.  Sf3-g5+ Kh7-g8"),
      QStringLiteral("3.  Dd1-h5  Tf8-e8"),
      QStringLiteral("4.  Dh5-h7+ Kg8-f8"),
      QStringLiteral("5.  Dh7-h8++"),
  };
}

// The marker is the one for page index 1. Loading does not clear other fields, so the board must
// be empty beforehand, and the closing "#0" is needed, since a section without a following "#"
// reads as the start position.
QStringList ChessDemoPosition() {
  return {
      QStringLiteral("#02"),   QStringLiteral("g1,KW"), QStringLiteral("d1,DW"),
      QStringLiteral("f1,TW"), QStringLiteral("d3,LW"), QStringLiteral("f3,SW"),
      QStringLiteral("e5,BW"), QStringLiteral("f2,BW"), QStringLiteral("g2,BW"),
      QStringLiteral("h2,BW"), QStringLiteral("g8,KS"), QStringLiteral("d8,DS"),
      QStringLiteral("f8,TS"), QStringLiteral("e7,LS"), QStringLiteral("c6,SS"),
      QStringLiteral("f7,BS"), QStringLiteral("g7,BS"), QStringLiteral("h7,BS"),
      QStringLiteral("e6,BS"), QStringLiteral("#0"),
  };
}

}  // namespace korvelan_u
