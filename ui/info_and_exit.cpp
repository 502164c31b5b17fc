/*
 * Opens the single Info window or brings it to the front, and ends the program; each command's
 * work runs inside RunGuarded, labelled by Stopped with the command's name.
 */
#include "ui/info_and_exit.h"

#include <QCoreApplication>

#include "ui/command_guard.h"
#include "ui/info_window.h"
#include "ui/session.h"
#include "ui/window_view.h"

namespace pelix3 {

InfoWindow* NewInfo() {
  return new InfoWindow;
}

void InfoCommand(QPointer<InfoWindow>& info, WindowView& view,
                 const std::function<InfoWindow*()>& makeInfo) {
  RunGuarded(view, Stopped(QStringLiteral("Info")), [&] {
    // The window deletes itself when closed, which turns the QPointer null, so a closed Info
    // window is made anew here.
    if (info == nullptr) info = makeInfo();
    info->show();
    info->raise();
    info->activateWindow();
  });
}

void ExitCommand(Session& session, WindowView& view) {
  session.exiting = true;
  RunGuarded(view, Stopped(QStringLiteral("Exit")), [&view] { view.CloseWindows(); });
  QCoreApplication::exit(0);
}

}  // namespace pelix3
