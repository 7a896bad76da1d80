// The running program's own folder, on Linux.
#include "toolkit/Application.h"

#include <filesystem>
#include <system_error>

namespace tk {

std::filesystem::path ExecutableFolder() {
    // Linux names the running executable here, whatever argv[0] says.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute())
        return {};
    return executable.parent_path();
}

} // namespace tk
