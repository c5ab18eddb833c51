#pragma once
// The script fixture with points to set and whole runs of lines, for the equation, complex and
// vector commands.

#include "tests/mathscript_core/script_fixture.h"

#include <initializer_list>

// Result lines with texts beyond ASCII ("Lösungen"), given in UTF-8.
inline QStringList Utf8Results(std::initializer_list<const char*> texts) {
  QStringList out;
  for (const char* t : texts) out << QStringLiteral("    ") + QString::fromUtf8(t);
  return out;
}

class AlgebraTest : public ScriptTest {
 protected:
  static void Plane(char letter, double x, double y) {
    tedit_u::Values.Points2D[size_t(letter - 64)] = {x, y};
  }
  static void Space(char letter, double x, double y, double z) {
    tedit_u::Values.Points3D[size_t(letter - 64)] = {x, y, z};
  }
  static tedit_u::Point2D PlanePoint(char letter) {
    return tedit_u::Values.Points2D[size_t(letter - 64)];
  }

  // Runs every line from the first on as the run loop does, reaching the result lines too.
  QStringList RunAll(const QStringList& lines, Mode mode = Mode::InRun) {
    text.SetLines(lines);
    tedit_u::Run.ScriptRunning = mode == Mode::InRun;
    for (int i = 0; i < text.Count(); ++i) Exec(i);
    return text.Lines();
  }
  // The results of one line with ScriptError cleared first.
  QStringList Fresh(const char* line, Mode mode = Mode::OutsideRun) {
    tedit_u::Run.ScriptError = false;
    return Results(QString::fromLatin1(line), mode);
  }
  void ClearBoxes() { dialogs_.fake().records.clear(); }
};
