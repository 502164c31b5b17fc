/*
 * Wraps Qt's file and message dialogs: choosing several existing logs in one folder, picking a
 * path to save a chart with the filter matched to the suggested suffix, and two modal message
 * boxes that differ only in their icon. Both file dialogs use Qt's own widget dialog rather than
 * the platform's. That is what lets ChooseLogFiles find its tree view and file model as children.
 */
#include "ui/operator_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

namespace pelix3 {
namespace {

// Listed first, so the dialog opens with only .log files shown.
const QString kLogFilter = QStringLiteral("Text Files (*.log)");
const QString kLogsFilter = QStringLiteral("Logs (*.log *.kss)");
const QString kAllFilter = QStringLiteral("All Files (*.*)");

}  // namespace

FileChoice QtOperatorDialogs::ChooseLogFiles(QWidget* parent, const QString& startFolder) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDirectory(startFolder);
  dialog.setNameFilters({kLogFilter, kLogsFilter, kAllFilter});
  // The details, with every column wide enough for its name.
  dialog.setViewMode(QFileDialog::Detail);
  // The dialog is at least 760 by 480 pixels, or larger if its size hint asks for more.
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 480)));
  if (auto* view = dialog.findChild<QTreeView*>()) {
    // Every column is at least as wide as the title "Date Modified" plus 24 pixels of margin.
    view->header()->setMinimumSectionSize(
        view->header()->fontMetrics().horizontalAdvance(QStringLiteral("Date Modified")) + 24);
  }
  // "*.*" would hide files without a dot on this platform; the filter that
  // promises all files lists all of them.
  if (auto* model = dialog.findChild<QFileSystemModel*>()) {
    // Empty name filters on the model list every file, including those whose names have no dot.
    QObject::connect(&dialog, &QFileDialog::filterSelected, model, [model](const QString& filter) {
      if (filter == kAllFilter) model->setNameFilters({});
    });
  }
  FileChoice choice;
  // An accepted dialog with nothing selected counts as a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    choice.cancelled = true;
    return choice;
  }
  const QStringList files = dialog.selectedFiles();
  // In ExistingFiles mode the files are chosen in one folder, so the folder is taken from the
  // first file and only bare names are kept.
  choice.directory = QFileInfo(files.front()).absolutePath();
  for (const QString& file : files) choice.names.append(QFileInfo(file).fileName());
  return choice;
}

QString QtOperatorDialogs::ChooseSavePath(QWidget* parent, const QString& suggestedPath) {
  const QString suffix = QFileInfo(suggestedPath).suffix().toLower();
  // The suffix is compared in lower case, so "chart.PDF" gets the PDF filter; any other suffix, or
  // none, gets PNG.
  const QString filter = suffix == QStringLiteral("svg")   ? QStringLiteral("SVG Drawing (*.svg)")
                         : suffix == QStringLiteral("pdf") ? QStringLiteral("PDF Document (*.pdf)")
                                                           : QStringLiteral("PNG Picture (*.png)");
  // Qt returns an empty string when the dialog is cancelled.
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Chart"), suggestedPath, filter,
                                      nullptr, QFileDialog::DontUseNativeDialog);
}

void QtOperatorDialogs::ShowMessage(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
  box.exec();
}

void QtOperatorDialogs::ShowInformation(QWidget* parent, const QString& title,
                                        const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace pelix3
