// The Qt backend's file access: regular files opened without blocking, pictures, shell open.
#include "toolkit/Bitmap.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCommon.h"

#include <QBuffer>
#include <QByteArray>
#include <QDesktopServices>
#include <QImageReader>
#include <QUrl>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The largest decoration picture read.
constexpr std::uint64_t MaxPictureBytes = 16u << 20;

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

bool TBitmap::LoadPicture(const std::string& fileName) {
    TInputFile::TOpenError error = TInputFile::oeNone;
    const std::unique_ptr<TInputFile> file = OpenInputFile(fileName, error);
    if (!file || file->Size() > MaxPictureBytes)
        return false;
    QByteArray bytes(static_cast<qsizetype>(file->Size()), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const long long n =
            file->Read(bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
        if (n <= 0)
            return false;
        got += static_cast<qsizetype>(n);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // Decorations are PNG, which Qt reads itself. Naming the format is not enough: with
    // auto-detection on, the reader still loads every image plug-in (and the libraries they
    // link) to ask each whether it reads "png".
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    *this = FromQImage(image);
    return true;
}

void PlatformShellOpen(const std::string& address) {
    // The desktop decides what opens it; like the platform's shell, the outcome is not ours.
    QDesktopServices::openUrl(QUrl(ToQString(address), QUrl::TolerantMode));
}
