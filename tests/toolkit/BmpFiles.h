// Synthesized BMP files: every depth and row order the decoder reads, run-length data included.
#pragma once

#include "toolkit/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

enum TBmpLayout {
    blBottomUp,   // uncompressed rows from the bottom, as most files are
    blTopDown,    // uncompressed rows from the top (a negative height)
    blRunLength,  // run-length rows: RLE8 for 8 bits, RLE4 for 4 bits
    blBitFields,  // 16 or 32 bits with colour masks (5-6-5, and a reversed byte order)
    blCoreHeader, // the old 12-byte header with 3-byte palette entries
};

struct TBmpFormat {
    const char* Name;
    int BitCount;
    TBmpLayout Layout;
};

namespace BmpFile {

constexpr std::uint32_t Rgb = 0;
constexpr std::uint32_t RunLength8 = 1;
constexpr std::uint32_t RunLength4 = 2;
constexpr std::uint32_t BitFields = 3;

inline void Put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void Put32(std::string& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

inline std::uint32_t Red(std::uint32_t argb) {
    return (argb >> 16) & 0xFF;
}
inline std::uint32_t Green(std::uint32_t argb) {
    return (argb >> 8) & 0xFF;
}
inline std::uint32_t Blue(std::uint32_t argb) {
    return argb & 0xFF;
}

// What the header of a synthesized file says, around pixel data given as they are.
struct THeader {
    int Width = 1;
    int Height = 1; // negative: rows from the top
    int BitCount = 24;
    std::uint32_t Compression = Rgb;
    std::vector<std::uint32_t> Palette; // 0x00RRGGBB entries
    std::vector<std::uint32_t> Masks;   // red, green, blue, for bit fields
    bool Core = false;                  // the 12-byte header
    int Planes = 1;
};

// A whole file: file header, info header, masks, palette, then `pixels`.
inline std::string Assemble(const THeader& h, const std::string& pixels) {
    std::string info;
    if (h.Core) {
        Put32(info, 12);
        Put16(info, static_cast<std::uint32_t>(h.Width));
        Put16(info, static_cast<std::uint32_t>(h.Height));
        Put16(info, static_cast<std::uint32_t>(h.Planes));
        Put16(info, static_cast<std::uint32_t>(h.BitCount));
    } else {
        Put32(info, 40);
        Put32(info, static_cast<std::uint32_t>(h.Width));
        Put32(info, static_cast<std::uint32_t>(h.Height));
        Put16(info, static_cast<std::uint32_t>(h.Planes));
        Put16(info, static_cast<std::uint32_t>(h.BitCount));
        Put32(info, h.Compression);
        Put32(info, static_cast<std::uint32_t>(pixels.size()));
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, static_cast<std::uint32_t>(h.Palette.size()));
        Put32(info, 0);
        for (const std::uint32_t mask : h.Masks)
            Put32(info, mask);
    }
    for (const std::uint32_t entry : h.Palette) {
        info += static_cast<char>(Blue(entry));
        info += static_cast<char>(Green(entry));
        info += static_cast<char>(Red(entry));
        if (!h.Core)
            info += '\0';
    }
    std::string file = "BM";
    const std::uint32_t offset = 14 + static_cast<std::uint32_t>(info.size());
    Put32(file, offset + static_cast<std::uint32_t>(pixels.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + info + pixels;
}

// The distinct colours of a picture, in the order they first appear.
inline std::vector<std::uint32_t> PaletteOf(const tk::TBitmap& picture) {
    std::vector<std::uint32_t> palette;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t rgb = picture.Pixel(x, y) & 0xFFFFFFu;
            if (std::find(palette.begin(), palette.end(), rgb) == palette.end())
                palette.push_back(rgb);
        }
    return palette;
}

inline int IndexOf(const std::vector<std::uint32_t>& palette, std::uint32_t argb) {
    const auto at = std::find(palette.begin(), palette.end(), argb & 0xFFFFFFu);
    if (at == palette.end())
        throw std::logic_error("colour not in the palette");
    return static_cast<int>(at - palette.begin());
}

// One channel scaled down to `bits` bits (the inverse of the decoder's scaling up).
inline std::uint32_t Level(std::uint32_t value, int bits) {
    const std::uint32_t max = (1u << bits) - 1;
    return (value * max + 127) / 255;
}
// The 8-bit value a `bits`-bit level stands for.
inline std::uint32_t Scaled(std::uint32_t level, int bits) {
    const std::uint32_t max = (1u << bits) - 1;
    return (level * 255 + max / 2) / max;
}

// Run-length rows of palette indices, bottom row first: runs of equal pixels as encoded
// runs, stretches of differing pixels as literal runs (padded to 16 bits), an end-of-line
// after each row and the end-of-bitmap mark last.
inline std::string RunLengthData(const std::vector<std::vector<int>>& rows, bool four) {
    std::string out;
    const auto literal = [&](const std::vector<int>& row, std::size_t from, std::size_t count) {
        out += '\0';
        out += static_cast<char>(count);
        std::string bytes;
        for (std::size_t i = 0; i < count; ++i) {
            const int index = row[from + i];
            if (!four)
                bytes += static_cast<char>(index);
            else if (i % 2 == 0)
                bytes += static_cast<char>(index << 4);
            else
                bytes.back() = static_cast<char>(bytes.back() | index);
        }
        if (bytes.size() % 2 != 0)
            bytes += '\0';
        out += bytes;
    };
    for (std::size_t r = rows.size(); r-- > 0;) {
        const std::vector<int>& row = rows[r];
        std::size_t x = 0;
        while (x < row.size()) {
            std::size_t run = 1;
            while (x + run < row.size() && run < 255 && row[x + run] == row[x])
                ++run;
            if (run >= 2 || row.size() - x < 3) {
                out += static_cast<char>(run);
                out += static_cast<char>(four ? (row[x] << 4 | row[x]) : row[x]);
                x += run;
                continue;
            }
            std::size_t end = x;
            while (end < row.size() && end - x < 255 &&
                   (end + 1 >= row.size() || row[end] != row[end + 1]))
                ++end;
            if (end - x < 3) {
                out += '\1';
                out += static_cast<char>(four ? (row[x] << 4 | row[x]) : row[x]);
                ++x;
                continue;
            }
            literal(row, x, end - x);
            x = end;
        }
        out += '\0';
        out += r == 0 ? '\1' : '\0';
    }
    return out;
}

// The picture as a file in `format`. The fourth byte of each 32-bit pixel is `filler`.
inline std::string Encode(const tk::TBitmap& picture, const TBmpFormat& format,
                          std::uint8_t filler = 0) {
    const int w = picture.Width();
    const int h = picture.Height();
    const int bits = format.BitCount;
    THeader header;
    header.Width = w;
    header.Height = format.Layout == blTopDown ? -h : h;
    header.BitCount = bits;
    header.Core = format.Layout == blCoreHeader;
    const bool paletted = bits <= 8;
    if (paletted) {
        header.Palette = PaletteOf(picture);
        if (header.Palette.size() > (1u << bits))
            throw std::logic_error("too many colours for the depth");
        if (header.Core)
            header.Palette.resize(1u << bits, 0);
    }
    if (format.Layout == blBitFields) {
        header.Compression = BitFields;
        header.Masks = bits == 16
                           ? std::vector<std::uint32_t>{0xF800u, 0x07E0u, 0x001Fu}
                           : std::vector<std::uint32_t>{0x0000FF00u, 0x00FF0000u, 0xFF000000u};
    }

    if (format.Layout == blRunLength) {
        header.Compression = bits == 8 ? RunLength8 : RunLength4;
        std::vector<std::vector<int>> rows(static_cast<std::size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rows[static_cast<std::size_t>(y)].push_back(
                    IndexOf(header.Palette, picture.Pixel(x, y)));
        return Assemble(header, RunLengthData(rows, bits == 4));
    }

    const std::size_t rowBytes = (static_cast<std::size_t>(w) * bits + 31) / 32 * 4;
    std::string pixels;
    for (int r = 0; r < h; ++r) {
        const int y = format.Layout == blTopDown ? r : h - 1 - r;
        std::string row(rowBytes, '\0');
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = picture.Pixel(x, y);
            const std::uint32_t red = Red(p), green = Green(p), blue = Blue(p);
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const int index = IndexOf(header.Palette, p);
                const int perByte = 8 / bits;
                const int shift = bits * (perByte - 1 - x % perByte);
                row[static_cast<std::size_t>(x / perByte)] |= static_cast<char>(index << shift);
                break;
            }
            case 16: {
                const std::uint32_t v =
                    format.Layout == blBitFields
                        ? Level(red, 5) << 11 | Level(green, 6) << 5 | Level(blue, 5)
                        : Level(red, 5) << 10 | Level(green, 5) << 5 | Level(blue, 5);
                row[2 * x] = static_cast<char>(v & 0xFF);
                row[2 * x + 1] = static_cast<char>(v >> 8);
                break;
            }
            case 24:
                row[3 * x] = static_cast<char>(blue);
                row[3 * x + 1] = static_cast<char>(green);
                row[3 * x + 2] = static_cast<char>(red);
                break;
            default: {
                std::string v;
                Put32(v, format.Layout == blBitFields
                             ? (red << 8 | green << 16 | blue << 24 | filler)
                             : (blue | green << 8 | red << 16 | std::uint32_t(filler) << 24));
                row.replace(static_cast<std::size_t>(4 * x), 4, v);
                break;
            }
            }
        }
        pixels += row;
    }
    return Assemble(header, pixels);
}

// A picture whose colours `format` holds exactly: a few palette colours in runs and in
// stretches that differ pixel by pixel, or levels the bit fields store without loss.
inline tk::TBitmap TestPicture(int width, int height, const TBmpFormat& format) {
    tk::TBitmap picture(width, height, tk::TColor(0));
    const int bits = format.BitCount;
    const int colours = bits == 1 ? 2 : bits == 4 ? 11 : 40;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t rgb = 0;
            if (bits <= 8) {
                const int k = x < width / 2 ? y % colours : (x * 7 + y) % colours;
                rgb = (k * 53u % 256) << 16 | (k * 97u % 256) << 8 | (k * 151u % 256);
            } else if (bits == 16) {
                const int greenBits = format.Layout == blBitFields ? 6 : 5;
                rgb = Scaled(x % 32u, 5) << 16 |
                      Scaled((y * 3u) % (1u << greenBits), greenBits) << 8 |
                      Scaled((x + y) % 32u, 5);
            } else {
                rgb = (x * 13u % 256) << 16 | (y * 29u % 256) << 8 | ((x + y) % 2 ? 255u : 0u);
            }
            picture.SetPixel(x, y, 0xFF000000u | rgb);
        }
    return picture;
}

} // namespace BmpFile
