#include "ui_test_support.h"

#include <QFile>

namespace pelix3 {

std::string FrameLineWith(std::string_view label, const RawFields& fields) {
  return EncodeFrameLine(label, EncodePayload(fields));
}

QString WriteFile(const QString& path, std::string_view text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  return path;
}

FileChoice ScriptedDialogs::ChooseLogFiles(QWidget*) {
  ++dialogsShown;
  if (choices.empty()) return FileChoice{true, {}, {}};
  FileChoice choice = choices.front();
  choices.pop_front();
  return choice;
}

void ScriptedDialogs::ShowMessage(QWidget*, const QString& title, const QString& text) {
  messages.append(title + QLatin1Char('|') + text);
}

void ScriptedDialogs::ShowInformation(QWidget*, const QString& title, const QString& text) {
  informations.append(title + QLatin1Char('|') + text);
}

void ScriptedDialogs::Choose(const QString& directory, const QStringList& names) {
  choices.push_back(FileChoice{false, directory, names});
}

}  // namespace pelix3
