// Limits in the main window: the limits file read at start-up, the marks of
// the frame on screen (fields, tabs, tooltips), the counts behind the Limits
// summary and the note of a channel newly at red while following. Without a
// file that limits a channel none of it touches a control.
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "status_line.h"
#include "ui/channel_layout.h"
#include "ui/command_guard.h"
#include "ui/decoder_window.h"
#include "ui/limit_marks.h"
#include "ui/limits_window.h"
#include "ui/local_path.h"
#include "ui/value_field.h"

namespace pelix3 {
namespace {

static_assert(kChannelTabCaptions.size() == 4, "one mark per tab");

const ChannelPlace& PlaceOf(int channel) {
  return *std::find_if(kChannelLayout.begin(), kChannelLayout.end(),
                       [channel](const ChannelPlace& place) { return place.channel == channel; });
}

QString FileNameOf(const std::string& path) {
  return FromLocal(std::filesystem::path(path).filename().string());
}

// The limits file's ignored lines, each named with its line number.
QStringList BadLines(const std::string& path, const LimitsFile& limits) {
  QStringList lines;
  const std::string name = FileNameOf(path).toStdString();
  for (const BadLimitsLine& bad : limits.badLines)
    lines << QString::fromStdString(DescribeBadLimitsLine(name, bad));
  return lines;
}

}  // namespace

void DecoderWindow::LoadLimits(const std::string& path) {
  session_.limitsFile = path;
  if (path.empty()) return;
  session_.limits = ReadLimitsFile(path);
  const LimitsFile& limits = session_.limits;
  if (!limits.readError.empty()) {
    ShowStatus(CouldNotBeRead(path, limits.readError));
  } else if (!limits.badLines.empty()) {
    const QStringList bad = BadLines(path, limits);
    ShowStatus(bad.size() == 1 ? bad.front()
                               : bad.front() + QStringLiteral(" (+%1 more)").arg(bad.size() - 1));
  }
  if (limits.LimitsNothing()) return;
  // Every tab keeps room for its sign, so that a sign coming or going only
  // repaints its tab instead of laying the tab row out again. The signs are
  // painted once.
  for (const LimitLevel level : {LimitLevel::None, LimitLevel::Yellow, LimitLevel::Red})
    limitIcons_[static_cast<size_t>(level)] = LimitLevelIcon(level);
  for (int t = 0; t < channelTabs_->count(); ++t)
    channelTabs_->setTabIcon(t, limitIcons_[static_cast<size_t>(LimitLevel::None)]);
  for (int i = 0; i < kChannelCount; ++i) {
    const std::optional<ChannelLimits>& channelLimits = limits.channels[static_cast<size_t>(i)];
    if (channelLimits) valueFields_[i]->SetLimits(*channelLimits, session_.decimalPoint);
  }
}

void DecoderWindow::ShowLimitMarks(int32_t k) {
  const LimitsFile& limits = session_.limits;
  if (limits.LimitsNothing()) return;
  const FrameTable& table = session_.frameTable;
  const bool stored = k >= 1 && k <= std::min(table.FrameCount(), kFrameCapacity);
  const FrameLevels levels = stored ? LevelsOfFrame(limits, table, k) : FrameLevels{};
  tabLevels_ = {};
  for (const ChannelPlace& place : kChannelLayout) {
    ValueField& field = *valueFields_[place.channel];
    if (!field.HasLimits()) continue;
    const auto channel = static_cast<size_t>(place.channel);
    const LimitLevel level = levels[channel];
    field.ShowLevel(level, level == LimitLevel::None ? 0.0 : table.Entry(k)->values[channel]);
    LimitLevel& tab = tabLevels_[static_cast<size_t>(place.tab)];
    tab = std::max(tab, level);
  }
}

void DecoderWindow::FollowTabSigns() {
  // A sign's change repaints its tab. The signs follow once the events
  // waiting run, so that levels that go and come back before then (steps
  // taken in one turn, a reload's clear and its first frame) repaint nothing.
  if (tabLevels_ == tabMarks_ || tabSignsDue_) return;
  tabSignsDue_ = true;
  QMetaObject::invokeMethod(this, &DecoderWindow::ShowTabSigns, Qt::QueuedConnection);
}

void DecoderWindow::ShowTabSigns() {
  tabSignsDue_ = false;
  for (size_t t = 0; t < tabLevels_.size(); ++t) {
    const LimitLevel level = tabLevels_[t];
    if (level == tabMarks_[t]) continue;
    tabMarks_[t] = level;
    const int tab = static_cast<int>(t);
    // The tab bar's own call: every sign, the blank one too, has the same
    // size, so the tab alone is repainted, where the tab widget's call lays
    // itself out again and repaints its whole pane.
    channelTabs_->tabBar()->setTabIcon(tab, limitIcons_[static_cast<size_t>(level)]);
    channelTabs_->setTabToolTip(
        tab,
        level == LimitLevel::None
            ? QString()
            : QStringLiteral("A value on this page is at %1 level").arg(LimitLevelName(level)));
  }
}

void DecoderWindow::CountLimits(bool reload) {
  if (session_.limits.LimitsNothing()) return;
  if (!reload) {
    framesAtOpen_ = session_.frameTable.FrameCount();
    notedRed_ = {};
  }
  // Counting every frame costs a good part of an Open, so an Open counts
  // only for a summary on screen; a reload counts for its note as well.
  const bool summaryShown = limitsWindow_ != nullptr && limitsWindow_->isVisible();
  if (!reload && !summaryShown) return;
  limitTallies_ = CountLimitLevels(session_.limits, session_.frameTable);
  if (summaryShown) ShowLimitsIn(*limitsWindow_);
  if (!reload) return;
  // A reload decodes the grown logs again from frame 1: a channel whose
  // first red frame came after the Open's frames was not red before.
  QStringList newlyRed;
  for (int i = 0; i < kChannelCount; ++i) {
    const LevelTally& red = limitTallies_.Of(i, LimitLevel::Red);
    bool& noted = notedRed_[static_cast<size_t>(i)];
    if (red.frameCount == 0 || red.firstFrame <= framesAtOpen_ || noted) continue;
    noted = true;
    newlyRed << QStringLiteral("%1 (frame %2)")
                    .arg(channelButtons_[i]->text(), QString::number(red.firstFrame));
  }
  if (!newlyRed.isEmpty())
    ShowStatus(statusLine_->text() + QStringLiteral(" - red level: ") +
               newlyRed.join(QStringLiteral(", ")));
}

void DecoderWindow::ShowLimitsIn(LimitsWindow& summary) const {
  const bool counted = !session_.limits.LimitsNothing();
  summary.ShowTallies(counted ? FileNameOf(session_.limitsFile) : QString(),
                      BadLines(session_.limitsFile, session_.limits),
                      counted ? limitTallies_ : LimitTallies{}, session_.decimalPoint);
}

void DecoderWindow::ShowLimitsSummary() {
  if (limitsWindow_ == nullptr) {
    limitsWindow_ = new LimitsWindow(this);
    connect(limitsWindow_, &LimitsWindow::FrameChosen, this, &DecoderWindow::ShowLimitFrame);
  }
  if (!session_.limits.LimitsNothing())
    limitTallies_ = CountLimitLevels(session_.limits, session_.frameTable);
  ShowLimitsIn(*limitsWindow_);
  limitsWindow_->show();
  limitsWindow_->raise();
  limitsWindow_->activateWindow();
}

LimitsWindow* DecoderWindow::limitsWindow() const {
  return limitsWindow_;
}

void DecoderWindow::ShowLimitFrame(int channel, int32_t k) {
  if (channel < 0 || channel >= kChannelCount || !frameScrollBar_->isEnabled() || k < 1 ||
      k > frameScrollBar_->maximum())
    return;
  ChooseChannel(channel);
  channelButtons_[channel]->setChecked(true);
  channelTabs_->setCurrentIndex(PlaceOf(channel).tab);
  frameScrollBar_->setValue(k);
  raise();
}

}  // namespace pelix3
