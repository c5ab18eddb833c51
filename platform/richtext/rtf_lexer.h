#pragma once
// Splits RTF bytes into tokens. The lexer never fails: whatever the bytes are, it returns
// tokens until the data ends, and every call consumes at least one byte.
//
//   "{" "}"             group open and close
//   "\" letters [-]digits [" "]
//                       control word with an optional parameter; a single blank after it is
//                       part of the word. Names longer than 32 letters are cut; parameters are
//                       clamped to -2147483647 .. 2147483647 (further digits are consumed).
//   "\'" hex hex        one byte of text in the document's code page (cp1252); a bad digit
//                       drops the escape
//   "\" other           control symbol ("\~", "\-", "\_", "\*", "\\", "\{", "\}", ...);
//                       "\" followed by CR or LF is a paragraph break
//   "\binN"             N bytes of binary data follow (cut at the end of the data)
//   other bytes         text; CR and LF in the data are ignored

#include <QByteArray>

#include <cstdint>
#include <string_view>

namespace platform::richtext {

struct RtfToken {
  enum class Kind { End, GroupOpen, GroupClose, Word, Symbol, Text, Hex, Binary };
  Kind kind = Kind::End;
  std::string_view word;  // Word: the name; Text: the run of plain bytes
  bool hasParam = false;
  int32_t param = 0;
  char symbol = 0;         // Symbol: the character after "\"
  unsigned char byte = 0;  // Hex: the byte
};

class RtfLexer {
 public:
  explicit RtfLexer(const QByteArray& data)
      : p_(data.constData()), end_(data.constData() + data.size()) {}
  RtfToken Next();

 private:
  const char* p_;
  const char* end_;
};

}  // namespace platform::richtext
