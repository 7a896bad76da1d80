// The Win32 backend's file access: regular files opened for reading, and the shell's "open".
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Common.h"

#include <objbase.h>

#include <string>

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

namespace {

// What the shell's "open" needs, loaded on the first open only: most games never open
// anything, and each library a program imports costs its start. Both come from the system
// folder by full path, never from the search path. COM is started on the opening thread, as
// ShellExecuteW may hand the address to a shell extension; it stays started for the thread,
// since the shell may still be using it after the call returns.
class TShell {
public:
    static TShell& Get() {
        static TShell shell;
        return shell;
    }

    void Open(const std::string& address) {
        if (Execute == nullptr)
            return;
        thread_local const bool comStarted =
            InitializeCom != nullptr &&
            SUCCEEDED(InitializeCom(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
        (void)comStarted;
        // The shell decides what opens it; like the platform's own, the outcome is not ours.
        Execute(GetActiveWindow(), L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
    }

private:
    using TShellExecute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    using TCoInitializeEx = HRESULT(WINAPI*)(LPVOID, DWORD);

    TShell() {
        Execute = reinterpret_cast<TShellExecute>(Procedure(L"shell32.dll", "ShellExecuteW"));
        InitializeCom =
            reinterpret_cast<TCoInitializeEx>(Procedure(L"ole32.dll", "CoInitializeEx"));
    }

    // A function of a system library, which then stays loaded; null when it is not there.
    // (Returned as the one function type every other converts from without a warning.)
    using TProcedure = void (*)();
    static TProcedure Procedure(const wchar_t* library, const char* name) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        const std::wstring path = std::wstring(folder, length) + L"\\" + library;
        HMODULE module = LoadLibraryW(path.c_str());
        return module != nullptr ? reinterpret_cast<TProcedure>(GetProcAddress(module, name))
                                 : nullptr;
    }

    TShellExecute Execute = nullptr;
    TCoInitializeEx InitializeCom = nullptr;
};

} // namespace

void PlatformShellOpen(const std::string& address) {
    TShell::Get().Open(address);
}
