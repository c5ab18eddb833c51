#pragma once
// The main window and the editor window created as at program start (by default on a 1280 x 1024
// screen at 96 pixels per inch), and taken down again with the interpreter's run state and the
// script graphic's settings.

#include "app/program.h"
#include "formula/zunkal_u.h"
#include "mathscript/core/tedit_u_graphic.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_texttools.h"
#include "mathscript/tedit_u.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "player/korvelan_u.h"

#include <gtest/gtest.h>

class EditorWindows {
 public:
  explicit EditorWindows(platform::screen::Metrics screen = {1280, 1024, 96}) {
    platform::screen::SetOverride(screen);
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
    tedit_u::GraphicDraw = {};
    tedit_u::Window = {};
    zunkal_u::Format.NumWidth = 10;
    zunkal_u::Format.Decimals = 2;
    platform::screen::ClearOverride();
  }
  EditorWindows(const EditorWindows&) = delete;
  EditorWindows& operator=(const EditorWindows&) = delete;
};

// Whether a line that sets the run's error flag fails the test.
enum class LineErrors { Allowed, Fail };

// Every line of the current script text, from the first on, executed as a run executes it
// (result lines too); the editor's graphic and the main window's mirror must hold the same
// pixels after each line.
inline void RunLinesOnBothPictures(LineErrors errors = LineErrors::Allowed) {
  tedit_u::ScriptText& text = *tedit_u::Script.Text;
  tedit_u::Run.ScriptRunning = true;
  for (int i = 0; i < text.Count(); ++i) {
    const QString line = platform::text::Trim(text.Line(i));
    tedit_u::ExecuteScriptLine(i, line);
    if (errors == LineErrors::Fail) {
      EXPECT_FALSE(tedit_u::Run.ScriptError) << line.toStdString();
    }
    EXPECT_TRUE(Form1->Image5->Picture().Image() == Form2->Image1->Picture().Image())
        << "after line " << i << ": " << line.toStdString();
  }
  tedit_u::Run.ScriptRunning = false;
}
