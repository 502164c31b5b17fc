#pragma once
// The History window: the passes kept in the mission archive, listed in time
// order, and one channel's trend over them as a chart. A pass picked in
// either (a click on it in the chart, or on its row) is asked to be opened in
// the main window. It has no owner and deletes itself when closed; it does
// not block the main window.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QTableView;

namespace pelix3 {

class HistoryChart;
class MissionArchive;
class PassListModel;

class HistoryWindow final : public QWidget {
  Q_OBJECT

 public:
  // The archive at archivePath (empty: none kept), its times shown as UTC
  // for OBT.time counted from obtEpoch, with channel chosen.
  HistoryWindow(std::string archivePath, int64_t obtEpoch, int channel);
  ~HistoryWindow() override;

  // Reads the archive again, as after a log was added.
  void Reload();
  void ChooseChannel(int channel);
  int Channel() const;

  HistoryChart* Chart() const { return chart_; }
  QTableView* PassList() const { return passList_; }
  QComboBox* ChannelChooser() const { return channelChooser_; }
  QLabel* Note() const { return note_; }

 signals:
  void PassChosen(qint64 pass);

 private:
  std::string archivePath_;
  std::unique_ptr<MissionArchive> archive_;
  QComboBox* channelChooser_;
  HistoryChart* chart_;
  PassListModel* passes_;
  QTableView* passList_;
  QLabel* note_;  // how many passes, or why there are none
};

}  // namespace pelix3
