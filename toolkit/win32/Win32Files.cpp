// The Win32 backend's file access: regular files opened for reading, PNG decorations through
// the imaging component, and the shell's "open".
#include "toolkit/Bitmap.h"
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Common.h"

#include <initguid.h>

#include <objbase.h>
#include <shellapi.h>
#include <wincodec.h>

#include <vector>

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

// The largest decoration picture read.
constexpr std::uint64_t MaxPictureBytes = 16u << 20;

// A COM interface pointer released when it goes.
template <class T> class TCom {
public:
    TCom() = default;
    ~TCom() {
        if (Ptr)
            Ptr->Release();
    }
    TCom(const TCom&) = delete;
    TCom& operator=(const TCom&) = delete;
    T** operator&() { return &Ptr; }
    T* operator->() const { return Ptr; }
    T* Get() const { return Ptr; }

private:
    T* Ptr = nullptr;
};

// Whether pixels of the format can be transparent.
bool FormatHasAlpha(IWICImagingFactory* factory, const WICPixelFormatGUID& format) {
    TCom<IWICComponentInfo> info;
    if (FAILED(factory->CreateComponentInfo(format, &info)))
        return false;
    TCom<IWICPixelFormatInfo2> pixel;
    if (FAILED(info->QueryInterface(IID_IWICPixelFormatInfo2, reinterpret_cast<void**>(&pixel))))
        return false;
    BOOL transparent = FALSE;
    return SUCCEEDED(pixel->SupportsTransparency(&transparent)) && transparent;
}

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
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        error = TInputFile::oeNotRegular;
        return nullptr;
    }
    if (!GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        CloseHandle(file);
        error = TInputFile::oeUnreadable;
        return nullptr;
    }
    error = TInputFile::oeNone;
    const std::uint64_t size =
        static_cast<std::uint64_t>(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    return std::make_unique<TWin32InputFile>(file, size);
}

bool TBitmap::LoadPicture(const std::string& fileName) {
    TInputFile::TOpenError error = TInputFile::oeNone;
    const std::unique_ptr<TInputFile> file = OpenInputFile(fileName, error);
    if (!file || file->Size() == 0 || file->Size() > MaxPictureBytes)
        return false;
    std::vector<BYTE> bytes(static_cast<std::size_t>(file->Size()));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const long long n = file->Read(bytes.data() + got, bytes.size() - got);
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    // COM may not be started on this thread yet (a program without the application object).
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    bool loaded = false;
    {
        TCom<IWICImagingFactory> factory;
        TCom<IWICStream> stream;
        TCom<IWICBitmapDecoder> decoder;
        TCom<IWICBitmapFrameDecode> frame;
        TCom<IWICBitmapSource> converted;
        WICPixelFormatGUID format{};
        UINT w = 0;
        UINT h = 0;
        if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                       IID_IWICImagingFactory,
                                       reinterpret_cast<void**>(&factory))) &&
            SUCCEEDED(factory->CreateStream(&stream)) &&
            SUCCEEDED(
                stream->InitializeFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()))) &&
            SUCCEEDED(factory->CreateDecoderFromStream(stream.Get(), nullptr,
                                                       WICDecodeMetadataCacheOnDemand, &decoder)) &&
            SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetPixelFormat(&format)) &&
            SUCCEEDED(
                WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &converted)) &&
            SUCCEEDED(converted->GetSize(&w, &h)) && w > 0 && h > 0 && w <= 16384 && h <= 16384) {
            // 32-bit BGRA with straight alpha is 0xAARRGGBB in memory order.
            std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
            if (SUCCEEDED(converted->CopyPixels(nullptr, w * 4,
                                                static_cast<UINT>(pixels.size() * 4),
                                                reinterpret_cast<BYTE*>(pixels.data())))) {
                const bool alpha = FormatHasAlpha(factory.Get(), format);
                if (!alpha) {
                    for (std::uint32_t& p : pixels)
                        p |= 0xFF000000u;
                }
                Assign(static_cast<int>(w), static_cast<int>(h), std::move(pixels), alpha);
                loaded = true;
            }
        }
    }
    if (SUCCEEDED(com))
        CoUninitialize();
    return loaded;
}

void PlatformShellOpen(const std::string& address) {
    // The shell decides what opens it; like the platform's own, the outcome is not ours.
    ShellExecuteW(GetActiveWindow(), L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
}
