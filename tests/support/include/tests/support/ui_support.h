#pragma once
// What the window tests and benchmarks share: logs written from chosen raw
// values, dialogs that answer from a script instead of a person, and the
// main window's controls found by their design names.

#include <QByteArray>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"
#include "devtools/frame_encoder.h"
#include "ui/decoder_window.h"
#include "ui/follow.h"
#include "ui/operator_dialogs.h"

// Besides the window's own (ui/decoder_window.h):
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QTreeWidget;

namespace pelix3 {

class ChannelChart;

// One frame line with the given label and raw fields; all others zero.
std::string FrameLineWith(std::string_view label, const RawFields& fields);

// A log of a line that is no frame, then count frames labelled prefix + "001"
// on; channel 19 counts from first on, so every frame can be told apart.
std::string NumberedLog(const char* prefix, int count, int first);

// The file's bytes; none when it cannot be read.
QByteArray ReadBytes(const QString& path);

// Writes text to path (replacing it) and returns path.
QString WriteFile(const QString& path, std::string_view text);

// "channel|level|first frame|frames" of every row of the Limits summary's
// list, sorted.
QStringList SummaryRows(const QTreeWidget& rows);

// Answers the open dialog from choices, in order; with none left it cancels.
// Messages are recorded as "title|text", those with the information icon
// apart from the others.
class ScriptedDialogs final : public OperatorDialogs {
 public:
  FileChoice ChooseLogFiles(QWidget* parent, const QString& startFolder) override;
  // Records the suggested path and answers with the next of savePaths
  // (none left: cancelled).
  QString ChooseSavePath(QWidget* parent, const QString& suggestedPath) override;
  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;

  void Choose(const QString& directory, const QStringList& names);
  std::deque<FileChoice> choices;
  QStringList savePaths;
  QStringList suggestedSavePaths;
  QStringList messages;
  QStringList startFolders;  // where each file dialog started
  QStringList informations;
  int dialogsShown = 0;
};

// The main window's controls, looked up by the names the design gives them;
// a control that is missing ends the test program with its name.
struct WindowControls {
  explicit WindowControls(const QWidget& window);

  QFrame* topLine;
  QTabWidget* channelTabs;
  std::array<QRadioButton*, kChannelCount> channelButtons;
  std::array<QLineEdit*, kChannelCount> valueFields;
  std::array<QLabel*, kChannelCount> unitLabels;
  QButtonGroup* channelButtonGroup;
  QGroupBox* chartFrame;
  ChannelChart* chart;
  QCheckBox* barsCheckBox;
  QPushButton* snapshotButton;
  QLineEdit* statusLine;
  QLineEdit* frameCounter;
  QScrollBar* frameScrollBar;
  QListWidget* fileList;
  QLabel* snapshotPicture;
  QAction* openItem;
  QAction* exitItem;
  QAction* writeCsvItem;
  QAction* writeTlmItem;
  QAction* infoItem;
};

inline WindowControls Ui(const QWidget& window) {
  return WindowControls(window);
}

// Counts the paint events of the widgets it is installed on as an event
// filter.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// What a test does to the window in place of a decode: frames stored
// straight into its table, then the refresh a decode ends with.
class DecoderWindowProbe {
 public:
  static Session& SessionOf(DecoderWindow& window) { return window.session_; }
  static void RefreshAfterDecode(DecoderWindow& window) { window.RefreshAfterDecode(); }
};

// A follow clock that stands still until the test advances it; its timers
// fire inside Advance, in the order they fall due. It starts at the wall
// clock's time, so that files written now are as old as they look.
class ManualClock final : public FollowClock {
 public:
  ManualClock();
  ~ManualClock() override;
  qint64 NowMs() const override { return now_; }
  std::unique_ptr<Timer> NewTimer(bool singleShot, std::function<void()> fire) override;
  // Moves the time on by ms, firing every timer that falls due meanwhile.
  void Advance(int ms);

 private:
  class ManualTimer;
  qint64 now_;
  std::vector<ManualTimer*> timers_;
};

}  // namespace pelix3
