/*
 * Keeps two chart choices, the frame axis kind and whether statistics are shown, in an INI file
 * under the user's state directory. ChartStateFile finds the path, LoadChartState reads it and
 * SaveChartState writes it. An empty path makes loading return defaults and saving do nothing.
 */
#include "ui/chart_state.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace pelix3 {
namespace {

const QString kAxisKey = QStringLiteral("chart/timeAxis");
const QString kStatisticsKey = QStringLiteral("chart/statistics");
const QString kUtc = QStringLiteral("utc");
const QString kFrames = QStringLiteral("frames");

}  // namespace

QString ChartStateFile() {
  // A relative $XDG_STATE_HOME is invalid and is ignored, as the desktop's
  // base directory rules ask.
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  // With XDG_STATE_HOME unset or relative, the file is $HOME/.local/state/pelix3/chart.ini. With
  // no HOME either, the path is empty.
  if (!QDir::isAbsolutePath(state)) {
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return {};
    state = home + QStringLiteral("/.local/state");
  }
  return state + QStringLiteral("/pelix3/chart.ini");
}

ChartState LoadChartState(const QString& file) {
  ChartState state;
  if (file.isEmpty() || !QFileInfo(file).isFile()) return state;
  const QSettings settings(file, QSettings::IniFormat);
  // Any stored value other than "utc", a missing key included, reads as Frames.
  state.axis = settings.value(kAxisKey).toString() == kUtc ? FrameAxis::Utc : FrameAxis::Frames;
  state.statisticsShown = settings.value(kStatisticsKey, false).toBool();
  return state;
}

void SaveChartState(const QString& file, const ChartState& state) {
  // If the directory cannot be made, nothing is written.
  if (file.isEmpty() || !QDir().mkpath(QFileInfo(file).path())) return;
  QSettings settings(file, QSettings::IniFormat);
  settings.setValue(kAxisKey, state.axis == FrameAxis::Utc ? kUtc : kFrames);
  settings.setValue(kStatisticsKey, state.statisticsShown);
  settings.sync();
}

}  // namespace pelix3
