#pragma once
// Test stand-ins for the boxes of platform/dialogs: FakeDialogs records every box and answers
// from queues; FakeDialogsScope installs one for its lifetime.

#include "platform/dialogs.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace platform::dialogs {

// A scripted stand-in for tests: records every box and answers from queues. When a queue is
// empty it answers like pressing the default: OK, No, the default text, cancel.
class FakeDialogs : public Dialogs {
 public:
  struct Record {
    // "message" (also MessageAtPlace, with its place in x, y), "messageAt", "box", "input",
    // "open", "save", "print", "font", "find"
    QString kind;
    QString caption;  // caption or title
    QString text;     // text or prompt
    QString def;      // default text / start folder
    int x = 0, y = 0;
  };
  std::vector<Record> records;
  std::deque<Answer> answers;                 // for Box (and Question)
  std::deque<std::optional<QString>> inputs;  // for Input / InputQuery (nullopt = cancel)
  std::deque<std::optional<QString>> files;   // for OpenFile / SaveFile
  std::deque<bool> printAnswers;
  // For MessageAtPlace: where the user leaves each box (nullopt: where it opened) and whether it
  // is closed with its button (empty: yes).
  std::deque<std::optional<QPoint>> placedMoves;
  std::deque<bool> placedAnswers;
  std::deque<std::optional<QFont>> fonts;  // for ChooseFont (nullopt = cancel)

  void Message(const QString& text, const QString& caption) override;
  void MessageAt(const QString& text, int x, int y) override;
  bool MessageAtPlace(const QString& text, const QString& caption, QPoint& place) override;
  Answer Box(const QString& text, const QString& caption, Buttons buttons, Icon icon) override;
  QString Input(const QString& title, const QString& prompt, const QString& def) override;
  std::optional<QString> InputQuery(const QString& title, const QString& prompt,
                                    const QString& def) override;
  std::optional<QString> OpenFile(const FileDialogRequest& req) override;
  std::optional<QString> SaveFile(const FileDialogRequest& req) override;
  bool PrintSetup() override;
  std::optional<QFont> ChooseFont(const QFont& initial) override;
  // Records "find" with the box's title and find text at (x, y); the box stays hidden.
  void ShowFindDialog(FindDialog& box, int x, int y) override;

  // Texts of all records of one kind, in order.
  QStringList Texts(const QString& kind = QString()) const;
  // The last record's text, or "" when none.
  QString LastText() const;
};

// Installs a FakeDialogs for the lifetime of the guard and restores the previous implementation.
class FakeDialogsScope {
 public:
  FakeDialogsScope();
  ~FakeDialogsScope();
  FakeDialogs& fake() { return *fake_; }
  FakeDialogs* operator->() { return fake_; }

 private:
  FakeDialogs* fake_;
  std::unique_ptr<Dialogs> previous_;
};

}  // namespace platform::dialogs
