// Decoding a 2400 x 1800 page picture and fitting it into the 1200 x 900 page box, beside
// libjpeg-turbo's own djpeg decoding the same file (run as a child process, as a reference
// for the speed of the library itself). Prints the ratio of our decode-and-fit to djpeg.
#include "platform/files.h"
#include "platform/picture/bitmap.h"
#include "platform/picture/canvas.h"
#include "platform/picture/jpeg.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

extern char** environ;

namespace {

using platform::picture::Bitmap;
using platform::picture::Color;
using platform::picture::Rect;

constexpr int kPictureW = 2400, kPictureH = 1800;
constexpr int kBoxW = 1200, kBoxH = 900;

// A photograph-like test picture: smooth gradients with fine stripes and a few shapes, so
// the encoder has real detail to code.
const QString& TestFile() {
  static const QString path = [] {
    Bitmap b(kPictureW, kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
      platform::picture::Bgrx* row = b.Row(y);
      for (int x = 0; x < kPictureW; ++x) {
        const int stripe = ((x / 3 + y / 5) % 7) * 6;
        row[x].r = uint8_t((x * 255 / kPictureW + stripe) & 0xFF);
        row[x].g = uint8_t((y * 255 / kPictureH + stripe / 2) & 0xFF);
        row[x].b = uint8_t(((x ^ y) & 0x3F) + 96);
      }
    }
    auto& cv = b.Canvas();
    cv.brush.color = Color::Rgb(30, 160, 60);
    for (int i = 0; i < 12; ++i) cv.Ellipse(i * 190, 200 + i * 90, i * 190 + 400, 600 + i * 90);
    const QString file = platform::files::JoinPath(platform::files::PrivateTempDir(),
                                                   QStringLiteral("bench_page.jpg"));
    if (!platform::picture::SaveJpeg(file, b, platform::picture::kJpegSaveQuality)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      std::exit(1);
    }
    return file;
  }();
  return path;
}

// The page-box fit of a picture larger than the box in both directions: scaled by the
// height, then by the width if still too wide, centred on black.
void FitInto(const Bitmap& picture, Bitmap& box) {
  const double r = double(picture.Height()) / double(picture.Width());
  int h = kBoxH;
  int w = int(std::nearbyint(kBoxH / r));
  if (w > kBoxW) {
    w = kBoxW;
    h = int(std::nearbyint(kBoxW * r));
  }
  box.SetSize(kBoxW, kBoxH);
  box.Fill(platform::picture::colors::Black);
  const int left = (kBoxW - w) / 2, top = (kBoxH - h) / 2;
  box.Canvas().StretchDraw(Rect{left, top, left + w, top + h}, picture);
}

void BM_DecodeAndFit(benchmark::State& state) {
  const QByteArray data = *platform::files::ReadBytes(TestFile());
  Bitmap box;
  for (auto _ : state) {
    const QByteArray bytes = *platform::files::ReadBytes(TestFile());
    Bitmap picture;
    if (!platform::picture::DecodeJpeg(bytes, picture)) state.SkipWithError("decode failed");
    FitInto(picture, box);
    benchmark::DoNotOptimize(box.Row(kBoxH / 2));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * data.size());
}
BENCHMARK(BM_DecodeAndFit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodeOnly(benchmark::State& state) {
  const QByteArray data = *platform::files::ReadBytes(TestFile());
  for (auto _ : state) {
    Bitmap picture;
    if (!platform::picture::DecodeJpeg(data, picture)) state.SkipWithError("decode failed");
    benchmark::DoNotOptimize(picture.Row(0));
  }
}
BENCHMARK(BM_DecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FitOnly(benchmark::State& state) {
  Bitmap picture;
  platform::picture::LoadJpeg(TestFile(), picture);
  Bitmap box;
  for (auto _ : state) {
    FitInto(picture, box);
    benchmark::DoNotOptimize(box.Row(kBoxH / 2));
  }
}
BENCHMARK(BM_FitOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// djpeg decodes the whole file at full size and writes it to /dev/null.
void BM_Djpeg(benchmark::State& state) {
  const std::string file = TestFile().toStdString();
  for (auto _ : state) {
    std::string a0 = "djpeg", a1 = "-outfile", a2 = "/dev/null";
    char* argv[] = {a0.data(), a1.data(), a2.data(), const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "djpeg", nullptr, nullptr, argv, environ) != 0) {
      state.SkipWithError("djpeg not found (libjpeg-turbo-progs)");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("djpeg failed");
  }
}
BENCHMARK(BM_Djpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

// Console output as usual, keeping each benchmark's time for the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) {
        times[r.benchmark_name()] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto ours = reporter.times.find("BM_DecodeAndFit/real_time");
  const auto peer = reporter.times.find("BM_Djpeg/real_time");
  if (ours != reporter.times.end() && peer != reporter.times.end() && peer->second > 0) {
    std::printf("decode and fit %dx%d -> %dx%d: %.2f ms, djpeg decode: %.2f ms, ratio %.2f\n",
                kPictureW, kPictureH, kBoxW, kBoxH, ours->second, peer->second,
                ours->second / peer->second);
  }
  benchmark::Shutdown();
  platform::files::DeleteFile(TestFile());
  return 0;
}
