// The Qt backend's shell open. On a Linux desktop the session the windows are shown in opens
// addresses (through a portal in a sandbox, else the desktop's own handler, told which window
// asked where the session wants that), and the windowing toolkit is what speaks to it.
#include "toolkit/System.h"
#include "toolkit/qt/QtCommon.h"

#include <QDesktopServices>
#include <QUrl>

namespace tk {

void PlatformShellOpen(const std::string& address) {
    // The desktop decides what opens it; like the platform's shell, the outcome is not ours.
    QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::TolerantMode));
}

} // namespace tk
