#pragma once
// Window TForm8 (global Form8) of unit pack1_u.

#include "platform/form.h"

class TForm8 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm8(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm8* Form8;

namespace pack1_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace pack1_u
