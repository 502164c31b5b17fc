// The export commands: the CSV of all frames and the TLM report of the frame
// on screen, both beside the log, and the snapshot of the window.
#include "ui/export_commands.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>

#include "export/csv_writer.h"
#include "export/export_beside_log.h"
#include "export/snapshot.h"
#include "export/tlm_report.h"
#include "ui/form1.h"
#include "ui/operator_dialogs.h"

namespace pelix3 {
namespace {

// The panel's texts came from the channel table's 8-bit text; files carry
// them back in that form.
std::string EightBit(const QString& text) {
  return text.toLatin1().toStdString();
}

std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QString FromLocal(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void WriteCsvCommand(Form1& window) {
  std::array<std::string, ChannelCount> captionTexts;
  ChannelCaptions captions;
  for (size_t i = 0; i < captions.size(); ++i) {
    captionTexts[i] = EightBit(window.Option1[i]->text());
    captions[i] = captionTexts[i];
  }
  window.Text4->setText(FromLocal(
      WriteExportBesideLog(LocalPath(window.currentFile()), ".csv",
                           BuildCsv(window.frameTable(), captions, window.decimalPoint()))));
}

void WriteTlmCommand(Form1& window) {
  std::array<ReportRow, ReportedChannelCount> rows;
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i] = {EightBit(window.Option1[i]->text()), EightBit(window.Text1[i]->text()),
               EightBit(window.Label2[i]->text())};
  }
  window.Text4->setText(FromLocal(WriteTlmFile(LocalPath(window.currentFile()), rows)));
}

void SnapshotCommand(Form1& window) {
  const bool wasShown = window.isVisible();
  const QImage picture = CopyClientArea(*window.centralWidget(), {window.Check1, window.Command1});
  // File/Exit or the close box, chosen while the waiting events ran, ends
  // the program: nothing more is written or started.
  if (wasShown && !window.isVisible()) return;
  window.Picture2->setPixmap(QPixmap::fromImage(picture));

  // CurrentFile is read only now: an Open that ran meanwhile has set it.
  const SnapshotOutcome outcome = SaveSnapshot(
      picture, {window.currentFile(), window.imageDir(), QCoreApplication::applicationDirPath()});
  window.setCurrentFile(outcome.currentFile);
  window.Text4->setText(outcome.status);
  if (outcome.result == SnapshotResult::ConverterMissing) {
    window.dialogs().ShowInformation(&window, QString::fromLatin1(ConverterMissingTitle),
                                     QString::fromLatin1(ConverterMissingText));
  }
}

}  // namespace pelix3
