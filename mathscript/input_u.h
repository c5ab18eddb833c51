#pragma once
// Window TForm27 (global Form27) of unit input_u: the data entry of the invar, input2 and
// input3 statements, a grid of one row with an "<ok>" button.

#include "platform/form.h"

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

class TForm27 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm27(QWidget* parent = nullptr);
  void FormCreate() override;

  QTableWidget* StringGrid1 = nullptr;
  QPushButton* Button1 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;

  // Enter in the current cell (also called by tests).
  void GridEnter();
  // Double click in the grid: the calculator (when invar asked with "?"), then its result.
  void GridDoubleClick();

 protected:
  void FormActivate() override;
  void FormClose() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm27* Form27;

namespace input_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace input_u
