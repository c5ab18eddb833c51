#include "player/zunsound1_u.h"

TForm30* Form30 = nullptr;

TForm30::TForm30(QWidget* parent) : platform::Form(QStringLiteral("Form30"), parent) {
  setWindowTitle(QStringLiteral("Tonaufnahme"));
}

void TForm30::FormCreate() {}

namespace zunsound1_u {
void ResetUnit() {}
}  // namespace zunsound1_u
