#pragma once
// The benchmarks' input: a generated log of 10000 spaced frame lines (about
// 4 MB) in a scratch folder, made once per run.

#include <string>

#include "decoder/frame_table.h"

namespace pelix3 {

inline constexpr int kBenchFrameCount = 10000;

// The log's path; the folder also takes the benchmarks' outputs.
const std::string& BenchLogPath();
std::string BenchOutputPath(const std::string& name);

// The log decoded once, for benchmarks of what reads the frame table.
const FrameTable& BenchFrameTable();

}  // namespace pelix3
