// The mission archive in the window: File/Open of the 10000-frame log with
// the archive kept and without it (the add runs after the refresh, on its
// own thread, and is waited for outside the timing), opening the same log's
// pass from the archive, and opening the History window over a tenth of a
// decade and a decade of passes (bench/mission_cache.h), with the resident
// memory the window added.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <memory>

#include "archive/mission_archive.h"
#include "bench/bench_log.h"
#include "bench/mission_cache.h"
#include "bench/resident_memory.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/ui_support.h"
#include "ui/archive_keeper.h"
#include "ui/decoder_window.h"
#include "ui/history_chart.h"
#include "ui/history_window.h"

namespace pelix3 {
namespace {

void Settle() {
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// A shown main window whose settings name archive ("off" for none).
struct ArchiveWindow {
  ScratchFolder folder;
  ScriptedDialogs dialogs;
  std::unique_ptr<DecoderWindow> window;

  explicit ArchiveWindow(const std::string& archive) {
    folder.Make("conf.ini", "ARCHIVE=" + archive + "\n");
    window = std::make_unique<DecoderWindow>(QString::fromStdString(folder.Path()), dialogs);
    window->show();
    Settle();
  }
  // Opens the bench log; with an archive, waits for its add outside the
  // timing, as an operator does not open the next log within milliseconds.
  void OpenLog(benchmark::State& state) {
    bool added = false;
    QEventLoop waiting;
    const QMetaObject::Connection connection =
        QObject::connect(&window->archiveKeeper(), &ArchiveKeeper::Added, &waiting, [&] {
          added = true;
          waiting.quit();
        });
    window->OpenLogFiles({BenchLogPath()});
    Settle();
    state.PauseTiming();
    if (!added && !window->archiveKeeper().ArchivePath().empty()) waiting.exec();
    QObject::disconnect(connection);
    state.ResumeTiming();
  }
};

void BM_OpenLogKeptInArchive(benchmark::State& state) {
  const bool kept = state.range(0) != 0;
  const ScratchFolder scratch;
  ArchiveWindow open(kept ? scratch.PathOf("mission.sqlite") : "off");
  for (auto _ : state) open.OpenLog(state);
  if (open.window->session().frameTable.FrameCount() != kBenchFrameCount)
    state.SkipWithError("the log did not decode to its frames");
}
BENCHMARK(BM_OpenLogKeptInArchive)->Arg(0)->Arg(1)->ArgName("kept")->Unit(benchmark::kMillisecond);

// The same log's pass, opened from the archive into the window.
void BM_OpenPassFromArchive(benchmark::State& state) {
  const ScratchFolder scratch;
  const std::string archive = scratch.PathOf("mission.sqlite");
  if (!AddLogsToArchive(archive, {BenchLogPath()}).isEmpty()) {
    state.SkipWithError("the log could not be added");
    return;
  }
  ArchiveWindow open(archive);
  const int64_t pass =
      MissionArchive::Open(archive, ArchiveAccess::ReadOnly).archive->Passes()[0].pass;
  for (auto _ : state) {
    open.window->OpenArchivedPass(pass);
    Settle();
  }
  if (open.window->session().frameTable.FrameCount() != kBenchFrameCount)
    state.SkipWithError("the pass did not load its frames");
}
BENCHMARK(BM_OpenPassFromArchive)->Unit(benchmark::kMillisecond);

// From File/History... to the window drawn with its list and chart, over a
// tenth (0) and a decade (1) of passes.
void BM_OpenHistoryWindow(benchmark::State& state) {
  const int passes = MissionPasses(state.range(0));
  ArchiveWindow open(MissionArchivePath(passes));
  double addedKb = 0;
  size_t buckets = 0;
  for (auto _ : state) {
    const double before = CurrentResidentKb();
    open.window->ShowHistory();
    HistoryWindow* history = open.window->historyWindow();
    history->repaint();
    Settle();
    buckets = history->Chart()->Buckets().size();
    addedKb = CurrentResidentKb() - before;
    history->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  state.counters["passes"] = passes;
  state.counters["buckets"] = static_cast<double>(buckets);
  state.counters["resident_added_kb"] = addedKb;
}
BENCHMARK(BM_OpenHistoryWindow)->Arg(0)->Arg(1)->ArgName("decade")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelix3
