#include "platform/richtext/rtf_words.h"

#include <unordered_map>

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

using Table = std::unordered_map<std::string_view, RtfWordEntry>;

void AddAll(Table& t, std::string_view words, RtfWord action) {
  while (!words.empty()) {
    const size_t blank = words.find(' ');
    t.emplace(words.substr(0, blank), RtfWordEntry{action});
    words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
  }
}

const Table& WordTable() {
  static const Table table = [] {
    Table t = {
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
    AddAll(t, kUnderlineKinds, RtfWord::Underline);
    AddAll(t, kSkippedDestinations, RtfWord::Skip);
    return t;
  }();
  return table;
}

}  // namespace

const RtfWordEntry* FindRtfWord(std::string_view name) {
  const Table& table = WordTable();
  auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace platform::richtext
