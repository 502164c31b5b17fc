// The chart at 10000 frames of a pass with lost runs and a clock reset:
// adding a channel to an overlay, one zoom step of the mouse wheel, and the
// statistics of the frames in view after a pan, each with what it repaints;
// and a Ctrl+click's channel added in the window. Runs offscreen unless told
// otherwise.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWheelEvent>

#include "analysis/time_axis.h"
#include "analysis/time_breaks.h"
#include "bench/bench_log.h"
#include "decoder/log_decoder.h"
#include "devtools/log_generator.h"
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

const FrameTable& PassWithBreaks() {
  static const FrameTable table = [] {
    FrameTable decoded;
    DecodeLogText(GenerateLog({.frameCount = kBenchFrameCount,
                               .seed = 42,
                               .lostRunCount = 6,
                               .clockResetFrame = 8000}),
                  decoded);
    return decoded;
  }();
  return table;
}

ChartChannel ChannelOf(const FrameTable& table, int channel, const char* unit) {
  ChartChannel chartChannel{.channel = channel,
                            .caption = QStringLiteral("channel %1").arg(channel),
                            .unit = QString::fromLatin1(unit),
                            .values = {}};
  for (int32_t k = 1; k <= table.FrameCount(); ++k)
    chartChannel.values.append(table.Entry(k)->values[static_cast<size_t>(channel)]);
  return chartChannel;
}

// The chart as the window holds it: 689 x 305 pixels, on screen, over the
// pass's frames, in the given modes; the first channel drawn.
struct ShownChart {
  ChannelChart chart;
  ShownChart(bool bars, FrameAxis axis) {
    const FrameTable& table = PassWithBreaks();
    QVector<QString> labels;
    std::vector<double> utc;
    for (int32_t k = 1; k <= table.FrameCount(); ++k) {
      labels.append(QString::fromStdString(table.Entry(k)->label));
      utc.push_back(946684800 + ObtSeconds(table.Entry(k)->values[0]));
    }
    std::vector<TimeBreak> breaks = FindTimeBreaks(utc);
    chart.resize(689, 305);
    chart.SetFrames(std::move(labels), std::move(utc), std::move(breaks));
    chart.SetFrameAxis(axis);
    chart.SetBars(bars);
    chart.SetChannels({ChannelOf(table, 33, "V")});
    chart.show();
    Settle();
  }
};

FrameAxis AxisOf(const benchmark::State& state) {
  return state.range(1) != 0 ? FrameAxis::Utc : FrameAxis::Frames;
}

void BM_AddChannelToOverlay(benchmark::State& state) {
  ShownChart shown(state.range(0) != 0, AxisOf(state));
  shown.chart.ToggleChannel(ChannelOf(PassWithBreaks(), 32, "V"));
  shown.chart.ToggleChannel(ChannelOf(PassWithBreaks(), 28, "mA"));
  const ChartChannel fourth = ChannelOf(PassWithBreaks(), 29, "mA");
  for (auto _ : state) {
    // The window reads the channel's values from the frame table first.
    ChartChannel added = ChannelOf(PassWithBreaks(), fourth.channel, "mA");
    if (shown.chart.ToggleChannel(std::move(added)) != OverlayChange::Added)
      state.SkipWithError("the channel was not added");
    Settle();
    state.PauseTiming();
    shown.chart.ToggleChannel(fourth);
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddChannelToOverlay)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"bars", "utc"})
    ->Unit(benchmark::kMillisecond);

// Zoomed out and in again by the wheel, one step at a time, four channels
// and the statistics shown.
void BM_ZoomStep(benchmark::State& state) {
  ShownChart shown(state.range(0) != 0, AxisOf(state));
  for (const auto& [channel, unit] : {std::pair{32, "V"}, {28, "mA"}, {29, "mA"}})
    shown.chart.ToggleChannel(ChannelOf(PassWithBreaks(), channel, unit));
  shown.chart.SetStatisticsShown(true);
  Settle();
  const QPointF middle = shown.chart.axisRect()->rect().center();
  const QPointF global = shown.chart.mapToGlobal(middle);
  int step = 0;
  for (auto _ : state) {
    // Four steps in, then four out: every view between all and a tenth.
    const int delta = (step++ / 4) % 2 == 0 ? 120 : -120;
    QWheelEvent wheel(middle, global, {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shown.chart, &wheel);
    Settle();
  }
}
BENCHMARK(BM_ZoomStep)
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->ArgNames({"bars", "utc"})
    ->Unit(benchmark::kMillisecond);

// The statistics of four channels over the frames in view, and the panel
// showing them, after each pan of 100 frames (the chart itself is not
// replotted: the pan's replot is what a zoom step measures).
void BM_StatisticsUpdate(benchmark::State& state) {
  ShownChart shown(true, FrameAxis::Frames);
  for (const auto& [channel, unit] : {std::pair{32, "V"}, {28, "mA"}, {29, "mA"}})
    shown.chart.ToggleChannel(ChannelOf(PassWithBreaks(), channel, unit));
  shown.chart.SetStatisticsShown(true);
  shown.chart.xAxis->setRange(0.5, 8000.5);
  Settle();
  double shift = 100;
  for (auto _ : state) {
    shown.chart.xAxis->moveRange(shift);
    if (shown.chart.xAxis->range().upper >= kBenchFrameCount ||
        shown.chart.xAxis->range().lower < 1)
      shift = -shift;
    Settle();  // the panel repaints
  }
}
BENCHMARK(BM_StatisticsUpdate)->Unit(benchmark::kMillisecond);

// The window's part of a Ctrl+click, the channel's values read from the
// frame table, to the chart's repaint; the window has the 10000-frame log
// open and shows one channel.
void BM_OverlayChannelInWindow(benchmark::State& state) {
  ScriptedDialogs dialogs;
  DecoderWindow window(QString::fromStdString(BenchOutputPath("")), dialogs);
  window.show();
  const QString log = QString::fromStdString(BenchLogPath());
  dialogs.Choose(log.section('/', 0, -2), {log.section('/', -1)});
  window.OpenLogs();
  Settle();
  const ChannelChart& chart = *Ui(window).chart;
  for (auto _ : state) {
    window.ToggleOverlayChannel(28);
    Settle();
    state.PauseTiming();
    if (chart.Channels().size() != 2) state.SkipWithError("the channel was not added");
    window.ToggleOverlayChannel(28);
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OverlayChannelInWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
