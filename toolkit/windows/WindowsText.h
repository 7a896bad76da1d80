// Text between the toolkit's UTF-8 and the Windows API's UTF-16, for the system's services
// and every windowing backend on Windows.
#pragma once

#include <string>

namespace tk {

std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
std::string Narrow(const wchar_t* utf16, int length);

} // namespace tk
