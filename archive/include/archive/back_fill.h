#pragma once
// Adding many logs at once: logs are decoded on several threads, one log per
// worker, while the calling thread stores them one transaction each, in the
// order given. At most a few decoded logs wait at any time, so memory stays
// flat however many logs there are.

#include <functional>
#include <string>
#include <vector>

#include "archive/mission_archive.h"

namespace pelix3 {

// What became of one log.
struct BackFillStep {
  size_t index = 0;          // position in the list of logs
  const PassRecord* record;  // the decoded log (decode summary, frame count, ...)
  AddOutcome outcome;
};

// Adds the logs at paths to archive with `workers` decoding threads (at least
// one); onStored runs on the calling thread after each log, in list order.
// An exception from onStored stops the back-fill and passes on to the caller.
void BackFill(MissionArchive& archive, const std::vector<std::string>& paths, int workers,
              const std::function<void(const BackFillStep&)>& onStored);

// One decoding worker per processor.
int DefaultBackFillWorkers();

}  // namespace pelix3
