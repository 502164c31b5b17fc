#include "ui/snapshot.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "config/converter_location.h"
#include "export/export_paths.h"
#include "export/file_writer.h"
#include "files/error_reason.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// Path texts are changed only at ASCII markers ("/", ".", "pelix3_",
// "kss"), so a round trip through UTF-8 keeps every other character.
QString Changed(const QString& path, std::string (*change)(std::string_view)) {
  return QString::fromStdString(change(path.toStdString()));
}

// A BMP file states its own length in bytes 3 to 6: text that merely starts
// with "BM" does not.
bool StatesItsOwnLength(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.read(6);
  if (head.size() < 6) return false;
  const quint32 length = quint32(uchar(head[2])) | quint32(uchar(head[3])) << 8 |
                         quint32(uchar(head[4])) << 16 | quint32(uchar(head[5])) << 24;
  return length == file.size();
}

SnapshotOutcome NotSaved(SnapshotOutcome outcome, const QString& reason) {
  outcome.result = SnapshotResult::NotSaved;
  outcome.status = outcome.imagePath + " not saved: " + reason;
  return outcome;
}

}  // namespace

QImage CopyClientArea(QWidget& clientArea, const QList<QWidget*>& hiddenWhileCopying) {
  struct Hidden {
    QPointer<QWidget> widget;
    bool wasVisible;
  };
  QList<Hidden> hidden;
  // A focused control that is hidden hands the focus on to the next one,
  // which would then show it (a line edit even selects its text) although
  // the operator never saw it there: the focus is set aside meanwhile.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const bool focusSetAside =
      focused &&
      std::any_of(hiddenWhileCopying.cbegin(), hiddenWhileCopying.cend(),
                  [&](const QWidget* w) { return w == focused || w->isAncestorOf(focused); });
  if (focusSetAside) focused->clearFocus();
  for (QWidget* widget : hiddenWhileCopying) {
    hidden.append({widget, !widget->isHidden()});
    widget->hide();
  }
  // Other commands given meanwhile run here, and may close the window.
  const QPointer<QWidget> area(&clientArea);
  QCoreApplication::processEvents();
  const QImage picture =
      area ? area->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  for (const Hidden& entry : hidden) {
    if (entry.widget) entry.widget->setVisible(entry.wasVisible);
  }
  if (focusSetAside && focused && focused->isVisible() && QApplication::focusWidget() == nullptr)
    focused->setFocus(Qt::OtherFocusReason);
  return picture;
}

SnapshotOutcome SaveSnapshot(const QImage& picture, const SnapshotRequest& request) {
  SnapshotOutcome outcome;
  outcome.currentFile = Changed(request.currentFile, ShortenCurrentFile);
  outcome.imagePath = QString::fromStdString(
      SnapshotImagePath(request.imageDir.toStdString(), outcome.currentFile.toStdString()));
  outcome.pngPath = Changed(outcome.imagePath, ConvertedImagePath);

  if (picture.isNull()) return NotSaved(outcome, "the window could not be copied");
  if (request.createImageDir) {
    std::error_code error;
    std::filesystem::create_directories(LocalPath(request.imageDir), error);
    if (error) {
      return NotSaved(outcome, request.imageDir + " could not be created: " +
                                   QString::fromStdString(ErrorReason(error.value())));
    }
  }
  // The converter replaces the PNG and deletes the BMP: neither may be
  // anything but an earlier snapshot.
  if (!MayReplace(outcome.imagePath, "bmp"))
    return NotSaved(outcome, "the file there is not a BMP picture");
  if (!MayReplace(outcome.pngPath, "png"))
    return NotSaved(outcome, outcome.pngPath + " is not a PNG picture");

  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "bmp").write(picture))
    return NotSaved(outcome, "the picture could not be encoded");
  const std::string failure =
      WriteFileReplacing(LocalPath(outcome.imagePath), {bmp.constData(), size_t(bmp.size())});
  if (!failure.empty()) return NotSaved(outcome, QString::fromLocal8Bit(failure));

  outcome.result = SnapshotResult::ConverterMissing;
  outcome.status = outcome.imagePath + " saved";
  const QString converter = FindConverter(request.converterDir);
  if (converter.isEmpty() ||
      !QProcess::startDetached(converter, ConverterArguments(outcome.imagePath))) {
    return outcome;
  }
  outcome.result = SnapshotResult::ConverterStarted;
  outcome.status = outcome.pngPath + " converted and saved";
  return outcome;
}

QStringList ConverterArguments(const QString& imagePath) {
  return {"-out",    "png", "-transpcolor", "240", "240",    "240",
          "-colors", "256", "-quiet",       "-D",  imagePath};
}

QString FindConverter(const QString& converterDir) {
  const char* searchPath = std::getenv("PATH");
  return QFile::decodeName(
      LocateConverter(LocalPath(converterDir), searchPath ? searchPath : "").c_str());
}

bool MayReplace(const QString& path, const QByteArray& format) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return true;
  if (!info.isFile()) return false;
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  return reader.format() == format && reader.size().isValid() &&
         (format != "bmp" || StatesItsOwnLength(path));
}

}  // namespace pelix3
