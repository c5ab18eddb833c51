// Unpacking a show archive of 200 MB in 50 files, beside "cp" of the same 50 files in one run.
// The goal is the speed of a plain copy; the ratio unpack / cp is printed at the end.

#include "platform/files.h"
#include "player/show/pack1_u_archive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
constexpr int kFiles = 50;
constexpr int kFileSize = 4 * 1024 * 1024;  // 50 x 4 MB = 200 MB

struct Fixture {
  std::unique_ptr<QTemporaryDir> dir;
  QString source, archive, target;
  QStringList files;
  bool ok = false;
};

Fixture& Data() {
  static Fixture f = [] {
    Fixture x;
    x.dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/rsd-bench-XXXXXX");
    x.source = x.dir->path() + "/show";
    x.target = x.dir->path() + "/out";
    x.archive = x.dir->path() + "/show.rsd";
    QDir().mkpath(x.source);
    QDir().mkpath(x.target);
    QByteArray index;
    QByteArray block(kFileSize, '\0');
    uint32_t s = 12345;
    for (int i = 0; i < kFiles; ++i) {
      for (int j = 0; j < kFileSize; j += 4) {
        s = s * 1664525u + 1013904223u;
        std::memcpy(block.data() + j, &s, 4);
      }
      const QString name = QStringLiteral("seite%1.jpg").arg(i, 2, 10, QChar('0'));
      QFile f(x.source + "/" + name);
      if (!f.open(QIODevice::WriteOnly) || f.write(block) != block.size()) return x;
      index += name.toLatin1() + ";Seite\r\n";
      x.files.append(x.source + "/" + name);
    }
    QFile idx(x.source + "/archiv.txt");
    if (!idx.open(QIODevice::WriteOnly) || idx.write(index) != index.size()) return x;
    idx.close();
    x.ok = pack1_u::PackFolder(x.source, x.archive).status == pack1_u::PackStatus::Ok;
    return x;
  }();
  return f;
}

void ClearTarget(const QString& dir) {
  for (const QString& n : platform::files::ListFiles(dir))
    platform::files::DeleteFile(dir + "/" + n);
}

struct Timing {
  double seconds = 0;
  int runs = 0;
};
Timing unpackTiming, copyTiming;

// Runs one way of producing the 50 files into an emptied target folder; run returns success.
template <typename Run>
void Measure(benchmark::State& state, Timing& timing, const char* failure, Run run) {
  Fixture& f = Data();
  if (!f.ok) {
    state.SkipWithError("fixture could not be built");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    ClearTarget(f.target);
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    const bool ok = run(f);
    timing.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++timing.runs;
    if (!ok) state.SkipWithError(failure);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(kFiles) * kFileSize);
}

void BM_UnpackArchive(benchmark::State& state) {
  Measure(state, unpackTiming, "unpack failed", [](Fixture& f) {
    const pack1_u::UnpackReport r = pack1_u::ExtractRsdArchive(f.archive, f.target);
    return r.status == pack1_u::UnpackStatus::Ok && r.extracted == kFiles + 1;
  });
}

void BM_CopyWithCp(benchmark::State& state) {
  Measure(state, copyTiming, "cp failed", [](Fixture& f) {
    return QProcess::execute(QStringLiteral("cp"), QStringList(f.files) << f.target) == 0;
  });
}

BENCHMARK(BM_UnpackArchive)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_CopyWithCp)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (unpackTiming.runs > 0 && copyTiming.runs > 0) {
    const double u = unpackTiming.seconds / unpackTiming.runs;
    const double c = copyTiming.seconds / copyTiming.runs;
    std::printf("unpack %.1f ms, cp %.1f ms per 200 MB: unpack / cp = %.2f\n", u * 1e3, c * 1e3,
                u / c);
  }
  return 0;
}
