// Shell open: hands an address (e.g. "mailto:...") to the desktop with the verb "open".
#pragma once

#include <string>

namespace tk {

// Asks the desktop to open the address with its handler; the result is not examined.
void ShellOpen(const std::string& address);

} // namespace tk
