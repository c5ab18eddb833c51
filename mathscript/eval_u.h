#pragma once
// Window TForm3 (global Form3) of unit eval_u.

#include "platform/form.h"

class TForm3 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm3* Form3;

namespace eval_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace eval_u
