#pragma once
// The main window TForm1 (global Form1) of unit korvelan_u: the full-screen player.

#include "platform/form.h"

class QPushButton;

class TForm1 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  void FormCreate() override;

  QPushButton* Button1 = nullptr;  // "Start SHOW"
};

extern TForm1* Form1;

namespace korvelan_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace korvelan_u
