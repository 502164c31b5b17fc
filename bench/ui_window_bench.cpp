// The main window at 10000 frames: choosing a channel with the chart's
// repaint, one scroll step, File/Open of one log to the finished refresh
// (both with and without a limits file of every channel), and start-up to
// the first paint. Runs offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "bench/bench_log.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

// Runs what is waiting, including the chart's queued replot and the repaints
// it asks for.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A program folder whose limits.ini limits all 111 channels, with bounds
// inside each channel's range over the bench log (red 5% and yellow 15% in
// from either end), so that marks come and go as the frames step on.
std::string FullLimitsFolder() {
  const std::string folder = BenchOutputPath("limits");
  std::filesystem::create_directories(folder);
  const FrameTable& table = BenchFrameTable();
  std::ostringstream text;
  text.precision(17);
  for (int channel = 0; channel < kChannelCount; ++channel) {
    double low = table.Entry(1)->values[static_cast<size_t>(channel)];
    double high = low;
    for (int32_t k = 1; k <= kBenchFrameCount; ++k) {
      const double value = table.Entry(k)->values[static_cast<size_t>(channel)];
      low = std::min(low, value);
      high = std::max(high, value);
    }
    const double span = high - low;
    text << channel << " = " << low + span * 0.05 << ' ' << low + span * 0.15 << ' '
         << high - span * 0.15 << ' ' << high - span * 0.05 << '\n';
  }
  std::ofstream(folder + "/limits.ini", std::ios::binary | std::ios::trunc) << text.str();
  return folder;
}

struct OpenWindow {
  ScriptedDialogs dialogs;
  std::unique_ptr<DecoderWindow> window;

  // With limits, the program's folder holds a limits.ini of every channel.
  explicit OpenWindow(bool limits = false) {
    const QString log = QString::fromStdString(BenchLogPath());
    const std::string folder = limits ? FullLimitsFolder() : BenchOutputPath("");
    window = std::make_unique<DecoderWindow>(QString::fromStdString(folder), dialogs);
    window->show();
    ChooseLog();
    window->OpenLogs();
    Settle();
  }
  void ChooseLog() {
    const QString log = QString::fromStdString(BenchLogPath());
    dialogs.Choose(log.section('/', 0, -2), {log.section('/', -1)});
  }
};

void BM_ChooseChannelWithRepaint(benchmark::State& state) {
  OpenWindow open;
  PaintCounter counter;
  Ui(*open.window).chart->installEventFilter(&counter);
  const bool bars = state.range(0) != 0;
  if (Ui(*open.window).barsCheckBox->isChecked() != bars) Ui(*open.window).barsCheckBox->click();
  int channel = 0;
  for (auto _ : state) {
    open.window->ChooseChannel(channel);
    Settle();
    channel = (channel + 7) % kChannelCount;
  }
  if (counter.paints < state.iterations()) state.SkipWithError("the chart was not repainted");
  state.counters["replot_ms"] = Ui(*open.window).chart->replotTime();
}
BENCHMARK(BM_ChooseChannelWithRepaint)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("bars")
    ->Unit(benchmark::kMillisecond);

// One step and one Open are functions of their own, so that a profiler can
// count their instructions alone (callgrind's --toggle-collect), apart from
// the window's set-up.
[[gnu::noinline]] void StepFrame(QScrollBar& bar, bool repaint) {
  bar.setValue(bar.value() % kBenchFrameCount + 1);
  if (repaint) Settle();
}

[[gnu::noinline]] void OpenAgain(OpenWindow& open) {
  open.ChooseLog();
  open.window->OpenLogs();
  Settle();
}

void BM_ScrollStep(benchmark::State& state) {
  OpenWindow open(state.range(1) != 0);
  QScrollBar& bar = *Ui(*open.window).frameScrollBar;
  const bool repaint = state.range(0) != 0;
  for (auto _ : state) StepFrame(bar, repaint);
}
BENCHMARK(BM_ScrollStep)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"repaint", "limits"})
    ->Unit(benchmark::kMicrosecond);

void BM_OpenOneLog(benchmark::State& state) {
  OpenWindow open(state.range(0) != 0);
  for (auto _ : state) OpenAgain(open);
  if (open.window->session().frameTable.FrameCount() != kBenchFrameCount) {
    state.SkipWithError("the log did not decode to its frames");
  }
}
BENCHMARK(BM_OpenOneLog)->Arg(0)->Arg(1)->ArgName("limits")->Unit(benchmark::kMillisecond);

// The first File/Open of a fresh process: the frame table's memory is touched
// for the first time, which later opens no longer pay. One open per process,
// so run the program once per sample.
void BM_FirstOpen(benchmark::State& state) {
  ScriptedDialogs dialogs;
  DecoderWindow window(QString::fromStdString(BenchOutputPath("")), dialogs);
  window.show();
  Settle();
  const QString log = QString::fromStdString(BenchLogPath());
  for (auto _ : state) {
    dialogs.Choose(log.section('/', 0, -2), {log.section('/', -1)});
    window.OpenLogs();
    Settle();
  }
  if (window.session().frameTable.FrameCount() != kBenchFrameCount) {
    state.SkipWithError("the log did not decode to its frames");
  }
}
BENCHMARK(BM_FirstOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartupToFirstPaint(benchmark::State& state) {
  ScriptedDialogs dialogs;
  const QString directory = QString::fromStdString(BenchOutputPath(""));
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    auto window = std::make_unique<DecoderWindow>(directory, dialogs);
    PaintCounter counter;
    window->centralWidget()->installEventFilter(&counter);
    window->show();
    while (counter.paints == 0 && clock.elapsed() < 5000) QCoreApplication::processEvents();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (counter.paints == 0) state.SkipWithError("the window was not painted");
    window.reset();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(BM_StartupToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
