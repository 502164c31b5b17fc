#include "ui/snapshot.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/converter_location.h"
#include "detached_start.h"
#include "export/export_paths.h"
#include "export/file_writer.h"
#include "files/error_reason.h"
#include "ui/local_path.h"

namespace pelix3 {
namespace {

// Enough of a file's start for its picture format and size.
constexpr std::streamsize kHeaderBytes = 64 * 1024;

// A BMP file states its own length in bytes 3 to 6: text that merely starts
// with "BM" does not.
bool StatesItsOwnLength(const QByteArray& head, uintmax_t size) {
  if (head.size() < 6) return false;
  return qFromLittleEndian<quint32>(head.constData() + 2) == size;
}

SnapshotOutcome NotSaved(SnapshotOutcome outcome, const QString& reason) {
  outcome.result = SnapshotResult::NotSaved;
  outcome.status = ShownPath(outcome.imagePath) + " not saved: " + reason;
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
  outcome.currentFile = ShortenCurrentFile(request.currentFile);
  outcome.imagePath = SnapshotImagePath(request.imageDir, outcome.currentFile);
  outcome.pngPath = ConvertedImagePath(outcome.imagePath);

  if (picture.isNull()) return NotSaved(outcome, "the window could not be copied");
  if (request.createImageDir) {
    std::error_code error;
    std::filesystem::create_directories(request.imageDir, error);
    if (error) {
      return NotSaved(outcome, ShownPath(request.imageDir) + " could not be created: " +
                                   QString::fromStdString(ErrorReason(error.value())));
    }
  }
  // The converter replaces the PNG and deletes the BMP: neither may be
  // anything but an earlier snapshot.
  if (!MayReplace(outcome.imagePath, "bmp"))
    return NotSaved(outcome, "the file there is not a BMP picture");
  if (!MayReplace(outcome.pngPath, "png"))
    return NotSaved(outcome, ShownPath(outcome.pngPath) + " is not a PNG picture");

  QByteArray bmp;
  QBuffer buffer(&bmp);
  buffer.open(QIODevice::WriteOnly);
  if (!QImageWriter(&buffer, "bmp").write(picture))
    return NotSaved(outcome, "the picture could not be encoded");
  const std::string failure =
      WriteFileReplacing(outcome.imagePath, {bmp.constData(), size_t(bmp.size())});
  if (!failure.empty()) return NotSaved(outcome, QString::fromLocal8Bit(failure));

  outcome.result = SnapshotResult::ConverterMissing;
  outcome.status = ShownPath(outcome.imagePath) + " saved";
  const std::string converter = FindConverter(request.converterDir);
  if (converter.empty() || !StartDetached(converter, ConverterArguments(outcome.imagePath)))
    return outcome;
  outcome.result = SnapshotResult::ConverterStarted;
  // The PNG is the file the snapshot leaves; the BMP goes once converted.
  outcome.status = ShownPath(outcome.pngPath) + " converted and saved";
  return outcome;
}

std::vector<std::string> ConverterArguments(const std::string& imagePath) {
  return {"-out",    "png", "-transpcolor", "240", "240",    "240",
          "-colors", "256", "-quiet",       "-D",  imagePath};
}

std::string FindConverter(const std::string& converterDir) {
  const char* searchPath = std::getenv("PATH");
  return LocateConverter(converterDir, searchPath ? searchPath : "");
}

bool MayReplace(const std::string& path, const QByteArray& format) {
  std::error_code error;
  const auto link = std::filesystem::symlink_status(path, error);
  if (link.type() == std::filesystem::file_type::not_found) return true;
  if (!std::filesystem::is_regular_file(std::filesystem::status(path, error))) return false;
  const uintmax_t size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) return false;
  QByteArray head(kHeaderBytes, '\0');
  file.read(head.data(), kHeaderBytes);
  head.truncate(file.gcount());
  QBuffer buffer(&head);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  return reader.format() == format && reader.size().isValid() &&
         (format != "bmp" || StatesItsOwnLength(head, size));
}

}  // namespace pelix3
