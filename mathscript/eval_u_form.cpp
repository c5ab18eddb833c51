#include "mathscript/eval_u.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* parent) : platform::Form(QStringLiteral("Form3"), parent) {
  setWindowTitle(QStringLiteral("Protokoll"));
}

void TForm3::FormCreate() {}

namespace eval_u {
void ResetUnit() {}
}  // namespace eval_u
