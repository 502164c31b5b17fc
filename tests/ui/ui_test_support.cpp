/*
 * Builds test logs from chosen raw field values, writes them to disk, answers the operator dialogs
 * from a queued script, and finds the main window's controls by object name. NumberedLog sets
 * channel 19 to a running count in each frame, so that frames can be told apart. WindowControls
 * collects every named child once through NamedObjects and then looks up each control. A missing
 * name, or a control of the wrong type, ends the program through qFatal. Call Choose before the
 * window asks for files: ChooseLogFiles takes the scripted choices in order and cancels once none
 * are left.
 */
#include "ui_test_support.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>

#include "ui/channel_chart.h"
#include "ui/control_names.h"

namespace pelix3 {

std::string FrameLineWith(std::string_view label, const RawFields& fields) {
  return EncodeFrameLine(label, EncodePayload(fields));
}

std::string NumberedLog(const char* prefix, int count, int first) {
  std::string log = "pass header, not a frame\n";
  // Zeroed once: only index 19 changes from frame to frame, so every other raw field stays zero in
  // every frame.
  RawFields fields{};
  for (int k = 0; k < count; ++k) {
    // Example: with first 100 and count 3, channel 19 holds 100, 101 and 102.
    fields[19] = static_cast<uint32_t>(first + k);
    // The label is prefix plus the 1-based index, padded with zeros to three digits: prefix "A"
    // gives "A001" for k 0 and "A012" for k 11. Past 999 the number only grows wider.
    log += FrameLineWith(
               QStringLiteral("%1%2").arg(prefix).arg(k + 1, 3, 10, QLatin1Char('0')).toStdString(),
               fields) +
           "\n";
  }
  return log;
}

QString WriteFile(const QString& path, std::string_view text) {
  QFile file(path);
  // If the file cannot be opened, nothing is written and no error is reported, but the path is
  // still returned.
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  return path;
}

FileChoice ScriptedDialogs::ChooseLogFiles(QWidget*) {
  // Counted even when the script is empty, so a test can check how often the window asked.
  ++dialogsShown;
  // The first field true with no directory and no names is the cancelled answer; Choose queues its
  // answers with it false.
  if (choices.empty()) return FileChoice{true, {}, {}};
  FileChoice choice = choices.front();
  choices.pop_front();
  return choice;
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& title, const QString& text) {
  messages.append(title + QLatin1Char('|') + text);
}

void ScriptedDialogs::ShowInformation(QWidget*, const QString& title, const QString& text) {
  informations.append(title + QLatin1Char('|') + text);
}

void ScriptedDialogs::Choose(const QString& directory, const QStringList& names) {
  choices.push_back(FileChoice{false, directory, names});
}

namespace {

// Every named object below the window, by name, found in one pass.
class NamedObjects {
 public:
  explicit NamedObjects(const QWidget& window) {
    // findChildren searches recursively by default, so nested widgets, button groups and actions
    // are all found.
    for (QObject* object : window.findChildren<QObject*>()) {
      // Unnamed objects are skipped. The multi-hash keeps duplicate names, and value() returns the
      // most recently inserted one.
      if (!object->objectName().isEmpty()) byName_.insert(object->objectName(), object);
    }
  }
  template <typename T>
  T* Get(const QString& name) const {
    // qobject_cast gives null both for an absent name and for an object of another type, so both
    // cases end in qFatal.
    T* object = qobject_cast<T*>(byName_.value(name));
    if (object == nullptr) qFatal("the window has no control %s", qPrintable(name));
    return object;
  }

 private:
  QMultiHash<QString, QObject*> byName_;
};

}  // namespace

WindowControls::WindowControls(const QWidget& window) {
  const NamedObjects named(window);
  namespace N = ControlName;
  topLine = named.Get<QFrame>(N::TopLine);
  channelTabs = named.Get<QTabWidget>(N::ChannelTabs);
  // Each channel index from 0 to kChannelCount - 1 has its own radio button, value field and unit
  // label, each under its own indexed name.
  for (int i = 0; i < kChannelCount; ++i) {
    channelButtons[i] = named.Get<QRadioButton>(N::ChannelButton(i));
    valueFields[i] = named.Get<QLineEdit>(N::ValueField(i));
    unitLabels[i] = named.Get<QLabel>(N::UnitLabel(i));
  }
  channelButtonGroup = named.Get<QButtonGroup>(N::ChannelButtonGroup);
  chartFrame = named.Get<QGroupBox>(N::ChartFrame);
  chart = named.Get<ChannelChart>(N::Chart);
  barsCheckBox = named.Get<QCheckBox>(N::BarsCheckBox);
  snapshotButton = named.Get<QPushButton>(N::SnapshotButton);
  statusLine = named.Get<QLineEdit>(N::StatusLine);
  frameCounter = named.Get<QLineEdit>(N::FrameCounter);
  frameScrollBar = named.Get<QScrollBar>(N::FrameScrollBar);
  fileList = named.Get<QListWidget>(N::FileList);
  snapshotPicture = named.Get<QLabel>(N::SnapshotPicture);
  openItem = named.Get<QAction>(N::OpenItem);
  exitItem = named.Get<QAction>(N::ExitItem);
  writeCsvItem = named.Get<QAction>(N::WriteCsvItem);
  writeTlmItem = named.Get<QAction>(N::WriteTlmItem);
  infoItem = named.Get<QAction>(N::InfoItem);
}

}  // namespace pelix3
