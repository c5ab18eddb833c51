#pragma once
// Window TForm27 (global Form27) of unit input_u.

#include "platform/form.h"

class TForm27 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm27(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm27* Form27;

namespace input_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace input_u
