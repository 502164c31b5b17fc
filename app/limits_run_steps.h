#pragma once
// The steps of the runs that check values against a limits file: reading the
// file as the operator wrote it, and opening the mission archive so that its
// per-pass counts under that file are stored for the next run.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "archive/mission_archive.h"
#include "limits/limits_file.h"

namespace pelix3 {

// Reads the limits file at path and names each of its bad lines on messages
// ("<path>, line N: reason (line ignored)"). When it cannot be read, says so
// on messages, followed by consequence when given, and the result is empty.
std::optional<LimitsFile> ReadLimitsForRun(const std::string& path, std::FILE* messages,
                                           std::string_view consequence = {});

// Opens the archive at path to read counts under limits. When this process
// may write it, the counts of the passes not yet counted under limits are
// made and stored first (a progress line on a terminal), so that the next
// run under the same limits reads them; a read-only archive is counted as it
// is read. A missing, empty or unusable archive is refused (named on
// messages, result null) and never created or changed.
std::unique_ptr<MissionArchive> OpenArchiveCountingLimits(const std::string& path,
                                                          const LimitsFile& limits,
                                                          std::FILE* messages);

}  // namespace pelix3
