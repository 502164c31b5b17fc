// The window where an install puts it: programs in bin/, the converter in
// libexec/pelix3/, the settings in the system's and the user's folders, and
// snapshots in the user's pictures folder when no setting names a place.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "config/settings_files.h"
#include "tests/support/ui_support.h"
#include "ui/decoder_window.h"

namespace pelix3 {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const QByteArray& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace

class InstalledWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QFile::exists(QString::fromLatin1(kSystemSettingsFile)))
      QSKIP("this machine has a system settings file");
  }
  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QVERIFY(QDir(root_->path()).mkpath("usr/bin"));
    QVERIFY(QDir(root_->path()).mkpath("usr/libexec/pelix3"));
    QVERIFY(QDir(root_->path()).mkpath("config/pelix3"));
    QVERIFY(QDir(root_->path()).mkpath("home"));
    WriteFile(Path("pass1.kss"), FrameLineWith("PASS1", RawFields{}) + "\n");
    configHome_ = std::make_unique<ScopedVariable>("XDG_CONFIG_HOME", Local("config"));
    home_ = std::make_unique<ScopedVariable>("HOME", Local("home"));
    path_ = std::make_unique<ScopedVariable>("PATH", Local("no-such-folder"));
  }
  void cleanup() {
    path_.reset();
    home_.reset();
    configHome_.reset();
    root_.reset();
  }

  // The user's file counts; the one beside the installed program does not.
  void readsTheUsersSettings() {
    WriteFile(Path("usr/bin/conf.ini"), "IMAGE_PATH=/beside/\nSCREENSHOT=YES\n");
    WriteFile(Path("config/pelix3/conf.ini"),
              "IMAGE_PATH=" + Path("shots/").toStdString() + "\nscreenshot = no\n");
    ScriptedDialogs dialogs;
    DecoderWindow window(Path("usr/bin"), dialogs);
    QCOMPARE(QString::fromStdString(window.session().imageDir), Path("shots/"));
    QVERIFY(!window.session().imageDirIsPicturesFolder);
    QVERIFY(Ui(window).snapshotButton->isHidden());
  }

  // Without IMAGE_PATH the first snapshot makes the pictures folder, and the
  // converter is found in libexec/pelix3, off the search path.
  void snapshotGoesToThePicturesFolderMadeForIt() {
    QVERIFY(QFile::copy(NCONVERT_PATH, Path("usr/libexec/pelix3/nconvert")));
    ScriptedDialogs dialogs;
    DecoderWindow window(Path("usr/bin"), dialogs);
    const QString pictures = Path("home/Pictures");
    QCOMPARE(QString::fromStdString(window.session().imageDir), pictures + "/");
    QVERIFY(!QFileInfo::exists(pictures));  // nothing is made before it is needed

    window.OpenLogFiles({Path("pass1.kss").toStdString()});
    Ui(window).snapshotButton->click();
    QCOMPARE(Ui(window).statusLine->text(), pictures + "/pelix3_pass1.png converted and saved");
    QCOMPARE(dialogs.informations, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pictures + "/pelix3_pass1.png"), 10000);
  }

  // A program whose own folder cannot be written sends snapshots to the
  // pictures folder too; one that cannot be made is named in the status line.
  void picturesFolderThatCannotBeMade() {
    WriteFile(Path("plain-file"), "not a folder");
    const ScopedVariable home("HOME", Local("plain-file"));
    ScriptedDialogs dialogs;
    DecoderWindow window(Path("gone"), dialogs);
    const QString pictures = Path("plain-file/Pictures/");
    QCOMPARE(QString::fromStdString(window.session().imageDir), pictures);

    window.OpenLogFiles({Path("pass1.kss").toStdString()});
    Ui(window).snapshotButton->click();
    QCOMPARE(Ui(window).statusLine->text(), pictures + "pelix3_pass1.bmp not saved: " + pictures +
                                                " could not be created: Not a directory");
    QCOMPARE(dialogs.informations, QStringList());
  }

 private:
  QString Path(const QString& name) const { return root_->filePath(name); }
  QByteArray Local(const QString& name) const { return QFile::encodeName(Path(name)); }

  std::unique_ptr<QTemporaryDir> root_;
  std::unique_ptr<ScopedVariable> configHome_;
  std::unique_ptr<ScopedVariable> home_;
  std::unique_ptr<ScopedVariable> path_;
};

}  // namespace pelix3

QTEST_MAIN(pelix3::InstalledWindowTest)
#include "installed_window_test.moc"
