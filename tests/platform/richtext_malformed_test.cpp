// Bad RTF never crashes or hangs the reader: it loads what it can.
#include "richtext_support.h"

#include "platform/richtext/rich_edit.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using richtext_test::Load;

// Feeds damaged input to the RTF reader and checks that loading comes to an end with the readable
// part intact. One test walks a table of short broken inputs, compares the raw text, then writes
// each loaded document and reads it back to the same text. The other test loads seeded random
// bytes into a RichEdit and checks that its text, its length and its selection still agree with
// one another.
QByteArray Repeat(const char* s, int n) { return QByteArray(s).repeated(n); }

struct BadCase {
  QByteArray data;
  // An empty string is still compared: it demands a document without text, which nullptr does not.
  const char* text;  // what is read, or nullptr when only surviving matters
  const char* why;
};

TEST(RtfMalformed, LoadsWhatItCan) {
  const BadCase cases[] = {
      {"", "", "no data"},
      {"{", "", "an open brace only"},
      {"}", "", "a close brace only"},
      {"}}}}abc{{{{", "abc", "braces the wrong way round"},
      {"{\\rtf1 abc", "abc", "a truncated document"},
      {"{\\rtf1 abc\\", "abc", "truncated after a backslash"},
      {"{\\rtf1 a\\'", "a", "truncated hex escape"},
      {"{\\rtf1 a\\'4", "a4", "half a hex escape"},
      {"{\\rtf1 a\\'zzb}", "azzb", "a bad hex escape is dropped"},
      {"{\\rtf1 a\\u}", "a", "\\u without a number"},
      {"{\\rtf1 a\\u99999999999999999999?b}", "ab", "a huge \\u is clamped to a non-character"},
      {"{\\rtf1 a\\u-99999999999?b}", "ab", "a huge negative \\u gives no character"},
      {"{\\rtf1 \\uc99999999 \\u65 abc}", "A", "a huge \\uc is clamped"},
      {"{\\rtf1 \\uc-5 \\u65 abc}", "Aabc", "a negative \\uc skips nothing"},
      {"{\\rtf1 \\fs999999999999 x\\fs-7 y}", "xy", "huge and negative sizes"},
      {"{\\rtf1 \\cf99999 x\\cb-3 y\\f-5 z\\f77 w}", "xyzw",
       "colour and font indexes out of range"},
      {"{\\rtf1 \\li-2147483648\\fi99999999999 x}", "x", "extreme indents"},
      {"{\\rtf1 \\sl-2147483647 x\\par}", "x\xe2\x80\xa9", "extreme line spacing"},
      {"{\\rtf1 a\\bin999999999 xyz}", "a", "\\bin longer than the data"},
      {"{\\rtf1 a\\bin-5 b}", "ab", "\\bin with a negative length"},
      {"{\\rtf1{\\fonttbl{\\f0", "", "a truncated font table"},
      {"{\\rtf1{\\colortbl\\red300\\green-1\\blue99999;}{\\cf1 x}}", "x",
       "colour components out of range"},
      {"{\\rtf1{\\colortbl;;;;}{\\cf3 x}}", "x", "empty colour entries"},
      {"{\\rtf1 " + Repeat("\\aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", 100) +
           " x}",
       "x", "overlong control words"},
      {"{\\rtf1 a\0b\x01"
       "c\x7f"
       "d}",
       nullptr, "control bytes in the text"},
      {"{\\rtf1 {\\*}x}", "x", "\\* with nothing after it"},
      {"{\\rtf1 \\*\\foo x}", "", "\\* outside a group skips the rest of that group"},
      {"{\\rtf1 {\\pict " + Repeat("{", 5000) + "} after}", "",
       "an unclosed picture swallows the rest"},
      {Repeat("{", 150) + "tief" + Repeat("}", 150), "tief", "nesting within the bound is read"},
      {Repeat("{", 100000) + "zu tief" + Repeat("}", 100000) + "danach", "danach",
       "deeper nesting is skipped, what follows is read"},
      {Repeat("{", 100000), "", "only opening braces"},
      {Repeat("\\par ", 20000), nullptr, "many paragraphs"},
      {Repeat("\\'", 50000), "", "many broken escapes"},
      {Repeat("\\u65", 50000), nullptr, "many unicode escapes without fallbacks"},
      {"{\\rtf1 \\u55357?}", "?", "a lone surrogate"},
      {"{\\rtf1 \\u56832?\\u55357?}", "??", "surrogates in the wrong order"},
      {"{\\rtf1 \\u8233?x\\u65534?}", "x", "paragraph separator and non-characters"},
  };
  // The cases are independent, as each one loads into a new document. The EXPECT macros let the
  // loop go on after a failure, so one run reports every broken case by its reason.
  for (const auto& c : cases) {
    auto doc = Load(c.data);
    if (c.text) {
      // toRawText keeps the paragraph separator U+2029 between blocks, where toPlainText would
      // turn it into a newline. That is why a final \par shows up as the bytes e2 80 a9 in the
      // expected text.
      EXPECT_EQ(doc->toRawText(), QString::fromUtf8(c.text)) << c.why;
    }
    // What was read can always be written and read back.
    EXPECT_EQ(Load(platform::richtext::WriteRtf(*doc))->toRawText(), doc->toRawText()) << c.why;
  }
}

TEST(RtfMalformed, BinaryGarbageLoadsIntoTheControl) {
  // The fixed seed yields the same sequence on every run, so a failing round can be repeated.
  std::mt19937 random(20261221);
  for (int round = 0; round < 40; ++round) {
    QByteArray data(4096, '\0');
    for (auto& b : data) b = static_cast<char>(random() % 256);
    if (round % 2 == 0) data.prepend("{\\rtf1 ");  // half of them as "RTF"
    // Rounds divisible by four are also even, so they carry the RTF header too. Of the 40 rounds,
    // 20 are plain noise, 10 have the header only and 10 have the header and the sprinkled syntax.
    if (round % 4 == 0) {
      // Sprinkle RTF syntax so the reader takes more paths.
      for (int i = 0; i < 600; ++i) {
        static const char* bits[] = {"{",      "}",     "\\",    "\\par ",    "\\u",
                                     "\\'",    "\\bin", "\\*",   "\\fonttbl", "\\colortbl",
                                     "\\pict", "\\uc",  "\\line"};
        // The range follows the growing size, so later pieces can land inside earlier ones or
        // split the header. The data starts with at least 4096 bytes, so the modulus is never
        // zero.
        data.insert(static_cast<qsizetype>(random() % data.size()),
                    bits[random() % (sizeof(bits) / sizeof(bits[0]))]);
      }
    }
    platform::RichEdit box;
    box.LoadFromBytes(data);
    EXPECT_EQ(box.Text().size(), box.TextLength());
    // Soft breaks are U+2028 inside a QTextDocument; the control's text must not show them in that
    // form.
    EXPECT_FALSE(box.Text().contains(QChar(QChar::LineSeparator)));
    box.SetSelStart(box.TextLength() / 2);
    // Asks for more than is left after the start, so the length must be cut at the end of the
    // text. With 10 characters the start is 5, the request is 10 and 5 remain, which makes the sum
    // below 10. An empty text gives 0 + 0.
    box.SetSelLength(box.TextLength());
    EXPECT_EQ(box.SelStart() + box.SelLength(), box.TextLength());
  }
}

}  // namespace
