// The window's export commands at 10000 frames, offscreen: "Write CSV File"
// from the menu to the status line, and the snapshot button up to the
// converter's start.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "bench/bench_log.h"
#include "tests/support/ui_support.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

// A window with the benchmark log opened; ImageDir is a folder of its own.
struct OpenWindow {
  ScriptedDialogs dialogs;
  QTemporaryDir imageDir;
  std::unique_ptr<DecoderWindow> window;
  WindowControls controls;

  OpenWindow()
      : window(std::make_unique<DecoderWindow>(imageDir.path(), dialogs)), controls(*window) {
    window->show();
    const QString log = QString::fromStdString(BenchLogPath());
    dialogs.Choose(log.section('/', 0, -2), {log.section('/', -1)});
    window->OpenLogs();
    QCoreApplication::processEvents();
  }
  bool Loaded() const { return window->session().frameTable.FrameCount() == kBenchFrameCount; }
};

void BM_WriteCsvCommand(benchmark::State& state) {
  OpenWindow open;
  if (!open.Loaded()) return state.SkipWithError("the log did not decode to its frames");
  for (auto _ : state) open.controls.writeCsvItem->trigger();
  if (!open.controls.statusLine->text().endsWith(" has been written")) {
    state.SkipWithError(open.controls.statusLine->text().toStdString().c_str());
  }
  state.counters["bytes"] =
      static_cast<double>(QFileInfo(QString::fromStdString(BenchOutputPath("bench.csv"))).size());
}
BENCHMARK(BM_WriteCsvCommand)->Unit(benchmark::kMillisecond);

// The click up to the converter's start (or the finding that there is
// none). Between clicks, untimed, the converter is left to finish so that
// every click writes a new picture.
void BM_SnapshotToConverterStart(benchmark::State& state) {
  const bool converter = state.range(0) != 0;
  const QTemporaryDir empty;
  const QByteArray savedPath = qgetenv("PATH");
  qputenv("PATH", converter ? QByteArray(NCONVERT_DIR) : QFile::encodeName(empty.path()));
  OpenWindow open;
  const QString bmp = QDir(open.imageDir.path()).filePath("pelix3_bench.log");
  const QString expected =
      converter ? QDir(open.imageDir.path()).filePath("pelix3_bench.png") + " converted and saved"
                : bmp + " saved";
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    open.controls.snapshotButton->click();
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
    if (open.controls.statusLine->text() != expected) {
      state.SkipWithError(open.controls.statusLine->text().toStdString().c_str());
      break;
    }
    clock.start();
    while (converter && QFile::exists(bmp) && clock.elapsed() < 10000) QThread::msleep(5);
    QFile::remove(bmp);
  }
  qputenv("PATH", savedPath);
}
BENCHMARK(BM_SnapshotToConverterStart)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("converter")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
