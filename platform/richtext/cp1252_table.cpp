#include "platform/richtext/cp1252_table.h"

#include "platform/text.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>

namespace platform::richtext {

namespace {

struct Tables {
  std::array<QChar, 256> toChar{};
  QHash<char16_t, unsigned char> toByte;
  Tables() {
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
    const QString s = platform::text::FromCp1252(all);
    for (int i = 0; i < 256; ++i) {
      toChar[i] = i < s.size() ? s[i] : QChar(i);
      toByte.insert(toChar[i].unicode(), static_cast<unsigned char>(i));
    }
  }
};

const Tables& Get() {
  static const Tables t;
  return t;
}

}  // namespace

QChar Cp1252ToChar(unsigned char b) { return Get().toChar[b]; }

std::optional<unsigned char> CharToCp1252(QChar c) {
  const auto& m = Get().toByte;
  auto it = m.constFind(c.unicode());
  if (it == m.constEnd()) return std::nullopt;
  return it.value();
}

}  // namespace platform::richtext
