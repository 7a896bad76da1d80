// Shell open: the desktop's handler, unless a test took the address.
#include "toolkit/Shell.h"

#include "toolkit/System.h"
#include "toolkit/TestHooks.h"

namespace tk {

void ShellOpen(const std::string& address) {
    if (TestHooks != nullptr && TestHooks->ShellOpen(address))
        return;
    PlatformShellOpen(address);
}

} // namespace tk
