/*
 * Lists, in a top-level window of its own, each channel and level whose tally counted at least one
 * frame, with one row for each. A click or Enter on a row becomes FrameChosen, carrying the
 * channel and its first frame at that level. ShowTallies rebuilds the whole list on every call and
 * writes a heading saying whether a limits file was named, whether any channel left its range, and
 * which lines were ignored. Number columns also keep their raw value under a sort role, so
 * TallyRow orders them by value rather than by text.
 */
#include "ui/limits_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "decoder/channel_table.h"
#include "decoder/value_format.h"
#include "ui/limit_marks.h"

namespace pelix3 {
namespace {

// kColumns follows the last column, so it is the column count that setColumnCount and the resize
// loop use.
enum Column { kChannel, kCaption, kLevel, kFirstFrame, kFrames, kWorst, kColumns };
// The channel and first-frame roles are stored on the Channel column only, so the choose lambda
// reads them from there whichever cell was clicked.
constexpr int kChannelRole = Qt::UserRole;
constexpr int kFrameRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;  // a number column's value

// Sorts numbers as numbers.
class TallyRow final : public QTreeWidgetItem {
 public:
  using QTreeWidgetItem::QTreeWidgetItem;
  // Compares by the sort-role values of the column the tree sorts on: as text "10" sorts before
  // "9", but as numbers 9 < 10. If either row has no such value, as in the Caption column, it
  // falls back to the text comparison.
  bool operator<(const QTreeWidgetItem& other) const override {
    const int column = treeWidget() != nullptr ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, kSortRole);
    const QVariant theirs = other.data(column, kSortRole);
    if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
    return QTreeWidgetItem::operator<(other);
  }
};

// The shown text and the sort value can differ: the worst value is shown with two decimals and the
// given decimal point, but sorts by the unrounded double.
void SetNumber(QTreeWidgetItem& row, int column, const QString& text, double value) {
  row.setText(column, text);
  row.setData(column, kSortRole, value);
  row.setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

}  // namespace

// The Qt::Window flag makes this a separate window even though it has a parent.
LimitsWindow::LimitsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("LimitsWindow"));
  setWindowTitle(QStringLiteral("Limits"));
  heading_ = new QLabel(this);
  heading_->setWordWrap(true);
  rows_ = new QTreeWidget(this);
  rows_->setObjectName(QStringLiteral("LimitsRows"));
  rows_->setRootIsDecorated(false);
  rows_->setUniformRowHeights(true);
  rows_->setSortingEnabled(true);
  rows_->setColumnCount(kColumns);
  rows_->setHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Caption"),
                          QStringLiteral("Level"), QStringLiteral("First frame"),
                          QStringLiteral("Frames"), QStringLiteral("Worst value")});
  rows_->sortByColumn(kChannel, Qt::AscendingOrder);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(rows_);
  resize(560, 360);
  // The click and the activation give the same signal, and a null row sends nothing.
  const auto choose = [this](QTreeWidgetItem* row) {
    if (row != nullptr)
      emit FrameChosen(row->data(kChannel, kChannelRole).toInt(),
                       row->data(kChannel, kFrameRole).toInt());
  };
  connect(rows_, &QTreeWidget::itemClicked, this, choose);
  connect(rows_, &QTreeWidget::itemActivated, this, choose);  // Enter on a row
}

void LimitsWindow::ShowTallies(const QString& fileName, const QStringList& badLines,
                               const LimitTallies& tallies, char decimalPoint) {
  // Sorting stays off while rows are filled, so no row is moved while its cells are still being
  // set; turning it back on sorts once, by the current sort column.
  rows_->setSortingEnabled(false);
  rows_->clear();
  for (int channel = 0; channel < kChannelCount; ++channel) {
    for (const LimitLevel level : {LimitLevel::Red, LimitLevel::Yellow}) {
      const LevelTally& tally = tallies.Of(channel, level);
      // A level with no frames gets no row, so a channel that stayed within range appears nowhere,
      // while a channel with frames at both levels gets two rows.
      if (tally.frameCount == 0) continue;
      auto* row = new TallyRow(rows_);
      const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channel)];
      SetNumber(*row, kChannel, QString::number(channel), channel);
      row->setData(kChannel, kChannelRole, channel);
      row->setData(kChannel, kFrameRole, tally.firstFrame);
      row->setText(kCaption, QString::fromLatin1(spec.caption.data(),
                                                 static_cast<qsizetype>(spec.caption.size())));
      row->setText(kLevel, LimitLevelName(level));
      row->setIcon(kLevel, LimitLevelIcon(level));
      // Red sorts as 2 and yellow as 1, so a descending sort puts red rows first whatever the text
      // of their names.
      row->setData(kLevel, kSortRole, level == LimitLevel::Red ? 2 : 1);
      SetNumber(*row, kFirstFrame, QString::number(tally.firstFrame), tally.firstFrame);
      SetNumber(*row, kFrames, QString::number(tally.frameCount), tally.frameCount);
      SetNumber(*row, kWorst, QString::fromStdString(FormatFixed2(tally.worstValue, decimalPoint)),
                tally.worstValue);
    }
  }
  rows_->setSortingEnabled(true);
  for (int column = 0; column < kColumns; ++column) rows_->resizeColumnToContents(column);
  const int count = rows_->topLevelItemCount();
  // There are three cases: an empty file name means no limits file was found; no rows means
  // nothing left its range; otherwise the heading invites a click.
  QString heading =
      fileName.isEmpty() ? QStringLiteral(
                               "No limits file: limits.ini beside conf.ini, or LIMITS in conf.ini, "
                               "sets the channels' ranges.")
      : count == 0 ? QStringLiteral("Every channel stayed within its range (%1).").arg(fileName)
                   : QStringLiteral(
                         "Channels that left their range (%1); click a row to show its first "
                         "frame at that level.")
                         .arg(fileName);
  // Each ignored line is added on a line of its own, below the heading.
  for (const QString& bad : badLines) heading += u'\n' + bad + QStringLiteral(" (line ignored)");
  heading_->setText(heading);
  // Wide enough at first for every column.
  if (!isVisible()) resize(std::max(width(), rows_->header()->length() + 40), height());
}

}  // namespace pelix3
