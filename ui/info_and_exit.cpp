#include "ui/info_and_exit.h"

#include <QCoreApplication>

#include "ui/info_window.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {

void InfoCommand(QPointer<Info>& info) {
  if (info == nullptr) info = new Info;
  info->show();
  info->raise();
  info->activateWindow();
}

void ExitCommand(Session& session, WindowView& view) {
  session.exiting = true;
  view.CloseWindows();
  QCoreApplication::exit(0);
}

}  // namespace pelix3
