// Random terms of point letters, numbers and operators through the complex and vector term
// evaluators, and as the arguments of the equation, complex and vector commands: no crash, no
// undefined behaviour, and every value a term or a command hands back is finite.
//
// The first byte chooses how the rest is read: as cp1252 text as it stands, or byte by byte as
// tokens of the term language (letters, numbers, operators, parentheses), which reaches deep
// terms far sooner than raw bytes do. It also chooses the 3-D flag and whether a run is active.
// No boxes are installed, so the interpreter's messages show nothing.

#include "formula/mparse_u.h"
#include "formula/zunkal_u_routines.h"
#include "mathscript/core/tedit_u_commands.h"
#include "mathscript/core/tedit_u_complex.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_results.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/core/tedit_u_values.h"
#include "mathscript/core/tedit_u_vectors.h"
#include "platform/text.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kTokens[] = {
    "A", "B", "C", "O", "H", "T", "Z", "a", "0", "1", "2",  "3",  "0.5", "1E3", "1E308", "2E-3",
    "(", ")", "(", ")", "+", "-", "*", "/", "^", "#", "(-", "(+", ",",   "1/3", "X",     "FUNTEX1",
};
constexpr int kTokenCount = int(sizeof kTokens / sizeof kTokens[0]);

// The words whose arguments are points, numbers or terms.
const char* const kWords[] = {
    "DET", "LGS", "LG2", "LG3", "LG4", "QUA", "EET", "GET", "KPX", "ADD", "SUB",
    "MUL", "DIV", "POT", "WUR", "POL", "BIN", "VEK", "VSU", "VDI", "VWI", "VFL",
    "VNV", "VGG", "VEG", "VNG", "VNA", "VLE", "VFA", "VEV", "VPR", "VSK", "VOL",
};
constexpr int kWordCount = int(sizeof kWords / sizeof kWords[0]);

void SetValues() {
  tedit_u::Values = {};
  auto& p2 = tedit_u::Values.Points2D;
  auto& p3 = tedit_u::Values.Points3D;
  p2[1] = {3, 4};             // A
  p2[2] = {1, -2};            // B
  p2[3] = {-8, 0};            // C
  p2[8] = {1E200, -1E200};    // H: overflows
  p2[20] = {1E-200, 5E-324};  // T: underflows
  p3[1] = {1, 2, 3};
  p3[2] = {4, 5, 6};
  p3[3] = {2, 4, 6};
  p3[8] = {1E200, 1E200, -1E200};
  p3[20] = {1E-200, 0, 5E-324};
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = (i % 5) - 2;
  mparse_u::ScriptVariables[size_t(mparse_u::VarIndexOf('H'))] = 1E300;
}

bool Finite(const tedit_u::Point3D& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool AllFinite() {
  for (double v : mparse_u::ScriptVariables)
    if (!std::isfinite(v)) return false;
  for (const auto& p : tedit_u::Values.Points2D)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  for (const auto& p : tedit_u::Values.Points3D)
    if (!Finite(p)) return false;
  return true;
}

QString TermFrom(const uint8_t* data, size_t size, bool tokens) {
  if (!tokens)
    return platform::text::FromCp1252(
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  QString term;
  for (size_t i = 0; i < size; ++i) term += QString::fromLatin1(kTokens[data[i] % kTokenCount]);
  return term;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 300) return 0;
  const uint8_t mode = data[0];
  const QString term = TermFrom(data + 2, size - 2, (mode & 1) != 0);
  SetValues();
  tedit_u::Run = {};
  tedit_u::Run.FunTex1 = QStringLiteral("a^(1/2)+b");
  tedit_u::Run.ScriptRunning = (mode & 2) != 0;
  tedit_u::Values.Is3D = (mode & 4) != 0;
  zunkal_u::Format.Decimals = 2 + (mode >> 5);
  zunkal_u::Format.NumWidth = zunkal_u::Format.Decimals + 3;

  if (const std::optional<tedit_u::Point2D> z =
          tedit_u::EvalComplexExpr(term, tedit_u::Values.Points2D))
    if (!std::isfinite(z->x) || !std::isfinite(z->y)) std::abort();
  if (const std::optional<tedit_u::Point2D> v =
          tedit_u::EvalVector2DExpr(term, tedit_u::Values.Points2D))
    if (!std::isfinite(v->x) || !std::isfinite(v->y)) std::abort();
  if (const std::optional<tedit_u::Point3D> v =
          tedit_u::EvalVector3DExpr(term, tedit_u::Values.Points3D))
    if (!Finite(*v)) std::abort();

  // The same text as the arguments of one command, in a small script that a run then follows
  // through its result lines.
  const QString line =
      QString::fromLatin1(kWords[data[1] % kWordCount]) + QChar('(') + term + QChar(')');
  tedit_u::LineListText text({QStringLiteral("a = 1"), line, QStringLiteral("KOR(10,1)")});
  tedit_u::ScriptTextScope scope(text);
  for (int i = 1; i < text.Count() && i < 12; ++i)
    tedit_u::ExecuteScriptLine(i, platform::text::Trim(text.Line(i)));
  if (!AllFinite()) std::abort();
  for (const QString& l : text.Lines())
    if (l.startsWith(tedit_u::ResultIndent) &&
        (l.contains(QStringLiteral("nan")) || l.contains(QStringLiteral("inf"))))
      std::abort();  // a result line with a value that is no number
  return 0;
}
