#pragma once
// Result lines: a command hands each result back as a new line directly below its own line,
// four blanks (ResultIndent) followed by the result text. The k-th result of a command on line
// L goes to index L + k, so the results stand in the order they were written. A run executes
// these lines next, so values and points reach the variables and point tables through the text.
//
// Result texts: a value ("z = 4.00"), a formula ("y = 0.44 * x + 1.89"), a point
// ("= S(3.94,3.64)") or a text answer ("= Kein Schnittpunkt").

#include "mathscript/core/tedit_u_scripttext.h"

#include <QString>

namespace tedit_u {

inline const QString ResultIndent = QStringLiteral("    ");

class ResultWriter {
 public:
  ResultWriter(ScriptText& text, int lineIndex) : text_(text), lineIndex_(lineIndex) {}
  // Inserts ResultIndent + result below the command line and the results written before.
  void Add(const QString& result);
  int Written() const { return written_; }

 private:
  ScriptText& text_;
  int lineIndex_;
  int written_ = 0;
};

// A number in the shared number format (width NumWidth, Decimals decimals, trimmed; trailing
// zeros kept): 3.14159 with 2 decimals is "3.14".
QString FormatResultNumber(double value);
// A whole number as the result lines write it ("12", "-7").
QString FormatWholeNumber(double value);
// The value written with a width and decimals and then trimmed.
QString FormatTrimmed(double value, int width, int decimals);

}  // namespace tedit_u
