#pragma once
// What the window tests and benchmarks share: logs written from chosen raw
// values, dialogs that answer from a script instead of a person, and the
// main window's controls found by their design names.

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "decoder/channel_table.h"
#include "devtools/frame_encoder.h"
#include "ui/operator_dialogs.h"

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace pelix3 {

class ChannelChart;

// One frame line with the given label and raw fields; all others zero.
std::string FrameLineWith(std::string_view label, const RawFields& fields);

// A log of a line that is no frame, then count frames labelled prefix + "001"
// on; channel 19 counts from first on, so every frame can be told apart.
std::string NumberedLog(const char* prefix, int count, int first);

// Writes text to path (replacing it) and returns path.
QString WriteFile(const QString& path, std::string_view text);

// Answers the open dialog from choices, in order; with none left it cancels.
// Messages are recorded as "title|text", those with the information icon
// apart from the others.
class ScriptedDialogs final : public OperatorDialogs {
 public:
  FileChoice ChooseLogFiles(QWidget* parent) override;
  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;

  void Choose(const QString& directory, const QStringList& names);
  std::deque<FileChoice> choices;
  QStringList messages;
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

}  // namespace pelix3
