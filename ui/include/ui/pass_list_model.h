#pragma once
// The History window's list of passes in time order: pass number, first
// UTC time, log and frames; under a limits file also each pass's sign of its
// highest level and its frames at red and at yellow level. Rows are read from the archive a page at
// a time as the view asks for them, and only a few pages are kept, so a list of fifteen thousand
// passes costs no more to show than one of fifty.

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "archive/mission_archive.h"
#include "ui/pass_levels.h"

namespace pelix3 {

class PassListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Times are shown as UTC for OBT.time counted from obtEpoch (Unix seconds).
  PassListModel(int64_t obtEpoch, QObject* parent = nullptr);

  // Lists the passes of archive (null: none); it must outlive the model or
  // the next call.
  void ShowArchive(MissionArchive* archive);
  // The pass on row (0-based); null outside the list or when it cannot be read.
  const PassSummary* PassAt(int row) const;
  // Adds the sign and the columns of frames at red and at yellow level,
  // empty until ShowLevels.
  void AddLimitColumns();
  // The passes' levels (null: not counted yet).
  void ShowLevels(std::shared_ptr<const MissionPassLevels> levels);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  MissionArchive* archive_ = nullptr;
  int64_t obtEpoch_;
  int rows_ = 0;
  bool limited_ = false;
  std::shared_ptr<const MissionPassLevels> levels_;
  std::array<QIcon, 3> signs_;  // by level, drawn once
  // The pages read, by first row, and the order they were read in.
  mutable std::map<int, std::vector<PassSummary>> pages_;
  mutable std::deque<int> pageOrder_;
};

}  // namespace pelix3
