#pragma once
// Ask mode: a question show shows the next question of "asktext.rtf" (held in RichEdit4) with
// every page, runs the question's page script around its exercise, and changes the text size of
// all questions (Ctrl+F11). The section rule is player/show/korvelan_u_exercisetext.h's
// QuestionSectionRange; the mode flags are the show's (Show.AskMode, Show.QuestionNo, ...).
//
// Marks of a question text: "$" the text stays editable, "@@" the question has a page script
// "_<page number>mskript.txt" in the show folder, "@@@" that script runs before the exercise is
// set up and its formula texts replace "[funtex1]" and "[funtex2]".

#include <QString>

#include <functional>

namespace korvelan_u {

inline constexpr int MaxFontSizeStep = 6;
inline const QString FontSizeCaption = QStringLiteral("Schriftgrößen-Änderung");

struct AskState {
  int FontSizeStep = 0;          // the last step entered
  bool FontSizeChanged = false;  // the last step was not 0
  int FontSizeDelta = 0;         // the sum of all steps
  // The question's script runs before its exercise (the text holds "@@@").
  bool PageHasScriptMark = false;
};
inline AskState Ask;

// What a run of the editor's script text leaves for the question text.
struct ScriptRunResult {
  QString FunTex1;
  QString FunTex2;
};
// Runs the script text of Form2->RichEdit1 from its first line (the interpreter's run with mode
// 1) and hands back its formula texts. The interpreter installs it; while none is installed no
// script runs and the formula texts are empty.
inline std::function<ScriptRunResult()> RunQuestionScript;

// Shows question Show.QuestionNo (a number below 1 counts as 1) over the blank background.
void ShowAskQuestion();
// Asks for a text-size step (-6 .. 6) and applies it to the whole question file.
void AskFontSizeChange();
// The name of the page script of the page index: "_" + (index + 1) + "mskript.txt".
QString QuestionScriptName(int pageIndex);

}  // namespace korvelan_u
