// Limits in the main window: the limits file read at start-up, the marks of
// the frame on screen (fields, tabs, tooltips), the counts behind the Limits
// summary and the note of a channel newly at red while following. Without a
// file that limits a channel none of it touches a control.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <algorithm>
#include <filesystem>

#include "ui/channel_layout.h"
#include "ui/command_guard.h"
#include "ui/decoder_window.h"
#include "ui/limit_marks.h"
#include "ui/limits_window.h"
#include "ui/local_path.h"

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

}  // namespace

void DecoderWindow::LoadLimits(const std::string& path) {
  session_.limitsFile = path;
  if (path.empty()) return;
  session_.limits = ReadLimitsFile(path);
  const LimitsFile& limits = session_.limits;
  if (!limits.readError.empty()) {
    ShowStatus(CouldNotBeRead(path, limits.readError));
  } else if (!limits.badLines.empty()) {
    QString text = QString::fromStdString(
        DescribeBadLimitsLine(FileNameOf(path).toStdString(), limits.badLines.front()));
    if (limits.badLines.size() > 1)
      text += QStringLiteral(" (+%1 more)").arg(limits.badLines.size() - 1);
    ShowStatus(text);
  }
  for (int i = 0; i < kChannelCount; ++i) {
    if (!limits.channels[static_cast<size_t>(i)]) continue;
    QLineEdit& field = *valueFields_[i];
    const int room = unitLabels_[i]->x() - (field.x() + field.width());
    limitMarks_[i] = new LimitMark(field, room);
    limitMarks_[i]->raise();
  }
}

void DecoderWindow::ShowLimitMarks(int32_t k) {
  const LimitsFile& limits = session_.limits;
  if (limits.LimitsNothing()) return;
  const FrameTable& table = session_.frameTable;
  const bool stored = k >= 1 && k <= std::min(table.FrameCount(), kFrameCapacity);
  const FrameLevels levels = stored ? LevelsOfFrame(limits, table, k) : FrameLevels{};
  std::array<LimitLevel, 4> tabs{};
  for (int i = 0; i < kChannelCount; ++i) {
    LimitMark* mark = limitMarks_[i];
    if (mark == nullptr) continue;
    const LimitLevel level = levels[static_cast<size_t>(i)];
    mark->SetLevel(level);
    // Today's tooltip stays the first line; the limit comes below it.
    QLineEdit& field = *valueFields_[i];
    const QString plain = field.toolTip().section(u'\n', 0, 0);
    if (level == LimitLevel::None) {
      if (plain.size() != field.toolTip().size()) field.setToolTip(plain);
      continue;
    }
    const double value = table.Entry(k)->values[static_cast<size_t>(i)];
    field.setToolTip(plain + u'\n' +
                     LimitToolTipLine(*limits.channels[static_cast<size_t>(i)], level, value,
                                      session_.decimalPoint));
    LimitLevel& tab = tabs[static_cast<size_t>(PlaceOf(i).tab)];
    tab = std::max(tab, level);
  }
  for (size_t t = 0; t < tabs.size(); ++t) {
    if (tabs[t] == tabMarks_[t]) continue;
    tabMarks_[t] = tabs[t];
    channelTabs_->setTabIcon(static_cast<int>(t), LimitLevelIcon(tabs[t]));
    channelTabs_->setTabToolTip(
        static_cast<int>(t), tabs[t] == LimitLevel::None
                                 ? QString()
                                 : QStringLiteral("A value on this page is at %1 level")
                                       .arg(LimitLevelName(tabs[t])));
  }
}

void DecoderWindow::CountLimits(bool reload) {
  if (session_.limits.LimitsNothing()) return;
  limitTallies_ = CountLimitLevels(session_.limits, session_.frameTable);
  QStringList newlyRed;
  for (int i = 0; i < kChannelCount; ++i) {
    const LevelTally& red = limitTallies_.Of(i, LimitLevel::Red);
    const bool isRed = red.frameCount > 0;
    if (reload && isRed && !redSinceOpen_[static_cast<size_t>(i)]) {
      newlyRed << QStringLiteral("%1 (frame %2)")
                      .arg(channelButtons_[i]->text(), QString::number(red.firstFrame));
    }
    // An Open starts anew; a reload only adds.
    redSinceOpen_[static_cast<size_t>(i)] = isRed || (reload && redSinceOpen_[static_cast<size_t>(i)]);
  }
  if (!newlyRed.isEmpty())
    ShowStatus(statusLine_->text() + QStringLiteral(" - red level: ") +
               newlyRed.join(QStringLiteral(", ")));
  if (limitsWindow_ != nullptr)
    limitsWindow_->ShowTallies(FileNameOf(session_.limitsFile), limitTallies_,
                               session_.decimalPoint);
}

void DecoderWindow::ShowLimitsSummary() {
  if (limitsWindow_ == nullptr) {
    limitsWindow_ = new LimitsWindow(this);
    connect(limitsWindow_, &LimitsWindow::FrameChosen, this, &DecoderWindow::ShowLimitFrame);
  }
  const bool counted = !session_.limits.LimitsNothing();
  limitsWindow_->ShowTallies(counted ? FileNameOf(session_.limitsFile) : QString(),
                             counted ? limitTallies_ : LimitTallies{}, session_.decimalPoint);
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
