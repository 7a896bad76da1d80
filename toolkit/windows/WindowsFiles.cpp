// Windows file access: regular files opened for reading without blocking.
#include "toolkit/System.h"
#include "toolkit/windows/WindowsText.h"

#include <windows.h>

namespace tk {

namespace {

// A handle of a regular file on a disk.
class TWin32InputFile : public TInputFile {
public:
    TWin32InputFile(HANDLE file, std::uint64_t size) : File(file), FileSize(size) {}
    ~TWin32InputFile() override { CloseHandle(File); }
    TWin32InputFile(const TWin32InputFile&) = delete;
    TWin32InputFile& operator=(const TWin32InputFile&) = delete;

    std::uint64_t Size() const override { return FileSize; }
    long long Read(void* buffer, std::size_t count) override {
        const DWORD chunk = count > 0x40000000u ? 0x40000000u : static_cast<DWORD>(count);
        DWORD got = 0;
        if (!ReadFile(File, buffer, chunk, &got, nullptr))
            return -1;
        return got;
    }

private:
    HANDLE File;
    std::uint64_t FileSize;
};

} // namespace

std::unique_ptr<TInputFile> OpenInputFile(const std::string& path, TInputFile::TOpenError& error) {
    // Sharing everything keeps another program's open from failing ours; what the file is
    // is read off the open handle, so nothing can be swapped in between.
    HANDLE file = CreateFileW(Widen(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        error = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ||
                        code == ERROR_INVALID_NAME
                    ? TInputFile::oeMissing
                    : TInputFile::oeUnreadable;
        return nullptr;
    }
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        error = TInputFile::oeNotRegular;
        return nullptr;
    }
    // The standard information alone: the whole handle information would also ask for the
    // volume's serial number, which Wine fetches from its mount manager at some cost each time.
    FILE_STANDARD_INFO info{};
    if (!GetFileInformationByHandleEx(file, FileStandardInfo, &info, sizeof info) ||
        info.Directory || info.EndOfFile.QuadPart < 0) {
        CloseHandle(file);
        error = TInputFile::oeUnreadable;
        return nullptr;
    }
    error = TInputFile::oeNone;
    const auto size = static_cast<std::uint64_t>(info.EndOfFile.QuadPart);
    return std::make_unique<TWin32InputFile>(file, size);
}

} // namespace tk
