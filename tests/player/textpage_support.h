#pragma once
// Set-up of the text page and exercise tests: the main window created as the program block does
// (injected 1280 x 1024 screen, fake dialogs), an open show in a folder of its own, and RTF texts
// made here.

#include "platform/testing/fake_dialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace texttest {

// An RTF document (Arial, the given size in points) whose paragraphs are the lines.
QByteArray Rtf(const QStringList& lines, int points = 14);

class TextScope {
 public:
  TextScope();
  ~TextScope();
  TextScope(const TextScope&) = delete;
  TextScope& operator=(const TextScope&) = delete;

  // Puts an RTF text into RichEdit2 as a question or page text would stand there, and sets up
  // its exercise.
  void ShowExercise(const QStringList& lines, int points = 14);
  // Types into answer field k and grades.
  void Type(int k, const QString& text);
  void Grade();

  platform::dialogs::FakeDialogs& dialogs() { return dialogs_.fake(); }
  QString folder;  // the show folder

 private:
  platform::dialogs::FakeDialogsScope dialogs_;
  QString savedCwd_;
};

}  // namespace texttest
