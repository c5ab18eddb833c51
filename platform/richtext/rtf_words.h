#pragma once
// The RTF control words the reader acts on, each with what it does. Words not listed here are
// ignored by the reader.

#include <string_view>

namespace platform::richtext {

enum class RtfWord {
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  FontSize,
  Font,
  Color,
  Background,
  Super,
  Sub,
  NoSuperSub,
  Pard,
  Par,
  Line,
  Tab,
  Page,
  PageBefore,
  AlignLeft,
  AlignCenter,
  AlignRight,
  AlignJustify,
  LeftIndent,
  RightIndent,
  FirstIndent,
  SpaceBefore,
  SpaceAfter,
  LineSpacing,
  LineMultiple,
  Unicode,
  UnicodeSkip,
  DefaultFont,
  FontTable,
  ColorTable,
  Charset,
  Red,
  Green,
  Blue,
  Skip,
  FieldResult,
  Cell,
  Row,
  Char,
  Object
};

struct RtfWordEntry {
  RtfWord action;
  char16_t ch = 0;  // RtfWord::Char: the character
};

// The entry of a control word, or nullptr for a word the reader ignores.
const RtfWordEntry* FindRtfWord(std::string_view name);

}  // namespace platform::richtext
