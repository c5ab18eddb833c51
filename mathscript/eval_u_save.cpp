// Saving the protocol under a name made from its header lines.

#include "formula/ftools_u.h"
#include "mathscript/eval_u.h"
#include "mathscript/eval_u_protocol.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/richtext/memo.h"
#include "platform/text.h"

namespace eval_u {
namespace {

// The trimmed text after the first ":" (the whole line when it has none).
QString AfterColon(const QString& line) {
  return platform::text::Trim(line.mid(line.indexOf(QChar(':')) + 1));
}

// Letters, digits, ".", "_", "-" and blank stay; everything else, the folder separators and
// drive colons above all, becomes "_".
QString SafeNamePart(const QString& s) {
  QString out = s;
  for (QChar& c : out) {
    const bool keep = c.isLetterOrNumber() || c == QChar('.') || c == QChar('_') ||
                      c == QChar('-') || c == QChar(' ');
    if (!keep) c = QChar('_');
  }
  return out;
}

}  // namespace

std::optional<QString> ProtocolFileName(const QStringList& lines) {
  if (lines.size() < 4) return std::nullopt;
  QString a = AfterColon(lines[1]);
  if (a.contains(QChar('.'))) a.truncate(a.indexOf(QChar('.')));
  QString b = AfterColon(lines[3]);
  if (b.contains(QChar(','))) b[b.indexOf(QChar(','))] = QChar('_');
  return SafeNamePart(b) + QChar('_') + SafeNamePart(a) + QStringLiteral(".txt");
}

}  // namespace eval_u

void TForm3::Button3Click() {
  auto& dlg = platform::dialogs::Get();
  const QStringList lines = Memo1->Lines();
  const std::optional<QString> name = eval_u::ProtocolFileName(lines);
  if (!name) {
    dlg.Message(eval_u::ShortProtocolText);
    return;
  }
  const QString path = platform::files::JoinPath(ftools_u::Folders.ProtocolDir, *name);
  if (!platform::files::WriteLines(path, lines)) {
    dlg.Box(eval_u::NotSavedText + QChar('\r') + path, QStringLiteral("Problem"),
            platform::dialogs::Buttons::Ok, platform::dialogs::Icon::Error);
    return;
  }
  dlg.Message(eval_u::SavedText + QChar('\r') + path);
}
