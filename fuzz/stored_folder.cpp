// The stored-folder file "averz.stm": any bytes are read without over-reading and give at most
// MaxTextLength characters.
#include "platform/stored_folder.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const QString dir = QDir::tempPath();
  static const QString name = QStringLiteral("averz.stm");
  QFile f(dir + QChar('/') + name);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
  f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  f.close();
  const std::optional<QString> text = platform::stored_folder::Read(dir, name);
  if (text && (text->size() > platform::stored_folder::MaxTextLength || size < 4)) std::abort();
  return 0;
}
