// main() for the benchmark programs that need a QApplication: the windows
// run offscreen unless QT_QPA_PLATFORM says otherwise, and without the
// user's chart state.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The chart as it starts for a new user, whatever this user chose.
  qputenv("XDG_STATE_HOME", "/nonexistent/pelix3-bench-state");
  // The logs the windows open go into an archive of the run's own, never
  // into the user's.
  const QTemporaryDir dataHome;
  qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
