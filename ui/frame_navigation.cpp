// Frame navigation: the scroll bar chooses the frame, ShowFrame renders its
// 111 values into the value fields, and the refresh after each decoded file
// sets the bar's range.
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "decoder/value_format.h"
#include "ui/font_fit.h"
#include "ui/form1.h"

namespace pelix3 {
namespace {

constexpr int kRefreshChannel = 33;

}  // namespace

void Form1::HScroll1Change() {
  const int position = frameScrollBar_->value();
  wholeTextFonts_.Show(
      *frameCounter_,
      QStringLiteral("#%1 / %2").arg(position).arg(session_.frameTable.FrameCount()));
  ShowFrame(position);
}

void Form1::ShowFrame(int32_t k) {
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
}

void Form1::RefreshAfterDecode() {
  Refresh(kRefreshChannel, false);
}

void Form1::RefreshAfterReload(int channel, bool toLastFrame) {
  Refresh(channel, toLastFrame);
}

void Form1::Refresh(int channel, bool toLastFrame) {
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
  SelectChannel(channel);
  channelButtons_[channel]->setChecked(true);
  HScroll1Change();
}

}  // namespace pelix3
