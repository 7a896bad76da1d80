// TBitmap: a picture as 32-bit pixels, read from BMP files or decoded picture files.
#pragma once

#include "toolkit/Types.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tk {

// Pixels are 0xAARRGGBB, rows from the top. An opaque bitmap (every BMP) has alpha 0xFF
// everywhere; a picture with an alpha channel (a PNG glyph) says so in HasAlpha.
class TBitmap {
public:
    TBitmap() = default;
    // An opaque picture of the given size in one colour.
    TBitmap(int width, int height, TColor fill);

    // Reads a BMP file (a name relative to the working directory, or a path). The headers are
    // read first and no more than they promise; a file that is missing, a folder or
    // unreadable throws TFileError "Cannot open file <fileName>", one that is not a complete
    // BMP (or larger than any picture the game uses), or no file at all (a FIFO, a device),
    // TBitmapError "Bitmap image is not valid". On failure the bitmap keeps what it held
    // before.
    void LoadFromFile(const std::string& fileName);
    // Reads a PNG picture (the decorations). Returns false, leaving the bitmap as it was, when
    // the file is missing, not a regular file, damaged or larger than the limits below.
    bool LoadPicture(const std::string& fileName);

    int Width() const { return W; }
    int Height() const { return H; }
    bool Empty() const { return W == 0 || H == 0; }
    bool HasAlpha() const { return Alpha; }

    std::uint32_t Pixel(int x, int y) const { return Data[static_cast<std::size_t>(y) * W + x]; }
    void SetPixel(int x, int y, std::uint32_t argb) {
        Data[static_cast<std::size_t>(y) * W + x] = argb;
    }
    void FillRect(const TRect& rect, TColor color);
    const std::uint32_t* Bits() const { return Data.data(); }
    std::uint32_t* Bits() { return Data.data(); }

    // Makes the bitmap from pixels (width * height of them, rows from the top).
    void Assign(int width, int height, std::vector<std::uint32_t> pixels, bool hasAlpha);
    // The picture with its bottom-left pixel's colour made transparent, as bitmap pictures
    // mark their background; a picture with an alpha channel (or an empty one) stays as it is.
    TBitmap WithTransparentColor() const;

    friend bool operator==(const TBitmap&, const TBitmap&) = default;

private:
    int W = 0;
    int H = 0;
    bool Alpha = false;
    std::vector<std::uint32_t> Data;
};

// The most bytes a BMP file of the game may hold; anything larger is not one of its pictures.
inline constexpr std::uint64_t MaxBitmapFileBytes = 64ull << 20;
// The most bytes a decoration picture (a PNG file) may hold.
inline constexpr std::uint64_t MaxPictureFileBytes = 16ull << 20;
// The longest side of any picture read from a file.
inline constexpr std::uint32_t MaxPictureSide = 16384;
// The most pixels a picture read from a file may have (64 MiB of them decoded).
inline constexpr std::uint64_t MaxPicturePixels = (64ull << 20) / 4;

} // namespace tk
