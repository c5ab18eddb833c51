// The show archive's directory block, the index file lines.

#include "platform/files.h"
#include "platform/text.h"
#include "player/show/pack1_u_archive.h"

#include <array>
#include <cstring>

namespace pack1_u {

namespace {
using platform::text::LowerCase;
using platform::text::Trim;

const std::array<QString, 6> kVideoMarks = {QStringLiteral(".avi"), QStringLiteral(".wmv"),
                                            QStringLiteral(".mpg"), QStringLiteral(".mp4"),
                                            QStringLiteral(".mov"), QStringLiteral(".flv")};

QString Normal(const QString& name) { return LowerCase(Trim(name)); }

// Lowest byte first, whatever the machine's byte order: 672224 is 0x0A41E0 and is stored as E0 41
// 0A and five zero bytes. Shifting the unsigned value keeps negative numbers well defined.
void PutInt64(char* at, int64_t v) {
  auto u = static_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int64_t GetInt64(const char* at) {
  uint64_t u = 0;
  // Without the step through unsigned char, a byte such as 0xE0 could be sign-extended and set all
  // the higher bits of the result.
  for (int i = 0; i < 8; ++i) u |= uint64_t(static_cast<unsigned char>(at[i])) << (8 * i);
  return static_cast<int64_t>(u);
}

// Directory texts are mostly ASCII, which cp1252 shares; only other bytes need the converter.
QString FieldText(const char* at, int length) {
  // The "0" of free records is shared, so a directory of free records costs no allocations.
  static const QString zero = QStringLiteral("0");
  if (length == 1 && at[0] == '0') return zero;
  for (int i = 0; i < length; ++i)
    if (static_cast<unsigned char>(at[i]) >= 0x80)
      return platform::text::FromCp1252(QByteArray(at, length));
  return QString::fromLatin1(at, length);
}

// A length-prefixed text field: the length byte, then the characters, the rest left zero.
void PutShortString(char* at, int field, const QString& text) {
  // Cutting to the field less its length byte keeps the text inside the field and its length
  // within one byte. The remaining bytes are not touched, so the caller must pass zeroed memory.
  QByteArray bytes = platform::text::ToCp1252(text.left(field - 1));
  at[0] = static_cast<char>(bytes.size());
  std::memcpy(at + 1, bytes.constData(), size_t(bytes.size()));
}
}  // namespace

bool IsVideoFile(const QString& name) {
  const QString n = Normal(name);
  for (const QString& mark : kVideoMarks)
    if (n.contains(mark)) return true;
  return false;
}

bool IsTitleOrBackgroundJpg(const QString& name) {
  const QString n = Normal(name);
  if (!n.contains(QStringLiteral(".jpg"))) return false;
  return n.contains(QStringLiteral("titel")) || n.contains(QStringLiteral("backgraph"));
}

bool IsPlaceholderName(const QString& name) {
  return IsTitleOrBackgroundJpg(name) && !IsVideoFile(name);
}

bool IsFreeRecordName(const QString& name) {
  const QString n = Trim(name);
  return n.isEmpty() || n == QStringLiteral("0");
}

bool TakesIntoIndex(const QString& name, const QString& param) {
  const QString ext = LowerCase(platform::files::ExtractFileExt(name));
  if (ext == QStringLiteral(".jpg") || ext == QStringLiteral(".pdf") || IsVideoFile(name))
    return true;
  // Texts are held to more conditions than pictures, PDFs and videos, which are accepted whatever
  // their Param. A picture marked "#" therefore enters the index entries here, but
  // FormatArchivText still leaves it out of the written text.
  if (ext == QStringLiteral(".rtf") || ext == QStringLiteral(".txt"))
    return !param.contains(ScanMark) && !name.contains(QStringLiteral("titel"));
  return false;
}

QByteArray PlaceholderBytes() {
  QByteArray b(PlaceholderSize, '1');
  b[0] = char(0xE0);
  return b;
}

RsdDirectoryArray FreeDirectory() {
  RsdDirectoryRecord free;
  free.Name = QStringLiteral("0");
  free.Param = QStringLiteral("0");
  // The array has its full length from the start, so BuildDirectoryFor can fill records by index
  // and whatever it does not reach stays free.
  return RsdDirectoryArray(RsdRecordCount, free);
}

QByteArray EncodeRsdDirectory(const RsdDirectoryArray& records) {
  // Built as the whole in-memory array, of which the first 672224 bytes are stored.
  QByteArray all(qsizetype(RsdRecordCount) * RsdRecordSize, '\0');
  RsdDirectoryArray free = FreeDirectory();
  for (int i = 0; i < RsdRecordCount; ++i) {
    const RsdDirectoryRecord& r = i < int(records.size()) ? records[size_t(i)] : free[size_t(i)];
    char* at = all.data() + qsizetype(i) * RsdRecordSize;
    PutShortString(at, RsdNameField, r.Name);
    PutShortString(at + RsdNameField, RsdParamField, r.Param);
    PutInt64(at + RsdSizeAt, r.Size);
    PutInt64(at + RsdOffsetAt, r.Offset);
  }
  // The array has 702234 bytes before the cut. Record 2873 is left incomplete and the later ones
  // vanish, which is why callers may fill only RsdMaxFiles records.
  all.truncate(RsdDirectorySize);
  return all;
}

RsdRawRecord DecodeRsdRecord(const QByteArray& block, int index) {
  // The default record has an empty Name, so IsFreeRecordName treats an out-of-range request as a
  // free record.
  if (index < 0 || index >= RsdMaxFiles || block.size() < RsdDirectorySize) return RsdRawRecord();
  return DecodeRsdRecordBytes(block.constData() + qsizetype(index) * RsdRecordSize);
}

RsdRawRecord DecodeRsdRecordBytes(const char* at) {
  RsdRawRecord r;
  r.nameLength = static_cast<unsigned char>(at[0]);
  r.paramLength = static_cast<unsigned char>(at[RsdNameField]);
  // The text is clamped to its field while nameLength keeps the stored byte. A length byte of 200
  // yields 32 characters and nameLength 200, which the unpack's check then reports as damage.
  r.Name = FieldText(at + 1, qMin(r.nameLength, RsdNameMax));
  r.Param = FieldText(at + RsdNameField + 1, qMin(r.paramLength, RsdParamMax));
  r.Size = GetInt64(at + RsdSizeAt);
  r.Offset = GetInt64(at + RsdOffsetAt);
  return r;
}

std::vector<ArchivEntry> ParseArchivLines(const QStringList& lines) {
  std::vector<ArchivEntry> entries;
  for (const QString& raw : lines) {
    const QString line = Trim(raw);
    if (line.isEmpty()) continue;
    const qsizetype semi = line.indexOf(QChar(';'));
    if (semi < 0) {
      // The case is kept here; BuildDirectoryFor lowers it when it fills the record.
      entries.push_back({line, QString()});
    } else {
      // Only the first semicolon separates: "Song.MP3; a;b" gives the name "song.mp3" and the
      // Param " a;b" with its leading blank.
      entries.push_back({LowerCase(line.left(semi)), line.mid(semi + 1).left(ArchivParamMax)});
    }
  }
  return entries;
}

QString FormatArchivText(const std::vector<ArchivEntry>& entries) {
  QStringList lines;
  for (const ArchivEntry& e : entries) {
    if (e.Param.contains(ScanMark)) continue;
    if (Trim(e.Param).isEmpty())
      lines.append(e.Name);
    else
      lines.append(e.Name + QStringLiteral("; ") + e.Param);
  }
  return platform::text::JoinLinesCrLf(lines);
}

}  // namespace pack1_u
