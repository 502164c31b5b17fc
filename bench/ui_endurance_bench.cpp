// Opening the same 10000-frame log again and again through the window's
// File/Open (scripted dialog, the window shown offscreen, its repaints run)
// must hold memory flat: nothing an Open, its refresh or the chart's replot
// allocates may stay behind. Reports the peak resident set and the current
// resident set before and after 200 opens that follow two warm-up opens.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "bench/bench_log.h"
#include "bench/resident_memory.h"
#include "tests/support/ui_support.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

constexpr int kOpenCount = 200;
constexpr int kWarmUpOpens = 2;

void Open(DecoderWindow& window, ScriptedDialogs& dialogs, benchmark::State& state) {
  const QString log = QString::fromStdString(BenchLogPath());
  dialogs.Choose(log.section('/', 0, -2), {log.section('/', -1)});
  Ui(window).openItem->trigger();
  // The chart's queued replot and the repaints it asks for.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  if (window.session().frameTable.FrameCount() != kBenchFrameCount) {
    state.SkipWithError("the log did not decode to its frames");
  }
}

void BM_OpenThroughTheWindowRepeatedly(benchmark::State& state) {
  ScriptedDialogs dialogs;
  const auto window =
      std::make_unique<DecoderWindow>(QString::fromStdString(BenchOutputPath("")), dialogs);
  window->show();
  // The first opens bring the table, the chart and its first paints at
  // 10000 rows, the fonts and the allocator's pools to their working size
  // (all of it within the second open); growth is counted after them.
  for (int i = 0; i < kWarmUpOpens; ++i) Open(*window, dialogs, state);
  const double peakBefore = PeakResidentKb();
  const double currentBefore = CurrentResidentKb();
  for (auto _ : state) Open(*window, dialogs, state);
  state.counters["opens"] = static_cast<double>(kWarmUpOpens + state.iterations());
  state.counters["rss_before_kb"] = currentBefore;
  state.counters["rss_after_kb"] = CurrentResidentKb();
  state.counters["rss_growth_kb"] = CurrentResidentKb() - currentBefore;
  state.counters["peak_rss_kb"] = PeakResidentKb();
  state.counters["peak_rss_growth_kb"] = PeakResidentKb() - peakBefore;
}
BENCHMARK(BM_OpenThroughTheWindowRepeatedly)->Iterations(kOpenCount)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
