// The Info command and File/Exit.
#include <QCoreApplication>

#include "ui/form1.h"
#include "ui/info_window.h"

namespace pelix3 {

Info* Form1::infoWindow() const {
  return info_;
}

void Form1::MnuInfoClick() {
  // One Info window at a time, not modal and without owner, so it does not
  // stay in front of the main window.
  if (info_ == nullptr) info_ = new Info;
  info_->show();
  info_->raise();
  info_->activateWindow();
}

void Form1::MenuFileExitClick() {
  // Ends the program at once: the event loop stops, both windows go.
  exiting_ = true;
  if (info_ != nullptr) info_->close();
  hide();
  QCoreApplication::exit(0);
}

}  // namespace pelix3
