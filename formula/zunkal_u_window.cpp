// The calculator window's opening and closing, the variable list and the buttons.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"

#include "platform/dialogs.h"
#include "platform/text.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace zunkal_u {

void SelectVariableLine(QPlainTextEdit* edit, int column, int line) {
  QTextDocument* doc = edit->document();
  const int lines = doc->blockCount();
  line = std::clamp(line, 1, std::max(lines, 1));
  const QTextBlock block = doc->findBlockByNumber(line - 1);
  const int offset = std::clamp(column - 1, 0, std::max(block.length() - 1, 0));
  QTextCursor cursor(block);
  cursor.setPosition(block.position() + offset);
  edit->setTextCursor(cursor);
  edit->ensureCursorVisible();
}

}  // namespace zunkal_u

namespace {
const QString kLockedText = QStringLiteral("Variablenspeicher gesperrt !");
}  // namespace

void TForm13::FormActivate() {
  QLabel* memory = Label[8];
  memory->setText(QStringLiteral("Speicher mit 26 Variable: < a bis z >"));
  QPalette pal = memory->palette();
  pal.setColor(QPalette::WindowText, Qt::blue);
  memory->setPalette(pal);
  // Locks the list again at each activation; until the flag is set, Button3Click only shows the
  // locked message.
  zunkal_u::CalcWindow.VarListEnabled = false;
  ShowVariables(1);
  RichEdit1->hide();
  FocusLine();
}

void TForm13::FormClose() {
  QString line = Edit1->text();
  // CalcHandBack may alter line, so the edit is rewritten only if the text differs.
  zunkal_u::CalcWindow.CalcResult = zunkal_u::CalcHandBack(line);
  if (line != Edit1->text()) Edit1->setText(line);
}

void TForm13::FocusLine() {
  Edit1->setFocus();
  Edit1->selectAll();
  // Paint what changed now, without letting any other handler run.
  repaint();
}

void TForm13::ShowVariables(int sel) {
  QStringList lines;
  for (int i = 0; i < 26; ++i)
    lines.append(QStringLiteral(" ") + QChar('a' + i) + QStringLiteral(" = ") +
                 zunkal_u::FormatNumber(mparse_u::ScriptVariables[size_t(i + 1)]));
  RichEdit1->setPlainText(lines.join(QChar('\n')));
  zunkal_u::SelectVariableLine(RichEdit1, 1, sel + 1);
  FocusLine();
}

void TForm13::RichEdit1Click() {
  const QString line = RichEdit1->textCursor().block().text();
  Edit1->clear();
  Edit1->setFocus();
  // The first five characters hold the name and equals sign: " a = 2.00" gives "a = ", ready for a
  // new value at the end.
  Edit1->setText(platform::text::Trim(line.left(5)) + QChar(' '));
  Edit1->end(false);
}

void TForm13::Button1Click() {
  platform::dialogs::Get().Message(kLockedText);
  FocusLine();
}

void TForm13::Button2Click() { Close(); }

void TForm13::Button3Click() {
  if (!zunkal_u::CalcWindow.VarListEnabled) {
    platform::dialogs::Get().Message(kLockedText);
    ShowVariables(1);
  } else {
    ShowVariables(1);
    RichEdit1->show();
    RichEdit1->raise();
  }
  FocusLine();
}

bool TForm13::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // True keeps the key from reaching Edit1.
    return Edit1KeyDown(key->key(), key->modifiers());
  }
  // Mouse events go to the viewport, and by the release the press has already moved the cursor
  // that RichEdit1Click reads.
  if (watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonRelease) {
    RichEdit1Click();
    return false;
  }
  return platform::Form::eventFilter(watched, event);
}
