// Parsing, formatting, loading and safely saving the champions file, on POSIX and on Windows.
#include "ChampionsFile.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The file's name for a message, as UTF-8 whatever the platform's path encoding.
std::string DisplayName(const fs::path& file) {
    const std::u8string name = file.u8string();
    return std::string(name.begin(), name.end());
}

[[noreturn]] void ThrowOther(const char* action, const fs::path& file, const std::string& cause) {
    throw TRecordsError(std::string("Cannot ") + action + " the champions file \"" +
                        DisplayName(file) + "\": " + cause);
}

[[noreturn]] void ThrowAccessDenied() {
    throw TRecordsError(FileAccessDeniedMessage);
}

// Numbers the temporary files of one process; its threads may save at the same time.
std::atomic<unsigned> TemporaryCounter{0};

// A save's temporary file, beside the real one so that the rename stays on one file
// system: "tsl.cfg.<process id>-<number>.tmp".
fs::path TemporaryName(const fs::path& target, std::uint64_t processId) {
    fs::path temp = target;
    temp += "." + std::to_string(processId) + "-" + std::to_string(++TemporaryCounter) + ".tmp";
    return temp;
}

// Whether all of `text` is a decimal number, then in `value`.
bool ParseNumber(std::string_view text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc{} && stop == end;
}

// The process that created `entry` as a temporary file of `target`, if it is one.
std::optional<std::uint64_t> TemporaryOwner(const fs::path& target, const fs::path& entry) {
    const std::string prefix = DisplayName(target.filename()) + ".";
    const std::string name = DisplayName(entry.filename());
    constexpr std::string_view suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return std::nullopt;
    const std::string_view middle =
        std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    const std::size_t dash = middle.find('-');
    std::uint64_t processId = 0;
    std::uint64_t number = 0;
    if (dash == std::string_view::npos || !ParseNumber(middle.substr(0, dash), processId) ||
        !ParseNumber(middle.substr(dash + 1), number))
        return std::nullopt;
    return processId;
}

// The lock file that makes saves of several processes take turns, beside the real file.
fs::path LockName(const fs::path& target) {
    fs::path lock = target;
    lock += ".lock";
    return lock;
}

// Where a save keeps a damaged file before replacing it: "tsl.cfg.damaged", then
// "tsl.cfg.damaged.1", ".2" and so on.
fs::path DamagedName(const fs::path& target, int number) {
    fs::path copy = target;
    copy += ".damaged";
    if (number > 0)
        copy += "." + std::to_string(number);
    return copy;
}
// Copies beyond this many are refused rather than searched for a free name without end.
constexpr int MaxDamagedCopies = 1000;

// One try for the save lock.
enum TLockTry {
    ltLocked, // held now
    ltBusy,   // another save holds it: wait, then try again
    ltAgain,  // the file locked was on its way out: try again at once
};

// Tries for the lock until `tryOnce` gets it, doing the wait step between tries while it is
// busy; gives up with FileInUseMessage once the wait's limit has passed.
template <typename TTry> void WaitForLock(const TTry& tryOnce, const TLockWait& wait) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const TLockTry result = tryOnce();
        if (result == ltLocked)
            return;
        if (std::chrono::steady_clock::now() - start >= wait.Limit)
            throw TRecordsError(FileInUseMessage);
        if (result == ltAgain)
            continue;
        if (wait.Step)
            wait.Step();
        else
            std::this_thread::sleep_for(SaveLockRetryPause);
    }
}

#ifdef _WIN32

using TProcessId = DWORD;
// The attributes a replacement takes over from the file it replaces.
using TKeep = DWORD;
constexpr TKeep NothingToKeep = 0;

TProcessId CurrentProcessId() {
    return ::GetCurrentProcessId();
}

bool ProcessIsGone(TProcessId processId) {
    const HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process == nullptr) // no such process; any other refusal means it exists
        return ::GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool gone = ::GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    ::CloseHandle(process);
    return gone;
}

// The system's text for an error, as UTF-8 and without the final full stop the
// application adds itself.
std::string SystemMessage(DWORD error) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text(buffer != nullptr ? buffer : L"", length);
    ::LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty())
        return "system error " + std::to_string(error);
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                          nullptr, nullptr);
    return utf8;
}

[[noreturn]] void ThrowError(DWORD error, const char* action, const fs::path& file) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
        ThrowAccessDenied();
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        throw TRecordsError(DiskFullMessage);
    default:
        ThrowOther(action, file, SystemMessage(error));
    }
}

[[noreturn]] void ThrowLastError(const char* action, const fs::path& file) {
    ThrowError(::GetLastError(), action, file);
}

// Closes a handle on every way out of a scope.
class TFile {
public:
    explicit TFile(HANDLE handle) : Handle(handle) {}
    TFile(TFile&& other) noexcept
        : Handle(std::exchange(other.Handle, INVALID_HANDLE_VALUE)), Keep(other.Keep) {}
    TFile& operator=(TFile&&) = delete;
    ~TFile() {
        if (Handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(Handle);
    }
    bool Open() const { return Handle != INVALID_HANDLE_VALUE; }
    // Closes now and reports the error: a delayed write failure may show only here.
    bool Close() { return ::CloseHandle(std::exchange(Handle, INVALID_HANDLE_VALUE)) != 0; }

    HANDLE Handle;
    TKeep Keep = NothingToKeep;
};

// Opens the existing champions file for reading and writing; nothing when there is none.
std::optional<TFile> OpenExisting(const fs::path& path, const fs::path& file) {
    // Shared in every way, so that it hinders another game as little as the system allows.
    TFile handle(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.Handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
        ThrowError(error, "open", file);
    }
    // Checked on the open handle: only a file on a disk holds records.
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle.Handle, &info))
        ThrowLastError("open", file);
    if (::GetFileType(handle.Handle) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        ThrowAccessDenied();
    handle.Keep =
        info.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                 FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return handle;
}

void Rewind(TFile& from, const fs::path& file) {
    if (!::SetFilePointerEx(from.Handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN))
        ThrowLastError("read", file);
}

std::size_t ReadUpTo(TFile& from, std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t got = 0;
    while (got < size) {
        DWORD n = 0;
        if (!::ReadFile(from.Handle, data + got, static_cast<DWORD>(size - got), &n, nullptr))
            ThrowLastError("read", file);
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

void WriteAll(TFile& to, const std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t done = 0;
    while (done < size) {
        DWORD n = 0;
        if (!::WriteFile(to.Handle, data + done, static_cast<DWORD>(size - done), &n, nullptr))
            ThrowLastError("write", file);
        if (n == 0) // no progress and no cause: the device took nothing more
            throw TRecordsError(DiskFullMessage);
        done += n;
    }
}

// Holds the exclusive lock on the lock file for a save, and deletes the file when done. The
// name is opened as it is, never through a link, and must be a plain file on a disk.
class TSaveLock {
public:
    TSaveLock(const fs::path& path, const fs::path& file, const TLockWait& wait) : Path(path) {
        WaitForLock([&] { return TryLock(file); }, wait);
    }
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;
    ~TSaveLock() {
        // Deleted through the handle that was checked, while still locked, so that no one else
        // locks this file; a save that waits for it sees it is on its way out.
        FILE_DISPOSITION_INFO remove{TRUE};
        ::SetFileInformationByHandle(Lock, FileDispositionInfo, &remove, sizeof remove);
        ::CloseHandle(Lock);
    }

private:
    TLockTry TryLock(const fs::path& file) {
        // Shared in every way, so that saves waiting for the lock can open it meanwhile.
        TFile lock(::CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                                 nullptr));
        if (!lock.Open()) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_SHARING_VIOLATION)
                return ltBusy; // held open by a program that shares it with nobody
            if (error != ERROR_ACCESS_DENIED)
                ThrowError(error, "lock", file);
            // A folder, a link or a read-only file stays what it is; the file of the previous
            // holder can be opened again only once it is gone.
            const DWORD attributes = ::GetFileAttributesW(Path.c_str());
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                               FILE_ATTRIBUTE_READONLY)) != 0)
                ThrowAccessDenied();
            return ltBusy;
        }
        // Checked on the open handle: a link at the name was opened as the link itself.
        BY_HANDLE_FILE_INFORMATION info{};
        if (!::GetFileInformationByHandle(lock.Handle, &info))
            ThrowLastError("lock", file);
        if (::GetFileType(lock.Handle) != FILE_TYPE_DISK ||
            (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) !=
                0)
            ThrowAccessDenied();
        OVERLAPPED whole{};
        if (!::LockFileEx(lock.Handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &whole)) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_LOCK_VIOLATION)
                return ltBusy;
            ThrowError(error, "lock", file);
        }
        // A lock on a file its last holder has deleted would exclude nobody who opens the
        // name afresh.
        FILE_STANDARD_INFO standard{};
        if (::GetFileInformationByHandleEx(lock.Handle, FileStandardInfo, &standard,
                                           sizeof standard) &&
            standard.DeletePending) {
            ::Sleep(1); // until the holder's handle is closed and the name is free
            return ltAgain;
        }
        Lock = std::exchange(lock.Handle, INVALID_HANDLE_VALUE);
        return ltLocked;
    }

    fs::path Path;
    HANDLE Lock = INVALID_HANDLE_VALUE;
};

// The real file behind a symbolic link, which the save replaces while the link stays.
fs::path ResolveLinks(const fs::path& file) {
    const DWORD attributes = ::GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return file;
    const TFile target(::CreateFileW(file.c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (target.Handle == INVALID_HANDLE_VALUE)
        return file; // a dangling link: the save makes it a file
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(
            target.Handle, path.data(), static_cast<DWORD>(path.size()), FILE_NAME_NORMALIZED);
        if (length == 0)
            ThrowLastError("write", file);
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path);
        }
        path.resize(length);
    }
}

void RemoveFile(const fs::path& path) {
    ::DeleteFileW(path.c_str());
}

// Creates `path` as a new file for writing with the attributes kept; nothing when the name is
// taken by anything at all (a link there is not followed).
std::optional<TFile> CreateNew(const fs::path& path, TKeep keep, const fs::path& file) {
    const DWORD attributes = keep != NothingToKeep ? keep : FILE_ATTRIBUTE_NORMAL;
    TFile created(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                attributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!created.Open()) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)
            return std::nullopt;
        ThrowError(error, "write", file);
    }
    return created;
}

// Makes a new file's bytes durable and closes it.
void FinishNew(TFile& created, const fs::path& file) {
    if (!::FlushFileBuffers(created.Handle) || !created.Close())
        ThrowLastError("write", file);
}

// Moves the complete temporary file over `target`.
void MoveIntoPlace(const fs::path& temp, const fs::path& target, const fs::path& file) {
    // A file that is open cannot be replaced. Another game that reads it at its start holds
    // it for a moment (as may a virus scanner), so a refusal is tried again for a while.
    for (int attempt = 0;; ++attempt) {
        if (::MoveFileExW(temp.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || attempt >= 100)
            ThrowError(error, "write", file);
        ::Sleep(10);
    }
}

#else // POSIX

using TProcessId = pid_t;
// The permissions a replacement takes over from the file it replaces.
using TKeep = mode_t;
constexpr TKeep NothingToKeep = std::numeric_limits<mode_t>::max();

TProcessId CurrentProcessId() {
    return ::getpid();
}

bool ProcessIsGone(TProcessId processId) {
    return ::kill(processId, 0) != 0 && errno == ESRCH;
}

[[noreturn]] void ThrowError(int error, const char* action, const fs::path& file) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        ThrowAccessDenied();
    case ENOSPC:
    case EFBIG: // the file size limit is as final as a full disk
#ifdef EDQUOT
    case EDQUOT:
#endif
        throw TRecordsError(DiskFullMessage);
    default:
        ThrowOther(action, file, std::generic_category().message(error));
    }
}

[[noreturn]] void ThrowLastError(const char* action, const fs::path& file) {
    ThrowError(errno, action, file);
}

// Closes a descriptor on every way out of a scope.
class TFile {
public:
    explicit TFile(int fd) : Fd(fd) {}
    TFile(TFile&& other) noexcept : Fd(std::exchange(other.Fd, -1)), Keep(other.Keep) {}
    TFile& operator=(TFile&&) = delete;
    ~TFile() {
        if (Fd >= 0)
            ::close(Fd);
    }
    bool Open() const { return Fd >= 0; }
    // Closes now and reports the error: a delayed write failure may show only here.
    int Close() { return ::close(std::exchange(Fd, -1)); }

    int Fd;
    TKeep Keep = NothingToKeep;
};

// Opens the existing champions file for reading and writing; nothing when there is none.
std::optional<TFile> OpenExisting(const fs::path& path, const fs::path& file) {
    // Without blocking: a FIFO in the file's place must not hang the game.
    TFile handle(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (handle.Fd < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        ThrowLastError("open", file);
    }
    // Checked on the open handle, so that nothing can take the file's place in between.
    struct stat info {};
    if (::fstat(handle.Fd, &info) != 0)
        ThrowLastError("open", file);
    if (!S_ISREG(info.st_mode))
        ThrowAccessDenied();
    handle.Keep = info.st_mode & 07777;
    return handle;
}

void Rewind(TFile& from, const fs::path& file) {
    if (::lseek(from.Fd, 0, SEEK_SET) != 0)
        ThrowLastError("read", file);
}

std::size_t ReadUpTo(TFile& from, std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(from.Fd, data + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastError("read", file);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void WriteAll(TFile& to, const std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(to.Fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowLastError("write", file);
        }
        if (n == 0) // no progress and no cause: the device took nothing more
            throw TRecordsError(DiskFullMessage);
        done += static_cast<std::size_t>(n);
    }
}

// Holds the exclusive lock on the lock file for a save, and removes the file when done. The
// name is opened as it is, never through a link, and must be a regular file.
class TSaveLock {
public:
    TSaveLock(const fs::path& path, const fs::path& file, const TLockWait& wait) : Path(path) {
        WaitForLock([&] { return TryLock(file); }, wait);
    }
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;
    ~TSaveLock() {
        // While still locked, so that no one else locks this file; and only if the name is
        // still this file.
        if (UnderTheName())
            ::unlink(Path.c_str());
        ::close(Fd);
    }

private:
    TLockTry TryLock(const fs::path& file) {
        // Without blocking, and never through a link: a FIFO or a link in its place must
        // neither hang the game nor make a file anywhere else.
        TFile lock(::open(Path.c_str(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
        if (!lock.Open()) {
            if (errno == ELOOP)
                ThrowAccessDenied();
            ThrowLastError("lock", file);
        }
        if (::fstat(lock.Fd, &Held) != 0)
            ThrowLastError("lock", file);
        if (!S_ISREG(Held.st_mode))
            ThrowAccessDenied();
        if (::flock(lock.Fd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR)
                return ltBusy;
            ThrowLastError("lock", file);
        }
        // The holder before us removed the file it locked; a lock on that one would exclude
        // nobody who opens the name afresh, so only the file under the name counts.
        if (!UnderTheName()) {
            if (errno != ENOENT)
                ThrowLastError("lock", file);
            return ltAgain;
        }
        Fd = std::exchange(lock.Fd, -1);
        return ltLocked;
    }

    // Whether the name is still the file held, and no link to it; errno says why not.
    bool UnderTheName() const {
        struct stat named {};
        if (::lstat(Path.c_str(), &named) != 0)
            return false;
        errno = ENOENT; // another file, or a link, took the name
        return named.st_dev == Held.st_dev && named.st_ino == Held.st_ino;
    }

    fs::path Path;
    int Fd = -1;
    struct stat Held {};
};

// The real file at the end of a chain of symbolic links, which the save replaces while the
// links stay; it need not exist yet.
fs::path ResolveLinks(const fs::path& file) {
    fs::path path = file;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            ThrowError(error.value(), "write", file);
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    ThrowError(ELOOP, "write", file);
}

void RemoveFile(const fs::path& path) {
    ::unlink(path.c_str());
}

void SyncDirectory(const fs::path& file) {
    // Makes the rename itself durable; the new file is already complete, so a failure
    // here loses nothing that a later save would not write again.
    fs::path dir = file.parent_path();
    if (dir.empty())
        dir = ".";
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Creates `path` as a new file for writing; nothing when the name is taken by anything at
// all (a link there is not followed).
std::optional<TFile> CreateNew(const fs::path& path, TKeep keep, const fs::path& file) {
    TFile created(::open(path.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
    if (!created.Open()) {
        if (errno == EEXIST)
            return std::nullopt;
        ThrowLastError("write", file);
    }
    created.Keep = keep;
    return created;
}

// Gives a new file the permissions kept, makes its bytes durable and closes it.
void FinishNew(TFile& created, const fs::path& file) {
    if (created.Keep != NothingToKeep && ::fchmod(created.Fd, created.Keep) != 0)
        ThrowLastError("write", file);
    if (::fsync(created.Fd) != 0 || created.Close() != 0)
        ThrowLastError("write", file);
}

// Renames the complete temporary file over `target`.
void MoveIntoPlace(const fs::path& temp, const fs::path& target, const fs::path& file) {
    if (::rename(temp.c_str(), target.c_str()) != 0)
        ThrowLastError("write", file);
    SyncDirectory(target);
}

#endif

// Removes the temporary files that saves of processes no longer running left beside `target`
// when they were killed. A live process's file is left alone. Best effort: a folder that
// cannot be listed does not stop the save.
void RemoveStaleTemporaries(const fs::path& target) {
    fs::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";
    std::error_code error;
    for (fs::directory_iterator entry(dir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::optional<std::uint64_t> owner = TemporaryOwner(target, entry->path());
        if (!owner || *owner > std::numeric_limits<TProcessId>::max())
            continue;
        const auto processId = static_cast<TProcessId>(*owner);
        if (processId != CurrentProcessId() && ProcessIsGone(processId))
            RemoveFile(entry->path());
    }
}

// The first 84 bytes, or fewer when the file is shorter.
std::size_t ReadImage(TFile& from, TChampionsImage& image, const fs::path& file) {
    return ReadUpTo(from, image.data(), image.size(), file);
}

// A file this save creates under the first free name of a series, removed again on every way
// out unless kept.
class TNewFile {
public:
    // Tries nameAt(0), nameAt(1) and so on, at most `names` of them.
    template <typename TNameAt>
    TNewFile(const TNameAt& nameAt, int names, TKeep keep, const fs::path& file) {
        for (int number = 0; !Created; ++number) {
            if (number >= names)
                ThrowOther("write", file, "no free name for a new file beside it");
            Path = nameAt(number);
            if (std::optional<TFile> made = CreateNew(Path, keep, file))
                Created.emplace(std::move(*made));
        }
    }
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;
    ~TNewFile() {
        if (Kept)
            return;
        if (Created->Open())
            Created->Close(); // Windows deletes no file that is open
        RemoveFile(Path);
    }

    void Write(const std::uint8_t* data, std::size_t size, const fs::path& file) {
        WriteAll(*Created, data, size, file);
    }
    void Finish(const fs::path& file) { FinishNew(*Created, file); }

    fs::path Path;
    bool Kept = false;

private:
    std::optional<TFile> Created;
};

// Writes the records to a new temporary file and moves it over `target`.
void WriteReplacing(const fs::path& target, const TChampionsImage& image, TKeep keep,
                    const fs::path& file) {
    TNewFile temp(
        [&target](int) {
            return TemporaryName(target, static_cast<std::uint64_t>(CurrentProcessId()));
        },
        100, keep, file);
    temp.Write(image.data(), image.size(), file);
    temp.Finish(file);
    MoveIntoPlace(temp.Path, target, file);
    temp.Kept = true;
}

// Copies the whole of a damaged stored file to a new file beside it, before the save replaces
// it: whatever it still holds stays for the player (or another program) to recover.
void KeepAside(TFile& damaged, const fs::path& target, const fs::path& file) {
    TNewFile copy([&target](int number) { return DamagedName(target, number); }, MaxDamagedCopies,
                  damaged.Keep, file);
    Rewind(damaged, file);
    std::vector<std::uint8_t> buffer(64 * 1024);
    for (;;) {
        const std::size_t got = ReadUpTo(damaged, buffer.data(), buffer.size(), file);
        copy.Write(buffer.data(), got, file);
        if (got < buffer.size())
            break;
    }
    copy.Finish(file);
    copy.Kept = true;
}

// Replaces the real file behind `file` with the bytes `makeImage` gives for the records the
// file holds (TStoredRecords), or for none when there is no file, while holding the save lock.
template <typename TMakeImage>
void SaveUnguarded(const fs::path& file, const TLockWait& wait, const TMakeImage& makeImage) {
    // The temporary file goes beside the real file and is renamed over it, so a symbolic
    // link stays a link to the updated file. A hard link cannot survive: the rename gives
    // the name a new file, and the other names keep the old one.
    const fs::path target = ResolveLinks(file);
    // What is plainly no file is refused before anything is made beside it; the open
    // handle below decides for certain.
    std::error_code ignored;
    const fs::file_status status = fs::status(target, ignored);
    if (fs::exists(status) && !fs::is_regular_file(status))
        ThrowAccessDenied();

    const TSaveLock lock(LockName(target), file, wait);
    RemoveStaleTemporaries(target);
    // An existing file must be one the player may write: the rename would otherwise replace
    // a file that may not be written.
    std::optional<TFile> existing = OpenExisting(target, file);
    std::optional<TStoredRecords> stored;
    if (existing) {
        TChampionsImage image{};
        const std::size_t got = ReadImage(*existing, image, file);
        stored = ReadStoredRecords(std::span<const std::uint8_t>(image.data(), got));
        if (stored->Damaged)
            KeepAside(*existing, target, file);
    }
    const TChampionsImage image = makeImage(stored ? &*stored : nullptr);
    const TKeep keep = existing ? existing->Keep : NothingToKeep;
    existing.reset(); // Windows replaces no file that is open
    WriteReplacing(target, image, keep, file);
}

// The save inside the platform's guard, when it has one: the guard's lock outside the lock
// file's, so that the re-read sees what every other game stored.
template <typename TMakeImage>
void SaveLocked(const fs::path& file, const TLockWait& wait, const TSaveGuard& guard,
                const TMakeImage& makeImage) {
    if (!guard) {
        SaveUnguarded(file, wait, makeImage);
        return;
    }
    guard([&] { SaveUnguarded(file, wait, makeImage); });
}

std::int32_t ReadInt32LE(const std::uint8_t* p) {
    const std::uint32_t value = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
    return static_cast<std::int32_t>(value); // modular since C++20
}

void WriteInt32LE(std::uint8_t* p, std::int32_t time) {
    const auto value = static_cast<std::uint32_t>(time);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

TStoredRecords ReadStoredRecords(std::span<const std::uint8_t> bytes) {
    TStoredRecords stored;
    stored.WholeRecords =
        static_cast<int>(std::min<std::size_t>(bytes.size() / ChampionRecSize, CategoryCount));
    stored.Damaged = stored.WholeRecords < CategoryCount;
    for (int category = 1; category <= stored.WholeRecords; ++category) {
        const std::uint8_t* rec = bytes.data() + (category - 1) * ChampionRecSize;
        if (rec[0] > MaxNameLength)
            stored.Damaged = true;
        const std::size_t length = std::min<std::size_t>(rec[0], MaxNameLength);
        const auto* name = reinterpret_cast<const char*>(rec + ChampionRecNameOffset);
        stored.Champions[category].Name.assign(name, length);
        stored.Champions[category].Time = ReadInt32LE(rec + ChampionRecTimeOffset);
    }
    return stored;
}

TChampions ParseChampions(std::span<const std::uint8_t> bytes) {
    TStoredRecords stored = ReadStoredRecords(bytes);
    if (stored.WholeRecords < CategoryCount)
        throw TRecordsError(ReadBeyondEndMessage);
    return std::move(stored.Champions);
}

TChampionsImage FormatChampions(const TChampions& Champions) {
    TChampionsImage image{};
    for (int category = 1; category <= CategoryCount; ++category) {
        std::uint8_t* rec = image.data() + (category - 1) * ChampionRecSize;
        const TChampion& champion = Champions[category];
        const std::size_t length = std::min(champion.Name.size(), MaxNameLength);
        rec[0] = static_cast<std::uint8_t>(length);
        std::copy_n(champion.Name.begin(), length, rec + ChampionRecNameOffset);
        WriteInt32LE(rec + ChampionRecTimeOffset, champion.Time);
    }
    return image;
}

void LoadChampions(TChampions& Champions, const fs::path& file) {
    // Defaults first, so that a file that cannot be read leaves them and not a mixture.
    Champions = TChampions();
    std::optional<TFile> existing = OpenExisting(file, file);
    if (!existing)
        return;
    TChampionsImage image{};
    const std::size_t got = ReadImage(*existing, image, file);
    TStoredRecords stored = ReadStoredRecords(std::span<const std::uint8_t>(image.data(), got));
    // The records the file holds whole are the player's, even when the rest is missing.
    Champions = std::move(stored.Champions);
    if (stored.WholeRecords < CategoryCount)
        throw TRecordsError(ReadBeyondEndMessage);
}

void SaveChampions(const TChampions& Champions, const fs::path& file, const TLockWait& wait,
                   const TSaveGuard& guard) {
    SaveLocked(file, wait, guard,
               [&Champions](const TStoredRecords*) { return FormatChampions(Champions); });
}

void SaveChangedChampions(const TChampions& Champions, std::uint8_t RecordsChanged,
                          const fs::path& file, const TLockWait& wait, const TSaveGuard& guard) {
    if (RecordsChanged != 1)
        return;
    SaveLocked(file, wait, guard, [&Champions](const TStoredRecords* stored) {
        // A missing file holds nothing to keep: the run's table replaces it, as it would for
        // a game alone. Of a damaged one, the records it holds whole are merged like any.
        if (stored == nullptr)
            return FormatChampions(Champions);
        return FormatChampions(ApplyChanges(stored->Champions, Champions));
    });
}

void KeepChangedChampions(TChampions& Champions, std::uint8_t RecordsChanged,
                          const fs::path& file, const TLockWait& wait, const TSaveGuard& guard) {
    const std::size_t written = Champions.Changes().size();
    SaveChangedChampions(Champions, RecordsChanged, file, wait, guard);
    ForgetChanges(Champions, written);
}
