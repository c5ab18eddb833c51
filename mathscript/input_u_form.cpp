#include "mathscript/input_u.h"

TForm27* Form27 = nullptr;

TForm27::TForm27(QWidget* parent) : platform::Form(QStringLiteral("Form27"), parent) {
  setWindowTitle(QStringLiteral("Eingabe"));
}

void TForm27::FormCreate() {}

namespace input_u {
void ResetUnit() {}
}  // namespace input_u
