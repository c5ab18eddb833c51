#include "platform/stored_folder.h"

#include "platform/files.h"
#include "platform/text.h"

#include <QtEndian>

namespace platform::stored_folder {

QByteArray Encode(const QString& text) {
  const QByteArray bytes = text::ToCp1252OrUtf8(text::Trim(text));
  QByteArray out(4, '\0');
  const auto n = static_cast<uint32_t>(bytes.size());
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
  return out + bytes;
}

std::optional<QString> Decode(const QByteArray& bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const qint32 n = qFromLittleEndian<qint32>(bytes.constData());
  if (n < 0 || n > MaxTextLength || n > bytes.size() - 4) return std::nullopt;
  return text::Trim(text::FromUtf8OrCp1252(bytes.mid(4, n)));
}

bool Write(const QString& folder, const QString& name, const QString& text) {
  auto path = files::ResolveDataName(folder, name);
  return path && files::WriteBytesAtomicIfChanged(*path, Encode(text));
}

std::optional<QString> Read(const QString& folder, const QString& name) {
  // The length and at most MaxTextLength bytes of text: a larger file is never read whole.
  std::optional<QByteArray> bytes =
      files::ReadSmallFile(files::JoinPath(folder, name), 4 + MaxTextLength, files::OverLimit::Cut);
  if (!bytes) return std::nullopt;
  return Decode(*bytes);
}

QString ShowFolderPath() {
  // Never the current folder: a "SHOW" found there is the user's, and the unpack clears its
  // show folder first.
  const QString temp = files::PrivateTempDir();
  return temp.isEmpty() ? QString() : files::JoinPath(temp, QStringLiteral("SHOW"));
}

}  // namespace platform::stored_folder
