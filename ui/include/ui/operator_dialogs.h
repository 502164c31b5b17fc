#pragma once
// The modal windows of the Open command, behind a seam so that tests drive the
// whole command without a person at the keyboard.

#include <QString>
#include <QStringList>

class QWidget;

namespace pelix3 {

// What the open dialog hands back.
struct FileChoice {
  bool cancelled = false;
  QString directory;  // the folder of the chosen files, as the dialog names it
  QStringList names;  // the chosen file names, in the dialog's order
};

class OperatorDialogs {
 public:
  virtual ~OperatorDialogs() = default;
  // The file-open dialog: filters "Text Files (*.log)" and "All Files (*.*)",
  // several files may be chosen.
  virtual FileChoice ChooseLogFiles(QWidget* parent, const QString& startFolder) = 0;
  // The save dialog of a chart picture, opened at suggestedPath, whose
  // suffix ("png", "svg", "pdf") chooses the filter: the path chosen, empty
  // when cancelled. It asks before replacing a file.
  virtual QString ChooseSavePath(QWidget* parent, const QString& suggestedPath) = 0;
  // A message box with an OK button and no icon.
  virtual void ShowMessage(QWidget* parent, const QString& title, const QString& text) = 0;
  // A message box with an OK button and the information icon.
  virtual void ShowInformation(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The real dialogs.
class QtOperatorDialogs final : public OperatorDialogs {
 public:
  FileChoice ChooseLogFiles(QWidget* parent, const QString& startFolder) override;
  QString ChooseSavePath(QWidget* parent, const QString& suggestedPath) override;
  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace pelix3
