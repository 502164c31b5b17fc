// The real open dialog and message box, answered from a timer.
#include "ui/operator_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "tests/support/ui_support.h"

namespace pelix3 {
namespace {

// Runs answer on the modal window as soon as it is open.
void WhenModal(std::function<void(QWidget*)> answer) {
  // A zero-delay timer fires only once events run, as they do while a modal window waits; if no
  // modal window is active yet, it queues itself again. The answer therefore runs once, on the
  // first modal window found.
  QTimer::singleShot(0, [answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr) {
      WhenModal(answer);
      return;
    }
    answer(modal);
  });
}

}  // namespace

class OperatorDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void choosesSeveralFilesFromOneFolder() {
    QTemporaryDir dir;
    for (const char* name : {"a.log", "b.log", "frames"}) WriteFile(dir.filePath(name), "x\n");
    QStringList filters;
    QStringList allFilesShown;
    QString startedIn;
    WhenModal([&](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      // Any other window is closed so the test cannot hang on it; the captured values then stay
      // empty and the comparisons below fail.
      if (dialog == nullptr) return modal->close(), void();
      filters = dialog->nameFilters();
      startedIn = dialog->directory().absolutePath();
      // The operator picks "All Files (*.*)": files without a dot are listed too.
      auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      // Both the index and the text signal are emitted, as a real pick of the third entry would,
      // so the dialog applies that filter whichever signal it listens to.
      emit types->activated(2);
      emit types->textActivated(types->itemText(2));
      // An empty filter list on the model hides nothing, so names without a dot, such as frames,
      // are listed too.
      allFilesShown = dialog->findChild<QFileSystemModel*>()->nameFilters();
      dialog->setDirectory(dir.path());
      // Two quoted names in one string select both files at once, as typing them in the file name
      // field does.
      dialog->selectFile(QStringLiteral("\"a.log\" \"b.log\""));
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
    // The queued answer runs inside this call, so every captured value is set by the time it
    // returns.
    const FileChoice choice = QtOperatorDialogs().ChooseLogFiles(nullptr, dir.path());
    QCOMPARE(filters, (QStringList{"Text Files (*.log)", "Logs (*.log *.kss)", "All Files (*.*)"}));
    QCOMPARE(startedIn, dir.path());
    QCOMPARE(allFilesShown, QStringList());
    QVERIFY(!choice.cancelled);
    QCOMPARE(choice.directory, dir.path());
    // Only which files were chosen is checked, not their order, so the names are sorted first.
    QStringList names = choice.names;
    names.sort();
    QCOMPARE(names, (QStringList{"a.log", "b.log"}));
  }

  void cancelIsReported() {
    // Closing the dialog without accepting it must come back as a cancelled choice.
    WhenModal([](QWidget* modal) { modal->close(); });
    QVERIFY(QtOperatorDialogs().ChooseLogFiles(nullptr, QDir::homePath()).cancelled);
  }

  void messageHasOnlyAnOkButtonAndNoIcon() {
    QString title;
    QString text;
    // The icon and button count start at values the box must not have, so the checks fail if the
    // answer never ran.
    QMessageBox::Icon icon = QMessageBox::Critical;
    qsizetype buttons = 0;
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      if (box == nullptr) return modal->close(), void();
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->buttons().size();
      box->button(QMessageBox::Ok)->click();
    });
    QtOperatorDialogs().ShowMessage(nullptr, "Pelix-3 Telemetry Decoder", "Zu viele!");
    QCOMPARE(title, QStringLiteral("Pelix-3 Telemetry Decoder"));
    QCOMPARE(text, QStringLiteral("Zu viele!"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, qsizetype{1});
  }
};

}  // namespace pelix3

QTEST_MAIN(pelix3::OperatorDialogsTest)
#include "operator_dialogs_test.moc"
