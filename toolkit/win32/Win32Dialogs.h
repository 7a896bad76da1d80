// The Win32 backend's message box of ours: an icon, a plain text and an "OK" button.
#pragma once

#include "toolkit/win32/Win32Common.h"

#include <string>

namespace tk {

// Shows the box modally under `name` (ErrorBoxName, HelpMessageBoxName) with the critical
// or the warning icon.
void ShowMessageBox(const std::string& name, const std::string& caption, const std::string& text,
                    bool critical);

} // namespace tk
