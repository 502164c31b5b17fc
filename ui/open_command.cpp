// File/Open: choose logs, decode each in turn into the one frame table, and
// refresh the window after every file.
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "decoder/log_decoder.h"
#include "ui/dialog_selection.h"
#include "ui/form1.h"
#include "ui/operator_dialogs.h"

namespace pelix3 {
namespace {

const QString kApplicationTitle = QStringLiteral("Pelix-3 Telemetry Decoder");
const QString kTooManyFiles = QStringLiteral("Es wurden zu viele Dateien ausgewählt!");
constexpr int kRefreshChannel = 33;

}  // namespace

void Form1::MenuFileOpenClick() {
  // The command lets waiting events run between files; an Open chosen then
  // is refused rather than run inside this one.
  if (opening_) return;
  opening_ = true;
  const auto done = qScopeGuard([this] { opening_ = false; });

  InitChannelCaptions();
  for (QLineEdit* field : Text1) field->clear();
  frameTable_.ResetCount();

  const FileChoice choice = dialogs_.ChooseLogFiles(this);
  if (!choice.cancelled) {  // a cancel decodes the last accepted choice again
    const QString text = DialogReturnText(choice);
    if (text.size() > DialogTextCapacity) {
      dialogs_.ShowMessage(this, kApplicationTitle, kTooManyFiles);
      return;
    }
    List3->clear();
    List3->addItems(SplitDialogReturnText(text));
  }

  const int count = List3->count();
  for (int i = 0; i < count && !exiting_; ++i) {
    // The path decoded is the item itself: a snapshot taken during the pause
    // below may shorten CurrentFile, which must not send us to another file.
    const QString path = List3->item(i)->text();
    currentFile_ = path;
    Text4->setText(path);
    // The busy pointer is set before the pause so that the pause also
    // carries it to the screen; decoding itself lets no events through.
    setCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();  // repaint the status line; waiting commands run
    if (exiting_) break;
    DecodeLogFile(QFile::encodeName(path).toStdString(), frameTable_);
    RefreshAfterDecode();
  }

  // Frames past the capacity are counted but not kept: say so.
  const int32_t notStored = frameTable_.FrameCount() - FrameCapacity;
  if (notStored > 0) {
    Text4->setText(tr("%1 of %2 frames were not stored: the capacity is %3 frames")
                       .arg(notStored)
                       .arg(frameTable_.FrameCount())
                       .arg(FrameCapacity));
  }
}

void Form1::RefreshAfterDecode() {
  HScroll1->setEnabled(true);
  unsetCursor();
  {
    // The range follows FrameCount whatever its size; the minimum stays 1,
    // so no frames at all leave the bar at 1. The Change handling below
    // writes the counter and shows the frame once.
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setMaximum(std::max<int32_t>(frameTable_.FrameCount(), 1));
  }
  SelectChannel(kRefreshChannel);
  Option1[kRefreshChannel]->setChecked(true);
  HScroll1Change();
}

}  // namespace pelix3
