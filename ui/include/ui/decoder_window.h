#pragma once
// The main window: menu bar, the four frame tabs (option button, value field
// and unit label per channel), the channel panel (chart frame) and the bottom
// row with the snapshot button, status line, frame counter and frame scroll
// bar. Each
// control carries its design name (ui/control_names.h) as objectName. The
// window shows the Session; the commands change it through WindowView.

#include <QIcon>
#include <QMainWindow>
#include <QPointer>
#include <QVector>
#include <array>
#include <cstdint>

#include "decoder/channel_table.h"
#include "limits/limit_tallies.h"
#include "ui/follow.h"
#include "ui/font_fit.h"
#include "ui/session.h"
#include "ui/window_view.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace pelix3 {

class ArchiveKeeper;
class ChannelPanel;
class HistoryWindow;
class InfoWindow;
class LimitsWindow;
class OperatorDialogs;
class StatusLine;
class ValueField;

class DecoderWindow final : public QMainWindow, private WindowView {
  Q_OBJECT

 public:
  // Runs the start-up sequence: captions, the hidden snapshot buffer, then
  // the settings files and ImageDir's default for a program in
  // programDirectory (config/start_settings.h). dialogs must outlive the
  // window.
  // followClock times File/Follow.
  DecoderWindow(const QString& programDirectory, OperatorDialogs& dialogs,
                FollowClock& followClock = SystemFollowClock());
  ~DecoderWindow() override;

  const Session& session() const { return session_; }
  // The Info window while it is open.
  InfoWindow* infoWindow() const;
  // The History window while it is open.
  HistoryWindow* historyWindow() const;
  // Adds every log opened or followed to the mission archive.
  ArchiveKeeper& archiveKeeper() const { return *archiveKeeper_; }

  // Renders frame k's values into the value fields; a field whose value has
  // no rendering, or every field when frame k was counted beyond the
  // capacity, keeps its text. Past FrameCount the fields are emptied.
  void ShowFrame(int32_t k);
  // Remembers the channel, names it in the chart frame, highlights its value
  // field and plots it.
  void ChooseChannel(int channel);
  // The same for the first of channels, with all of them plotted: an
  // overlay kept.
  void ChooseChannels(const QVector<int>& channels);
  // Ctrl+click or Ctrl+Space on a channel button.
  void ToggleOverlayChannel(int channel);

  // The frame under the scroll bar, with the counter.
  void ShowScrolledFrame();
  // File/Open.
  void OpenLogs();
  // File/Open with these logs (full paths, in order) in place of the
  // dialog's choice: the command line's logs and the files dropped.
  void OpenLogFiles(const std::vector<std::string>& logs);
  void Exit();
  void ShowInfo();
  // File/History...: the passes of the mission archive and their trends.
  void ShowHistory();
  // Opens pass n from the mission archive as File/Open of its log would.
  void OpenArchivedPass(qint64 pass);
  // File/Follow: watch the last Open's logs and reload them as they grow.
  void SetFollowing(bool checked);
  // F5: reload the last Open's logs once.
  void ReloadOnce();
  // The Limits summary, shown (and raised) without blocking.
  void ShowLimitsSummary();
  LimitsWindow* limitsWindow() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Local files dropped on the window are opened in the order given.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Tests store frames straight into the session and refresh as a decode
  // would (tests/support/ui_support.h).
  friend class DecoderWindowProbe;

  // WindowView
  // Writes the 111 captions into the option buttons and the units into the
  // unit labels.
  void InitChannelCaptions() override;
  // After each decoded file: counter, scroll range, channel 33, frame shown.
  void RefreshAfterDecode() override;
  // After each file a reload decoded: the same, keeping channel.
  void RefreshAfterReload(int channel, bool toLastFrame) override;
  void ShowStatus(const QString& text) override;
  void ClearValueFields() override;
  void ShowLogList(const std::vector<std::string>& logs) override;
  void ShowBusy() override;
  ReportRow PanelTexts(int channel) const override;
  int32_t FramePosition() const override;
  QImage CaptureClientArea() override;
  bool IsShown() const override;
  void KeepSnapshot(const QImage& picture) override;
  void CloseWindows() override;
  FileChoice ChooseLogFiles() override;
  void ShowMessage(const QString& title, const QString& text) override;
  void ShowInformation(const QString& title, const QString& text) override;

  // Opens no larger than the screen, the designed area scrolling inside.
  void FitToScreen();
  void CreateMenus();
  void CreateFrameTabs(QWidget* client);
  void CreateBottomRow(QWidget* client);
  // Tab in reading order, arrow keys kept on the tab page shown, the focus
  // marked once the keyboard is used.
  void SetUpKeyboard(QWidget* scroller);
  void ApplyConfiguration(const QString& programDirectory);
  void SetFieldColour(int channel, const QColor& colour);
  // Writes a value field's text whole, with its caption, value and unit as
  // tooltip.
  void SetValueText(int channel, const QString& text);
  void Refresh(int channel, bool toLastFrame);
  // ShowFrame's fields and their limit marks; the tabs' signs are left to it.
  void ShowFrameValues(int32_t k);
  // After an Open from the menu, a drop or the command line: the tabs' signs
  // for the frame it shows, the limits' counts, Follow and the archive.
  void AfterOpen();
  // A new choice of logs is followed in place of the old one.
  void FollowOpenedLogs();
  // The chart's context menu: its picture saved where the operator chooses.
  void SaveChartPicture(const QString& suffix);

  // Limits (ui/window_limits.cpp); nothing of them exists without a limits
  // file that limits a channel.
  // Reads the limits file at start-up and names its bad lines in the status line.
  void LoadLimits(const std::string& path);
  // Marks the fields for frame k (0: no frame) and works out the tabs'
  // levels.
  void ShowLimitMarks(int32_t k);
  // Gives the tabs the signs of those levels once the events waiting have run.
  void FollowTabSigns();
  // Gives each tab whose page's highest level changed its sign and tooltip.
  void ShowTabSigns();
  // After an Open or a reload: the counts anew for a summary on screen; a
  // reload notes the channels newly at red since the Open in the status line.
  void CountLimits(bool reload);
  // The summary's rows and heading.
  void ShowLimitsIn(LimitsWindow& summary) const;
  // Shows channel in frame k, as a click in the summary asks.
  void ShowLimitFrame(int channel, int32_t k);

  // The logs shown go into the archive once the window shows them.
  void KeepShownLogs();
  // A failed add is noted after what the status line says.
  void NoteArchiveFailure(const QString& failure);

  OperatorDialogs& dialogs_;
  Session session_;
  LogFollower* follower_;
  WholeTextFonts wholeTextFonts_;  // for the value fields and the frame counter
  QPointer<InfoWindow> info_;
  QPointer<LimitsWindow> limitsWindow_;
  LimitTallies limitTallies_;                   // counted last, for the summary
  int32_t framesAtOpen_ = 0;                    // FrameCount after the last Open
  std::array<bool, kChannelCount> notedRed_{};  // newly red since then, and noted
  std::array<LimitLevel, 4> tabLevels_{};       // the highest level on each tab's page
  std::array<LimitLevel, 4> tabMarks_{};        // the level each tab's sign shows
  bool tabSignsDue_ = false;                    // ShowTabSigns is queued
  std::array<QIcon, 3> limitIcons_;             // the tabs' signs, by level
  QPointer<HistoryWindow> history_;
  QPointer<QWidget> focusMark_;  // around the control with the keyboard focus
  ArchiveKeeper* archiveKeeper_ = nullptr;
  QAction* followItem_ = nullptr;

  QWidget* clientArea_ = nullptr;
  QFrame* topLine_ = nullptr;
  QTabWidget* channelTabs_ = nullptr;
  std::array<QRadioButton*, kChannelCount> channelButtons_{};
  std::array<ValueField*, kChannelCount> valueFields_{};
  std::array<QLabel*, kChannelCount> unitLabels_{};
  ChannelPanel* channelPanel_ = nullptr;
  QPushButton* snapshotButton_ = nullptr;
  StatusLine* statusLine_ = nullptr;
  QLineEdit* frameCounter_ = nullptr;
  QScrollBar* frameScrollBar_ = nullptr;
  QListWidget* fileList_ = nullptr;    // the chosen logs; never seen
  QLabel* snapshotPicture_ = nullptr;  // the snapshot's buffer; never seen
};

}  // namespace pelix3
