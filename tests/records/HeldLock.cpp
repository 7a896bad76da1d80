// Holding the champions file's save lock as another process would.
#include "HeldLock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#ifdef _WIN32

THeldLock::THeldLock(const std::filesystem::path& lockFile) {
    // Shared in every way, as the game opens it.
    const HANDLE file = ::CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    File = reinterpret_cast<std::intptr_t>(file);
    OVERLAPPED whole{};
    IsHeld = ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                          &whole) != 0;
}

void THeldLock::Release() {
    if (File != -1)
        ::CloseHandle(reinterpret_cast<HANDLE>(File));
    File = -1;
    IsHeld = false;
}

#else

THeldLock::THeldLock(const std::filesystem::path& lockFile) {
    const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    File = fd;
    IsHeld = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void THeldLock::Release() {
    if (File != -1)
        ::close(static_cast<int>(File));
    File = -1;
    IsHeld = false;
}

#endif

THeldLock::~THeldLock() {
    Release();
}
