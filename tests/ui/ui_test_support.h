#pragma once
// What the window tests and benchmarks share: logs written from chosen raw
// values, and dialogs that answer from a script instead of a person.

#include <QString>
#include <QStringList>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tools/frame_encoder.h"
#include "ui/operator_dialogs.h"

namespace pelix3 {

// One frame line with the given label and raw fields; all others zero.
std::string FrameLineWith(std::string_view label, const RawFields& fields);

// Writes text to path (replacing it) and returns path.
QString WriteFile(const QString& path, std::string_view text);

// Answers the open dialog from choices, in order; with none left it cancels.
// Messages are recorded as "title|text", those with the information icon
// apart from the others.
class ScriptedDialogs final : public OperatorDialogs {
 public:
  FileChoice ChooseLogFiles(QWidget* parent) override;
  void ShowMessage(QWidget* parent, const QString& title, const QString& text) override;
  void ShowInformation(QWidget* parent, const QString& title, const QString& text) override;

  void Choose(const QString& directory, const QStringList& names);
  std::deque<FileChoice> choices;
  QStringList messages;
  QStringList informations;
  int dialogsShown = 0;
};

}  // namespace pelix3
