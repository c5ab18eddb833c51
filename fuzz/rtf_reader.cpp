// libFuzzer target for the RTF reader: any bytes load without a crash, a hang or undefined
// behaviour; what was read writes and reads back to the same text, and the classic line model
// over the result stays consistent.
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/richtext/text_lines.h"
#include "platform/text.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void EnsureApplication() {
  static QGuiApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_rtf_reader";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureApplication();
  const QByteArray rtf(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  QTextDocument doc;
  platform::richtext::LoadRtf(rtf, doc);

  QTextDocument back;
  platform::richtext::LoadRtf(platform::richtext::WriteRtf(doc), back);
  if (back.toRawText() != doc.toRawText()) std::abort();

  platform::richtext::TextLines lines(&doc);
  lines.SplitSoftBreaks();
  if (lines.Text().size() != lines.Length()) std::abort();
  for (int pos : {0, lines.Length() / 3, lines.Length()}) {
    if (lines.ToClassic(lines.ToDocument(pos)) > pos) std::abort();
  }
  if (lines.Count() > 0 && lines.LineStart(lines.Count() - 1) < 0) std::abort();
  // The line-by-line search finds what a search of the whole text finds.
  const QString& text = lines.Text();
  const QString needle = text.mid(text.size() / 2, 3);
  if (!needle.isEmpty()) {
    using platform::richtext::FindOption;
    const int from = static_cast<int>(text.size() / 4);
    if (lines.Find(needle, from, -1, int(FindOption::MatchCase)) != text.indexOf(needle, from))
      std::abort();
    const QString upper = platform::text::UpperCase(text);
    if (lines.Find(needle, 0, -1, 0) != upper.indexOf(platform::text::UpperCase(needle)))
      std::abort();
  }
  return 0;
}
