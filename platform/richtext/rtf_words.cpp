/*
 * Maps the name of an RTF control word to the action the reader takes for it. The names come from
 * one explicit list of pairs and two blank-separated strings whose words share an action; all are
 * gathered into one vector and hashed into a fixed table. That table is built once, on the first
 * look-up, and never changes afterwards. FindRtfWord is the only way in and returns either a
 * pointer into the table or nullptr.
 */
#include "platform/richtext/rtf_words.h"

#include <array>
#include <cstdint>
#include <vector>

namespace platform::richtext {

namespace {

// Words separated by blanks, all with the same action.
constexpr std::string_view kUnderlineKinds =
    "uld uldash uldashd uldashdd uldb ulhwave ulldash ulth ulthd ulthdash ulthdashd ulthdashdd "
    "ulthldash ululdbwave ulw ulwave";
// Destinations whose content is no text of the document.
constexpr std::string_view kSkippedDestinations =
    "stylesheet info pict header headerl headerr headerf footer footerl footerr footerf "
    "footnote annotation listtable listoverridetable revtbl rsidtbl xmlnstbl pn pntxta pntxtb "
    "fldinst objdata objclass objname themedata colorschememapping latentstyles datastore "
    "filetbl pgdsctbl generator comment author title subject keywords operator doccomm company "
    "bkmkstart bkmkend nonshppict shp shpinst template txe xe tc atnid atnauthor mmathPr private "
    "userprops docvar fchars lchars background ftnsep ftnsepc ftncn aftnsep aftnsepc aftncn";

using Words = std::vector<std::pair<std::string_view, RtfWordEntry>>;

// Cuts the list at each blank: "uld uldash" first gives "uld" with the blank at 3, then "uldash",
// where no blank is found and the rest is taken whole. Words must be separated by exactly one
// blank, since a second one would add an empty name. The views point into the string literal, so
// nothing is copied.
void AddAll(Words& t, std::string_view words, RtfWord action) {
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    t.emplace_back(words.substr(0, blank), RtfWordEntry{action});
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
}

// Equal names, compared in place: a library call costs more than the few letters of a word.
bool Same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// FNV-1a over the name's bytes: control words are short, so this is cheaper than a general
// string hash.

uint32_t WordHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // The cast keeps bytes above 127 in 0..255, so the hash does not depend on whether char is
  // signed. The product wraps at 32 bits by design.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// An open-addressing table of the words, several times larger than the word list, so that a
// look-up mostly compares one name.
class Table {
 public:
  // A taken slot sends the name on to the next one, wrapping from 1023 to 0. The word list must
  // stay smaller than the table, or this search and the one in Find would not end.
  explicit Table(const Words& words) {
    for (const auto& [name, entry] : words) {
      size_t i = WordHash(name) & kMask;
      while (!slots_[i].name.empty() && slots_[i].name != name) i = (i + 1) & kMask;
      if (slots_[i].name.empty()) slots_[i] = {name, entry};  // the first entry of a name counts
    }
  }
  const RtfWordEntry* Find(std::string_view name) const {
    // An empty name marks a free slot, so it can't be looked up.
    if (name.empty()) return nullptr;
    // Follows the same path as the constructor; the first free slot proves that the name was never
    // stored.
    for (size_t i = WordHash(name) & kMask; !slots_[i].name.empty(); i = (i + 1) & kMask)
      if (Same(slots_[i].name, name)) return &slots_[i].entry;
    return nullptr;
  }

 private:
  static constexpr size_t kSize = 1024;
  // Works as a remainder only because kSize is a power of two.
  static constexpr size_t kMask = kSize - 1;
  struct Slot {
    std::string_view name;
    RtfWordEntry entry{RtfWord::Plain};
  };
  std::array<Slot, kSize> slots_{};
};

const Table& WordTable() {
  // The slots keep views of string literals, which outlive the vector, so the table stays valid
  // after the list is gone.
  static const Table table = [] {
    // Names stand without backslash or parameter and are case-sensitive. Char entries carry their
    // character; the three wide spaces all become a plain blank.
    Words t = {
        {"plain", {RtfWord::Plain}},
        {"b", {RtfWord::Bold}},
        {"i", {RtfWord::Italic}},
        {"ul", {RtfWord::Underline}},
        {"ulnone", {RtfWord::UnderlineNone}},
        {"strike", {RtfWord::Strike}},
        {"striked", {RtfWord::Strike}},
        {"fs", {RtfWord::FontSize}},
        {"f", {RtfWord::Font}},
        {"cf", {RtfWord::Color}},
        {"cb", {RtfWord::Background}},
        {"highlight", {RtfWord::Background}},
        {"chcbpat", {RtfWord::Background}},
        {"super", {RtfWord::Super}},
        {"sub", {RtfWord::Sub}},
        {"nosupersub", {RtfWord::NoSuperSub}},
        {"pard", {RtfWord::Pard}},
        {"par", {RtfWord::Par}},
        {"line", {RtfWord::Line}},
        {"tab", {RtfWord::Tab}},
        {"page", {RtfWord::Page}},
        {"pagebb", {RtfWord::PageBefore}},
        {"ql", {RtfWord::AlignLeft}},
        {"qc", {RtfWord::AlignCenter}},
        {"qr", {RtfWord::AlignRight}},
        {"qj", {RtfWord::AlignJustify}},
        {"li", {RtfWord::LeftIndent}},
        {"ri", {RtfWord::RightIndent}},
        {"fi", {RtfWord::FirstIndent}},
        {"sb", {RtfWord::SpaceBefore}},
        {"sa", {RtfWord::SpaceAfter}},
        {"sl", {RtfWord::LineSpacing}},
        {"slmult", {RtfWord::LineMultiple}},
        {"u", {RtfWord::Unicode}},
        {"uc", {RtfWord::UnicodeSkip}},
        {"deff", {RtfWord::DefaultFont}},
        {"fonttbl", {RtfWord::FontTable}},
        {"colortbl", {RtfWord::ColorTable}},
        {"fcharset", {RtfWord::Charset}},
        {"red", {RtfWord::Red}},
        {"green", {RtfWord::Green}},
        {"blue", {RtfWord::Blue}},
        {"fldrslt", {RtfWord::FieldResult}},
        {"result", {RtfWord::FieldResult}},
        {"cell", {RtfWord::Cell}},
        {"nestcell", {RtfWord::Cell}},
        {"row", {RtfWord::Row}},
        {"nestrow", {RtfWord::Row}},
        {"object", {RtfWord::Object}},
        {"bullet", {RtfWord::Char, 0x2022}},
        {"endash", {RtfWord::Char, 0x2013}},
        {"emdash", {RtfWord::Char, 0x2014}},
        {"lquote", {RtfWord::Char, 0x2018}},
        {"rquote", {RtfWord::Char, 0x2019}},
        {"ldblquote", {RtfWord::Char, 0x201C}},
        {"rdblquote", {RtfWord::Char, 0x201D}},
        {"emspace", {RtfWord::Char, 0x20}},
        {"enspace", {RtfWord::Char, 0x20}},
        {"qmspace", {RtfWord::Char, 0x20}},
    };
    // Added after the explicit list, so an explicit entry wins should a name appear in both.
    AddAll(t, kUnderlineKinds, RtfWord::Underline);
    AddAll(t, kSkippedDestinations, RtfWord::Skip);
    return Table(t);
  }();
  return table;
}

}  // namespace

// The entry belongs to the static table: callers may keep the pointer but must not free it.
const RtfWordEntry* FindRtfWord(std::string_view name) { return WordTable().Find(name); }

}  // namespace platform::richtext
