// Frames per second of the cross-fade at the 1200 x 900 page box (one frame: every pixel of
// the old and the new picture weighted and added, as CrossFade paints it), beside a plain
// memcpy of the same frame size as the floor of any frame loop. Prints both rates and the
// ratio memcpy / cross-fade.
#include "player/show/korvelan_u_pixels.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using platform::picture::Bitmap;

constexpr int kW = 1200, kH = 900;
constexpr int kSteps = 64;  // FadeSteps at speed 5 or 6

Bitmap Gradient(int seed) {
  Bitmap b(kW, kH);
  for (int y = 0; y < kH; ++y) {
    platform::picture::Bgrx* row = b.Row(y);
    for (int x = 0; x < kW; ++x) {
      row[x].r = uint8_t(x + seed);
      row[x].g = uint8_t(y * 3 + seed);
      row[x].b = uint8_t((x ^ y) + seed);
    }
  }
  return b;
}

void BM_CrossFadeFrame(benchmark::State& state) {
  const Bitmap oldPic = Gradient(0), newPic = Gradient(97);
  Bitmap shown = oldPic;
  const int s = korvelan_u::FadeShift(kSteps);
  int k = 0;
  for (auto _ : state) {
    korvelan_u::CrossFadeFrame(oldPic, newPic, shown, kW, kH, kSteps, k, s);
    benchmark::DoNotOptimize(shown.Row(kH / 2));
    benchmark::ClobberMemory();
    k = k == kSteps ? 0 : k + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyFrame(benchmark::State& state) {
  const size_t bytes = size_t(kW) * kH * sizeof(platform::picture::Bgrx);
  std::vector<unsigned char> from(bytes, 7), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's frames per second for the summary line.
class FramesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const auto rate = r.counters.find("items_per_second");
      if (!r.error_occurred && rate != r.counters.end()) {
        (r.benchmark_name().find("Memcpy") != std::string::npos ? memcpyFps : crossFadeFps) =
            rate->second.value;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double crossFadeFps = 0, memcpyFps = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FramesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.crossFadeFps > 0 && reporter.memcpyFps > 0) {
    std::printf(
        "%dx%d frames per second: cross-fade %.0f, memcpy %.0f, ratio memcpy/cross-fade "
        "%.2f\n",
        kW, kH, reporter.crossFadeFps, reporter.memcpyFps,
        reporter.memcpyFps / reporter.crossFadeFps);
  }
  benchmark::Shutdown();
  return 0;
}
