// The system's services on their own, with no windowing: what the file open makes of each
// kind of path, and the clock's readings.
#include "toolkit/System.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tk;

namespace fs = std::filesystem;

namespace {

// Only a regular file opens, and reads to its end: a folder, a device, a FIFO (which must not
// block the open) and a missing file are refused, each with its reason.
TEST(SystemFiles, OnlyARegularFileOpensAndEachRefusalSaysWhy) {
    const fs::path dir = fs::temp_directory_path() / "tessellon-system-files";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file.bin", std::ios::binary) << "abc";
    struct TCase {
        std::string Path;
        TInputFile::TOpenError Error;
    };
    std::vector<TCase> cases{
        {(dir / "file.bin").string(), TInputFile::oeNone},
        {(dir / "folder").string(), TInputFile::oeUnreadable},
        {(dir / "missing.bin").string(), TInputFile::oeMissing},
        {(dir / "no-folder" / "missing.bin").string(), TInputFile::oeMissing},
    };
#ifdef _WIN32
    cases.push_back({"NUL", TInputFile::oeNotRegular});
#else
    cases.push_back({"/dev/null", TInputFile::oeNotRegular});
#endif
    // The page's in-memory file system makes no FIFOs.
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    cases.push_back({(dir / "fifo").string(), TInputFile::oeNotRegular});
#endif
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        TInputFile::TOpenError error = TInputFile::oeNone;
        const std::unique_ptr<TInputFile> file = OpenInputFile(c.Path, error);
        EXPECT_EQ(error, c.Error);
        EXPECT_EQ(file != nullptr, c.Error == TInputFile::oeNone);
        if (file) {
            EXPECT_EQ(file->Size(), 3u);
            char buffer[8] = {};
            EXPECT_EQ(file->Read(buffer, 2), 2);
            EXPECT_EQ(file->Read(buffer + 2, sizeof(buffer) - 2), 1);
            EXPECT_EQ(std::string(buffer), "abc");
            EXPECT_EQ(file->Read(buffer, sizeof(buffer)), 0);
        }
    }
    fs::remove_all(dir);
}

// The readings are milliseconds: the tick count follows real time, and the time of day is
// UTC's (the standard library's system clock), not the local one.
TEST(SystemClock, ReadsMillisecondsAndTheTimeOfDayInUtc) {
    constexpr long long MsPerDay = 86'400'000;
    const std::uint32_t before = SystemTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::uint32_t spent = SystemTickCount() - before;
    EXPECT_GE(spent, 150u);
    EXPECT_LT(spent, 20'000u);

    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const long long ofDay = SystemTimeOfDay();
    EXPECT_LT(ofDay, MsPerDay);
    // Apart by a few seconds at most, across midnight too.
    const long long apart = (ofDay - now % MsPerDay + MsPerDay) % MsPerDay;
    EXPECT_TRUE(apart < 5'000 || apart > MsPerDay - 5'000) << apart << " ms apart";
}

} // namespace
