#pragma once
// Window TForm30 (global Form30) of unit zunsound1_u.

#include "platform/form.h"

class TForm30 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm30(QWidget* parent = nullptr);
  void FormCreate() override;
};

extern TForm30* Form30;

namespace zunsound1_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace zunsound1_u
