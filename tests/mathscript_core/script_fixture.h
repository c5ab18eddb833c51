#pragma once
// A script text of plain lines installed as the line executor's text, fake dialogs, and the
// interpreter's state put back to its start before each test.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_datalist.h"
#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_values.h"
#include "platform/dialogs.h"
#include "platform/testing/fake_dialogs.h"
#include "platform/text.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Result lines: each text after the four blanks of ResultIndent.
inline QStringList R(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QStringLiteral("    ") + QString::fromLatin1(t);
  return out;
}

inline const QString kEval = QStringLiteral(" Auswertungsfehler ! ");

enum class Mode { OutsideRun, InRun };

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest() {
    tedit_u::ResetScriptState();
    tedit_u::Hooks = {};
    // The core's boxes go to the fake dialogs, as the editor window routes them to the real ones.
    tedit_u::Boxes.Message = [](const QString& t) { platform::dialogs::Get().Message(t); };
    tedit_u::Boxes.Input = [](const QString& title, const QString& prompt, const QString& def) {
      return platform::dialogs::Get().Input(title, prompt, def);
    };
    tedit_u::StartEnv.LastTextFolder.clear();
    mparse_u::ResetUnit();
    zunkal_u::Format.Decimals = 2;
    zunkal_u::Format.NumWidth = 12;
  }
  ~ScriptTest() override {
    zunkal_u::Format.Decimals = 2;
    zunkal_u::Format.NumWidth = 10;
    tedit_u::Run = {};
    tedit_u::Boxes = {};
  }

  // Executes line i as the run loop hands it over (the trimmed line).
  void Exec(int i) { tedit_u::ExecuteScriptLine(i, platform::text::Trim(text.Line(i))); }

  // The lines after executing the single line `line` (line 0 of a text of that one line).
  QStringList RunLine(const QString& line, Mode mode = Mode::OutsideRun) {
    text.SetLines({line});
    tedit_u::Run.ScriptRunning = mode == Mode::InRun;
    Exec(0);
    return text.Lines();
  }
  // The result lines below line 0 after executing it.
  QStringList Results(const QString& line, Mode mode = Mode::OutsideRun) {
    QStringList l = RunLine(line, mode);
    l.removeFirst();
    return l;
  }

  static double& Var(char letter) {
    return mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf(letter))];
  }
  QStringList Boxes() const { return dialogs_.fake().Texts(); }

  tedit_u::LineListText text;
  tedit_u::ScriptTextScope scope_{text};
  mutable platform::dialogs::FakeDialogsScope dialogs_;
};
