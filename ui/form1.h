#pragma once
// The main window: menu bar, the four-tab channel panel (option button, value
// field and unit label per channel), the chart frame and the bottom row with
// the snapshot button, status line, frame counter and frame scroll bar.
// Controls carry the names of the design, as members and as objectNames;
// the arrays Option1, Text1 and Label2 are indexed by channel.

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>

#include "decoder/channel_table.h"
#include "decoder/frame_table.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;

namespace pelix3 {

class ChannelChart;
class Info;
class OperatorDialogs;

class Form1 : public QMainWindow {
  Q_OBJECT

 public:
  // Runs the start-up sequence: captions, ImageDir's default, the hidden
  // snapshot buffer, then "conf.ini" from programDirectory. dialogs must
  // outlive the window.
  Form1(const QString& programDirectory, OperatorDialogs& dialogs);
  ~Form1() override;

  // Writes the 111 captions into Option1 and the units into Label2.
  void InitChannelCaptions();
  // Renders frame k's values into Text1; a field whose value has no
  // rendering, or every field when frame k has no entry, keeps its text.
  void ShowFrame(int32_t k);
  // Remembers the channel, names it in the chart frame, highlights its value
  // field and plots it.
  void SelectChannel(int channel);
  // Rebuilds the chart from the channel's value in every counted frame.
  void PlotChannel(int channel);
  // After each decoded file: counter, scroll range, channel 33, frame shown.
  void RefreshAfterDecode();

  // Event handlers, named after their control and event.
  void HScroll1Change();
  void Check1Click();
  void MenuFileOpenClick();
  void MenuFileExitClick();
  void MnuInfoClick();

  // Shared state of the session.
  const FrameTable& frameTable() const { return frameTable_; }
  FrameTable& frameTable() { return frameTable_; }
  const QString& currentFile() const { return currentFile_; }
  void setCurrentFile(const QString& path) { currentFile_ = path; }
  const QString& imageDir() const { return imageDir_; }
  int selectedChannel() const { return selectedChannel_; }
  // The user's decimal separator, used for every number shown or written.
  char decimalPoint() const { return decimalPoint_; }
  // The Info window while it is open.
  Info* infoWindow() const;
  // The modal windows the commands show.
  OperatorDialogs& dialogs() const { return dialogs_; }

  // The controls.
  QFrame* Line1;
  QTabWidget* SSTab1;
  QGroupBox* Frame1;
  ChannelChart* MSChart1;
  QCheckBox* Check1;
  QPushButton* Command1;
  QLineEdit* Text4;
  QLineEdit* Text2;
  QScrollBar* HScroll1;
  QListWidget* List3;
  QLabel* Picture2;
  std::array<QRadioButton*, ChannelCount> Option1{};
  std::array<QLineEdit*, ChannelCount> Text1{};
  std::array<QLabel*, ChannelCount> Label2{};
  QButtonGroup* Option1Group;  // one exclusive group across all four tabs

  QMenu* MnuFile;
  QAction* MenuFileOpen;
  QAction* MenuFileExit;
  QMenu* MnuSettings;
  QAction* WriteCSVFile;
  QAction* WriteTLMFile;
  QAction* MnuInfo;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateMenus();
  void CreateChannelPanel(QWidget* client);
  void CreateChartFrame(QWidget* client);
  void CreateBottomRow(QWidget* client);
  void ApplyConfiguration(const QString& programDirectory);
  void SetFieldColour(int channel, const QColor& colour);
  void ClearOptionsExcept(int channel);

  OperatorDialogs& dialogs_;
  FrameTable frameTable_;
  QString currentFile_;
  QString imageDir_;
  int selectedChannel_ = 0;
  char decimalPoint_ = '.';
  QPointer<Info> info_;
  bool opening_ = false;  // the Open command is running (it lets events run)
  bool exiting_ = false;
};

}  // namespace pelix3
