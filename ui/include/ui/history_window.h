#pragma once
// The History window: the passes kept in the mission archive, listed in time
// order, and one channel's trend over them as a chart. A pass picked in
// either (a click on it in the chart, or on its row) is asked to be opened in
// the main window. Under a limits file each pass shows the highest level
// its frames reached, as the archive's limit counts tell, brought up to date
// on the archive keeper's thread while the list shows at once. It has no
// owner and deletes itself when closed; it does not block the main window.

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "limits/limits_file.h"
#include "ui/pass_levels.h"

class QComboBox;
class QLabel;
class QTableView;

namespace pelix3 {

class ArchiveKeeper;
class HistoryChart;
class MissionArchive;
struct PassLevelCount;
class PassListModel;

class HistoryWindow final : public QWidget {
  Q_OBJECT

 public:
  // The archive at archivePath (empty: none kept), its times shown as UTC
  // for OBT.time counted from obtEpoch, with channel chosen.
  HistoryWindow(std::string archivePath, int64_t obtEpoch, int channel);
  ~HistoryWindow() override;

  // Colours the passes by their levels under limits, read from the file at
  // limitsPath, counted by keeper (which must be that of the archive); as
  // without a file when limits limit nothing.
  void ColourByLimits(const LimitsFile& limits, const std::string& limitsPath,
                      ArchiveKeeper& keeper);
  // Reads the archive again, as after a log was added.
  void Reload();
  void ChooseChannel(int channel);
  int Channel() const;

  HistoryChart* Chart() const { return chart_; }
  QTableView* PassList() const { return passList_; }
  QComboBox* ChannelChooser() const { return channelChooser_; }
  QLabel* Note() const { return note_; }
  // The passes' levels counted last; null before the first count arrives.
  const MissionPassLevels* Levels() const { return levels_.get(); }

 signals:
  void PassChosen(qint64 pass);
  // The levels of a count arrived (also when it failed).
  void LevelsCounted();

 private:
  bool Coloured() const;
  void ShowChannel(int channel);
  void CountLevels();
  void ShowCountProgress(qint64 counted, qint64 toCount);
  void ShowLevels(const PassLevelCount& counted);
  // The passes, then what the limits count says.
  void ShowNote();

  std::string archivePath_;
  std::unique_ptr<MissionArchive> archive_;
  QComboBox* channelChooser_;
  HistoryChart* chart_;
  PassListModel* passes_;
  QTableView* passList_;
  QLabel* note_;  // how many passes, or why there are none
  QString passesNote_;
  QString limitsNote_;
  LimitsFile limits_;
  QString limitsName_;
  QPointer<ArchiveKeeper> keeper_;
  std::shared_ptr<const MissionPassLevels> levels_;
};

}  // namespace pelix3
