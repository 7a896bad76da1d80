// The folder the game works in: its data files' folder, settled as the program starts.
#include "ui/GameFolder.h"

#include <system_error>

namespace {

// The first picture the main menu loads.
constexpr const char* FirstPictureFileName = "up.bmp";

} // namespace

bool HoldsGameFiles(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / FirstPictureFileName, error);
}

bool EnterGameFolder(const std::filesystem::path& programFolder) {
    if (programFolder.empty() || HoldsGameFiles({}) || !HoldsGameFiles(programFolder))
        return false;
    // A folder that cannot be entered leaves the game where it was; it then names the first
    // file it misses, as it would have.
    std::error_code error;
    std::filesystem::current_path(programFolder, error);
    return !error;
}
