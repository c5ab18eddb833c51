#pragma once
// The run state that single lines and commands read: whether a script run is active (errors
// are then silent and set ScriptError instead of showing a box) and the script's error flag,
// which iferror tests. The run loop sets ScriptRunning for a run and keeps the formula texts.

#include <QString>

namespace tedit_u {

struct RunState {
  bool ScriptRunning = false;
  bool ScriptError = false;
  // Set by the input statements: Esc after a dialog (the run must end), an empty intex answer
  // (the run ends with "Abbruch: Fehler 1"), and intex's "w" repetition (tested by ifrep).
  bool AbortRequested = false;
  bool InputCancelled = false;
  bool RepeatFlag = false;
  // The formula-text variables funtex1..funtex5 (PFZ and DZN write FunTex1 in a run, NZD reads
  // it, KAL reads FunTex1 and FunTex2).
  QString FunTex1;
  QString FunTex2;
  QString FunTex3;
  QString FunTex4;
  QString FunTex5;
  // The position last chosen by zufun0 (IND reports it).
  int FunCycleIndex = 0;
  // The script contains "PAG(0)": KOR and CLR(0) write the "<F2=Back>" hint.
  bool ScriptHasPages = false;
};
inline RunState Run;

}  // namespace tedit_u
