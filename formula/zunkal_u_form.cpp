#include "formula/zunkal_u.h"

TForm13* Form13 = nullptr;

TForm13::TForm13(QWidget* parent) : platform::Form(QStringLiteral("Form13"), parent) {
  setWindowTitle(QStringLiteral("Rechner"));
}

void TForm13::FormCreate() {}

namespace zunkal_u {
void ResetUnit() {
  Decimals = 2;
  NumWidth = 10;
  for (QString& part : CalcParts) part.clear();
  CalcNumbers.fill(0);
  CalcError = false;
}
}  // namespace zunkal_u
