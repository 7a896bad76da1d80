// Shell open: the desktop's handler, or the one a test put in its place.
#include "toolkit/Shell.h"

#include "toolkit/System.h"

#include <utility>

namespace {

TShellOpenHandler& Handler() {
    static TShellOpenHandler handler;
    return handler;
}

} // namespace

void ShellOpen(const std::string& address) {
    if (Handler())
        Handler()(address);
    else
        PlatformShellOpen(address);
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}
