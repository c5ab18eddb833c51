// Unpacking a show archive of 200 MB in 50 files, interleaved with "cp" of the same 50 files.
// The goal is the speed of a plain copy; the figure printed is the throughput ratio
// unpack / cp, where higher is better.

#include "bench/interleave.h"
#include "platform/files.h"
#include "player/show/pack1_u_archive.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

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

bool Unpack(Fixture& f) {
  const pack1_u::UnpackReport r = pack1_u::ExtractRsdArchive(f.archive, f.target);
  return r.status == pack1_u::UnpackStatus::Ok && r.extracted == kFiles + 1;
}

bool Copy(Fixture& f) {
  return QProcess::execute(QStringLiteral("cp"), QStringList(f.files) << f.target) == 0;
}

// Seconds of one run into the emptied target folder (the emptying is not timed).
template <typename Run>
double TimeOne(Fixture& f, Run run) {
  ClearTarget(f.target);
  const auto t0 = std::chrono::steady_clock::now();
  if (!run(f)) {
    std::fprintf(stderr, "run failed\n");
    std::exit(1);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

// Unpack and cp take turns, the order alternating; the figure is the throughput ratio
// unpack / cp of each round (higher is better, 1.0 is the speed of cp), median of the rounds.
int main() {
  Fixture& f = Data();
  if (!f.ok) {
    std::fprintf(stderr, "fixture could not be built\n");
    return 1;
  }
  constexpr int kRounds = 9;
  std::vector<double> tu, tc, ratios;
  TimeOne(f, Unpack);  // warms the page cache for both
  TimeOne(f, Copy);
  for (int r = 0; r < kRounds; ++r) {
    double u, c;
    if (r % 2 == 0) {
      u = TimeOne(f, Unpack);
      c = TimeOne(f, Copy);
    } else {
      c = TimeOne(f, Copy);
      u = TimeOne(f, Unpack);
    }
    tu.push_back(u);
    tc.push_back(c);
    ratios.push_back(c / u);
  }
  ClearTarget(f.target);
  const double ratio = bench::Quantile(ratios, 0.5);
  const double mb = double(kFiles) * kFileSize / 1e6;
  char project[64], peer[96], text[128];
  std::snprintf(project, sizeof project, "%.0f MB/s", mb / bench::Quantile(tu, 0.5));
  std::snprintf(peer, sizeof peer, "%.0f MB/s (cp of the 50 files)", mb / bench::Quantile(tc, 0.5));
  std::snprintf(text, sizeof text, "%.2fx throughput [%.2f-%.2f] (higher is better)", ratio,
                bench::Quantile(ratios, 0.25), bench::Quantile(ratios, 0.75));
  bench::Report("unpack a 200 MB show archive (50 files)", project, peer, text,
                ">= 1.0x throughput", ratio >= 1.0);
  return 0;
}
