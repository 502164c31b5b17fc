#pragma once
// What the chart keeps between runs: the horizontal axis the operator chose
// and whether the statistics panel shows. It lives in a state file of the
// user's own, never in the settings file, which the program only reads.

#include <QString>

#include "ui/channel_chart.h"

namespace pelix3 {

struct ChartState {
  FrameAxis axis = FrameAxis::Frames;
  bool statisticsShown = false;
};

// <state>/pelix3/chart.ini with <state> $XDG_STATE_HOME when it is an
// absolute path, else $HOME/.local/state; empty without either.
QString ChartStateFile();

// The state kept in file; the defaults where it holds none or cannot be read.
ChartState LoadChartState(const QString& file);
// Keeps state in file, making its folder; a file that cannot be written
// keeps nothing, and the run goes on.
void SaveChartState(const QString& file, const ChartState& state);

}  // namespace pelix3
