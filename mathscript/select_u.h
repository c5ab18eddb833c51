#pragma once
// Window TForm28 (global Form28) of unit select_u: the choice of the select statement, a radio
// group of numbered items; a click on an item closes it, Esc cancels.

#include "platform/form.h"

class QButtonGroup;
class QGroupBox;
class QHBoxLayout;
class QLabel;

class TForm28 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm28(QWidget* parent = nullptr);
  void FormCreate() override;

  QGroupBox* RadioGroup1 = nullptr;
  QLabel* Label1 = nullptr;
  // The item index chosen, -1 while none.
  int ItemIndex() const;
  // A click on item i (also called by tests): selects it and closes the window.
  void ClickItem(int i);

 protected:
  void FormActivate() override;
  void FormClose() override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  QButtonGroup* items_ = nullptr;
  QHBoxLayout* row_ = nullptr;
};

extern TForm28* Form28;

namespace select_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace select_u
