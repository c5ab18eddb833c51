// The run loop's speed: a loop script of 100,000 iterations (an assignment, a comparison, a
// jump back) run on a plain line list and on the editor's rich edit, against python3 running
// the same loop as a while loop. Rounds alternate the three so all see the same load; the
// figures are medians. Goals: the line list within 3 times python3's time, the rich edit within
// 2 times the line list (a rewritten result line does not rebuild the document).

#include "bench/interleave.h"
#include "mathscript/core/tedit_u_lines.h"
#include "mathscript/core/tedit_u_run.h"
#include "mathscript/core/tedit_u_runloop.h"
#include "mathscript/core/tedit_u_scripttext.h"
#include "mathscript/tedit_u_richscript.h"
#include "platform/richtext/rich_edit.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>
#include <vector>

namespace {

constexpr int kIterations = 100000;
constexpr int kRounds = 5;

const QStringList kScript = {"a = 0", "_loop", "a = a+1", "ifls(a,100000,loop)", "end."};

const char* const kPython =
    "import time\n"
    "t = time.perf_counter()\n"
    "a = 0\n"
    "while True:\n"
    "    a = a + 1\n"
    "    if a < 100000:\n"
    "        continue\n"
    "    break\n"
    "print(time.perf_counter() - t)\n";

double RunOn(tedit_u::ScriptText& text) {
  tedit_u::ScriptTextScope scope(text);
  text.SetCaretLine(0);
  tedit_u::RunHooks.KeyDown = [](platform::keys::WatchedKey) { return false; };
  const auto t0 = bench::Clock::now();
  tedit_u::RunScript(1);
  return std::chrono::duration<double>(bench::Clock::now() - t0).count();
}

double LineList() {
  tedit_u::LineListText text(kScript);
  return RunOn(text);
}

double RichEdit(platform::RichEdit& edit) {
  edit.SetText(kScript.join(QStringLiteral("\r\n")));
  edit.SetSelStart(0);
  tedit_u::RichEditScriptText text(&edit);
  return RunOn(text);
}

// The loop's own time inside python3 (its start-up left out); < 0 when it cannot run.
double Python() {
  const QString exe = QFile::exists(QStringLiteral("/usr/bin/python3"))
                          ? QStringLiteral("/usr/bin/python3")
                          : QStringLiteral("python3");
  QProcess p;
  p.start(exe, {QStringLiteral("-c"), QString::fromLatin1(kPython)});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return -1;
  bool ok = false;
  const double s = QString::fromLatin1(p.readAllStandardOutput()).simplified().toDouble(&ok);
  return ok ? s : -1;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  platform::RichEdit edit;
  std::vector<double> list, rich, py, listRatio, richRatio;
  for (int r = 0; r < kRounds; ++r) {
    double l = 0, e = 0, p = 0;
    if (r % 2 == 0) {
      l = LineList();
      e = RichEdit(edit);
      p = Python();
    } else {
      p = Python();
      e = RichEdit(edit);
      l = LineList();
    }
    if (p <= 0) {
      std::fprintf(stderr, "python3 did not run the loop\n");
      return 1;
    }
    list.push_back(l);
    rich.push_back(e);
    py.push_back(p);
    listRatio.push_back(l / p);
    richRatio.push_back(e / l);
  }
  if (tedit_u::Run.ScriptRunning) return 1;
  const double l = bench::Quantile(list, 0.5), e = bench::Quantile(rich, 0.5);
  const double p = bench::Quantile(py, 0.5);
  char a[64], b[64], c[64], d[64];
  std::snprintf(a, sizeof a, "%.0f it/s", kIterations / l);
  std::snprintf(b, sizeof b, "%.0f it/s", kIterations / p);
  std::snprintf(c, sizeof c, "%.2fx time", bench::Quantile(listRatio, 0.5));
  bench::Report("run loop, line list vs python3", a, b, c, "<= 3x",
                bench::Quantile(listRatio, 0.5) <= 3);
  std::snprintf(d, sizeof d, "%.0f it/s", kIterations / e);
  std::snprintf(c, sizeof c, "%.2fx time", bench::Quantile(richRatio, 0.5));
  bench::Report("run loop, rich edit vs line list", d, a, c, "<= 2x",
                bench::Quantile(richRatio, 0.5) <= 2);
  return 0;
}
