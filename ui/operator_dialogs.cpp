#include "ui/operator_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMessageBox>

namespace pelix3 {
namespace {

const QString kLogFilter = QStringLiteral("Text Files (*.log)");
const QString kAllFilter = QStringLiteral("All Files (*.*)");

}  // namespace

FileChoice QtOperatorDialogs::ChooseLogFiles(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters({kLogFilter, kAllFilter});
  // "*.*" would hide files without a dot on this platform; the filter that
  // promises all files lists all of them.
  if (auto* model = dialog.findChild<QFileSystemModel*>()) {
    QObject::connect(&dialog, &QFileDialog::filterSelected, model, [model](const QString& filter) {
      if (filter == kAllFilter) model->setNameFilters({});
    });
  }
  FileChoice choice;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    choice.cancelled = true;
    return choice;
  }
  const QStringList files = dialog.selectedFiles();
  choice.directory = QFileInfo(files.front()).absolutePath();
  for (const QString& file : files) choice.names.append(QFileInfo(file).fileName());
  return choice;
}

QString QtOperatorDialogs::ChooseSavePath(QWidget* parent, const QString& suggestedPath) {
  const QString suffix = QFileInfo(suggestedPath).suffix().toLower();
  const QString filter = suffix == QStringLiteral("svg")   ? QStringLiteral("SVG Drawing (*.svg)")
                         : suffix == QStringLiteral("pdf") ? QStringLiteral("PDF Document (*.pdf)")
                                                           : QStringLiteral("PNG Picture (*.png)");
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
