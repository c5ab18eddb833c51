#include "player/pack1_u.h"

TForm8* Form8 = nullptr;

TForm8::TForm8(QWidget* parent) : platform::Form(QStringLiteral("Form8"), parent) {
  setWindowTitle(QStringLiteral("Archiv"));
}

void TForm8::FormCreate() {}

namespace pack1_u {
void ResetUnit() {}
}  // namespace pack1_u
