#pragma once
// Window TForm3 (global Form3) of unit eval_u: the test protocol window. It shows a protocol as
// text, prints it, saves it and closes after a question. The program creates it and never shows
// it; the graphic routines use Form3 as the owner of a temporary picture. The unit's state and
// routines are in mathscript/eval_u_protocol.h.

#include "platform/form.h"

class QPushButton;
class QWidget;

namespace platform {
class Memo;
}

class TForm3 : public platform::Form {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  void FormCreate() override;
  void FormClose() override;

  void Button1Click();  // "Print"
  void Button2Click();  // "Exit"
  void Button3Click();  // "Save"

  platform::Memo* Memo1 = nullptr;  // the protocol, one protocol line per text line
  QWidget* Panel1 = nullptr;        // below the memo, holds the three buttons
  QPushButton* Button1 = nullptr;
  QPushButton* Button3 = nullptr;  // disabled, as laid out
  QPushButton* Button2 = nullptr;

 private:
  void BuildProtocolControls();
};

extern TForm3* Form3;

namespace eval_u {
// Puts the unit's variables back to their start values (tests).
void ResetUnit();
}  // namespace eval_u
