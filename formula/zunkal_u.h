#pragma once
// Window TForm13 (global Form13) of unit zunkal_u.

#include "platform/form.h"

class TForm13 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm13(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm13* Form13;

namespace zunkal_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace zunkal_u
