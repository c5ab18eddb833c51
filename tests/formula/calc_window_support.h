#pragma once
// The calculator window under test: created as the program block creates it, shown on an
// injected 1024 x 768 screen with the fake dialogs, and driven by key events on its line.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "tests/platform/fake_programs.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace calctest {

inline double& Var(char upper) {
  return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(upper))];
}

// A line typed and entered, and what the line shows then.
struct LineCase {
  const char* typed;
  const char* shown;
  const char* why;
};

class CalcWindowTest : public ::testing::Test {
 protected:
  platform::dialogs::FakeDialogsScope dialogs;

  void SetUp() override {
    platform::screen::SetOverride({1024, 768, 96});
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
    platform::keys::ResetStates();
    Form13 = new TForm13();
    Form13->RunFormCreate();
    Form13->show();
  }
  void TearDown() override {
    QApplication::processEvents();
    delete Form13;
    Form13 = nullptr;
    platform::screen::ClearOverride();
    platform::keys::ResetStates();
    mparse_u::ResetUnit();
    zunkal_u::ResetUnit();
  }

  static QLineEdit* Line() { return Form13->Edit1; }
  static void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(Line(), k, m);
  }
  // Empties the line (Ctrl+A, Delete) and types text into it.
  static void Type(const QString& text) {
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    QTest::keyClicks(Line(), text);
  }
  // Types text and presses Enter; the line's text afterwards.
  static QString Enter(const QString& text) {
    Type(text);
    Key(Qt::Key_Return);
    return Line()->text();
  }
  // Closes the window as the system menu does; the text handed back.
  static QString CloseAndHandBack() {
    Form13->close();
    return zunkal_u::CalcWindow.CalcResult;
  }
};

}  // namespace calctest
