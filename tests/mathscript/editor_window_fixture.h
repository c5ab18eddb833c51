#pragma once
// The editor window made as the program makes it (after the main window and the calculator) and
// shown under the offscreen platform with the fake dialogs and an injected screen.

#include "app/program.h"
#include "formula/zunkal_u.h"
#include "mathscript/tedit_u.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/testing/fake_dialogs.h"
#include "player/korvelan_u.h"

#include <QApplication>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace editortest {

inline platform::screen::Metrics Screen1280() { return {1280, 1024, 96}; }

// Creates the windows at construction (Show() shows the editor, which runs its activation) and
// deletes them at the end.
class EditorWindow {
 public:
  explicit EditorWindow(platform::screen::Metrics m = Screen1280(),
                        std::optional<QRect> available = std::nullopt) {
    platform::screen::SetOverride(m);
    if (available) platform::screen::SetAvailableOverride(*available);
    program::ResetAllUnits();
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Form13 = new TForm13();
    Form13->RunFormCreate();
    Form2 = new TForm2();
    Form2->RunFormCreate();
  }
  ~EditorWindow() {
    delete Form2;
    Form2 = nullptr;
    delete Form13;
    Form13 = nullptr;
    delete Form1;
    Form1 = nullptr;
    platform::screen::ClearOverride();
  }
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  void Show() {
    Form2->show();
    QApplication::processEvents();
  }
  platform::dialogs::FakeDialogs& Fake() { return dialogs.fake(); }

  platform::dialogs::FakeDialogsScope dialogs;
};

// A key released on a control (the handlers act on key release).
inline void Release(QWidget* w, Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyRelease(w, key, m);
}

}  // namespace editortest
