#pragma once
// Paths between the toolkit's text and the file system's bytes.

#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <string>

namespace pelix3 {

inline std::string LocalPath(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

inline QString FromLocal(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// A path as the status line shows it: spelt as the file system spells it.
// A name whose bytes are not UTF-8 (Latin-1, say) is shown byte for byte
// as Latin-1 rather than with replacement characters. Only for showing:
// such a text does not name the file again.
inline QString ShownPath(const std::string& path) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8(QByteArrayView(path.data(), static_cast<qsizetype>(path.size())));
  return utf8.hasError() ? QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size()))
                         : text;
}

}  // namespace pelix3
