#pragma once
// Window TForm2 (global Form2) of unit tedit_u.

#include "platform/form.h"

class TForm2 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm2* Form2;

namespace tedit_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace tedit_u
