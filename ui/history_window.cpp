/*
 * Builds a window with a channel chooser, a trend chart above a pass table, and a note line, all
 * fed from a mission archive that Reload opens read-only. Choosing a channel redraws the chart
 * with that channel's bounds. Picking a single pass in the chart, or clicking a table row, emits
 * PassChosen. ColourByLimits attaches a limits file and an ArchiveKeeper, adds limit columns and
 * starts CountLevels. Its callbacks update the note and, on success, hand the per-pass levels to
 * table and chart and emit LevelsCounted.
 */
#include "ui/history_window.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "archive/mission_archive.h"
#include "decoder/channel_table.h"
#include "satellite_picture.h"
#include "ui/archive_keeper.h"
#include "ui/chart_bounds.h"
#include "ui/history_chart.h"
#include "ui/local_path.h"
#include "ui/pass_list_model.h"

namespace pelix3 {
namespace {

// Channel 7 with a blank unit reads "7  caption"; with a unit it reads "7  caption (unit)". The
// channel must lie in 0..kChannelCount-1.
QString ChannelText(int channel) {
  const ChannelSpec& spec = kChannelTable[static_cast<size_t>(channel)];
  const QString caption = QString::fromLatin1(spec.caption.data(), qsizetype(spec.caption.size()));
  const QString unit = QString::fromLatin1(spec.unit.data(), qsizetype(spec.unit.size()));
  return unit.trimmed().isEmpty() ? QStringLiteral("%1  %2").arg(channel).arg(caption)
                                  : QStringLiteral("%1  %2 (%3)").arg(channel).arg(caption, unit);
}

// "1 pass", "2 passes".
QString PassesText(qint64 count) {
  return count == 1 ? QStringLiteral("1 pass") : QStringLiteral("%1 passes").arg(count);
}

}  // namespace

HistoryWindow::HistoryWindow(std::string archivePath, int64_t obtEpoch, int channel)
    : archivePath_(std::move(archivePath)),
      channelChooser_(new QComboBox),
      chart_(new HistoryChart(obtEpoch)),
      passes_(new PassListModel(obtEpoch, this)),
      passList_(new QTableView),
      note_(new QLabel) {
  // Closing deletes the window, so the destructor below runs then.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("History - Pelix-3 Telemetry Decoder"));
  setWindowIcon(ProgramIcon());

  // Item index equals channel number; Channel and ChooseChannel rely on this.
  for (int i = 0; i < kChannelCount; ++i) channelChooser_->addItem(ChannelText(i));
  channelChooser_->setMaxVisibleItems(24);
  // Set before the connect further down, so ShowChannel does not run here; Reload draws the chart
  // for this channel.
  channelChooser_->setCurrentIndex(channel);
  auto* chooserLabel = new QLabel(tr("&Channel:"));
  chooserLabel->setBuddy(channelChooser_);
  auto* chooserRow = new QHBoxLayout;
  chooserRow->addWidget(chooserLabel);
  chooserRow->addWidget(channelChooser_);
  chooserRow->addStretch(1);

  passList_->setModel(passes_);
  passList_->setSelectionBehavior(QAbstractItemView::SelectRows);
  passList_->setSelectionMode(QAbstractItemView::SingleSelection);
  passList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  passList_->setAlternatingRowColors(true);
  passList_->setWordWrap(false);
  passList_->verticalHeader()->hide();
  // Fixed heights and widths: nothing measures every row of a long list.
  passList_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  passList_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Fixed widths: eight digits for the pass number, then a full UTC timestamp plus two digits of
  // room; column 2 takes the rest.
  passList_->setColumnWidth(0, digit * 8);
  passList_->setColumnWidth(
      1, fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00T00:00:00Z")) + 2 * digit);
  passList_->setColumnWidth(3, digit * 9);
  passList_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  passList_->horizontalHeader()->setSectionsMovable(false);

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(chart_);
  splitter->addWidget(passList_);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setSizes({360, 240});  // the chart gets the larger share from the start
  splitter->setChildrenCollapsible(false);
  chart_->setMinimumHeight(220);
  passList_->setMinimumHeight(120);

  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(chooserRow);
  layout->addWidget(splitter, 1);
  layout->addWidget(note_);

  connect(channelChooser_, &QComboBox::currentIndexChanged, this, &HistoryWindow::ShowChannel);
  connect(chart_, &HistoryChart::PassPicked, this, &HistoryWindow::PassChosen);
  connect(passList_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    // A row without a pass summary emits nothing.
    if (const PassSummary* pass = passes_->PassAt(index.row())) emit PassChosen(pass->pass);
  });
  resize(960, 640);
  Reload();
}

HistoryWindow::~HistoryWindow() {
  // Counting is stopped first because the callbacks given in CountLevels capture this.
  if (keeper_ != nullptr) keeper_->StopCounting();
  // The views let go of the archive before it closes.
  passes_->ShowArchive(nullptr);
  // The chart keeps the current channel but drops the archive.
  chart_->ShowTrend(nullptr, Channel());
}

int HistoryWindow::Channel() const {
  return channelChooser_->currentIndex();
}

void HistoryWindow::ChooseChannel(int channel) {
  channelChooser_->setCurrentIndex(channel);
}

bool HistoryWindow::Coloured() const {
  // Colouring needs both a keeper and limits that limit something.
  return keeper_ != nullptr && !limits_.LimitsNothing();
}

void HistoryWindow::ColourByLimits(const LimitsFile& limits, const std::string& limitsPath,
                                   ArchiveKeeper& keeper) {
  // Limits that limit nothing leave the window uncoloured and keeper_ unset.
  if (limits.LimitsNothing()) return;
  limits_ = limits;
  limitsName_ = FromLocal(std::filesystem::path(limitsPath).filename().string());
  keeper_ = &keeper;
  passes_->AddLimitColumns();
  const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  // Column 0 widens by the list's icon size plus 8 pixels; the added columns 4 and 5 get nine
  // digits each.
  passList_->setColumnWidth(0, digit * 8 + passList_->iconSize().width() + 8);
  for (const int column : {4, 5}) passList_->setColumnWidth(column, digit * 9);
  // Redraws the chart so the new limits' bounds appear at once.
  ShowChannel(Channel());
  CountLevels();
}

void HistoryWindow::ShowChannel(int channel) {
  // The bounds' numbers use the first character of the locale's decimal point.
  ShowChannelBounds(*chart_, limits_.channels[static_cast<size_t>(channel)],
                    locale().decimalPoint().front().toLatin1());
  chart_->ShowTrend(archive_.get(), channel);
}

void HistoryWindow::CountLevels() {
  // Without limits or an open archive nothing is counted; Reload calls this again after reopening.
  if (!Coloured() || archive_ == nullptr) return;
  limitsNote_ = tr("%1: counting").arg(limitsName_);
  ShowNote();
  keeper_->CountLimits(
      limits_, [this](qint64 counted, qint64 toCount) { ShowCountProgress(counted, toCount); },
      [this](const PassLevelCount& counted) { ShowLevels(counted); });
}

void HistoryWindow::ShowCountProgress(qint64 counted, qint64 toCount) {
  limitsNote_ = tr("%1: counting, %2 of %3 passes")
                    .arg(limitsName_, QString::number(counted), QString::number(toCount));
  ShowNote();
}

void HistoryWindow::ShowLevels(const PassLevelCount& counted) {
  // A null result means counting failed: the note shows the failure, earlier levels stay, and
  // LevelsCounted is still emitted.
  if (counted.levels == nullptr) {
    limitsNote_ = tr("%1: not counted: %2").arg(limitsName_, counted.failure);
  } else {
    levels_ = counted.levels;
    passes_->ShowLevels(levels_);
    chart_->ShowLevels(levels_);
    const auto at = [this](LimitLevel level) {
      // Each pass counts once, by its highest level. For passes whose highest levels are Red,
      // Yellow and None, red is 1 and yellow is 1.
      return std::count_if(levels_->begin(), levels_->end(),
                           [level](const auto& pass) { return pass.second.Highest() == level; });
    };
    const auto red = at(LimitLevel::Red);
    const auto yellow = at(LimitLevel::Yellow);
    limitsNote_ = red + yellow == 0
                      ? tr("%1: every pass within its limits").arg(limitsName_)
                      : tr("%1: %2 at red level, %3 at yellow level")
                            .arg(limitsName_, PassesText(red), QString::number(yellow));
  }
  ShowNote();
  emit LevelsCounted();
}

void HistoryWindow::ShowNote() {
  // The limits note is appended only while an archive is open.
  note_->setText(limitsNote_.isEmpty() || archive_ == nullptr
                     ? passesNote_
                     : passesNote_ + QStringLiteral(" - ") + limitsNote_);
}

void HistoryWindow::Reload() {
  // Both views drop the archive before archive_ releases it, since they were given only its raw
  // pointer.
  passes_->ShowArchive(nullptr);
  chart_->ShowTrend(nullptr, Channel());
  archive_.reset();
  QString note;
  if (archivePath_.empty()) {
    // An empty path means no archive is kept, and the note says so.
    note = tr("No archive is kept (ARCHIVE=off in conf.ini).");
  } else {
    MissionArchive::OpenOutcome opened =
        MissionArchive::Open(archivePath_, ArchiveAccess::ReadOnly);
    archive_ = std::move(opened.archive);
    // If opening fails, the note is the open's error text.
    note = archive_ ? QString() : QString::fromStdString(opened.error);
  }
  passes_->ShowArchive(archive_.get());
  chart_->ShowTrend(archive_.get(), Channel());
  // With an archive open, the note gives the model's row count and the archive path.
  if (archive_) note = tr("%1 in %2").arg(PassesText(passes_->rowCount()), FromLocal(archivePath_));
  passesNote_ = note;
  ShowNote();
  CountLevels();
}

}  // namespace pelix3
