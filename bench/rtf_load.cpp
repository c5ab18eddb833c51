// Loading a generated RTF document of about 1 MB into the rich-edit control against
// QTextDocument::setPlainText of its text (the judged figure, always printed); with a
// --benchmark... argument also the details: reading into a QTextDocument, writing it back and
// the line-model work of a script run on long texts.
#include "platform/richtext/document_fill.h"
#include "platform/richtext/rich_edit.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

#include "bench/interleave.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Paragraphs as a word processor writes them: fonts, sizes, bold, italic, colours, escapes.
QByteArray MakeDocument(qsizetype bytes) {
  QByteArray out =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
      "{\\f1\\froman\\fcharset0 Times New Roman;}}{\\colortbl ;\\red255\\green0\\blue0;"
      "\\red0\\green0\\blue255;}{\\*\\generator bench;}\\viewkind4\\uc1\r\n";
  for (int n = 0; out.size() < bytes; ++n) {
    out += "\\pard\\sa120\\f" + QByteArray::number(n % 2) + "\\fs" +
           QByteArray::number(20 + 2 * (n % 4)) + (n % 7 == 0 ? "\\qc\\b " : "\\ql ") + "Absatz " +
           QByteArray::number(n) +
           ": Die Sch\\'fcler l\\'f6sen {\\i Aufgaben} mit {\\cf1 roten} und {\\cf2\\ul blauen} "
           "W\\'f6rtern, Preis 5 \\u8364? und \\u937?-Zeichen.\\tab Ende\\b0\\par\r\n";
  }
  out += "}";
  return out;
}

const QByteArray& Document() {
  static const QByteArray doc = MakeDocument(1 << 20);
  return doc;
}

// Bytes per second, and the same as a plain "MB/s" counter (10^6 bytes).
void ReportRate(benchmark::State& state, qsizetype bytesPerIteration) {
  state.SetBytesProcessed(state.iterations() * bytesPerIteration);
  state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytesPerIteration) / 1e6,
                                              benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadRtf(benchmark::State& state) {
  const QByteArray& rtf = Document();
  for (auto _ : state) {
    QTextDocument doc;
    platform::richtext::LoadRtf(rtf, doc);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  ReportRate(state, rtf.size());
}
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond);

// The same through the cursor's own insertText / insertBlock, the reference fill.
void BM_ReadRtfThroughCursor(benchmark::State& state) {
  const QByteArray& rtf = Document();
  for (auto _ : state) {
    QTextDocument doc;
    platform::richtext::LoadRtf(rtf, doc, platform::richtext::FillPath::Cursor);
    benchmark::DoNotOptimize(doc.characterCount());
  }
  ReportRate(state, rtf.size());
}
BENCHMARK(BM_ReadRtfThroughCursor)->Unit(benchmark::kMillisecond);

void BM_RichEditLoad(benchmark::State& state) {
  const QByteArray& rtf = Document();
  platform::RichEdit box;
  for (auto _ : state) {
    box.LoadFromBytes(rtf);
    benchmark::DoNotOptimize(box.LinesCount());
  }
  ReportRate(state, rtf.size());
}
BENCHMARK(BM_RichEditLoad)->Unit(benchmark::kMillisecond);

void BM_WriteRtf(benchmark::State& state) {
  QTextDocument doc;
  platform::richtext::LoadRtf(Document(), doc);
  qsizetype written = 0;
  for (auto _ : state) {
    QByteArray out = platform::richtext::WriteRtf(doc);
    written = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  ReportRate(state, written);
}
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond);

// The run loop's work on a long script text: every line read by index, lines replaced and a
// result line inserted, and the selection read after each change. Each step must stay cheap
// however long the text is.
void BM_ScriptTextEdits(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  QStringList text;
  for (int i = 0; i < lines; ++i) text << QStringLiteral("a = %1 * b + 2 // Zeile").arg(i);
  platform::RichEdit box;
  box.SetLines(text);
  qsizetype seen = 0;
  for (auto _ : state) {
    for (int i = 0; i < lines; ++i) seen += box.Line(i).size();
    for (int i = 0; i < 200; ++i) {
      const int at = i * (lines / 200);
      box.SetLine(at, QStringLiteral("a = %1 * b + 2 = 4.00").arg(i));
      box.InsertLine(at + 1, QStringLiteral("    z = 4.00"));
      box.DeleteLine(at + 1);
      box.SetSelStart(box.LineStart(at));
      box.SetSelLength(3);
      seen += box.SelText().size() + box.SelStart();
    }
  }
  benchmark::DoNotOptimize(seen);
  state.SetComplexityN(lines);
}
BENCHMARK(BM_ScriptTextEdits)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Replace all, as the editor's tools do it: find from the last replacement on, select the hit,
// replace it, go on behind it. One tab in every line.
void BM_ReplaceAll(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  QStringList text;
  for (int i = 0; i < lines; ++i) text << QStringLiteral("\tpen(1,%1)\t// Zeile").arg(i % 9);
  platform::RichEdit box;
  int replaced = 0;
  for (auto _ : state) {
    state.PauseTiming();
    box.SetLines(text);
    state.ResumeTiming();
    for (int at = box.FindText("\t", 0, -1); at >= 0; at = box.FindText("\t", at + 1, -1)) {
      box.Select(at, 1);
      box.SetSelText(" ");
      ++replaced;
    }
  }
  benchmark::DoNotOptimize(replaced);
}
BENCHMARK(BM_ReplaceAll)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The project's side of the load figures: n loads of the RTF into the rich edit.
auto LoadRounds(platform::RichEdit& box, const QByteArray& rtf, qsizetype& seen) {
  return [&box, &rtf, &seen](long n) {
    for (long i = 0; i < n; ++i) box.LoadFromBytes(rtf);
    seen += box.LinesCount();
  };
}

// The judged figure: the 1 MB document loaded into the rich edit, interleaved with
// QTextDocument::setPlainText of the same text (the document's plain text, one line per
// paragraph) into the document of a plain QTextEdit.
void LoadAgainstPlainText() {
  const QByteArray& rtf = Document();
  platform::RichEdit box;
  box.LoadFromBytes(rtf);
  const QString plain = box.document()->toPlainText();
  QTextEdit peerBox;
  qsizetype seen = 0;
  const bench::Result r = bench::Interleave(
      LoadRounds(box, rtf, seen),
      [&](long n) {
        for (long i = 0; i < n; ++i) peerBox.document()->setPlainText(plain);
        seen += peerBox.document()->blockCount();
      },
      11, 0.2);
  const double mbPerSecond = double(rtf.size()) / 1e6 / r.projectSeconds;
  char project[64], peer[96], ratio[96];
  std::snprintf(project, sizeof project, "%.1f MB/s", mbPerSecond);
  std::snprintf(peer, sizeof peer, "%.1f MB/s (QTextDocument::setPlainText)",
                double(rtf.size()) / 1e6 / r.peerSeconds);
  std::snprintf(ratio, sizeof ratio, "%.1f MB/s; %s", mbPerSecond, bench::TimeRatio(r).c_str());
  bench::Report("rich edit: load a 1 MB RTF", project, peer, ratio, ">= 50 MB/s",
                mbPerSecond >= 50);
  benchmark::DoNotOptimize(seen);
}

// What the document's text store alone costs: the loaded document's pieces (each run of text
// with its character format, each paragraph break with its formats) written into a cleared
// document through the direct fill, with no reading at all, against loading the RTF. A load
// cannot be faster than this line's peer.
void LoadAgainstBareFill() {
  const QByteArray& rtf = Document();
  platform::RichEdit box;
  box.LoadFromBytes(rtf);
  // The distinct formats are registered once per fill, as the reader does.
  std::vector<QTextCharFormat> charFormats;
  std::vector<QTextBlockFormat> blockFormats;
  auto idOf = [](auto& formats, const auto& f) {
    const auto at = std::find(formats.begin(), formats.end(), f);
    if (at != formats.end()) return int(at - formats.begin());
    formats.push_back(f);
    return int(formats.size() - 1);
  };
  struct Piece {
    QString text;  // empty: a paragraph break
    int chr;
    int block;
  };
  std::vector<Piece> pieces;
  const QTextDocument& loaded = *box.document();
  for (QTextBlock b = loaded.begin(); b.isValid(); b = b.next()) {
    for (auto f = b.begin(); !f.atEnd(); ++f)
      pieces.push_back({f.fragment().text(), idOf(charFormats, f.fragment().charFormat()), -1});
    if (b.next().isValid())
      pieces.push_back(
          {{}, idOf(charFormats, b.next().charFormat()), idOf(blockFormats, b.next().blockFormat())});
  }
  QTextDocument bare;
  bare.setUndoRedoEnabled(false);
  qsizetype seen = 0;
  const bench::Result r = bench::Interleave(
      LoadRounds(box, rtf, seen),
      [&](long n) {
        for (long i = 0; i < n; ++i) {
          bare.clear();
          QTextCursor cursor(&bare);
          cursor.beginEditBlock();
          platform::richtext::DocumentFill fill(cursor, platform::richtext::FillPath::Direct);
          for (const QTextCharFormat& f : charFormats) fill.CharFormat(f);
          for (const QTextBlockFormat& f : blockFormats) fill.BlockFormat(f);
          for (const Piece& p : pieces) {
            if (p.text.isEmpty())
              fill.InsertBlock(p.block, p.chr);
            else
              fill.InsertText(p.text, p.chr);
          }
          cursor.endEditBlock();
        }
        seen += bare.blockCount();
      },
      11, 0.2);
  char project[64], peer[128], ratio[96];
  std::snprintf(project, sizeof project, "%.1f MB/s", double(rtf.size()) / 1e6 / r.projectSeconds);
  std::snprintf(peer, sizeof peer, "%.1f MB/s (%zu pieces into the text store, no reading)",
                double(rtf.size()) / 1e6 / r.peerSeconds, pieces.size());
  std::snprintf(ratio, sizeof ratio, "%s", bench::TimeRatio(r).c_str());
  bench::Report("rich edit: load against the bare store", project, peer, ratio,
                "(information: the store's own floor)", true);
  benchmark::DoNotOptimize(seen);
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The details (reading, writing, script edits) with Google Benchmark when asked for, e.g.
  // --benchmark_filter=. ; by default only the judged figure. Looked at before Initialize,
  // which takes the flags it knows out of argv.
  bool details = false;
  for (int i = 1; i < argc; ++i) details = details || QByteArray(argv[i]).startsWith("--benchmark");
  benchmark::Initialize(&argc, argv);
  if (details) benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  LoadAgainstPlainText();
  LoadAgainstBareFill();
  return 0;
}
