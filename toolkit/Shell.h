// Shell open: hands an address (e.g. "mailto:...") to the desktop with the verb "open".
#pragma once

#include <functional>
#include <string>

// Asks the desktop to open the address with its handler; the result is not examined.
void ShellOpen(const std::string& address);

// Replaces what ShellOpen does (tests); an empty handler puts the desktop's back. Returns
// the handler it replaces.
using TShellOpenHandler = std::function<void(const std::string& address)>;
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler);
