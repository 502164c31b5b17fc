// Saves pictures of the windows with a generated log open, for looking at
// the layout: ui_screenshots OUTPUT_DIRECTORY
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include "devtools/log_generator.h"
#include "tests/support/ui_support.h"
#include "ui/channel_chart.h"
#include "ui/decoder_window.h"
#include "ui/info_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(out);
  QTemporaryDir dir;
  pelix3::LogOptions options;
  options.frameCount = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 240;
  options.spaced = true;
  // Two runs of frames lost and the on-board clock reset, for the chart's
  // breaks.
  options.lostRunCount = 2;
  options.clockResetFrame = options.frameCount * 5 / 6;
  pelix3::WriteFile(dir.filePath(QStringLiteral("pass7.log")), pelix3::GenerateLog(options));

  pelix3::ScriptedDialogs dialogs;
  dialogs.Choose(dir.path(), {QStringLiteral("pass7.log")});
  pelix3::DecoderWindow window(dir.path(), dialogs);
  window.show();
  window.OpenLogs();
  for (int tab = 0; tab < Ui(window).channelTabs->count(); ++tab) {
    Ui(window).channelTabs->setCurrentIndex(tab);
    QApplication::processEvents();
    window.grab().save(QStringLiteral("%1/tab%2.png").arg(out).arg(tab));
  }
  Ui(window).channelTabs->setCurrentIndex(1);
  Ui(window).barsCheckBox->click();  // line
  QApplication::processEvents();
  window.grab().save(out + QStringLiteral("/line.png"));
  Ui(window).barsCheckBox->click();  // bars again
  QApplication::processEvents();
  window.grab().save(out + QStringLiteral("/bars.png"));
  // The chart with an overlay: bars over frames, then the line over UTC time
  // with the statistics of the frames in view.
  window.ToggleOverlayChannel(57);  // BAT.battery0Voltage
  window.ToggleOverlayChannel(30);  // EPS.Curr Battery
  QApplication::processEvents();
  window.grab().save(out + QStringLiteral("/overlay.png"));
  Ui(window).chart->xAxis->setRange(30.5, 50.5);  // bars side by side
  Ui(window).chart->replot();
  window.grab().save(out + QStringLiteral("/overlay_zoomed.png"));
  Ui(window).barsCheckBox->click();  // line
  Ui(window).chart->SetFrameAxis(pelix3::FrameAxis::Utc);
  Ui(window).chart->SetStatisticsShown(true);
  QApplication::processEvents();
  window.grab().save(out + QStringLiteral("/overlay_utc.png"));
  Ui(window).chart->SavePicture(out + QStringLiteral("/chart.pdf"));
  Ui(window).chart->SavePicture(out + QStringLiteral("/chart.svg"));
  window.ShowInfo();
  QApplication::processEvents();
  window.infoWindow()->grab().save(out + QStringLiteral("/info.png"));
  return 0;
}
