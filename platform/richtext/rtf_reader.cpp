#include "platform/richtext/rtf_reader.h"

#include "platform/richtext/cp1252_table.h"
#include "platform/richtext/rtf_lexer.h"
#include "platform/text.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform::richtext {

namespace {

constexpr int kMaxDepth = 200;
constexpr int kMaxTableEntries = 4096;
constexpr double kPixelsPerTwip = 96.0 / 1440.0;

enum class Dest { Text, Skip, Object, FontTable, ColorTable };

struct CharProps {
  int font = -1;       // index into the font table, -1: none
  int halfPoints = 0;  // 0: not given
  bool bold = false, italic = false, underline = false, strike = false;
  int color = 0;  // colour table index, 0: automatic
  int background = 0;
  QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
  bool operator==(const CharProps&) const = default;
};

struct ParaProps {
  Qt::Alignment align = Qt::AlignLeft;
  int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
  bool slMult = false;
  bool pageBreakBefore = false;
};

struct GroupState {
  Dest dest = Dest::Text;
  CharProps chr;
  ParaProps para;
  int uc = 1;
};

struct FontEntry {
  QString name;
  int charset = 0;
};

enum class Word {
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

struct WordEntry {
  Word action;
  char16_t ch = 0;  // Word::Char: the character
};

const std::unordered_map<std::string_view, WordEntry>& WordTable() {
  static const std::unordered_map<std::string_view, WordEntry> table = [] {
    std::unordered_map<std::string_view, WordEntry> t = {{"plain", {Word::Plain}},
                                                         {"b", {Word::Bold}},
                                                         {"i", {Word::Italic}},
                                                         {"ul", {Word::Underline}},
                                                         {"ulnone", {Word::UnderlineNone}},
                                                         {"strike", {Word::Strike}},
                                                         {"striked", {Word::Strike}},
                                                         {"fs", {Word::FontSize}},
                                                         {"f", {Word::Font}},
                                                         {"cf", {Word::Color}},
                                                         {"cb", {Word::Background}},
                                                         {"highlight", {Word::Background}},
                                                         {"chcbpat", {Word::Background}},
                                                         {"super", {Word::Super}},
                                                         {"sub", {Word::Sub}},
                                                         {"nosupersub", {Word::NoSuperSub}},
                                                         {"pard", {Word::Pard}},
                                                         {"par", {Word::Par}},
                                                         {"line", {Word::Line}},
                                                         {"tab", {Word::Tab}},
                                                         {"page", {Word::Page}},
                                                         {"pagebb", {Word::PageBefore}},
                                                         {"ql", {Word::AlignLeft}},
                                                         {"qc", {Word::AlignCenter}},
                                                         {"qr", {Word::AlignRight}},
                                                         {"qj", {Word::AlignJustify}},
                                                         {"li", {Word::LeftIndent}},
                                                         {"ri", {Word::RightIndent}},
                                                         {"fi", {Word::FirstIndent}},
                                                         {"sb", {Word::SpaceBefore}},
                                                         {"sa", {Word::SpaceAfter}},
                                                         {"sl", {Word::LineSpacing}},
                                                         {"slmult", {Word::LineMultiple}},
                                                         {"u", {Word::Unicode}},
                                                         {"uc", {Word::UnicodeSkip}},
                                                         {"deff", {Word::DefaultFont}},
                                                         {"fonttbl", {Word::FontTable}},
                                                         {"colortbl", {Word::ColorTable}},
                                                         {"fcharset", {Word::Charset}},
                                                         {"red", {Word::Red}},
                                                         {"green", {Word::Green}},
                                                         {"blue", {Word::Blue}},
                                                         {"fldrslt", {Word::FieldResult}},
                                                         {"result", {Word::FieldResult}},
                                                         {"cell", {Word::Cell}},
                                                         {"nestcell", {Word::Cell}},
                                                         {"row", {Word::Row}},
                                                         {"nestrow", {Word::Row}},
                                                         {"object", {Word::Object}},
                                                         {"bullet", {Word::Char, 0x2022}},
                                                         {"endash", {Word::Char, 0x2013}},
                                                         {"emdash", {Word::Char, 0x2014}},
                                                         {"lquote", {Word::Char, 0x2018}},
                                                         {"rquote", {Word::Char, 0x2019}},
                                                         {"ldblquote", {Word::Char, 0x201C}},
                                                         {"rdblquote", {Word::Char, 0x201D}},
                                                         {"emspace", {Word::Char, 0x20}},
                                                         {"enspace", {Word::Char, 0x20}},
                                                         {"qmspace", {Word::Char, 0x20}}};
    // Underline kinds all show as underline.
    for (const char* k :
         {"uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd",
          "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"})
      t.emplace(k, WordEntry{Word::Underline});
    // Destinations whose content is not text of the document.
    for (const char* k : {"stylesheet",   "info",      "pict",
                          "header",       "headerl",   "headerr",
                          "headerf",      "footer",    "footerl",
                          "footerr",      "footerf",   "footnote",
                          "annotation",   "listtable", "listoverridetable",
                          "revtbl",       "rsidtbl",   "xmlnstbl",
                          "pn",           "pntxta",    "pntxtb",
                          "fldinst",      "objdata",   "objclass",
                          "objname",      "themedata", "colorschememapping",
                          "latentstyles", "datastore", "filetbl",
                          "pgdsctbl",     "generator", "comment",
                          "author",       "title",     "subject",
                          "keywords",     "operator",  "doccomm",
                          "company",      "bkmkstart", "bkmkend",
                          "nonshppict",   "shp",       "shpinst",
                          "template",     "txe",       "xe",
                          "tc",           "atnid",     "atnauthor",
                          "mmathPr",      "private",   "userprops",
                          "docvar",       "fchars",    "lchars",
                          "background",   "ftnsep",    "ftnsepc",
                          "ftncn",        "aftnsep",   "aftnsepc",
                          "aftncn"})
      t.emplace(k, WordEntry{Word::Skip});
    return t;
  }();
  return table;
}

class Reader {
 public:
  explicit Reader(QTextCursor& cursor) : cur_(cursor) {}

  void Run(const QByteArray& data);

 private:
  GroupState& St() { return stack_.back(); }
  void OnWord(const RtfToken& t);
  void OnSymbol(char s);
  void AddText(std::string_view bytes);
  void AddByte(unsigned char b);
  void AddChar(QChar c);
  bool SkippingFallback();
  void Flush();
  void EndParagraph(bool pageBreakAfter);
  QTextCharFormat CharFormat(const CharProps& p) const;
  QTextBlockFormat BlockFormat(const ParaProps& p, bool breakBefore) const;
  void CommitFontEntry();
  void CommitColorEntry();

  QTextCursor& cur_;
  std::vector<GroupState> stack_;
  int skippedDepth_ = 0;    // groups nested too deep, skipped whole
  int fallbackToSkip_ = 0;  // characters still to skip after \uN
  bool afterStar_ = false;  // "\*" seen: the group is an optional destination
  int defaultFont_ = -1;

  std::unordered_map<int, FontEntry> fonts_;
  int fontNumber_ = -1;
  FontEntry fontEntry_;
  std::vector<std::optional<QColor>> colors_;
  int red_ = -1, green_ = -1, blue_ = -1;

  QString pending_;
  CharProps pendingProps_;
  // The format of the last run, kept because neighbouring runs often share it.
  mutable CharProps cachedProps_;
  mutable QTextCharFormat cachedFormat_;
  mutable bool cacheValid_ = false;
  bool blockUsed_ = false;    // the current paragraph got text from the data
  ParaProps lastPara_;        // paragraph properties where its last text was read
  bool paraTouched_ = false;  // paragraph properties were given since it began
  bool breakBefore_ = false;  // the current paragraph starts a new page
  bool cellPending_ = false;  // a table cell ended: a tab goes before the next text
};

bool Reader::SkippingFallback() {
  if (fallbackToSkip_ <= 0) return false;
  --fallbackToSkip_;
  return true;
}

void Reader::Run(const QByteArray& data) {
  RtfLexer lex(data);
  stack_.push_back(GroupState{});
  cur_.beginEditBlock();
  if (cur_.hasSelection()) cur_.removeSelectedText();
  for (RtfToken t = lex.Next(); t.kind != RtfToken::Kind::End; t = lex.Next()) {
    using K = RtfToken::Kind;
    if (skippedDepth_ > 0) {
      if (t.kind == K::GroupOpen) ++skippedDepth_;
      if (t.kind == K::GroupClose) --skippedDepth_;
      continue;
    }
    switch (t.kind) {
      case K::GroupOpen:
        fallbackToSkip_ = 0;
        if (stack_.size() >= kMaxDepth) {
          skippedDepth_ = 1;
          break;
        }
        stack_.push_back(St());
        afterStar_ = false;
        break;
      case K::GroupClose:
        fallbackToSkip_ = 0;
        afterStar_ = false;
        if (St().dest == Dest::FontTable) CommitFontEntry();
        if (stack_.size() > 1) {
          stack_.pop_back();
        }
        break;
      case K::Word:
        if (afterStar_) {  // an optional destination: nothing of it is text
          afterStar_ = false;
          St().dest = Dest::Skip;
          break;
        }
        OnWord(t);
        break;
      case K::Symbol:
        if (t.symbol == '*') {
          afterStar_ = true;
          break;
        }
        OnSymbol(t.symbol);
        break;
      case K::Text:
        AddText(t.word);
        break;
      case K::Hex:
        if (!SkippingFallback()) AddByte(t.byte);
        break;
      case K::Binary:
        SkippingFallback();
        break;
      case K::End:
        break;
    }
  }
  Flush();
  if (blockUsed_ || paraTouched_) cur_.setBlockFormat(BlockFormat(lastPara_, breakBefore_));
  cur_.endEditBlock();
}

void Reader::OnWord(const RtfToken& t) {
  const auto& table = WordTable();
  auto it = table.find(t.word);
  if (St().dest == Dest::Skip) return;
  if (SkippingFallback()) return;
  if (it == table.end()) return;
  if (St().dest == Dest::Object && it->second.action != Word::FieldResult) return;
  const int p = t.param;
  const bool on = !t.hasParam || p != 0;
  GroupState& s = St();
  CharProps& c = s.chr;
  ParaProps& para = s.para;
  const Dest dest = s.dest;
  // Inside the tables only their own words count.
  if (dest == Dest::FontTable) {
    switch (it->second.action) {
      case Word::Font:
        CommitFontEntry();
        fontNumber_ = p;
        break;
      case Word::Charset:
        fontEntry_.charset = p;
        break;
      case Word::Skip:
        s.dest = Dest::Skip;
        break;
      default:
        break;
    }
    return;
  }
  if (dest == Dest::ColorTable) {
    const int v = std::clamp(p, 0, 255);
    if (it->second.action == Word::Red) red_ = v;
    if (it->second.action == Word::Green) green_ = v;
    if (it->second.action == Word::Blue) blue_ = v;
    return;
  }
  switch (it->second.action) {
    case Word::Plain:
      c = CharProps{};
      break;
    case Word::Bold:
      c.bold = on;
      break;
    case Word::Italic:
      c.italic = on;
      break;
    case Word::Underline:
      c.underline = on;
      break;
    case Word::UnderlineNone:
      c.underline = false;
      break;
    case Word::Strike:
      c.strike = on;
      break;
    case Word::FontSize:
      c.halfPoints = t.hasParam ? std::clamp(p, 2, 3276) : 24;
      break;
    case Word::Font:
      c.font = p;
      break;
    case Word::Color:
      c.color = std::max(0, p);
      break;
    case Word::Background:
      c.background = std::max(0, p);
      break;
    case Word::Super:
      c.valign = QTextCharFormat::AlignSuperScript;
      break;
    case Word::Sub:
      c.valign = QTextCharFormat::AlignSubScript;
      break;
    case Word::NoSuperSub:
      c.valign = QTextCharFormat::AlignNormal;
      break;
    case Word::Pard:
      para = ParaProps{};
      break;
    case Word::Par:
      EndParagraph(false);
      break;
    case Word::Page:
      EndParagraph(true);
      break;
    case Word::PageBefore:
      para.pageBreakBefore = on;
      break;
    case Word::Line:
      AddChar(QChar(QChar::LineSeparator));
      break;
    case Word::Tab:
      AddChar(QLatin1Char('\t'));
      break;
    case Word::Cell:
      cellPending_ = blockUsed_ || !pending_.isEmpty();
      break;
    case Word::Row:
      if (!pending_.isEmpty() || cur_.block().length() > 1) EndParagraph(false);
      break;
    case Word::AlignLeft:
      para.align = Qt::AlignLeft;
      break;
    case Word::AlignCenter:
      para.align = Qt::AlignHCenter;
      break;
    case Word::AlignRight:
      para.align = Qt::AlignRight;
      break;
    case Word::AlignJustify:
      para.align = Qt::AlignJustify;
      break;
    case Word::LeftIndent:
      para.li = p;
      break;
    case Word::RightIndent:
      para.ri = p;
      break;
    case Word::FirstIndent:
      para.fi = p;
      break;
    case Word::SpaceBefore:
      para.sb = p;
      break;
    case Word::SpaceAfter:
      para.sa = p;
      break;
    case Word::LineSpacing:
      para.sl = p;
      break;
    case Word::LineMultiple:
      para.slMult = on;
      break;
    case Word::Unicode: {
      int code = p < 0 ? p + 65536 : p;
      AddChar(QChar(static_cast<char16_t>(std::clamp(code, 0, 0xFFFF))));
      fallbackToSkip_ = s.uc;
      break;
    }
    case Word::UnicodeSkip:
      s.uc = std::clamp(p, 0, 16);
      break;
    case Word::DefaultFont:
      defaultFont_ = p;
      break;
    case Word::FontTable:
      s.dest = Dest::FontTable;
      fontNumber_ = -1;
      fontEntry_ = FontEntry{};
      break;
    case Word::ColorTable:
      s.dest = Dest::ColorTable;
      red_ = green_ = blue_ = -1;
      break;
    case Word::Skip:
      s.dest = Dest::Skip;
      break;
    case Word::Object:
      s.dest = Dest::Object;
      break;
    case Word::FieldResult:
      s.dest = Dest::Text;
      break;
    case Word::Char:
      AddChar(QChar(it->second.ch));
      break;
    default:
      break;
  }
  switch (it->second.action) {
    case Word::Pard:
    case Word::PageBefore:
    case Word::AlignLeft:
    case Word::AlignCenter:
    case Word::AlignRight:
    case Word::AlignJustify:
    case Word::LeftIndent:
    case Word::RightIndent:
    case Word::FirstIndent:
    case Word::SpaceBefore:
    case Word::SpaceAfter:
    case Word::LineSpacing:
    case Word::LineMultiple:
      if (St().dest == Dest::Text) {
        lastPara_ = St().para;
        paraTouched_ = true;
      }
      break;
    default:
      break;
  }
}

void Reader::OnSymbol(char s) {
  if (St().dest == Dest::Skip) return;
  if (SkippingFallback()) return;
  switch (s) {
    case '\\':
    case '{':
    case '}':
      AddByte(static_cast<unsigned char>(s));
      break;
    case '~':
      AddChar(QChar(0x00A0));
      break;
    case '_':
      AddChar(QChar(0x2011));
      break;
    case '\n':
      EndParagraph(false);
      break;
    case '\t':
      AddChar(QLatin1Char('\t'));
      break;
    default:
      break;  // "\-" optional hyphen, "\:" index, "\|" formula and unknown symbols
  }
}

void Reader::AddText(std::string_view bytes) {
  for (char ch : bytes) {
    if (SkippingFallback()) continue;
    AddByte(static_cast<unsigned char>(ch));
  }
}

void Reader::AddByte(unsigned char b) {
  GroupState& s = St();
  if (s.dest == Dest::FontTable) {
    if (b == ';')
      CommitFontEntry();
    else if (b >= 0x20)
      fontEntry_.name += Cp1252ToChar(b);
    return;
  }
  if (s.dest == Dest::ColorTable) {
    if (b == ';') CommitColorEntry();
    return;
  }
  if (s.dest == Dest::Skip) return;
  AddChar(b == '\t' ? QChar(u'\t') : Cp1252ToChar(b));
}

void Reader::AddChar(QChar c) {
  const GroupState& s = St();
  if (s.dest != Dest::Text) return;
  const char16_t u = c.unicode();
  if (u < 0x20 && u != '\t') return;  // control codes are no text
  if (u == 0x2029 || u == 0xFFFC || u == 0xFFFF || u == 0xFFFE) return;
  if (cellPending_) {
    cellPending_ = false;
    AddChar(QLatin1Char('\t'));
  }
  if (!pending_.isEmpty() && !(pendingProps_ == s.chr)) Flush();
  if (pending_.isEmpty()) pendingProps_ = s.chr;
  pending_ += c;
  lastPara_ = s.para;
}

void Reader::Flush() {
  if (pending_.isEmpty()) return;
  // Surrogates that do not pair up stand for characters that cannot be shown.
  for (qsizetype i = 0; i < pending_.size(); ++i) {
    QChar ch = pending_[i];
    if (ch.isHighSurrogate() && i + 1 < pending_.size() && pending_[i + 1].isLowSurrogate()) {
      ++i;
    } else if (ch.isSurrogate()) {
      pending_[i] = QLatin1Char('?');
    }
  }
  cur_.insertText(pending_, CharFormat(pendingProps_));
  pending_.clear();
  blockUsed_ = true;
}

void Reader::EndParagraph(bool pageBreakAfter) {
  if (St().dest != Dest::Text) return;
  cellPending_ = false;
  Flush();
  cur_.setBlockFormat(BlockFormat(St().para, breakBefore_));
  breakBefore_ = pageBreakAfter;
  cur_.insertBlock(BlockFormat(St().para, breakBefore_), CharFormat(St().chr));
  blockUsed_ = false;
  paraTouched_ = false;
}

QTextCharFormat Reader::CharFormat(const CharProps& p) const {
  if (cacheValid_ && p == cachedProps_) return cachedFormat_;
  QTextCharFormat f;
  auto font = fonts_.find(p.font >= 0 ? p.font : defaultFont_);
  if (font != fonts_.end() && !font->second.name.isEmpty())
    f.setFontFamilies(QStringList{font->second.name});
  if (p.halfPoints > 0) f.setFontPointSize(p.halfPoints / 2.0);
  f.setFontWeight(p.bold ? QFont::Bold : QFont::Normal);
  f.setFontItalic(p.italic);
  f.setFontUnderline(p.underline);
  f.setFontStrikeOut(p.strike);
  auto color = [this](int i) -> std::optional<QColor> {
    if (i <= 0 || i >= static_cast<int>(colors_.size())) return std::nullopt;
    return colors_[static_cast<size_t>(i)];
  };
  if (auto fg = color(p.color)) f.setForeground(*fg);
  if (auto bg = color(p.background)) f.setBackground(*bg);
  if (p.valign != QTextCharFormat::AlignNormal) f.setVerticalAlignment(p.valign);
  cachedProps_ = p;
  cachedFormat_ = f;
  cacheValid_ = true;
  return f;
}

QTextBlockFormat Reader::BlockFormat(const ParaProps& p, bool breakBefore) const {
  QTextBlockFormat f;
  f.setAlignment(p.align);
  f.setLeftMargin(p.li * kPixelsPerTwip);
  f.setRightMargin(p.ri * kPixelsPerTwip);
  f.setTextIndent(p.fi * kPixelsPerTwip);
  f.setTopMargin(p.sb * kPixelsPerTwip);
  f.setBottomMargin(p.sa * kPixelsPerTwip);
  if (p.sl != 0) {
    if (p.slMult && p.sl > 0)
      f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.sl > 0)
      f.setLineHeight(p.sl * kPixelsPerTwip, QTextBlockFormat::MinimumHeight);
    else
      f.setLineHeight(-static_cast<double>(p.sl) * kPixelsPerTwip, QTextBlockFormat::FixedHeight);
  }
  if (p.pageBreakBefore || breakBefore) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  return f;
}

void Reader::CommitFontEntry() {
  if (fontNumber_ >= 0 && fonts_.size() < kMaxTableEntries) {
    FontEntry e = fontEntry_;
    e.name = platform::text::Trim(e.name);
    fonts_[fontNumber_] = e;
  }
  fontNumber_ = -1;
  fontEntry_ = FontEntry{};
  cacheValid_ = false;
}

void Reader::CommitColorEntry() {
  if (colors_.size() < kMaxTableEntries) {
    if (red_ < 0 && green_ < 0 && blue_ < 0)
      colors_.push_back(std::nullopt);
    else
      colors_.push_back(QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
  }
  red_ = green_ = blue_ = -1;
  cacheValid_ = false;
}

}  // namespace

bool IsRtf(const QByteArray& data) {
  qsizetype i = 0;
  while (i < data.size() && static_cast<unsigned char>(data[i]) <= 32) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

void ReadRtf(const QByteArray& rtf, QTextCursor& cursor) {
  Reader reader(cursor);
  reader.Run(rtf);
}

void LoadRtf(const QByteArray& rtf, QTextDocument& doc) {
  // A new text needs no undo steps; recording them would cost more than the reading.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  QTextCursor c(&doc);
  ReadRtf(rtf, c);
  doc.setUndoRedoEnabled(undo);
}

QTextDocumentFragment RtfToFragment(const QByteArray& rtf) {
  QTextDocument doc;
  LoadRtf(rtf, doc);
  return QTextDocumentFragment(&doc);
}

}  // namespace platform::richtext
