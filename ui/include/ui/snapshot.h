#pragma once
// The window snapshot: a copy of the main window's client area saved as a
// BMP picture in ImageDir, named after the log, then handed to the image
// converter "nconvert", which turns it into a PNG with the window's
// background transparent. The window calls CopyClientArea, then
// SaveSnapshot, and shows the result: the status text, and the message box
// below when the converter could not be started.

#include <QImage>
#include <QList>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace pelix3 {

// The message box the window shows when the converter cannot be started
// (information icon, OK button).
inline constexpr char kConverterMissingTitle[] = "Error";

// Hides the given controls (the "B" check box and the "S" button), lets the
// pending window events run once so the window repaints without them, copies
// the client area's pixels and restores the controls' visibility. The copy
// is null if clientArea went away meanwhile.
QImage CopyClientArea(QWidget& clientArea, const QList<QWidget*>& hiddenWhileCopying);

// Paths are the file system's bytes ('/'-separated), as the session keeps
// them, so that a name that is not UTF-8 is written and named as spelt.
struct SnapshotRequest {
  std::string currentFile;      // as the window holds it, before shortening
  std::string imageDir;         // a plain prefix of the picture's path
  std::string converterDir;     // searched for the converter before the search path
  bool createImageDir = false;  // imageDir is a folder made when it is missing
};

enum class SnapshotResult {
  NotSaved,          // nothing written, converter not started; status says why
  ConverterMissing,  // picture saved; the converter could not be started
  ConverterStarted,  // picture saved and handed to the converter
};

struct SnapshotOutcome {
  SnapshotResult result = SnapshotResult::NotSaved;
  std::string currentFile;  // shortened: the window keeps it as CurrentFile
  std::string imagePath;    // the BMP
  std::string pngPath;      // the PNG the converter writes
  QString status;           // the status line's text, paths spelt as the file system does
};

// Shortens CurrentFile, saves picture as a BMP at the image path and starts
// the converter on it without waiting. Status texts: "<image path> saved"
// when the converter is missing, "<png path> converted and saved" once it has
// been started (the PNG is what the snapshot leaves behind), "<image path>
// not saved: <reason>" when nothing was written (among the reasons, an image
// folder to create that could not be made).
// A file at the image path that is not a BMP picture, or at the PNG path
// that is not a PNG picture, is never replaced: it is no earlier snapshot.
SnapshotOutcome SaveSnapshot(const QImage& picture, const SnapshotRequest& request);

// The arguments the converter is started with: PNG output, the window's
// background 240 240 240 transparent, 256 colours at most, no messages, the
// BMP deleted afterwards. The path is one argument, passed to no shell.
std::vector<std::string> ConverterArguments(const std::string& imagePath);

// The converter's full path: in converterDir (the program's folder) first,
// then in the installed helper folder beside it, then on the search path
// (PATH); empty when none holds an executable "nconvert".
std::string FindConverter(const std::string& converterDir);

// Whether a file may be written at path: nothing is there yet, or a file
// whose content is a picture of format ("bmp", "png").
bool MayReplace(const std::string& path, const QByteArray& format);

}  // namespace pelix3
