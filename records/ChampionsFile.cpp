// Parsing, formatting, loading and atomically saving the champions file.
#include "ChampionsFile.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

// POSIX calls give exact error causes and fsync; elsewhere the standard library
// does the same steps. Defining TESSELLON_RECORDS_PORTABLE_IO forces the second path.
#if !defined(_WIN32) && !defined(TESSELLON_RECORDS_PORTABLE_IO)
#define TESSELLON_RECORDS_POSIX_IO 1
#include <fcntl.h>
#include <unistd.h>
#else
#include <fstream>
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

#ifdef TESSELLON_RECORDS_POSIX_IO

[[noreturn]] void ThrowErrno(int error, const char* action, const fs::path& file) {
    switch (error) {
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        throw TRecordsError(FileAccessDeniedMessage);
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

// Closes a descriptor on every way out of a scope.
class TFileHandle {
public:
    explicit TFileHandle(int fd) : Fd(fd) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() {
        if (Fd >= 0)
            ::close(Fd);
    }

private:
    int Fd;
};

// The new records on their way: removed on every way out unless renamed into place.
class TTemporaryFile {
public:
    TTemporaryFile(fs::path path, int fd) : Path(std::move(path)), Fd(fd) {}
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;
    ~TTemporaryFile() {
        if (Fd >= 0)
            ::close(Fd);
        if (!Kept)
            ::unlink(Path.c_str());
    }
    // Closes now and reports the error: a delayed write failure may show only here.
    int Close() {
        const int result = ::close(Fd);
        Fd = -1;
        return result;
    }

    const fs::path Path;
    int Fd;
    bool Kept = false;
};

std::size_t ReadUpTo(int fd, std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "read", file);
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    return got;
}

void WriteAll(int fd, const std::uint8_t* data, std::size_t size, const fs::path& file) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "write", file);
        }
        if (n == 0) // no progress and no cause: the device took nothing more
            throw TRecordsError(DiskFullMessage);
        done += static_cast<std::size_t>(n);
    }
}

// A file that exists must be writable: the temporary file and
// rename would otherwise replace a file the player may not write.
void CheckExistingWritable(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return;
        ThrowErrno(errno, "write", file);
    }
    ::close(fd);
}

TTemporaryFile CreateTemporary(const fs::path& file) {
    // Unique per process and attempt, in the file's own directory so that the rename
    // stays on one file system; O_EXCL never reuses what another run left behind.
    static unsigned counter = 0;
    for (int attempt = 0;; ++attempt) {
        fs::path temp = file;
        temp += "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return TTemporaryFile(std::move(temp), fd);
        if (errno != EEXIST || attempt >= 100)
            ThrowErrno(errno, "write", file);
    }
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

TChampions ReadChampionsFile(const fs::path& file) {
    // Opened for reading and writing, so a file that may not be written fails at start.
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return TChampions();
        ThrowErrno(errno, "open", file);
    }
    TFileHandle handle(fd);
    TChampionsImage image{};
    const std::size_t got = ReadUpTo(fd, image.data(), image.size(), file);
    return ParseChampions(std::span<const std::uint8_t>(image.data(), got));
}

void WriteChampionsFile(const TChampionsImage& image, const fs::path& file) {
    CheckExistingWritable(file);
    TTemporaryFile temp = CreateTemporary(file);
    WriteAll(temp.Fd, image.data(), image.size(), file);
    if (::fsync(temp.Fd) != 0)
        ThrowErrno(errno, "write", file);
    if (temp.Close() != 0)
        ThrowErrno(errno, "write", file);
    if (::rename(temp.Path.c_str(), file.c_str()) != 0)
        ThrowErrno(errno, "write", file);
    temp.Kept = true;
    SyncDirectory(file);
}

#else // portable path on the standard library

[[noreturn]] void ThrowAccessDenied() {
    throw TRecordsError(FileAccessDeniedMessage);
}

TChampions ReadChampionsFile(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status))
        return TChampions();
    if (fs::is_directory(status))
        ThrowAccessDenied();
    // Opened for reading and writing, so a file that may not be written fails at start.
    std::fstream in(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!in)
        ThrowAccessDenied();
    TChampionsImage image{};
    in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(image.size()));
    if (in.bad())
        ThrowOther("read", file, "input/output error");
    const auto got = static_cast<std::size_t>(in.gcount());
    return ParseChampions(std::span<const std::uint8_t>(image.data(), got));
}

// Removes the temporary file unless the save got as far as renaming it.
struct TTemporaryPath {
    fs::path Path;
    bool Kept = false;
    ~TTemporaryPath() {
        if (!Kept) {
            std::error_code ignored;
            fs::remove(Path, ignored);
        }
    }
};

void WriteChampionsFile(const TChampionsImage& image, const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (fs::exists(status)) {
        // The replacement must not get past a file the player may not write.
        if (fs::is_directory(status))
            ThrowAccessDenied();
        std::ofstream probe(file, std::ios::binary | std::ios::app);
        if (!probe)
            ThrowAccessDenied();
    }
    static unsigned counter = 0;
    TTemporaryPath temp;
    for (int attempt = 0;; ++attempt) {
        temp.Path = file;
        temp.Path += "." + std::to_string(++counter) + ".tmp";
        if (!fs::exists(temp.Path, ec))
            break;
        if (attempt >= 100)
            ThrowAccessDenied();
    }
    {
        std::ofstream out(temp.Path, std::ios::binary | std::ios::trunc);
        if (!out) {
            const fs::path dir = file.parent_path();
            if (!dir.empty() && !fs::is_directory(dir, ec))
                ThrowOther("write", file,
                           std::make_error_code(std::errc::no_such_file_or_directory).message());
            ThrowAccessDenied();
        }
        out.write(reinterpret_cast<const char*>(image.data()),
                  static_cast<std::streamsize>(image.size()));
        out.flush();
        if (!out)
            throw TRecordsError(DiskFullMessage);
        out.close();
        if (out.fail())
            throw TRecordsError(DiskFullMessage);
    }
    if (fs::file_size(temp.Path, ec) != image.size() || ec)
        throw TRecordsError(DiskFullMessage);
    fs::rename(temp.Path, file, ec);
    if (ec) {
        if (ec == std::errc::permission_denied)
            ThrowAccessDenied();
        ThrowOther("write", file, ec.message());
    }
    temp.Kept = true;
}

#endif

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

TChampions ParseChampions(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < ChampionsFileSize)
        throw TRecordsError(ReadBeyondEndMessage);
    TChampions champions;
    for (int category = 1; category <= CategoryCount; ++category) {
        const std::uint8_t* rec = bytes.data() + (category - 1) * ChampionRecSize;
        const std::size_t length = std::min<std::size_t>(rec[0], MaxNameLength);
        const auto* name = reinterpret_cast<const char*>(rec + ChampionRecNameOffset);
        champions[category].Name.assign(name, length);
        champions[category].Time = ReadInt32LE(rec + ChampionRecTimeOffset);
    }
    return champions;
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
    // Defaults first, so that a failure half-way leaves them and not a mixture.
    Champions = TChampions();
    Champions = ReadChampionsFile(file);
}

void SaveChampions(const TChampions& Champions, const fs::path& file) {
    WriteChampionsFile(FormatChampions(Champions), file);
}

void SaveChangedChampions(const TChampions& Champions, std::uint8_t RecordsChanged,
                          const fs::path& file) {
    if (RecordsChanged == 1)
        SaveChampions(Champions, file);
}
