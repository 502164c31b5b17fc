// The main window at 10000 frames: choosing a channel with the chart's
// repaint, one scroll step, File/Open of one log to the finished refresh,
// and start-up to the first paint. Runs offscreen unless told otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <memory>

#include "bench/bench_log.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui_test_support.h"

namespace pelix3 {
namespace {

// Runs what is waiting, including the chart's queued replot and the repaints
// it asks for.
void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

struct OpenWindow {
  ScriptedDialogs dialogs;
  std::unique_ptr<DecoderWindow> window;

  OpenWindow() {
    const QString log = QString::fromStdString(BenchLogPath());
    window = std::make_unique<DecoderWindow>(QString::fromStdString(BenchOutputPath("")), dialogs);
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

void BM_ScrollStep(benchmark::State& state) {
  OpenWindow open;
  QScrollBar& bar = *Ui(*open.window).frameScrollBar;
  const bool repaint = state.range(0) != 0;
  for (auto _ : state) {
    bar.setValue(bar.value() % kBenchFrameCount + 1);
    if (repaint) Settle();
  }
}
BENCHMARK(BM_ScrollStep)->Arg(0)->Arg(1)->ArgName("repaint")->Unit(benchmark::kMicrosecond);

void BM_OpenOneLog(benchmark::State& state) {
  OpenWindow open;
  for (auto _ : state) {
    open.ChooseLog();
    open.window->OpenLogs();
    Settle();
  }
  if (open.window->session().frameTable.FrameCount() != kBenchFrameCount) {
    state.SkipWithError("the log did not decode to its frames");
  }
}
BENCHMARK(BM_OpenOneLog)->Unit(benchmark::kMillisecond);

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
