#include "mathscript/core/tedit_u_results.h"

#include "formula/zunkal_u_routines.h"
#include "platform/text.h"

namespace tedit_u {

void ResultWriter::Add(const QString& result) {
  ++written_;
  text_.InsertLine(lineIndex_ + written_, ResultIndent + result);
}

QString FormatResultNumber(double value) { return zunkal_u::FormatNumber(value); }

QString FormatWholeNumber(double value) { return FormatTrimmed(value, 0, 0); }

QString FormatTrimmed(double value, int /*width*/, int decimals) {
  // The padding to the width is all that Trim would take away again.
  return platform::text::FormatFixedTrimmed(value, decimals);
}

}  // namespace tedit_u
