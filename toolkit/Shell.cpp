// Shell open: hands an address to the desktop's handler for it.
#include "toolkit/Shell.h"

#include <QDesktopServices>
#include <QUrl>

void ShellOpen(const QString& address) {
    // The desktop decides what opens it; like the platform's shell, the outcome is not ours.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
