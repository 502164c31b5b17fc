#pragma once
// What the window tests of failing storage share: a listing of everything in
// a folder with a digest of each file, to show that nothing was added,
// removed or changed, and a limit on the size of files this process writes,
// to make a write fail part way (the limit binds root too, unlike file
// permissions).

#include <QCryptographicHash>
#include <QStringList>
#include <filesystem>

#include "tests/support/file_size_limit.h"
#include "tests/support/folder_listing.h"
#include "ui/local_path.h"

namespace pelix3 {

// Every path below dir with a digest of what it holds (tests/support's
// listing), sorted, in a form a failed comparison prints.
inline QStringList FolderListing(const QString& dir) {
  QStringList entries;
  for (const auto& [path, content] : FolderListing(std::filesystem::path(LocalPath(dir)))) {
    entries << FromLocal(path) + "=" +
                   QString::fromLatin1(QCryptographicHash::hash(QByteArray::fromStdString(content),
                                                                QCryptographicHash::Sha1)
                                           .toHex());
  }
  return entries;
}

}  // namespace pelix3
