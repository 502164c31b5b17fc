/*
 * A table model listing a mission archive's passes, reading them lazily in pages of 256 rows and
 * keeping at most eight pages. ShowArchive resets the row count; ShowLevels swaps in per-pass
 * limit levels and marks every row changed. AddLimitColumns adds the Red and Yellow columns, and a
 * sign in the Pass column, once. Archive read failures become empty rows or cells rather than
 * exceptions passing through Qt.
 */
#include "ui/pass_list_model.h"

#include <algorithm>
#include <array>
#include <limits>

#include "config/utc_time.h"
#include "decoder/channel_table.h"
#include "ui/limit_marks.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

constexpr int kPageRows = 256;
// Pages are evicted in the order they were loaded, not by last use.
constexpr size_t kPagesKept = 8;  // far more than a screen's worth of rows
enum Column {
  kPassColumn,
  kTimeColumn,
  kLogColumn,
  kFramesColumn,
  kPlainColumnCount,
  // The limit columns follow the plain ones, so they can be inserted as one range at the end.
  kRedColumn = kPlainColumnCount,
  kYellowColumn,
  kColumnCount
};
const std::array<const char*, kColumnCount> kColumnTitles = {"Pass",   "First UTC", "Log",
                                                             "Frames", "Red",       "Yellow"};
constexpr int kChannelsNamed = 6;  // in a tooltip, before "and N more"

// "28 EPS.Curr 3v3, 92 status and 3 more" for the channels set in channels.
QString ChannelNames(const std::bitset<kChannelCount>& channels) {
  QStringList names;
  for (int channel = 0; channel < kChannelCount; ++channel) {
    // Once six names are listed the rest are skipped but still counted: with nine channels set,
    // six are named followed by " and 3 more".
    if (!channels[static_cast<size_t>(channel)] || names.size() == kChannelsNamed) continue;
    const std::string_view caption = kChannelTable[static_cast<size_t>(channel)].caption;
    names << QStringLiteral("%1 %2").arg(channel).arg(
        QString::fromLatin1(caption.data(), qsizetype(caption.size())));
  }
  const int more = static_cast<int>(channels.count()) - static_cast<int>(names.size());
  return names.join(QStringLiteral(", ")) +
         (more > 0 ? QStringLiteral(" and %1 more").arg(more) : QString());
}

// The tooltip's lines for a pass at a level: its frames and channels at each.
QString LevelLines(const PassLevels& levels) {
  const auto frames = [](int64_t count) {
    return count == 1 ? QStringLiteral("1 frame") : QStringLiteral("%1 frames").arg(count);
  };
  // In the red line the yellow count is a bare number, without the "frame" wording.
  QString lines =
      levels.redFrames > 0
          ? QStringLiteral("red level: %1 at red, %2 at yellow")
                .arg(frames(levels.redFrames))
                .arg(levels.yellowFrames)
          : QStringLiteral("yellow level: %1 at yellow").arg(frames(levels.yellowFrames));
  if (levels.redChannels.any())
    lines += QStringLiteral("\nred: ") + ChannelNames(levels.redChannels);
  if (levels.yellowChannels.any())
    lines += QStringLiteral("\nyellow: ") + ChannelNames(levels.yellowChannels);
  return lines;
}

}  // namespace

PassListModel::PassListModel(int64_t obtEpoch, QObject* parent)
    : QAbstractTableModel(parent), obtEpoch_(obtEpoch) {}

void PassListModel::AddLimitColumns() {
  // A second call does nothing, so the columns are never inserted twice.
  if (limited_) return;
  beginInsertColumns({}, kPlainColumnCount, kColumnCount - 1);
  limited_ = true;
  for (const LimitLevel level : {LimitLevel::None, LimitLevel::Yellow, LimitLevel::Red})
    signs_[static_cast<size_t>(level)] = LimitLevelIcon(level);
  endInsertColumns();
}

void PassListModel::ShowLevels(std::shared_ptr<const MissionPassLevels> levels) {
  levels_ = std::move(levels);
  // Only with rows present, since index(-1, ...) would be invalid.
  if (rows_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

void PassListModel::ShowArchive(MissionArchive* archive) {
  beginResetModel();
  archive_ = archive;
  pages_.clear();
  pageOrder_.clear();
  rows_ = 0;
  if (archive_ != nullptr) {
    try {
      // Qt counts rows in int, so a larger pass count is clamped to the int maximum.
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
  // The first row of the page holding row: row 600 lies in the page starting at 512 (600 / 256 =
  // 2, times 256), at place 88.
  const int first = row / kPageRows * kPageRows;
  auto page = pages_.find(first);
  if (page == pages_.end()) {
    std::vector<PassSummary> passes;
    try {
      // On failure nothing is cached, so a later call reads the page again.
      passes = archive_->Passes(first, kPageRows);
    } catch (const std::exception&) {
      return nullptr;
    }
    // The oldest page is dropped before the new one is added, so no more than kPagesKept pages are
    // held.
    if (pageOrder_.size() == kPagesKept) {
      pages_.erase(pageOrder_.front());
      pageOrder_.pop_front();
    }
    page = pages_.emplace(first, std::move(passes)).first;
    pageOrder_.push_back(first);
  }
  const size_t at = static_cast<size_t>(row - first);
  // A page shorter than kPageRows, such as the last one, yields null past its end.
  return at < page->second.size() ? &page->second[at] : nullptr;
}

int PassListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int PassListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : limited_ ? kColumnCount : kPlainColumnCount;
}

QVariant PassListModel::data(const QModelIndex& index, int role) const {
  // Every column but Log is right-aligned, and the alignment is answered without reading the
  // archive.
  if (role == Qt::TextAlignmentRole && index.column() != kLogColumn)
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  const bool sign = role == Qt::DecorationRole && limited_ && index.column() == kPassColumn;
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole && !sign) return {};
  const PassSummary* pass = PassAt(index.row());
  if (pass == nullptr) return {};
  const PassLevels* levels = FindPassLevels(levels_.get(), pass->pass);
  // A pass with no entry in the levels gets the None sign.
  if (sign) return signs_[static_cast<size_t>(levels ? levels->Highest() : LimitLevel::None)];
  if (role == Qt::ToolTipRole && levels != nullptr) {
    // The tooltip repeats the cell's own text, fetched through the display role, above the level
    // lines.
    const QString cell = data(index, Qt::DisplayRole).toString();
    return (cell.isEmpty() ? QString() : cell + u'\n') + LevelLines(*levels);
  }
  switch (index.column()) {
    case kPassColumn:
      return QString::number(pass->pass);
    case kTimeColumn:
      return QString::fromStdString(ObtToUtc(pass->firstObt, obtEpoch_));
    case kLogColumn:
      return FromLocal(pass->logPath);
    case kFramesColumn:
      return QString::number(pass->frameCount);
    case kRedColumn:
    case kYellowColumn:
      // Empty until counted; 0 for a pass within its limits.
      if (!levels_) return {};
      // Once levels are shown, a pass missing from them reached no level, so its count is 0.
      if (levels == nullptr) return QStringLiteral("0");
      return QString::number(index.column() == kRedColumn ? levels->redFrames
                                                          : levels->yellowFrames);
    default:
      return {};
  }
}

QVariant PassListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Headers past the current column count, such as the limit columns before AddLimitColumns, get
  // no data.
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::ToolTipRole && section >= kPlainColumnCount)
    return section == kRedColumn ? tr("Frames at red level") : tr("Frames at yellow level");
  if (role != Qt::DisplayRole) return {};
  return tr(kColumnTitles[static_cast<size_t>(section)]);
}

}  // namespace pelix3
