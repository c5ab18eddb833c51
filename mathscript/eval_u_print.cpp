// Printing the protocol as text.

#include "mathscript/eval_u_protocol.h"
#include "platform/print/text_printer.h"
#include "platform/richtext/memo.h"
#include "platform/text.h"

namespace eval_u {
namespace {

const QString kIndent = QStringLiteral("    ");

}  // namespace

QStringList ProtocolPrintLines(const QStringList& lines) {
  QStringList out{kIndent, kIndent};
  for (const QString& line : lines) {
    if (platform::text::Trim(line) == QStringLiteral(".")) {
      out << QStringLiteral("\f") << kIndent;
    } else {
      out << kIndent + line;
    }
  }
  return out;
}

void PrintProtocol(platform::Memo* memo, int size) {
  QFont font = memo->font();
  font.setPointSize(size);
  platform::print::TextPrinter printer(font);
  // The result of opening the printer is not examined: with no printer nothing is printed.
  printer.Open();
  for (const QString& line : ProtocolPrintLines(memo->Lines())) printer.WriteLine(line);
  printer.Close();
}

}  // namespace eval_u
