/*
 * Cuts the bytes between p_ and end_ into one token per Next() call, choosing the kind from the
 * first byte or two. Only p_ moves, and it stays within end_. Token words are views into the
 * caller's array, which must stay alive and unchanged while they are used.
 */
#include "platform/richtext/rtf_lexer.h"

#include <algorithm>

namespace platform::richtext {

namespace {

constexpr int kMaxWordLength = 32;
constexpr int64_t kMaxParam = 2147483647;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

RtfToken RtfLexer::Next() {
  RtfToken t;
  while (p_ < end_ && (*p_ == '\r' || *p_ == '\n')) ++p_;
  if (p_ >= end_) return t;
  const char c = *p_;
  if (c == '{') {
    ++p_;
    t.kind = RtfToken::Kind::GroupOpen;
    return t;
  }
  if (c == '}') {
    ++p_;
    t.kind = RtfToken::Kind::GroupClose;
    return t;
  }
  if (c != '\\') {
    const char* start = p_;
    while (p_ < end_ && *p_ != '\\' && *p_ != '{' && *p_ != '}' && *p_ != '\r' && *p_ != '\n') ++p_;
    t.kind = RtfToken::Kind::Text;
    t.word = std::string_view(start, p_ - start);
    return t;
  }
  ++p_;  // the backslash
  if (p_ >= end_) {
    t.kind = RtfToken::Kind::Symbol;  // a backslash at the very end means nothing
    return t;
  }
  if (IsLetter(*p_)) {
    const char* start = p_;
    while (p_ < end_ && IsLetter(*p_)) ++p_;
    t.kind = RtfToken::Kind::Word;
    t.word = std::string_view(start, std::min<ptrdiff_t>(p_ - start, kMaxWordLength));
    bool negative = false;
    // A minus belongs to the word only before a digit: "\par-x" leaves "-x" as text.
    if (p_ + 1 < end_ && *p_ == '-' && IsDigit(p_[1])) {
      negative = true;
      ++p_;
    }
    if (p_ < end_ && IsDigit(*p_)) {
      int64_t v = 0;
      while (p_ < end_ && IsDigit(*p_)) {
        // Capping at each digit keeps v * 10 + 9 far inside 64 bits, however many digits follow.
        v = std::min<int64_t>(kMaxParam, v * 10 + (*p_ - '0'));
        ++p_;
      }
      t.hasParam = true;
      t.param = static_cast<int32_t>(negative ? -v : v);
    }
    if (p_ < end_ && *p_ == ' ') ++p_;
    if (t.word == "bin" && t.hasParam) {
      // A negative length counts as 0, so p_ cannot move backwards.
      int64_t n = std::clamp<int64_t>(t.param, 0, end_ - p_);
      t.kind = RtfToken::Kind::Binary;
      t.word = std::string_view(p_, static_cast<size_t>(n));
      p_ += n;
    }
    return t;
  }
  const char s = *p_++;
  if (s == '\'') {
    // "\'e9" gives 14 * 16 + 9 = 233; in "\'4g" only the backslash and quote are consumed and "4g"
    // follows as text.
    if (end_ - p_ >= 2 && HexValue(p_[0]) >= 0 && HexValue(p_[1]) >= 0) {
      t.kind = RtfToken::Kind::Hex;
      t.byte = static_cast<unsigned char>(HexValue(p_[0]) * 16 + HexValue(p_[1]));
      p_ += 2;
      return t;
    }
  }  // a broken escape comes out as the symbol "'", which means nothing
  t.kind = RtfToken::Kind::Symbol;
  // After CR LF the LF is skipped by the next call, giving one break.
  t.symbol = (s == '\r' || s == '\n') ? '\n' : s;
  return t;
}

}  // namespace platform::richtext
