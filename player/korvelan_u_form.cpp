#include "player/korvelan_u.h"

#include <QPalette>
#include <QPushButton>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : platform::Form(QStringLiteral("Form1"), parent) {
  setWindowTitle(QStringLiteral("KORVELAN"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 0, 0));
  setPalette(pal);
  setAutoFillBackground(true);
  resize(1024, 768);
  Button1 = new QPushButton(QStringLiteral("Start SHOW"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(20, 20, 160, 40);
}

void TForm1::FormCreate() {}

namespace korvelan_u {
void ResetUnit() {}
}  // namespace korvelan_u
