// The mission archive's limit counts: per pass, what its frames reached
// under a limits file, kept with the hash of the limits they were made under.

#include <vector>

#include "archive/mission_archive.h"
#include "limit_counts_blob.h"
#include "sqlite_db.h"

namespace pelix3 {
namespace {

// Passes counted per write transaction: a few hundredths of a second of
// decoding for passes of a few hundred frames.
constexpr int64_t kCountBatch = 32;

int64_t AsInt(uint64_t value) {
  return static_cast<int64_t>(value);
}

// Every frame of a pass's records, counted under limits.
PassLimitCounts CountPassFrames(int64_t pass, std::string_view records, const LimitsFile& limits,
                                const std::string& archivePath) {
  LimitCounter counter(limits);
  PassLimitCounts counts;
  counts.pass = pass;
  const bool whole = ForEachFrameRecord(records, [&](std::string_view, const FrameValues& values) {
    const LimitLevel level = counter.CountFrame(values);
    counts.redFrames += level == LimitLevel::Red;
    counts.yellowFrames += level == LimitLevel::Yellow;
  });
  if (!whole) {
    throw std::runtime_error(archivePath + ": the frames of pass " + std::to_string(pass) +
                             " are damaged");
  }
  counts.tallies = counter.Tallies();
  return counts;
}

}  // namespace

LimitCountUpdate MissionArchive::UpdateLimitCounts(
    const LimitsFile& limits,
    const std::function<bool(int64_t counted, int64_t toCount)>& onProgress) {
  if (access_ == ArchiveAccess::ReadOnly) {
    return {.passesCounted = 0,
            .error = path_ + ": opened read-only; limit counts are worked out when asked"};
  }
  const int64_t hash = AsInt(LimitsHash(limits));
  LimitCountUpdate update;
  try {
    sqlite::Statement stale(*db_,
                            "SELECT p.pass, f.records FROM passes p "
                            "JOIN pass_frames f ON f.pass = p.pass "
                            "LEFT JOIN pass_limits l ON l.pass = p.pass "
                            "WHERE p.pass > ? AND l.limits_hash IS NOT ? ORDER BY p.pass LIMIT ?");
    sqlite::Statement store(*db_,
                            "INSERT OR REPLACE INTO pass_limits(pass, limits_hash, red_frames, "
                            "yellow_frames, tallies) VALUES (?, ?, ?, ?, ?)");
    // Passes are taken in number order; the cursor keeps each batch's
    // search from walking the passes already done.
    int64_t after = 0;
    int64_t toCount = -1;  // asked only when some pass needs counting
    while (true) {
      sqlite::WriteTransaction transaction(*db_);
      std::vector<PassLimitCounts> batch;
      stale.Bind(1, after).Bind(2, hash).Bind(3, kCountBatch);
      while (stale.Step()) {
        batch.push_back(CountPassFrames(stale.Int(0), stale.Blob(1), limits, path_));
      }
      if (batch.empty()) break;
      if (toCount < 0) {
        sqlite::Statement count(*db_,
                                "SELECT count(*) FROM passes p LEFT JOIN pass_limits l "
                                "ON l.pass = p.pass WHERE l.limits_hash IS NOT ?");
        count.Bind(1, hash).Step();
        toCount = count.Int(0);
        count.Run();
      }
      for (const PassLimitCounts& counts : batch) {
        const std::string tallies = EncodeLimitTallies(counts.tallies);
        store.Bind(1, counts.pass)
            .Bind(2, hash)
            .Bind(3, counts.redFrames)
            .Bind(4, counts.yellowFrames)
            .BindBlob(5, tallies)
            .Run();
      }
      transaction.Commit();
      update.passesCounted += static_cast<int64_t>(batch.size());
      after = batch.back().pass;
      if (onProgress && !onProgress(update.passesCounted, toCount)) break;
    }
  } catch (const std::exception& error) {
    update.error = path_ + ": " + error.what();
  }
  return update;
}

void MissionArchive::ReadLimitCounts(sqlite::Statement& select, const LimitsFile& limits,
                                     const std::function<void(const PassLimitCounts&)>& onPass) {
  sqlite::Statement frames(*db_, "SELECT records FROM pass_frames WHERE pass = ?");
  while (select.Step()) {
    const int64_t pass = select.Int(0);
    if (select.Int(1) == 1) {
      if (const std::optional<LimitTallies> tallies = DecodeLimitTallies(select.Blob(4))) {
        onPass({.pass = pass,
                .redFrames = select.Int(2),
                .yellowFrames = select.Int(3),
                .tallies = *tallies});
        continue;
      }
    }
    // Not counted under these limits (or a damaged blob): count the frames.
    frames.Bind(1, pass);
    if (!frames.Step()) continue;  // a pass being removed meanwhile
    const PassLimitCounts counts = CountPassFrames(pass, frames.Blob(0), limits, path_);
    frames.Run();
    onPass(counts);
  }
}

namespace {

// The columns ReadLimitCounts takes, for a WHERE and ORDER BY clause.
std::string LimitCountsQuery(bool storesLimitCounts, std::string_view clauses) {
  const std::string columns =
      storesLimitCounts
          ? "SELECT p.pass, l.limits_hash IS ?1, l.red_frames, l.yellow_frames, l.tallies "
            "FROM passes p LEFT JOIN pass_limits l ON l.pass = p.pass "
          : "SELECT p.pass, ?1 IS NULL, 0, 0, NULL FROM passes p ";
  return columns + std::string(clauses);
}

}  // namespace

void MissionArchive::ForEachPassLimitCounts(
    const LimitsFile& limits, const std::function<void(const PassLimitCounts&)>& onPass) {
  sqlite::Statement select(*db_,
                           LimitCountsQuery(storesLimitCounts_, "ORDER BY p.first_obt, p.pass"));
  select.Bind(1, AsInt(LimitsHash(limits)));
  ReadLimitCounts(select, limits, onPass);
}

std::optional<PassLimitCounts> MissionArchive::LimitCountsOf(int64_t pass,
                                                             const LimitsFile& limits) {
  sqlite::Statement select(*db_, LimitCountsQuery(storesLimitCounts_, "WHERE p.pass = ?2"));
  select.Bind(1, AsInt(LimitsHash(limits))).Bind(2, pass);
  std::optional<PassLimitCounts> found;
  ReadLimitCounts(select, limits, [&found](const PassLimitCounts& counts) { found = counts; });
  return found;
}

}  // namespace pelix3
