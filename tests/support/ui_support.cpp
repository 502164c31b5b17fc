/*
 * Helpers for the decoder window tests: building frame lines and numbered logs, reading and
 * writing files, flattening a summary tree into sorted strings, and scripted dialogs that record
 * each request and answer from queues filled beforehand. WindowControls looks up every control the
 * tests touch by object name in one pass. ManualClock hands out timers that register themselves
 * with it and fire only when Advance moves its time, in order of due time, so timer-driven
 * behaviour can be stepped through without waiting.
 */
#include "tests/support/ui_support.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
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
#include <QTreeWidget>
#include <algorithm>
#include <optional>

#include "tests/support/folder_listing.h"
#include "tests/support/numbered_frames.h"
#include "ui/channel_chart.h"
#include "ui/control_names.h"
#include "ui/local_path.h"

namespace pelix3 {

std::string FrameLineWith(std::string_view label, const RawFields& fields) {
  return EncodeFrameLine(label, EncodePayload(fields));
}

// The log starts with one line that is not a frame, then count frames numbered from 1. Field 19 of
// each holds first + number - 1, so first = 50 and count = 3 give 50, 51 and 52.
std::string NumberedLog(const char* prefix, int count, int first) {
  return "pass header, not a frame\n" +
         NumberedFrames(prefix, 1, count, [first](int number, RawFields& fields) {
           fields[19] = static_cast<uint32_t>(first + number - 1);
         });
}

QByteArray ReadBytes(const QString& path) {
  return QByteArray::fromStdString(ReadFile(LocalPath(path)));
}

// If the file cannot be opened nothing is written, but the path is still returned so the call can
// be nested in another.
QString WriteFile(const QString& path, std::string_view text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  return path;
}

// Each top-level row becomes columns 0, 2, 3 and 4 joined with '|', leaving column 1 out. Sorting
// makes the result independent of the tree's row order.
QStringList SummaryRows(const QTreeWidget& rows) {
  QStringList shown;
  for (int r = 0; r < rows.topLevelItemCount(); ++r) {
    const QTreeWidgetItem& row = *rows.topLevelItem(r);
    shown << QStringList{row.text(0), row.text(2), row.text(3), row.text(4)}.join('|');
  }
  shown.sort();
  return shown;
}

// With nothing queued, the answer has its first field true and no directory or names, unlike the
// choices Choose queues, which have it false.
FileChoice ScriptedDialogs::ChooseLogFiles(QWidget*, const QString& startFolder) {
  startFolders.push_back(startFolder);
  ++dialogsShown;
  if (choices.empty()) return FileChoice{true, {}, {}};
  FileChoice choice = choices.front();
  choices.pop_front();
  return choice;
}

// An empty QString is returned once the queued save paths run out; the paths are used first in,
// first out.
QString ScriptedDialogs::ChooseSavePath(QWidget*, const QString& suggestedPath) {
  suggestedSavePaths.append(suggestedPath);
  return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
}

// Title and text are joined with '|' so each message is one string a test can compare.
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
  // findChildren searches all descendants, not only direct children. Unnamed objects are skipped,
  // and a repeated name keeps every object under it.
  explicit NamedObjects(const QWidget& window) {
    for (QObject* object : window.findChildren<QObject*>()) {
      if (!object->objectName().isEmpty()) byName_.insert(object->objectName(), object);
    }
  }
  template <typename T>
  T* Get(const QString& name) const {
    // A missing name and a control of another type both give nullptr here, and either aborts the
    // whole run, naming the control.
    T* object = qobject_cast<T*>(byName_.value(name));
    if (object == nullptr) qFatal("the window has no control %s", qPrintable(name));
    return object;
  }

 private:
  QMultiHash<QString, QObject*> byName_;
};

}  // namespace

// Construction succeeds only if every control below exists with the expected type. The three
// per-channel arrays are filled for indices 0 to kChannelCount - 1.
WindowControls::WindowControls(const QWidget& window) {
  const NamedObjects named(window);
  namespace N = ControlName;
  topLine = named.Get<QFrame>(N::kTopLine);
  channelTabs = named.Get<QTabWidget>(N::kChannelTabs);
  for (int i = 0; i < kChannelCount; ++i) {
    channelButtons[i] = named.Get<QRadioButton>(N::ChannelButton(i));
    valueFields[i] = named.Get<QLineEdit>(N::ValueField(i));
    unitLabels[i] = named.Get<QLabel>(N::UnitLabel(i));
  }
  channelButtonGroup = named.Get<QButtonGroup>(N::kChannelButtonGroup);
  chartFrame = named.Get<QGroupBox>(N::kChartFrame);
  chart = named.Get<ChannelChart>(N::kChart);
  barsCheckBox = named.Get<QCheckBox>(N::kBarsCheckBox);
  snapshotButton = named.Get<QPushButton>(N::kSnapshotButton);
  statusLine = named.Get<QLineEdit>(N::kStatusLine);
  frameCounter = named.Get<QLineEdit>(N::kFrameCounter);
  frameScrollBar = named.Get<QScrollBar>(N::kFrameScrollBar);
  fileList = named.Get<QListWidget>(N::kFileList);
  snapshotPicture = named.Get<QLabel>(N::kSnapshotPicture);
  openItem = named.Get<QAction>(N::kOpenItem);
  exitItem = named.Get<QAction>(N::kExitItem);
  writeCsvItem = named.Get<QAction>(N::kWriteCsvItem);
  writeTlmItem = named.Get<QAction>(N::kWriteTlmItem);
  infoItem = named.Get<QAction>(N::kInfoItem);
}

class ManualClock::ManualTimer final : public FollowClock::Timer {
 public:
  // The timer adds itself to the clock's list so Advance can find it, and its destructor removes
  // it, so a destroyed timer can no longer fire.
  ManualTimer(ManualClock& clock, bool singleShot, std::function<void()> fire)
      : clock_(clock), singleShot_(singleShot), fire_(std::move(fire)) {
    clock_.timers_.push_back(this);
  }
  ~ManualTimer() override { std::erase(clock_.timers_, this); }
  // The due time is counted from the clock's current time, and starting again replaces any earlier
  // due time.
  void Start(std::chrono::milliseconds delay) override {
    interval_ = delay.count();
    due_ = clock_.now_ + interval_;
  }
  void Stop() override { due_.reset(); }
  bool IsActive() const override { return due_.has_value(); }

  std::optional<qint64> due_;
  // Fires, and starts the next round of a repeating timer first, as a
  // repeating event-loop timer does.
  void Fire() {
    // A repeating timer gets its next due time before the callback runs, so Stop or Start inside
    // the callback wins. The step is at least 1 ms: with interval 0, due at 100 and Advance
    // reaching 103, it fires at 100, 101, 102 and 103 and then stops.
    if (singleShot_)
      due_.reset();
    else
      due_ = *due_ + std::max<qint64>(interval_, 1);
    fire_();
  }

 private:
  ManualClock& clock_;
  bool singleShot_;
  std::function<void()> fire_;
  qint64 interval_ = 0;
};

// Time begins at the real wall-clock time and afterwards moves only through Advance.
ManualClock::ManualClock() : now_(QDateTime::currentMSecsSinceEpoch()) {}
ManualClock::~ManualClock() = default;

std::unique_ptr<FollowClock::Timer> ManualClock::NewTimer(bool singleShot,
                                                          std::function<void()> fire) {
  return std::make_unique<ManualTimer>(*this, singleShot, std::move(fire));
}

// Each round rescans every timer, because a callback may start, stop, create or destroy timers. It
// takes the earliest due time not after until, with ties going to the timer listed first, and
// fires it. Example: with timers due at now+10 and now+30, Advance(20) fires only the first and
// leaves now_ at now+20.
void ManualClock::Advance(int ms) {
  const qint64 until = now_ + ms;
  for (;;) {
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : timers_) {
      if (timer->due_ && *timer->due_ <= until && (!next || *timer->due_ < *next->due_))
        next = timer;
    }
    if (next == nullptr) break;
    // std::max keeps the clock from moving backwards when a due time is already behind now_.
    now_ = std::max(now_, *next->due_);
    next->Fire();
  }
  now_ = until;
}

}  // namespace pelix3
