#include "platform/richtext/rtf_reader.h"

#include "platform/richtext/cp1252_table.h"
#include "platform/richtext/rtf_lexer.h"
#include "platform/richtext/rtf_words.h"
#include "platform/text.h"

#include <QColor>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::richtext {

namespace {

constexpr int kMaxDepth = 200;
constexpr int kMaxTableEntries = 4096;
constexpr size_t kMaxCachedFormats = 4096;
constexpr double kPixelsPerTwip = 96.0 / 1440.0;
// Indents and spacing beyond 22 inches (what word processors allow) are cut to that.
constexpr int kMaxTwips = 31680;

int Twips(int32_t v) { return std::clamp(v, -kMaxTwips, kMaxTwips); }

// The characters of the 256 cp1252 bytes, for reading runs of text byte by byte.
const std::array<char16_t, 256>& Cp1252Chars() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (size_t b = 0; b < t.size(); ++b)
      t[b] = Cp1252ToChar(static_cast<unsigned char>(b)).unicode();
    return t;
  }();
  return table;
}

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

struct CharPropsHash {
  size_t operator()(const CharProps& p) const {
    size_t h = std::hash<int>()(p.font);
    for (int v : {p.halfPoints, p.color, p.background, int(p.valign),
                  int(p.bold) | int(p.italic) << 1 | int(p.underline) << 2 | int(p.strike) << 3})
      h = h * 1000003u ^ std::hash<int>()(v);
    return h;
  }
};

struct ParaProps {
  Qt::Alignment align = Qt::AlignLeft;
  int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
  bool slMult = false;
  bool pageBreakBefore = false;
  bool operator==(const ParaProps&) const = default;
};

// A paragraph's properties and whether it starts a new page.
using ParaKey = std::pair<ParaProps, bool>;

struct ParaKeyHash {
  size_t operator()(const ParaKey& k) const {
    const ParaProps& p = k.first;
    size_t h = std::hash<int>()(int(p.align));
    for (int v : {p.li, p.ri, p.fi, p.sb, p.sa, p.sl,
                  int(p.slMult) | int(p.pageBreakBefore) << 1 | int(k.second) << 2})
      h = h * 1000003u ^ std::hash<int>()(v);
    return h;
  }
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

// Paragraph measures in twips, and alignments, by their control word.
constexpr std::pair<RtfWord, int ParaProps::*> kMeasures[] = {
    {RtfWord::LeftIndent, &ParaProps::li},  {RtfWord::RightIndent, &ParaProps::ri},
    {RtfWord::FirstIndent, &ParaProps::fi}, {RtfWord::SpaceBefore, &ParaProps::sb},
    {RtfWord::SpaceAfter, &ParaProps::sa},  {RtfWord::LineSpacing, &ParaProps::sl}};
constexpr std::pair<RtfWord, Qt::AlignmentFlag> kAlignments[] = {
    {RtfWord::AlignLeft, Qt::AlignLeft},
    {RtfWord::AlignCenter, Qt::AlignHCenter},
    {RtfWord::AlignRight, Qt::AlignRight},
    {RtfWord::AlignJustify, Qt::AlignJustify}};

// Words besides measures and alignments that change the paragraph's properties.
bool ParagraphWord(RtfWord w) {
  return w == RtfWord::Pard || w == RtfWord::PageBefore || w == RtfWord::LineMultiple;
}

class Reader {
 public:
  Reader(QTextCursor& cursor, FillPath path) : cur_(cursor), fill_(cursor, path) {}

  void Run(const QByteArray& data);
  bool SoftBreaks() const { return softBreaks_; }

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
  // The fill's id of the format the properties stand for.
  int CharFormat(const CharProps& p);
  int FindCharFormat(const CharProps& p);
  int BlockFormat(const ParaProps& p, bool breakBefore);
  // Drops the built formats: a table changed what they stand for.
  void ForgetCharFormats();
  void CommitFontEntry();
  void CommitColorEntry();
  // Notes that the current paragraph's properties were given in the data.
  void MarkParagraph();

  QTextCursor& cur_;
  DocumentFill fill_;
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
  // Formats already built: a document uses few distinct ones, and building a format costs
  // more than inserting its text. Emptied when a table changes what a format means.
  std::unordered_map<CharProps, int, CharPropsHash> charFormats_;
  std::array<std::pair<CharProps, int>, 2> recentFormats_{{{{}, -1}, {{}, -1}}};
  std::unordered_map<ParaKey, int, ParaKeyHash> blockFormats_;
  bool softBreaks_ = false;   // a soft line break went into the text
  bool blockUsed_ = false;    // the current paragraph got text from the data
  ParaProps lastPara_;        // paragraph properties where its last text was read
  bool paraTouched_ = false;  // paragraph properties were given since it began
  bool breakBefore_ = false;  // the current paragraph starts a new page
  bool cellPending_ = false;  // a table cell ended: a tab goes before the next text
  // The properties the reader gave the current paragraph when it began it (none for the
  // paragraph the reading started in), so that unchanged ones need not be set again.
  std::optional<ParaProps> blockProps_;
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
  if (blockUsed_ || paraTouched_) fill_.SetBlockFormat(BlockFormat(lastPara_, breakBefore_));
  fill_.Settle();
  cur_.endEditBlock();
}

void Reader::OnWord(const RtfToken& t) {
  const RtfWordEntry* entry = FindRtfWord(t.word);
  if (St().dest == Dest::Skip) return;
  if (SkippingFallback()) return;
  if (!entry) return;
  if (St().dest == Dest::Object && entry->action != RtfWord::FieldResult) return;
  const int p = t.param;
  const bool on = !t.hasParam || p != 0;
  GroupState& s = St();
  CharProps& c = s.chr;
  ParaProps& para = s.para;
  const Dest dest = s.dest;
  // Inside the tables only their own words count.
  if (dest == Dest::FontTable) {
    switch (entry->action) {
      case RtfWord::Font:
        CommitFontEntry();
        fontNumber_ = p;
        break;
      case RtfWord::Charset:
        fontEntry_.charset = p;
        break;
      case RtfWord::Skip:
        s.dest = Dest::Skip;
        break;
      default:
        break;
    }
    return;
  }
  if (dest == Dest::ColorTable) {
    const int v = std::clamp(p, 0, 255);
    if (entry->action == RtfWord::Red) red_ = v;
    if (entry->action == RtfWord::Green) green_ = v;
    if (entry->action == RtfWord::Blue) blue_ = v;
    return;
  }
  const RtfWord action = entry->action;
  for (const auto& [w, member] : kMeasures) {
    if (w != action) continue;
    para.*member = Twips(p);
    MarkParagraph();
    return;
  }
  for (const auto& [w, align] : kAlignments) {
    if (w != action) continue;
    para.align = align;
    MarkParagraph();
    return;
  }
  switch (action) {
    case RtfWord::Plain:
      c = CharProps{};
      break;
    case RtfWord::Bold:
      c.bold = on;
      break;
    case RtfWord::Italic:
      c.italic = on;
      break;
    case RtfWord::Underline:
      c.underline = on;
      break;
    case RtfWord::UnderlineNone:
      c.underline = false;
      break;
    case RtfWord::Strike:
      c.strike = on;
      break;
    case RtfWord::FontSize:
      c.halfPoints = t.hasParam ? std::clamp(p, 2, 3276) : 24;
      break;
    case RtfWord::Font:
      c.font = p;
      break;
    case RtfWord::Color:
      c.color = std::max(0, p);
      break;
    case RtfWord::Background:
      c.background = std::max(0, p);
      break;
    case RtfWord::Super:
      c.valign = QTextCharFormat::AlignSuperScript;
      break;
    case RtfWord::Sub:
      c.valign = QTextCharFormat::AlignSubScript;
      break;
    case RtfWord::NoSuperSub:
      c.valign = QTextCharFormat::AlignNormal;
      break;
    case RtfWord::Pard:
      para = ParaProps{};
      break;
    case RtfWord::Par:
      EndParagraph(false);
      break;
    case RtfWord::Page:
      EndParagraph(true);
      break;
    case RtfWord::PageBefore:
      para.pageBreakBefore = on;
      break;
    case RtfWord::Line:
      AddChar(QChar(QChar::LineSeparator));
      break;
    case RtfWord::Tab:
      AddChar(QLatin1Char('\t'));
      break;
    case RtfWord::Cell:
      cellPending_ = blockUsed_ || !pending_.isEmpty();
      break;
    case RtfWord::Row:
      if (!pending_.isEmpty() || fill_.BlockHasText()) EndParagraph(false);
      break;
    case RtfWord::LineMultiple:
      para.slMult = on;
      break;
    case RtfWord::Unicode: {
      int code = p < 0 ? p + 65536 : p;
      AddChar(QChar(static_cast<char16_t>(std::clamp(code, 0, 0xFFFF))));
      fallbackToSkip_ = s.uc;
      break;
    }
    case RtfWord::UnicodeSkip:
      s.uc = std::clamp(p, 0, 16);
      break;
    case RtfWord::DefaultFont:
      defaultFont_ = p;
      break;
    case RtfWord::FontTable:
      Flush();  // text read so far keeps the fonts it was read with
      s.dest = Dest::FontTable;
      fontNumber_ = -1;
      fontEntry_ = FontEntry{};
      break;
    case RtfWord::ColorTable:
      Flush();
      s.dest = Dest::ColorTable;
      red_ = green_ = blue_ = -1;
      break;
    case RtfWord::Skip:
      s.dest = Dest::Skip;
      break;
    case RtfWord::Object:
      s.dest = Dest::Object;
      break;
    case RtfWord::FieldResult:
      s.dest = Dest::Text;
      break;
    case RtfWord::Char:
      AddChar(QChar(entry->ch));
      break;
    default:
      break;
  }
  if (ParagraphWord(entry->action)) MarkParagraph();
}

void Reader::MarkParagraph() {
  if (St().dest != Dest::Text) return;
  lastPara_ = St().para;
  paraTouched_ = true;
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
  size_t i = 0;
  for (; i < bytes.size() && fallbackToSkip_ > 0; ++i) --fallbackToSkip_;
  bytes.remove_prefix(i);
  if (bytes.empty()) return;
  const GroupState& s = St();
  if (s.dest != Dest::Text || cellPending_) {
    for (char ch : bytes) AddByte(static_cast<unsigned char>(ch));
    return;
  }
  // Plain text of the document, the common case: taken as a whole run, its characters
  // written straight into the run's buffer.
  const auto& chars = Cp1252Chars();
  QChar* out = nullptr;  // where the next character goes, once the run has the group's props
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 && b != '\t') continue;  // control codes are no text
    if (!out) {
      if (!pending_.isEmpty() && !(pendingProps_ == s.chr)) Flush();
      if (pending_.isEmpty()) pendingProps_ = s.chr;
      lastPara_ = s.para;
      const qsizetype used = pending_.size();
      pending_.resize(used + static_cast<qsizetype>(bytes.size()));
      out = pending_.data() + used;
    }
    *out++ = QChar(chars[b]);
  }
  if (out) pending_.truncate(out - pending_.constData());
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
  if (u == QChar::LineSeparator) softBreaks_ = true;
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
  fill_.InsertText(pending_, CharFormat(pendingProps_));
  pending_.truncate(0);  // keeps the buffer for the next run
  blockUsed_ = true;
}

void Reader::EndParagraph(bool pageBreakAfter) {
  if (St().dest != Dest::Text) return;
  cellPending_ = false;
  Flush();
  ParaProps ended = St().para;
  ended.pageBreakBefore = ended.pageBreakBefore || breakBefore_;
  if (blockProps_ != ended) fill_.SetBlockFormat(BlockFormat(St().para, breakBefore_));
  breakBefore_ = pageBreakAfter;
  ParaProps next = St().para;
  next.pageBreakBefore = next.pageBreakBefore || breakBefore_;
  fill_.InsertBlock(BlockFormat(St().para, breakBefore_), CharFormat(St().chr));
  blockProps_ = next;
  blockUsed_ = false;
  paraTouched_ = false;
}

int Reader::CharFormat(const CharProps& p) {
  // Runs mostly take the format of the run before the one before (a word in italics between
  // text in the paragraph's format), so the last two formats are tried first.
  for (const auto& [props, id] : recentFormats_)
    if (id >= 0 && props == p) return id;
  const int id = FindCharFormat(p);
  recentFormats_[1] = recentFormats_[0];
  recentFormats_[0] = {p, id};
  return id;
}

int Reader::FindCharFormat(const CharProps& p) {
  if (auto hit = charFormats_.find(p); hit != charFormats_.end()) return hit->second;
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
  if (charFormats_.size() >= kMaxCachedFormats) charFormats_.clear();
  const int id = fill_.CharFormat(f);
  charFormats_.emplace(p, id);
  return id;
}

int Reader::BlockFormat(const ParaProps& p, bool breakBefore) {
  const ParaKey key{p, breakBefore};
  if (auto hit = blockFormats_.find(key); hit != blockFormats_.end()) return hit->second;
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
  if (blockFormats_.size() >= kMaxCachedFormats) blockFormats_.clear();
  const int id = fill_.BlockFormat(f);
  blockFormats_.emplace(key, id);
  return id;
}

void Reader::CommitFontEntry() {
  if (fontNumber_ >= 0 && fonts_.size() < kMaxTableEntries) {
    FontEntry e = fontEntry_;
    e.name = platform::text::Trim(e.name);
    fonts_[fontNumber_] = e;
  }
  fontNumber_ = -1;
  fontEntry_ = FontEntry{};
  ForgetCharFormats();
}

void Reader::ForgetCharFormats() {
  charFormats_.clear();
  for (auto& [props, id] : recentFormats_) id = -1;
}

void Reader::CommitColorEntry() {
  if (colors_.size() < kMaxTableEntries) {
    if (red_ < 0 && green_ < 0 && blue_ < 0)
      colors_.push_back(std::nullopt);
    else
      colors_.push_back(QColor(std::max(red_, 0), std::max(green_, 0), std::max(blue_, 0)));
  }
  red_ = green_ = blue_ = -1;
  ForgetCharFormats();
}

}  // namespace

bool IsRtf(const QByteArray& data) {
  qsizetype i = 0;
  while (i < data.size() && static_cast<unsigned char>(data[i]) <= 32) ++i;
  return data.mid(i, 5) == "{\\rtf";
}

RtfReadResult ReadRtf(const QByteArray& rtf, QTextCursor& cursor) {
  Reader reader(cursor, FillPath::Cursor);
  reader.Run(rtf);
  return {reader.SoftBreaks()};
}

RtfReadResult LoadRtf(const QByteArray& rtf, QTextDocument& doc, FillPath path) {
  // A new text needs no undo steps; recording them would cost more than the reading.
  const bool undo = doc.isUndoRedoEnabled();
  doc.setUndoRedoEnabled(false);
  doc.clear();
  QTextCursor c(&doc);
  Reader reader(c, path);
  reader.Run(rtf);
  doc.setUndoRedoEnabled(undo);
  return {reader.SoftBreaks()};
}

QTextDocumentFragment RtfToFragment(const QByteArray& rtf) {
  QTextDocument doc;
  LoadRtf(rtf, doc);
  return QTextDocumentFragment(&doc);
}

}  // namespace platform::richtext
