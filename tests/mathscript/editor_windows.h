#pragma once
// The main window and the editor window created as at program start on a 1280 x 1024 screen at
// 96 pixels per inch, and taken down again with the interpreter's run state.

#include "app/program.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "platform/screen.h"
#include "player/korvelan_u.h"

class EditorWindows {
 public:
  EditorWindows() {
    platform::screen::SetOverride({1280, 1024, 96});
    program::ResetAllUnits();
    tedit_u::EditorFile = {};
    Form1 = new TForm1();
    Form1->RunFormCreate();
    Form2 = new TForm2();
    Form2->RunFormCreate();
  }
  ~EditorWindows() {
    tedit_u::RunHooks = {};
    tedit_u::RunLoop = {};
    tedit_u::Run = {};
    tedit_u::EditorFile = {};
    delete Form2;
    Form2 = nullptr;
    delete Form1;
    Form1 = nullptr;
    zunkal_u::Format.NumWidth = 10;
    zunkal_u::Format.Decimals = 2;
    platform::screen::ClearOverride();
  }
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;
};
