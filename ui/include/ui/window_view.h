#pragma once
// What the commands may ask of the main window. The commands keep their
// logic over the Session; the window alone knows its controls.

#include <QImage>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "export/tlm_report.h"
#include "ui/operator_dialogs.h"

namespace pelix3 {

class WindowView {
 public:
  virtual ~WindowView() = default;

  // The status line.
  virtual void ShowStatus(const QString& text) = 0;

  // File/Open: the captions written again, the value fields emptied, the
  // chosen logs listed, the busy pointer, and the refresh after each file.
  virtual void InitChannelCaptions() = 0;
  virtual void ClearValueFields() = 0;
  virtual void ShowLogList(const std::vector<std::string>& logs) = 0;
  virtual void ShowBusy() = 0;
  virtual void RefreshAfterDecode() = 0;
  // A reload's refresh: as RefreshAfterDecode, but with channel selected in
  // place of channel 33, and the scroll bar first moved to the last frame
  // when toLastFrame.
  virtual void RefreshAfterReload(int channel, bool toLastFrame) = 0;

  // The texts one channel row of the panel shows: caption, value, unit.
  virtual ReportRow PanelTexts(int channel) const = 0;
  // The frame number under the scroll bar.
  virtual int32_t FramePosition() const = 0;

  // The snapshot: the client area without the "B" box and the "S" button
  // (waiting events run meanwhile; null if the window went), whether the
  // window is on screen, and the hidden picture buffer.
  virtual QImage CaptureClientArea() = 0;
  virtual bool IsShown() const = 0;
  virtual void KeepSnapshot(const QImage& picture) = 0;

  // File/Exit: both windows go.
  virtual void CloseWindows() = 0;

  // The modal windows, owned by the main window.
  virtual FileChoice ChooseLogFiles() = 0;
  virtual void ShowMessage(const QString& title, const QString& text) = 0;
  virtual void ShowInformation(const QString& title, const QString& text) = 0;
};

}  // namespace pelix3
