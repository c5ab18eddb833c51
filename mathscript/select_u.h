#pragma once
// Window TForm28 (global Form28) of unit select_u.

#include "platform/form.h"

class TForm28 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm28(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm28* Form28;

namespace select_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace select_u
