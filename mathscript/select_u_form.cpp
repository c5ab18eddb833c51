#include "mathscript/select_u.h"

TForm28* Form28 = nullptr;

TForm28::TForm28(QWidget* parent) : platform::Form(QStringLiteral("Form28"), parent) {
  setWindowTitle(QStringLiteral("Auswahl"));
}

void TForm28::FormCreate() {}

namespace select_u {
void ResetUnit() {}
}  // namespace select_u
