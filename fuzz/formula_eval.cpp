// Feeds arbitrary text to the formula evaluator and the calculator's list and text routines:
// none may crash, read out of bounds or return a value that is not finite.

#include "formula/mparse_u.h"
#include "formula/zunkal_u.h"
#include "platform/text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text =
      platform::text::FromCp1252(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  for (int i = 1; i <= 26; ++i) mparse_u::ScriptVariables[size_t(i)] = (i - 13) * 1.5;
  int status = -1;
  const double v = mparse_u::EvaluateFormula(text, status);
  if (!std::isfinite(v) || status < 0 || status > 6 || status == 3 || status == 4) std::abort();
  if (status != 1 && status != 2 && v != 0) std::abort();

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
