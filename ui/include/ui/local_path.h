#pragma once
// Paths between the toolkit's text and the file system's bytes.

#include <QFile>
#include <QString>
#include <string>

namespace pelix3 {

inline std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

inline QString FromLocal(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

}  // namespace pelix3
