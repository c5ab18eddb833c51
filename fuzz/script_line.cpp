// Feeds arbitrary lines to ExecuteScriptLine on a small script text, inside and outside a run:
// no crash, no undefined behaviour, no value that is not finite in a variable or a point, and
// the text keeps its lines. No boxes are installed (a message shows nothing, an input box
// answers its default); the xy list files go to a private folder.
//
// Input: byte 0, bit 0 set = inside a run; the other bytes are the line (cp1252). The seeds in
// fuzz/corpus/script_line hold one line of each kind and command, both ways.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_datalist.h"
#include "mathscript/core/tedit_u_equations.h"
#include "mathscript/core/tedit_u_folders.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_values.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

bool AllFinite() {
  for (double v : mparse_u::ScriptVariables)
    if (!std::isfinite(v)) return false;
  for (const auto& p : tedit_u::Values.Points2D)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  for (const auto& p : tedit_u::Values.Points3D)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  return true;
}

// Prime tests and factorisations of huge numbers, and polygons of very many vertices in a run,
// are slow by design (Esc ends them); the fuzzer keeps their numbers short.
bool TooSlow(const QString& line) {
  const QString u = platform::text::UpperCase(line);
  int digits = 0;
  for (QChar c : u)
    if (c.isDigit()) ++digits;
  if (u.contains(QStringLiteral("PF"))) return digits > 9 || u.contains(QChar('E'));
  // A variable letter or an exponent can make the vertex count as large.
  if (const qsizetype at = u.indexOf(QStringLiteral("RVE")); at >= 0) {
    for (QChar c : u.mid(at + 3))
      if (c >= QChar('A') && c <= QChar('Z')) return true;
    return digits > 5;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  static QTemporaryDir folder;
  tedit_u::StartEnv.LastTextFolder = folder.path();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 400) return 0;
  const bool inRun = (data[0] & 1) != 0;
  const QString line = platform::text::FromCp1252(
      QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
  if (TooSlow(line)) return 0;
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = (i - 13) * 1.5;
  tedit_u::Run = {};
  tedit_u::Run.ScriptRunning = inRun;
  // A command in a run goes on with what stands in the number list; what an earlier input left
  // there (a count of millions for RVE) would make an input slow that is fast alone.
  tedit_u::Values.NumList.fill(0);
  zunkal_u::Format.Decimals = 2;
  zunkal_u::Format.NumWidth = 12;

  // The line in the middle of a small script, so that results and clearing meet other lines.
  tedit_u::LineListText text({QStringLiteral("a = 2*b = 6.00"), line, QStringLiteral("    z = 4"),
                              QStringLiteral("KOR(10,1)")});
  tedit_u::ScriptTextScope scope(text);
  tedit_u::ExecuteScriptLine(1, platform::text::Trim(line));
  tedit_u::ExecuteScriptLine(1, text.Line(1));  // once more on what the first run left
  if (!AllFinite()) std::abort();
  // A command writes at most 6 result lines (VGG); a transformation of the stored polyline
  // writes one per vertex.
  const double stored = tedit_u::Poly.PolyList[0];
  const int most = stored > 12 && stored <= 1000 ? int(stored) / 2 : 6;
  if (text.Count() < 1 || text.Count() > 4 + 2 * most) std::abort();
  if (zunkal_u::Format.Decimals < 0 || zunkal_u::Format.Decimals > 14) std::abort();
  return 0;
}
