#include "ui/pass_list_model.h"

#include <algorithm>
#include <array>
#include <limits>

#include "config/utc_time.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

constexpr int kPageRows = 256;
constexpr size_t kPagesKept = 8;  // far more than a screen's worth of rows
enum Column { kPassColumn, kTimeColumn, kLogColumn, kFramesColumn, kColumnCount };
const std::array<const char*, kColumnCount> kColumnTitles = {"Pass", "First UTC", "Log", "Frames"};

}  // namespace

PassListModel::PassListModel(int64_t obtEpoch, QObject* parent)
    : QAbstractTableModel(parent), obtEpoch_(obtEpoch) {}

void PassListModel::ShowArchive(MissionArchive* archive) {
  beginResetModel();
  archive_ = archive;
  pages_.clear();
  pageOrder_.clear();
  rows_ = 0;
  if (archive_ != nullptr) {
    try {
      rows_ = static_cast<int>(
          std::min<int64_t>(archive_->PassCount(), std::numeric_limits<int>::max()));
    } catch (const std::exception&) {
      rows_ = 0;  // an archive that cannot be read lists nothing
    }
  }
  endResetModel();
}

const PassSummary* PassListModel::PassAt(int row) const {
  if (archive_ == nullptr || row < 0 || row >= rows_) return nullptr;
  const int first = row / kPageRows * kPageRows;
  auto page = pages_.find(first);
  if (page == pages_.end()) {
    std::vector<PassSummary> passes;
    try {
      passes = archive_->Passes(first, kPageRows);
    } catch (const std::exception&) {
      return nullptr;
    }
    if (pageOrder_.size() == kPagesKept) {
      pages_.erase(pageOrder_.front());
      pageOrder_.pop_front();
    }
    page = pages_.emplace(first, std::move(passes)).first;
    pageOrder_.push_back(first);
  }
  const size_t at = static_cast<size_t>(row - first);
  return at < page->second.size() ? &page->second[at] : nullptr;
}

int PassListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int PassListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant PassListModel::data(const QModelIndex& index, int role) const {
  if (role == Qt::TextAlignmentRole && index.column() != kLogColumn)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const PassSummary* pass = PassAt(index.row());
  if (pass == nullptr) return {};
  switch (index.column()) {
    case kPassColumn:
      return QString::number(pass->pass);
    case kTimeColumn:
      return QString::fromStdString(ObtToUtc(pass->firstObt, obtEpoch_));
    case kLogColumn:
      return FromLocal(pass->logPath);
    case kFramesColumn:
      return QString::number(pass->frameCount);
    default:
      return {};
  }
}

QVariant PassListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= kColumnCount)
    return {};
  return tr(kColumnTitles[static_cast<size_t>(section)]);
}

}  // namespace pelix3
