// Decoding PNG pictures (every colour type and depth, transparency, interlace) into a TBitmap.
#pragma once

#include "toolkit/Bitmap.h"

#include <cstddef>
#include <cstdint>

namespace tk {

// The signature and the header chunk: what must be read before anything else of a PNG file.
inline constexpr std::size_t PngHeaderBytes = 8 + 12 + 13;

// Whether the first bytes of a file (at least PngHeaderBytes of them) are a PNG signature and
// a sound header of a picture the game can hold (sides and pixel count within the limits).
bool PngHeaderIsSound(const std::uint8_t* bytes, std::size_t size);

// Decodes a whole PNG file into 0xAARRGGBB pixels with straight alpha. A picture without an
// alpha channel or transparency comes out opaque (HasAlpha false). Returns false, leaving
// `into` as it was, when the bytes are not a complete and sound PNG picture within the
// limits. Colour-space chunks (gAMA, iCCP, sRGB, cHRM) are ignored, as the platforms' plain
// decoding does.
bool DecodePng(const std::uint8_t* bytes, std::size_t size, TBitmap& into);

// The CRC-32 of PNG chunks (and of zip and gzip).
std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size);

} // namespace tk
