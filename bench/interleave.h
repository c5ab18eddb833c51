#pragma once
// Measures the project's way of doing a piece of work against a peer's in one process,
// interleaved: each round times one batch of each (the order alternating from round to round),
// so both see the same machine load, caches and clock. The figure that counts is the median of
// the per-round ratios; the lowest and highest quartile ratios show the spread.
//
// Every benchmark prints one result line per piece of work; scripts/bench.sh gathers the lines
// that start with "@@" into one table.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Seconds that run(n) takes for n items.
template <class Run>
double Seconds(Run& run, long n) {
  const auto t0 = Clock::now();
  run(n);
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The number of items that takes about batchSeconds (at least 1).
template <class Run>
long Calibrate(Run& run, double batchSeconds) {
  long n = 1;
  for (;;) {
    const double s = Seconds(run, n);
    if (s >= batchSeconds / 4 || n > (1L << 40)) {
      const double want = double(n) * batchSeconds / std::max(s, 1e-9);
      return std::max(1L, long(want));
    }
    n *= 4;
  }
}

struct Result {
  double projectSeconds = 0;  // per item, median of the rounds
  double peerSeconds = 0;
  double ratio = 0;                    // project / peer time, median of the rounds
  double lowRatio = 0, highRatio = 0;  // first and third quartile of the rounds
};

inline double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const size_t i = size_t(q * double(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// project(n) and peer(n) each do n items of the same work.
template <class A, class B>
Result Interleave(A&& project, B&& peer, int rounds = 31, double batchSeconds = 0.02) {
  const long np = Calibrate(project, batchSeconds);
  const long nq = Calibrate(peer, batchSeconds);
  std::vector<double> tp, tq, ratios;
  for (int r = 0; r < rounds; ++r) {
    double a, b;
    if (r % 2 == 0) {
      a = Seconds(project, np) / double(np);
      b = Seconds(peer, nq) / double(nq);
    } else {
      b = Seconds(peer, nq) / double(nq);
      a = Seconds(project, np) / double(np);
    }
    tp.push_back(a);
    tq.push_back(b);
    ratios.push_back(a / b);
  }
  Result res;
  res.projectSeconds = Quantile(tp, 0.5);
  res.peerSeconds = Quantile(tq, 0.5);
  res.ratio = Quantile(ratios, 0.5);
  res.lowRatio = Quantile(ratios, 0.25);
  res.highRatio = Quantile(ratios, 0.75);
  return res;
}

// A time as text with a fitting unit.
inline std::string Time(double seconds) {
  char buf[64];
  if (seconds >= 1e-3)
    std::snprintf(buf, sizeof buf, "%.2f ms", seconds * 1e3);
  else if (seconds >= 1e-6)
    std::snprintf(buf, sizeof buf, "%.2f us", seconds * 1e6);
  else
    std::snprintf(buf, sizeof buf, "%.1f ns", seconds * 1e9);
  return buf;
}

// One result line for the table: what was measured, the project's and the peer's figure, the
// ratio the work is judged by and its goal. A human-readable line comes first.
inline void Report(const std::string& work, const std::string& project, const std::string& peer,
                   const std::string& ratio, const std::string& goal, bool met) {
  std::printf("%s: project %s, peer %s, ratio %s (goal %s)%s\n", work.c_str(), project.c_str(),
              peer.c_str(), ratio.c_str(), goal.c_str(), met ? "" : "  << goal not met");
  std::printf("@@%s\t%s\t%s\t%s\t%s%s\n", work.c_str(), project.c_str(), peer.c_str(),
              ratio.c_str(), goal.c_str(), met ? "" : " (not met)");
  std::fflush(stdout);
}

// A time ratio project / peer (lower is better) with its quartiles.
inline std::string TimeRatio(const Result& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.2fx time [%.2f-%.2f]", r.ratio, r.lowRatio, r.highRatio);
  return buf;
}

// The same measurement read as a speed-up peer / project (higher is better).
inline std::string SpeedUp(const Result& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.1fx faster [%.1f-%.1f]", 1 / r.ratio, 1 / r.highRatio,
                1 / r.lowRatio);
  return buf;
}

}  // namespace bench
