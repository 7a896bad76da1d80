// What the champions file tests share: a fresh working directory per test, file helpers, and
// ways to run a save as another process would.
#pragma once

#include "records/ChampionsFile.h"
#include "records/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

using TBytes = std::vector<std::uint8_t>;

// Each test runs in a fresh empty directory of its own, which it also makes the
// working directory, so that the default file name "tsl.cfg" is exercised.
class TChampionsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        for (;;) {
            Dir = fs::temp_directory_path() / ("tessellon-records-" + std::to_string(random()));
            if (fs::create_directory(Dir))
                break;
        }
        PreviousDir = fs::current_path();
        fs::current_path(Dir);
    }
    void TearDown() override {
        fs::current_path(PreviousDir);
        fs::remove_all(Dir);
    }

    static void WriteFile(const TBytes& bytes, const fs::path& file = ChampionsFileName) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    static TBytes ReadFile(const fs::path& file = ChampionsFileName) {
        std::ifstream in(file, std::ios::binary);
        return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static TBytes Bytes(const TChampions& champions) {
        const TChampionsImage image = FormatChampions(champions);
        return TBytes(image.begin(), image.end());
    }
    // Everything in a directory, sorted: a save must leave no temporary or lock file.
    std::vector<std::string> DirEntries(const fs::path& dir = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.empty() ? Dir : dir)) {
            const std::u8string name = entry.path().filename().u8string();
            names.emplace_back(name.begin(), name.end());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Empties the test's directory, for the next case of a table.
    void ClearDir() const {
        for (const auto& entry : fs::directory_iterator(Dir))
            fs::remove_all(entry.path());
    }
    static TChampions SampleChampions() {
        TChampions champions;
        champions[1] = {Utf8ToCp1251("Иван"), 57};
        champions[2] = {Utf8ToCp1251("Александра Петровна!"), 0x12345678};
        champions[3] = {Utf8ToCp1251("Ёж"), -2};
        return champions;
    }
    // A table that is certainly not the defaults, to see a load put them back.
    static TChampions NonDefaultChampions() {
        TChampions champions;
        champions[2] = {"x", 1};
        return champions;
    }
    // The message a records failure of `action` shows, or "<no error>".
    static std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const TRecordsError& error) {
            return error.what();
        }
        return "<no error>";
    }

    fs::path Dir;
    fs::path PreviousDir;
};

#ifndef _WIN32

// Runs `action` in a child process and returns the text it gives: for saves under limits
// (a file size limit, another user) that must not bind the test itself.
inline std::string InChild(const std::function<std::string()>& action) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<pipe failed>";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        std::string text;
        try {
            text = action();
        } catch (...) {
            text = "<exception>";
        }
        [[maybe_unused]] const auto written = ::write(pipeFds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return text;
}

#endif

// The id of a process that has just ended, as a save killed half-way leaves one behind.
inline std::uint64_t DeadProcessId() {
#ifdef _WIN32
    wchar_t command[] = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Started elsewhere, so that it holds no test's folder as its working directory.
    const fs::path elsewhere = fs::temp_directory_path();
    if (!::CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          elsewhere.c_str(), &startup, &process))
        return 0;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return process.dwProcessId;
#else
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return static_cast<std::uint64_t>(pid);
#endif
}

// Makes a symbolic link; false where the system makes none (Wine, for one; Windows needs
// developer mode or a privilege).
inline bool MakeSymlink(const fs::path& target, const fs::path& link) {
#ifdef _WIN32
    ::CreateSymbolicLinkW(link.c_str(), target.c_str(),
                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code error;
    fs::create_symlink(target, link, error);
    return !error;
#endif
}

// Whether `link` is still a symbolic link leading to `target` (on Windows: still a link).
inline bool IsSymlinkTo(const fs::path& link, [[maybe_unused]] const fs::path& target) {
#ifdef _WIN32
    const DWORD attributes = ::GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code error;
    return fs::is_symlink(fs::symlink_status(link, error)) && fs::read_symlink(link, error) == target &&
           !error;
#endif
}

inline std::uint64_t CurrentProcessId() {
#ifdef _WIN32
    return ::GetCurrentProcessId();
#else
    return static_cast<std::uint64_t>(::getpid());
#endif
}
