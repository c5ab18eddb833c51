// Feeds arbitrary text to the formula evaluator and the calculator's list and text routines:
// none may crash, read out of bounds or return a value that is not finite, and a text evaluated
// again from the evaluator's kept formulas gives what a fresh parse gives.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text =
      platform::text::FromCp1252(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = (i - 13) * 1.5;
  int status = -1;
  mparse_u::SetFormulaCache(mparse_u::FormulaCache::Off);
  const double v = mparse_u::EvaluateFormula(text, status);
  if (!std::isfinite(v) || status < 0 || status > 6 || status == 3 || status == 4) std::abort();
  if (status != 1 && status != 2 && v != 0) std::abort();
  // The kept formula (kept at its second call, run from the table at the third) gives the same.
  mparse_u::SetFormulaCache(mparse_u::FormulaCache::On);
  for (int call = 0; call < 3; ++call) {
    int keptStatus = -1;
    const double kept = mparse_u::EvaluateFormula(text, keptStatus);
    if (keptStatus != status || std::memcmp(&kept, &v, sizeof v) != 0) std::abort();
  }

  QString s = text;
  zunkal_u::CalcSubstituteVarValues(s);
  zunkal_u::FormatNumberList(s);
  zunkal_u::CalcSplitNumbers(text, zunkal_u::Lists.CalcNumbers);
  QString r = text;
  zunkal_u::CalcReplaceText(r, QStringLiteral("x"), QStringLiteral("(x)"), true);
  if (size < 40) {
    // A short sampled function: derivative and a coarse integral stay cheap.
    zunkal_u::CalcDerivative(text, 2, 0.5);
    zunkal_u::CalcIntegralSimpson(text, 0, 1);
  }
  return 0;
}
