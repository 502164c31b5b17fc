#pragma once
// What the window tests of failing storage share: a listing of everything in
// a folder with a digest of each file, to show that nothing was added,
// removed or changed, and a limit on the size of files this process writes,
// to make a write fail part way (the limit binds root too, unlike file
// permissions).

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "tests/support/file_size_limit.h"

namespace pelix3 {

// Every path below dir with a digest of its content, sorted. A link is
// listed by its target: reading one to a device might not end.
inline QStringList FolderListing(const QString& dir) {
  QStringList entries;
  QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo entry(it.next());
    QByteArray content = "-> " + QFile::encodeName(entry.symLinkTarget());
    if (!entry.isSymLink()) {
      QFile file(entry.filePath());
      const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
      content = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
    }
    entries << entry.filePath() + "=" + QString::fromLatin1(content);
  }
  entries.sort();
  return entries;
}

}  // namespace pelix3
