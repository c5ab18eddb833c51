#pragma once
// What a reader worked out from a script line, kept for the line's exact text. A run meets the
// same lines again and again; a line is taken apart once, and again only when its text is no
// longer the one the entry was made from (rewritten, compressed, edited), so no entry is ever
// used for another text. The table has a fixed number of entries, one place per line number
// (line numbers N apart share a place), so it never grows.

#include <QString>

#include <algorithm>
#include <array>
#include <memory>

namespace tedit_u {

template <typename Decoded, int N>
class DecodedLines {
 public:
  static constexpr int kEntries = N;

  // The decoding of raw, the text of line lineIndex. decode(raw, out) fills an entry for a
  // text met for the first time at its place; out holds what the place held before, so its
  // strings' storage can be reused. The reference is valid until the next call.
  template <typename Decode>
  const Decoded& Get(int lineIndex, const QString& raw, Decode decode) {
    Entry& e = (*entries_)[Place(lineIndex)];
    if (e.filled && e.raw.size() == raw.size() && e.raw == raw) return e.decoded;
    e.filled = false;  // a decode that throws leaves no entry behind
    e.raw = raw;
    decode(raw, e.decoded);
    e.filled = true;
    return e.decoded;
  }

  // The entries that hold a decoding.
  int Count() const {
    int n = 0;
    for (const Entry& e : *entries_) n += e.filled ? 1 : 0;
    return n;
  }
  void Clear() { entries_ = std::make_unique<std::array<Entry, N>>(); }

 private:
  struct Entry {
    QString raw;
    bool filled = false;
    Decoded decoded{};
  };
  static size_t Place(int lineIndex) { return size_t(unsigned(lineIndex) % unsigned(N)); }
  std::unique_ptr<std::array<Entry, N>> entries_ = std::make_unique<std::array<Entry, N>>();
};

// Writes src into dst, reusing dst's storage when it is its own and large enough.
inline void SetChars(QString& dst, QStringView src) {
  if (dst.size() != src.size()) dst.resize(src.size());
  if (!src.isEmpty()) std::copy(src.begin(), src.end(), dst.data());  // data() detaches
}

// The position of the first c in s from from on, -1 when none. A plain loop: the lines the
// readers look at are short, where the library's search costs more than it saves.
inline qsizetype IndexOfChar(QStringView s, QChar c, qsizetype from = 0) {
  for (qsizetype i = from < 0 ? 0 : from; i < s.size(); ++i)
    if (s[i] == c) return i;
  return -1;
}

}  // namespace tedit_u
