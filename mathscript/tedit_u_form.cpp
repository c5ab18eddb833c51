#include "mathscript/tedit_u.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : platform::Form(QStringLiteral("Form2"), parent) {
  setWindowTitle(QStringLiteral("Editor"));
}

void TForm2::FormCreate() {}

namespace tedit_u {
void ResetUnit() {}
}  // namespace tedit_u
