// The running program's own folder, on Windows.
#include "toolkit/Application.h"

#include <windows.h>

#include <filesystem>
#include <string>

namespace tk {

std::filesystem::path ExecutableFolder() {
    // The path can be longer than MAX_PATH: the buffer grows until the whole path fits (a
    // cut path fills the buffer to its end).
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) // the longest path the system has
            return {};
        path.resize(path.size() * 2);
    }
    const std::filesystem::path executable(path);
    return executable.is_absolute() ? executable.parent_path() : std::filesystem::path();
}

} // namespace tk
