#include "platform/dialogs.h"

#include "platform/find_dialog.h"
#include "platform/richtext/text_lines.h"

namespace platform::dialogs {

namespace {
std::unique_ptr<Dialogs>& Current() {
  static std::unique_ptr<Dialogs> current;
  return current;
}
}  // namespace

bool Dialogs::Question(const QString& text) {
  return Box(text, QStringLiteral("Frage"), Buttons::YesNo, Icon::Question) == Answer::Yes;
}

void Dialogs::ShowFindDialog(FindDialog& box, int x, int y) {
  box.move(x, y);
  box.show();
  box.raise();
  box.activateWindow();
}

Dialogs& Get() {
  // A box shows the windows behind it with the text lines written so far.
  richtext::TextLines::FlushAllPending();
  auto& c = Current();
  if (!c) c = MakeQtDialogs();
  return *c;
}

std::unique_ptr<Dialogs> Install(std::unique_ptr<Dialogs> d) {
  auto& c = Current();
  std::unique_ptr<Dialogs> old = std::move(c);
  c = std::move(d);
  return old;
}

}  // namespace platform::dialogs
