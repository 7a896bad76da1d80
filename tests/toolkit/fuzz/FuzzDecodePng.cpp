// Fuzz target: any bytes either decode to a whole picture within the limits or are refused,
// leaving the bitmap as it was.
#include "toolkit/Bitmap.h"
#include "toolkit/Png.h"
#include "toolkit/System.h"

#include <cstdint>
#include <cstdlib>

using namespace tk;

// The decoder reads memory only: the platform's files and colours are not part of this
// program.
namespace tk {
std::unique_ptr<TInputFile> OpenInputFile(const std::string&, TInputFile::TOpenError& error) {
    error = TInputFile::oeMissing;
    return nullptr;
}
std::uint32_t SystemColorRgb(TSystemColor) {
    return 0;
}
} // namespace tk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TBitmap before(1, 1, TColor(0x123456));
    TBitmap bitmap = before;
    if (!DecodePng(data, size, bitmap)) {
        if (!(bitmap == before))
            std::abort();
        return 0;
    }
    if (bitmap.Empty() || bitmap.Width() > static_cast<int>(MaxPictureSide) ||
        bitmap.Height() > static_cast<int>(MaxPictureSide) ||
        static_cast<std::uint64_t>(bitmap.Width()) * bitmap.Height() > MaxPicturePixels)
        std::abort();
    return 0;
}
