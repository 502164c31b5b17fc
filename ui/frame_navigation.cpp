// Frame navigation: the scroll bar chooses the frame, ShowFrame renders its
// 111 values into the value fields.
#include <QLineEdit>
#include <QScrollBar>

#include "decoder/value_format.h"
#include "ui/form1.h"

namespace pelix3 {

void Form1::HScroll1Change() {
  const int position = HScroll1->value();
  Text2->setText(QStringLiteral("#%1 / %2").arg(position).arg(frameTable_.FrameCount()));
  ShowFrame(position);
}

void Form1::ShowFrame(int32_t k) {
  const FrameRecord* entry = frameTable_.Entry(k);
  if (entry == nullptr) return;  // counted beyond the capacity: nothing stored
  for (int i = 0; i < ChannelCount; ++i) {
    const auto text = RenderValue(entry->values[static_cast<size_t>(i)],
                                  ChannelTable[static_cast<size_t>(i)].display, decimalPoint_);
    if (!text) continue;
    Text1[i]->setText(QString::fromLatin1(text->data(), static_cast<qsizetype>(text->size())));
    Text1[i]->setCursorPosition(0);  // a text longer than the field shows its start
  }
}

}  // namespace pelix3
