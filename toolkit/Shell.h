// Shell open: hands an address (e.g. "mailto:...") to the desktop with the verb "open".
#pragma once

#include <QString>

// Asks the desktop to open the address with its handler; the result is not examined.
void ShellOpen(const QString& address);
