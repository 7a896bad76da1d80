// POSIX file access: regular files opened without blocking.
#include "toolkit/System.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// A POSIX file descriptor of a regular file.
class TPosixInputFile : public TInputFile {
public:
    TPosixInputFile(int fd, std::uint64_t size) : Fd(fd), FileSize(size) {}
    ~TPosixInputFile() override { ::close(Fd); }
    TPosixInputFile(const TPosixInputFile&) = delete;
    TPosixInputFile& operator=(const TPosixInputFile&) = delete;

    std::uint64_t Size() const override { return FileSize; }
    long long Read(void* buffer, std::size_t count) override {
        for (;;) {
            const ssize_t got = ::read(Fd, buffer, count);
            if (got >= 0 || errno != EINTR)
                return got;
        }
    }

private:
    int Fd;
    std::uint64_t FileSize;
};

} // namespace

std::unique_ptr<TInputFile> OpenInputFile(const std::string& path, TInputFile::TOpenError& error) {
    // O_NONBLOCK keeps a FIFO from blocking the open; what it is is then read off the open
    // descriptor, so nothing can be swapped in between a check and the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error =
            errno == ENOENT || errno == ENOTDIR ? TInputFile::oeMissing : TInputFile::oeUnreadable;
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = S_ISDIR(info.st_mode) ? TInputFile::oeUnreadable : TInputFile::oeNotRegular;
        return nullptr;
    }
    error = TInputFile::oeNone;
    return std::make_unique<TPosixInputFile>(fd, static_cast<std::uint64_t>(info.st_size));
}

} // namespace tk
