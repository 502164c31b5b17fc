// Frame navigation and the channel choice: the scroll bar chooses the frame,
// ShowFrame renders its 111 values into the value fields, the chosen
// channel's field is highlighted and its history charted, and the refresh
// after each decoded file sets the bar's range.
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "decoder/value_format.h"
#include "ui/channel_panel.h"
#include "ui/decoder_window.h"
#include "ui/font_fit.h"
#include "ui/window_colours.h"

namespace pelix3 {
namespace {

constexpr int kRefreshChannel = 33;

}  // namespace

void DecoderWindow::ShowScrolledFrame() {
  const int position = frameScrollBar_->value();
  wholeTextFonts_.Show(
      *frameCounter_,
      QStringLiteral("#%1 / %2").arg(position).arg(session_.frameTable.FrameCount()));
  ShowFrame(position);
  channelPanel_->MarkFrame(position);
}

void DecoderWindow::ShowFrame(int32_t k) {
  ShowFrameValues(k);
  FollowTabSigns();  // the tabs' signs follow what the fields now show
}

void DecoderWindow::ShowFrameValues(int32_t k) {
  // Past FrameCount the table may still hold an earlier log's frame, which
  // must not pass for one of this log's.
  if (k > session_.frameTable.FrameCount()) {
    ClearValueFields();
    return;
  }
  const FrameRecord* entry = session_.frameTable.Entry(k);
  if (entry == nullptr) return;  // counted beyond the capacity: nothing stored
  for (int i = 0; i < kChannelCount; ++i) {
    const auto text =
        RenderValue(entry->values[static_cast<size_t>(i)],
                    kChannelTable[static_cast<size_t>(i)].display, session_.decimalPoint);
    if (!text) continue;
    SetValueText(i, QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
  }
  ShowLimitMarks(k);
}

void DecoderWindow::RefreshAfterDecode() {
  Refresh(kRefreshChannel, false);
}

void DecoderWindow::RefreshAfterReload(int channel, bool toLastFrame) {
  Refresh(channel, toLastFrame);
}

void DecoderWindow::Refresh(int channel, bool toLastFrame) {
  frameScrollBar_->setEnabled(true);
  unsetCursor();
  {
    // The range follows FrameCount whatever its size; the minimum stays 1,
    // so no frames at all leave the bar at 1. The Change handling below
    // writes the counter and shows the frame once.
    const QSignalBlocker quiet(frameScrollBar_);
    frameScrollBar_->setMaximum(std::max<int32_t>(session_.frameTable.FrameCount(), 1));
    if (toLastFrame) frameScrollBar_->setValue(frameScrollBar_->maximum());
  }
  // An overlay stays over the new frames, its own channel first.
  const QVector<int> overlay = channelPanel_->Channels();
  if (overlay.size() > 1) channel = overlay.front();
  ChooseChannels(overlay.size() > 1 ? overlay : QVector<int>{channel});
  channelButtons_[channel]->setChecked(true);
  ShowScrolledFrame();
}

void DecoderWindow::ChooseChannel(int channel) {
  if (channel < 0 || channel >= kChannelCount) return;
  ChooseChannels({channel});
}

void DecoderWindow::ChooseChannels(const QVector<int>& channels) {
  const int channel = channels.front();
  session_.selectedChannel = channel;
  for (int j = 0; j < kChannelCount; ++j) {
    if (j != channel) SetFieldColour(j, kPlainFieldColour);
  }
  SetFieldColour(channel, kSelectedFieldColour);
  channelPanel_->ShowChannels(channels);
}

void DecoderWindow::ToggleOverlayChannel(int channel) {
  channelPanel_->ToggleOverlayChannel(channel);
}

}  // namespace pelix3
