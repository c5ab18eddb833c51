/*
 * Moves whole texts between the widget and cp1252 files; a load replaces the text only after the
 * read has succeeded, and a save hands over complete bytes.
 */
#include "platform/richtext/memo.h"

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

Memo::Memo(QWidget* parent) : ClassicEdit<QPlainTextEdit>(parent) { setTabChangesFocus(false); }

bool Memo::LoadFromFile(const QString& path) {
  auto text = platform::files::ReadCp1252(path);
  if (!text) return false;
  SetText(*text);
  return true;
}

bool Memo::SaveToFile(const QString& path) const {
  return platform::files::WriteBytesAtomic(
      path, platform::text::ToCp1252(platform::text::JoinLinesCrLf(Lines())));
}

}  // namespace platform
