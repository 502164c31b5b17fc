// Following a 10000-frame log while a writer thread appends 20 frame lines a
// second, as a receiver does during a pass: the time of one reload (F5), and
// with File/Follow on, the longest pause of the window's event loop.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "bench/bench_log.h"
#include "tests/support/ui_support.h"
#include "ui/control_names.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

constexpr auto kWriterGap = std::chrono::milliseconds(50);  // 20 frames a second

// Appends one frame line every kWriterGap, each written whole and flushed,
// until destroyed.
class Writer {
 public:
  explicit Writer(std::string path)
      : thread_([this, path = std::move(path)] {
          const std::string line = FrameLineWith("WR001", RawFields{}) + "\n";
          std::ofstream log(path, std::ios::binary | std::ios::app);
          while (!stop_) {
            log << line << std::flush;
            ++written_;
            std::this_thread::sleep_for(kWriterGap);
          }
        }) {}
  ~Writer() {
    stop_ = true;
    thread_.join();
  }
  int written() const { return written_; }

 private:
  std::atomic<bool> stop_ = false;
  std::atomic<int> written_ = 0;
  std::thread thread_;
};

// The window with a fresh copy of the benchmarks' log opened.
struct FollowedWindow {
  ScriptedDialogs dialogs;
  std::string log = BenchOutputPath("followed.log");
  std::unique_ptr<DecoderWindow> window;

  FollowedWindow() {
    QFile::remove(QString::fromStdString(log));
    QFile::copy(QString::fromStdString(BenchLogPath()), QString::fromStdString(log));
    window = std::make_unique<DecoderWindow>(QString::fromStdString(BenchOutputPath("")), dialogs);
    window->show();
    window->OpenLogFiles({log});
    QCoreApplication::processEvents();
  }
};

void BM_ReloadWhileWriting(benchmark::State& state) {
  FollowedWindow followed;
  Writer writer(followed.log);
  for (auto _ : state) {
    followed.window->ReloadOnce();
    QCoreApplication::processEvents();
  }
  if (followed.window->session().frameTable.FrameCount() < kBenchFrameCount) {
    state.SkipWithError("the log did not decode to its frames");
  }
}
BENCHMARK(BM_ReloadWhileWriting)->Unit(benchmark::kMillisecond);

// Follow on for three seconds: a 5 ms timer ticks in the event loop, and the
// longest gap between two ticks is the longest the window did not answer.
void BM_FollowEventLoopPause(benchmark::State& state) {
  FollowedWindow followed;
  const QLineEdit* status =
      followed.window->findChild<QLineEdit*>(QLatin1StringView(ControlName::kStatusLine));
  // Each reload ends its status text with the time, before the note on
  // frames not stored is added.
  const QRegularExpression reloaded(QStringLiteral(" frames, [+-]\\d+ at \\d\\d:\\d\\d:\\d\\d$"));
  int reloads = 0;
  QObject::connect(status, &QLineEdit::textChanged, [&](const QString& text) {
    if (reloaded.match(text).hasMatch()) ++reloads;
  });
  double longestMs = 0;
  int written = 0;
  for (auto _ : state) {
    followed.window->findChild<QAction*>(ControlName::kFollowItem)->trigger();
    Writer writer(followed.log);
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    clock.start();
    sinceTick.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longestMs = std::max(longestMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
      sinceTick.restart();
    });
    tick.start(5);
    while (clock.elapsed() < 3000) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    written = writer.written();
  }
  state.counters["longest_pause_ms"] = longestMs;
  state.counters["reloads"] = reloads;
  state.counters["frames_written"] = written;
  if (reloads == 0) state.SkipWithError("the window did not reload");
}
BENCHMARK(BM_FollowEventLoopPause)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
