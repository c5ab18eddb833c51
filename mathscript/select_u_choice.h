#pragma once
// The selection window's choices: the layout modes, the count and the result handed over when
// it closes.

#include <QString>

namespace select_u {

struct SelectState {
  QString SelectText;
  int SelectMode = 0;  // 0..6
  int SelectCount = 1;
  bool SelectZeroFlag = false;
  int SelectResult = 0;
  bool SelectCancel = false;
  int SelectBaseWidth = 321;
};
inline SelectState Select;

// The item texts of a layout (the extra "0" of modes 0..2 included unless SelectZeroFlag).
QStringList SelectItems(int mode, int count, bool zeroFlag);
// SelectResult for a chosen item index (-1: none) by the layout's rule, SelectCancel included.
int SelectResultFor(int mode, int count, bool zeroFlag, int itemIndex, bool cancel);

}  // namespace select_u
