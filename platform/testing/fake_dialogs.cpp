/*
 * Stands in for the real boxes by appending a record of each one and then answering without
 * showing a window. Answers come off the front of a queue for that kind of box and are used up, so
 * a test queues them in the order the boxes will appear. Opening and saving share one queue, and
 * so do both forms of text input. The scope class swaps a fake in through Install and later puts
 * back what Install returned.
 */
#include "platform/testing/fake_dialogs.h"

#include "platform/find_dialog.h"

namespace platform::dialogs {

namespace {
// The next queued answer; nothing when the queue is empty or the answer is a cancel.
std::optional<QString> TakeFront(std::deque<std::optional<QString>>& queue) {
  if (queue.empty()) return std::nullopt;
  // The text is copied out before pop_front destroys the entry. A queued cancel is used up like an
  // answer: {nullopt, "a"} gives a cancel first, then "a".
  const bool has = queue.front().has_value();
  QString value = has ? *queue.front() : QString();
  queue.pop_front();
  if (!has) return std::nullopt;
  return value;
}

}  // namespace

void FakeDialogs::Message(const QString& text, const QString& caption) {
  records.push_back({QStringLiteral("message"), caption, text, QString()});
}

void FakeDialogs::MessageAt(const QString& text, int x, int y) {
  records.push_back({QStringLiteral("messageAt"), QString(), text, QString(), x, y});
}

bool FakeDialogs::MessageAtPlace(const QString& text, const QString& caption, QPoint& place) {
  // The record keeps the place the caller asked for, so it is taken before a queued move
  // overwrites place.
  records.push_back({QStringLiteral("message"), caption, text, QString(), place.x(), place.y()});
  if (!placedMoves.empty()) {
    // A nullopt move leaves place alone but still counts for this box. Moves and answers are
    // separate queues, and either may be empty.
    if (placedMoves.front()) place = *placedMoves.front();
    placedMoves.pop_front();
  }
  if (placedAnswers.empty()) return true;
  const bool ok = placedAnswers.front();
  placedAnswers.pop_front();
  return ok;
}

Answer FakeDialogs::Box(const QString& text, const QString& caption, Buttons buttons, Icon) {
  records.push_back({QStringLiteral("box"), caption, text, QString()});
  if (!answers.empty()) {
    Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  // Without a queued answer, a test reaches the accepting branch only for boxes with a lone OK
  // button.
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
      return Answer::Cancel;
    default:
      return Answer::No;
  }
}

QString FakeDialogs::Input(const QString& title, const QString& prompt, const QString& def) {
  // Going through InputQuery gives one "input" record. A queued empty text is returned as empty;
  // only a cancel or an empty queue gives def.
  auto r = InputQuery(title, prompt, def);
  return r ? *r : def;
}

std::optional<QString> FakeDialogs::InputQuery(const QString& title, const QString& prompt,
                                               const QString& def) {
  records.push_back({QStringLiteral("input"), title, prompt, def});
  return TakeFront(inputs);
}

std::optional<QString> FakeDialogs::OpenFile(const FileDialogRequest& req) {
  // The suggested file name goes into text and the start folder into def, so Texts("open") lists
  // file names.
  records.push_back({QStringLiteral("open"), req.title, req.fileName, req.startDir});
  return TakeFront(files);
}

std::optional<QString> FakeDialogs::SaveFile(const FileDialogRequest& req) {
  records.push_back({QStringLiteral("save"), req.title, req.fileName, req.startDir});
  return TakeFront(files);
}

bool FakeDialogs::PrintSetup() {
  records.push_back({QStringLiteral("print"), QString(), QString(), QString()});
  if (printAnswers.empty()) return false;
  bool r = printAnswers.front();
  printAnswers.pop_front();
  return r;
}

std::optional<QFont> FakeDialogs::ChooseFont(const QFont& initial) {
  records.push_back({QStringLiteral("font"), QString(), initial.family(), QString()});
  if (fonts.empty()) return std::nullopt;
  std::optional<QFont> r = fonts.front();
  fonts.pop_front();
  return r;
}

void FakeDialogs::ShowFindDialog(FindDialog& box, int x, int y) {
  records.push_back({QStringLiteral("find"), box.windowTitle(), box.FindText(), QString(), x, y});
}

QStringList FakeDialogs::Texts(const QString& kind) const {
  QStringList out;
  for (const auto& r : records)
    if (kind.isEmpty() || r.kind == kind) out.append(r.text);
  return out;
}

QString FakeDialogs::LastText() const { return records.empty() ? QString() : records.back().text; }

FakeDialogsScope::FakeDialogsScope() {
  auto f = std::make_unique<FakeDialogs>();
  // Install takes over ownership, so a plain pointer is kept for access to the fake while it is
  // installed.
  fake_ = f.get();
  previous_ = Install(std::move(f));
}

// Nested scopes must end in reverse order, because each puts back what was installed when it
// began.
FakeDialogsScope::~FakeDialogsScope() { Install(std::move(previous_)); }

}  // namespace platform::dialogs
