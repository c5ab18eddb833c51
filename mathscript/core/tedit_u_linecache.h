#pragma once
// What a reader worked out from a script line, kept for the line's exact text. A run meets the
// same lines again and again; a line is taken apart once, and again only when its text is no
// longer the one the entry was made from (rewritten, compressed, edited), so no entry is ever
// used for another text. The table has a fixed number of entries, one place per line number
// (line numbers N apart share a place), so it never grows.

#include "platform/text.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <type_traits>

namespace tedit_u {

// a and b hold the same characters. Compared eight bytes at a time, the last eight overlapping
// the ones before: the texts compared are short, where a library call costs more than the
// compare itself.
inline bool SameChars(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  if (b.size() != n) return false;
  // The same characters, as a caller that hands one text over twice has them.
  if (a.data() == b.data()) return true;
  const char* const p = reinterpret_cast<const char*>(a.data());
  const char* const q = reinterpret_cast<const char*>(b.data());
  const size_t bytes = size_t(n) * 2;
  if (bytes < 8) {
    for (qsizetype i = 0; i < n; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  const auto word = [](const char* at) {
    quint64 w;
    std::memcpy(&w, at, sizeof w);
    return w;
  };
  // Sixteen bytes a step while more than sixteen are left, then the last eight or sixteen.
  size_t i = 0;
  for (; i + 16 < bytes; i += 16)
    if (((word(p + i) ^ word(q + i)) | (word(p + i + 8) ^ word(q + i + 8))) != 0) return false;
  if (i + 8 < bytes && word(p + i) != word(q + i)) return false;
  return word(p + bytes - 8) == word(q + bytes - 8);
}

// The in-place writes of line texts, shared with the rich edit's line model.
using platform::text::CopyChars;
using platform::text::Overlaps;
using platform::text::ReplaceChars;
using platform::text::SetChars;

template <typename Decoded, int N>
class DecodedLines {
 public:
  static constexpr int kEntries = N;

  // The decoding of raw, the text of line lineIndex. decode(raw, out) fills an entry for a
  // text met for the first time at its place; out holds what the place held before, so its
  // strings' storage can be reused. A decode that also takes a const QString* is handed the
  // text out was made from (nullptr when the place held nothing), so it may keep what the two
  // texts share. The reference is valid until the next call.
  template <typename Decode>
  const Decoded& Get(int lineIndex, const QString& raw, Decode decode) {
    Entry& e = (*entries_)[Place(lineIndex)];
    if (e.filled && SameChars(e.raw, raw)) return e.decoded;
    const bool had = e.filled;
    e.filled = false;  // a decode that throws leaves no entry behind
    if constexpr (std::is_invocable_v<Decode, const QString&, Decoded&, const QString*>) {
      decode(raw, e.decoded, had ? &e.raw : nullptr);
    } else {
      decode(raw, e.decoded);
    }
    // A copy in the entry's own storage, so the text's line is not shared and can be written
    // in place.
    SetChars(e.raw, raw);
    e.filled = true;
    return e.decoded;
  }

  // Changes the entry held, which Get gave out for line lineIndex, together with the text it
  // was made from: edit(text, decoded) must leave decoded what decode gives for the edited
  // text. False when held is not that entry's decoding any more (nothing is changed then).
  template <typename Edit>
  bool EditHeld(int lineIndex, const Decoded& held, Edit edit) {
    Entry& e = (*entries_)[Place(lineIndex)];
    if (!e.filled || &e.decoded != &held) return false;
    e.filled = false;
    edit(e.raw, e.decoded);
    e.filled = true;
    return true;
  }

  // The decoding held for raw at line lineIndex's place, nullptr when it holds none.
  const Decoded* Find(int lineIndex, const QString& raw) const {
    const Entry& e = (*entries_)[Place(lineIndex)];
    return e.filled && SameChars(e.raw, raw) ? &e.decoded : nullptr;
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

// The position of the first c in s from from on, -1 when none. A plain loop: the lines the
// readers look at are short, where the library's search costs more than it saves.
inline qsizetype IndexOfChar(QStringView s, QChar c, qsizetype from = 0) {
  for (qsizetype i = from < 0 ? 0 : from; i < s.size(); ++i)
    if (s[i] == c) return i;
  return -1;
}

}  // namespace tedit_u
