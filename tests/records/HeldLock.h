// The champions file's save lock held the way another game's save (or `flock`) holds it, so
// that tests see what a save does while it is busy.
#pragma once

#include <cstdint>
#include <filesystem>

// Locks the lock file exclusively, creating it when missing, through a handle of its own: a
// save of this process is shut out as one of another process would be. The file stays when
// the lock goes, as it does after `flock tsl.cfg.lock ...`.
class THeldLock {
public:
    explicit THeldLock(const std::filesystem::path& lockFile);
    ~THeldLock();
    THeldLock(const THeldLock&) = delete;
    THeldLock& operator=(const THeldLock&) = delete;

    // Whether the lock was got (nothing else held it).
    bool Held() const { return IsHeld; }
    // Lets the lock go now.
    void Release();

private:
    std::intptr_t File = -1; // a file handle on Windows, a descriptor on POSIX
    bool IsHeld = false;
};
