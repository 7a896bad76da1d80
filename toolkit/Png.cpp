// Decoding PNG pictures: chunks and their checks, inflating, unfiltering, Adam7, pixel formats.
#include "toolkit/Png.h"

#include "toolkit/Buffer.h"
#include "toolkit/Inflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace tk {

namespace {

// Raised inside the decoder on any fault; DecodePng turns it into false.
struct TNotPng {};

[[noreturn]] void NotPng() {
    throw TNotPng{};
}

constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t Opaque = 0xFF000000u;

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

unsigned Be16(const std::uint8_t* p) {
    return unsigned(p[0]) << 8 | p[1];
}

const std::array<std::uint32_t, 256>& CrcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

enum TColourType : int { ctGrey = 0, ctRgb = 2, ctPalette = 3, ctGreyAlpha = 4, ctRgba = 6 };

struct THeader {
    int Width = 0;
    int Height = 0;
    int Depth = 0;
    int ColourType = 0;
    bool Interlaced = false;

    int Channels() const {
        switch (ColourType) {
        case ctRgb:
            return 3;
        case ctGreyAlpha:
            return 2;
        case ctRgba:
            return 4;
        default:
            return 1;
        }
    }
    // Bytes of one row of `width` pixels, without the filter byte.
    std::size_t RowBytes(int width) const {
        return (static_cast<std::size_t>(width) * Channels() * Depth + 7) / 8;
    }
    // The distance the filters look back: one pixel, or one byte for pixels smaller than that.
    std::size_t FilterStep() const { return std::max<std::size_t>(1, Channels() * Depth / 8); }
};

// Reads and checks the signature and the header chunk; false unless they are sound.
bool ReadHeader(const std::uint8_t* bytes, std::size_t size, THeader& header) {
    if (size < PngHeaderBytes || !std::equal(Signature.begin(), Signature.end(), bytes))
        return false;
    const std::uint8_t* chunk = bytes + Signature.size();
    if (Be32(chunk) != 13 || std::memcmp(chunk + 4, "IHDR", 4) != 0 ||
        Crc32(chunk + 4, 4 + 13) != Be32(chunk + 8 + 13))
        return false;
    const std::uint8_t* d = chunk + 8;
    const std::uint32_t width = Be32(d);
    const std::uint32_t height = Be32(d + 4);
    if (width == 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide ||
        std::uint64_t(width) * height > MaxPicturePixels)
        return false;
    const int depth = d[8];
    const int type = d[9];
    bool depthFits = false;
    switch (type) {
    case ctGrey:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case ctPalette:
        depthFits = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case ctRgb:
    case ctGreyAlpha:
    case ctRgba:
        depthFits = depth == 8 || depth == 16;
        break;
    default:
        break;
    }
    // Compression and filter method 0 are the only ones there are; interlace is 0 or 1.
    if (!depthFits || d[10] != 0 || d[11] != 0 || d[12] > 1)
        return false;
    header.Width = static_cast<int>(width);
    header.Height = static_cast<int>(height);
    header.Depth = depth;
    header.ColourType = type;
    header.Interlaced = d[12] == 1;
    return true;
}

// One pass of the picture: its first pixel, its steps, and its size (0 when it is empty).
struct TPass {
    int X0, Y0, Dx, Dy;
    int Width = 0;
    int Height = 0;
};

std::vector<TPass> PassesOf(const THeader& header) {
    std::vector<TPass> passes;
    if (!header.Interlaced) {
        passes.push_back({0, 0, 1, 1, header.Width, header.Height});
        return passes;
    }
    const int adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : adam7) {
        TPass pass{p[0], p[1], p[2], p[3]};
        pass.Width = header.Width > pass.X0 ? (header.Width - pass.X0 + pass.Dx - 1) / pass.Dx : 0;
        pass.Height =
            header.Height > pass.Y0 ? (header.Height - pass.Y0 + pass.Dy - 1) / pass.Dy : 0;
        passes.push_back(pass);
    }
    return passes;
}

// The byte of a (left), b (above) and c (above left) nearest to a + b - c, ties going to a,
// then b. The distances are taken without forming a + b - c: its distance from a is that of
// b from c, and so on.
int Paeth(int a, int b, int c) {
    const int bc = b - c;
    const int ac = a - c;
    const int pa = std::abs(bc);
    const int pb = std::abs(ac);
    const int pc = std::abs(bc + ac);
    // Written as selections of values, which compilers can make without the branches these
    // bytes would mispredict.
    const int nearerOfBC = pb <= pc ? b : c;
    return pa <= std::min(pb, pc) ? a : nearerOfBC;
}

// Undoes a row's filter in place; `prior` is the previous row of the pass, unfiltered (a row
// of zeros for its first row). Step, the distance the filters look back (FilterStep), is fixed
// for each instance, so that the loops look back by a constant offset. The first Step bytes
// have no byte to their left, which counts as zero: they are done apart, so that the loops
// over the rest do not test for it.
template <std::size_t Step>
void Unfilter(int filter, std::uint8_t* row, const std::uint8_t* prior, std::size_t bytes) {
    const std::size_t lead = std::min(Step, bytes);
    switch (filter) {
    case 0:
        return;
    case 1:
        for (std::size_t i = Step; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + row[i - Step]);
        return;
    case 2:
        for (std::size_t i = 0; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        return;
    case 3:
        for (std::size_t i = 0; i < lead; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + prior[i] / 2);
        for (std::size_t i = lead; i < bytes; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + (row[i - Step] + prior[i]) / 2);
        return;
    case 4:
        // With nothing to the left, the predictor is always the byte above.
        for (std::size_t i = 0; i < lead; ++i)
            row[i] = static_cast<std::uint8_t>(row[i] + prior[i]);
        for (std::size_t i = lead; i < bytes; ++i)
            row[i] =
                static_cast<std::uint8_t>(row[i] + Paeth(row[i - Step], prior[i], prior[i - Step]));
        return;
    default:
        NotPng();
    }
}

using TUnfilter = void (*)(int, std::uint8_t*, const std::uint8_t*, std::size_t);

// Pixels are of 1, 2, 3, 4, 6 or 8 bytes, or smaller, which look back one byte.
TUnfilter UnfilterOf(std::size_t step) {
    switch (step) {
    case 2:
        return &Unfilter<2>;
    case 3:
        return &Unfilter<3>;
    case 4:
        return &Unfilter<4>;
    case 6:
        return &Unfilter<6>;
    case 8:
        return &Unfilter<8>;
    default:
        return &Unfilter<1>;
    }
}

// A 16-bit sample to 8 bits, rounded as the platforms' decoders convert them.
std::uint32_t Narrow16(unsigned v) {
    return (v - (v >> 8) + 0x80) >> 8;
}

class TPngDecoder {
public:
    TPngDecoder(const std::uint8_t* bytes, std::size_t size) : Bytes(bytes), Size(size) {}

    void Decode(TBitmap& into) {
        if (!ReadHeader(Bytes, Size, Header))
            NotPng();
        ReadChunks();
        const std::vector<TPass> passes = PassesOf(Header);
        std::uint64_t rawSize = 0;
        for (const TPass& pass : passes)
            if (pass.Width > 0 && pass.Height > 0)
                rawSize += std::uint64_t(pass.Height) * (1 + Header.RowBytes(pass.Width));
        TByteBuffer raw;
        if (!InflateZlib(Compressed.data(), Compressed.size(), static_cast<std::size_t>(rawSize),
                         raw))
            NotPng();
        // The rows of a picture without interlace are appended whole, so the pixels hold
        // nothing that was not decoded; the passes of an interlaced one fill theirs in place.
        const std::size_t count = static_cast<std::size_t>(Header.Width) * Header.Height;
        std::vector<std::uint32_t> pixels;
        if (Header.Interlaced)
            pixels.resize(count);
        else
            pixels.reserve(count);
        std::vector<std::uint32_t> line(static_cast<std::size_t>(Header.Width));
        const TRowConverter convert = ConverterOf(Header);
        const TUnfilter unfilter = UnfilterOf(Header.FilterStep());
        // What the first row of a pass is unfiltered against.
        const std::vector<std::uint8_t> zeros(Header.RowBytes(Header.Width));
        std::uint8_t* at = raw.data();
        for (const TPass& pass : passes) {
            if (pass.Width == 0 || pass.Height == 0)
                continue;
            const std::size_t rowBytes = Header.RowBytes(pass.Width);
            const std::uint8_t* prior = zeros.data();
            for (int y = 0; y < pass.Height; ++y) {
                std::uint8_t* row = at + 1;
                unfilter(at[0], row, prior, rowBytes);
                (this->*convert)(row, pass.Width, line.data());
                if (Header.Interlaced) {
                    std::uint32_t* out =
                        pixels.data() +
                        static_cast<std::size_t>(pass.Y0 + y * pass.Dy) * Header.Width + pass.X0;
                    for (int x = 0; x < pass.Width; ++x)
                        out[static_cast<std::size_t>(x) * pass.Dx] = line[x];
                } else {
                    pixels.insert(pixels.end(), line.begin(), line.end());
                }
                prior = row;
                at += 1 + rowBytes;
            }
        }
        into.Assign(Header.Width, Header.Height, std::move(pixels), HasAlpha());
    }

private:
    void ReadChunks() {
        std::size_t pos = PngHeaderBytes;
        bool inData = false;
        bool dataEnded = false;
        for (;;) {
            if (Size - pos < 12)
                NotPng(); // cut before the end chunk
            const std::uint32_t length = Be32(Bytes + pos);
            if (length > 0x7FFFFFFFu || length > Size - pos - 12)
                NotPng();
            const std::uint8_t* type = Bytes + pos + 4;
            const std::uint8_t* data = type + 4;
            for (int i = 0; i < 4; ++i)
                if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z')))
                    NotPng();
            const bool critical = (type[0] & 0x20) == 0;
            const bool intact = Crc32(type, 4 + std::size_t(length)) == Be32(data + length);
            pos += 12 + std::size_t(length);
            // A damaged ancillary chunk is dropped, as decoders do; a damaged critical one
            // spoils the picture.
            const auto is = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };
            if (!intact) {
                if (critical)
                    NotPng();
                dataEnded = inData;
                continue;
            }
            if (is("IDAT")) {
                if (dataEnded || (Header.ColourType == ctPalette && Palette.empty()))
                    NotPng();
                inData = true;
                Compressed.insert(Compressed.end(), data, data + length);
                continue;
            }
            if (inData)
                dataEnded = true; // the data chunks must follow one another
            if (is("IEND")) {
                if (!inData)
                    NotPng();
                return;
            }
            if (is("PLTE")) {
                ReadPalette(data, length, inData);
            } else if (is("tRNS")) {
                if (!inData)
                    ReadTransparency(data, length);
            } else if (critical) {
                NotPng(); // IHDR again, or a critical chunk not known to us
            }
        }
    }

    void ReadPalette(const std::uint8_t* data, std::uint32_t length, bool afterData) {
        if (afterData || !Palette.empty())
            NotPng();
        if (length == 0 || length % 3 != 0 || length > 3 * 256)
            NotPng();
        // Grey pictures have no use for a palette, and true-colour ones only suggest one.
        if (Header.ColourType != ctPalette)
            return;
        Palette.resize(length / 3);
        for (std::size_t i = 0; i < Palette.size(); ++i) {
            const std::uint8_t* e = data + 3 * i;
            Palette[i] = Opaque | std::uint32_t(e[0]) << 16 | std::uint32_t(e[1]) << 8 | e[2];
        }
    }

    // Transparency that does not fit the picture is dropped, as decoders do.
    void ReadTransparency(const std::uint8_t* data, std::uint32_t length) {
        if (HasTransparency)
            return;
        const unsigned top = (1u << Header.Depth) - 1;
        switch (Header.ColourType) {
        case ctGrey:
            if (length != 2 || Be16(data) > top)
                return;
            Key = {Be16(data), 0, 0};
            break;
        case ctRgb:
            if (length != 6 || Be16(data) > top || Be16(data + 2) > top || Be16(data + 4) > top)
                return;
            Key = {Be16(data), Be16(data + 2), Be16(data + 4)};
            break;
        case ctPalette:
            if (Palette.empty() || length > Palette.size())
                return;
            for (std::uint32_t i = 0; i < length; ++i)
                Palette[i] = std::uint32_t(data[i]) << 24 | (Palette[i] & 0xFFFFFFu);
            break;
        default:
            return; // pictures with an alpha channel have no use for it
        }
        HasTransparency = true;
    }

    bool HasAlpha() const {
        if (Header.ColourType == ctGreyAlpha || Header.ColourType == ctRgba)
            return true;
        if (!HasTransparency)
            return false;
        if (Header.ColourType != ctPalette)
            return true;
        return std::any_of(Palette.begin(), Palette.end(),
                           [](std::uint32_t entry) { return (entry >> 24) != 0xFF; });
    }

    // The i-th sample of a row (channels interleaved).
    template <int Depth> static unsigned Sample(const std::uint8_t* row, std::size_t i) {
        if constexpr (Depth == 8) {
            return row[i];
        } else if constexpr (Depth == 16) {
            return Be16(row + 2 * i);
        } else {
            const std::size_t bit = i * Depth;
            constexpr unsigned Mask = (1u << Depth) - 1;
            return (row[bit / 8] >> (8 - Depth - bit % 8)) & Mask;
        }
    }

    // A sample scaled to 8 bits.
    template <int Depth> static std::uint32_t Eight(unsigned v) {
        if constexpr (Depth == 16)
            return Narrow16(v);
        else if constexpr (Depth == 8)
            return v;
        else
            return v * 255u / ((1u << Depth) - 1);
    }

    template <int ColourType, int Depth>
    std::uint32_t PixelOf(const std::uint8_t* row, int x) const {
        constexpr std::size_t Channels = ColourType == ctRgb         ? 3
                                         : ColourType == ctGreyAlpha ? 2
                                         : ColourType == ctRgba      ? 4
                                                                     : 1;
        const std::size_t i = static_cast<std::size_t>(x) * Channels;
        const auto sample = [row](std::size_t at) { return Sample<Depth>(row, at); };
        if constexpr (ColourType == ctGrey) {
            const unsigned g = sample(i);
            const std::uint32_t alpha = HasTransparency && g == Key[0] ? 0 : Opaque;
            return alpha | Eight<Depth>(g) * 0x010101u;
        } else if constexpr (ColourType == ctRgb) {
            const unsigned r = sample(i);
            const unsigned g = sample(i + 1);
            const unsigned b = sample(i + 2);
            const bool keyed = HasTransparency && r == Key[0] && g == Key[1] && b == Key[2];
            return (keyed ? 0 : Opaque) | Eight<Depth>(r) << 16 | Eight<Depth>(g) << 8 |
                   Eight<Depth>(b);
        } else if constexpr (ColourType == ctPalette) {
            const unsigned index = sample(i);
            // An index past the palette shows black rather than reading beyond it.
            return index < Palette.size() ? Palette[index] : Opaque;
        } else if constexpr (ColourType == ctGreyAlpha) {
            return Eight<Depth>(sample(i + 1)) << 24 | Eight<Depth>(sample(i)) * 0x010101u;
        } else {
            return Eight<Depth>(sample(i + 3)) << 24 | Eight<Depth>(sample(i)) << 16 |
                   Eight<Depth>(sample(i + 1)) << 8 | Eight<Depth>(sample(i + 2));
        }
    }

    // Converts a row of `width` pixels. One is made for each colour type and depth, so the
    // pixel loop tests neither.
    using TRowConverter = void (TPngDecoder::*)(const std::uint8_t*, int, std::uint32_t*) const;

    template <int ColourType, int Depth>
    void ConvertRow(const std::uint8_t* row, int width, std::uint32_t* out) const {
        int x = 0;
        if constexpr (ColourType == ctRgba && Depth == 8 &&
                      std::endian::native == std::endian::little) {
            // The commonest kind. Its bytes R, G, B, A read as one number are 0xAABBGGRR:
            // swapping R and B makes the pixel. Four a turn, which the compiler does side by
            // side; the rest go below.
            constexpr int Turn = 4;
            for (; x + Turn <= width; x += Turn) {
                std::array<std::uint32_t, Turn> pixels;
                std::memcpy(pixels.data(), row + 4 * x, sizeof pixels);
                for (std::uint32_t& p : pixels)
                    p = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
                std::memcpy(out + x, pixels.data(), sizeof pixels);
            }
        }
        for (; x < width; ++x)
            out[x] = PixelOf<ColourType, Depth>(row, x);
    }

    template <int ColourType> static TRowConverter ConverterOfDepth(int depth) {
        switch (depth) {
        case 1:
            return &TPngDecoder::ConvertRow<ColourType, 1>;
        case 2:
            return &TPngDecoder::ConvertRow<ColourType, 2>;
        case 4:
            return &TPngDecoder::ConvertRow<ColourType, 4>;
        case 8:
            return &TPngDecoder::ConvertRow<ColourType, 8>;
        default:
            return &TPngDecoder::ConvertRow<ColourType, 16>;
        }
    }

    // The header has been checked, so only the depths of its colour type occur.
    static TRowConverter ConverterOf(const THeader& header) {
        switch (header.ColourType) {
        case ctGrey:
            return ConverterOfDepth<ctGrey>(header.Depth);
        case ctPalette:
            return ConverterOfDepth<ctPalette>(header.Depth);
        case ctRgb:
            return header.Depth == 8 ? &TPngDecoder::ConvertRow<ctRgb, 8>
                                     : &TPngDecoder::ConvertRow<ctRgb, 16>;
        case ctGreyAlpha:
            return header.Depth == 8 ? &TPngDecoder::ConvertRow<ctGreyAlpha, 8>
                                     : &TPngDecoder::ConvertRow<ctGreyAlpha, 16>;
        default:
            return header.Depth == 8 ? &TPngDecoder::ConvertRow<ctRgba, 8>
                                     : &TPngDecoder::ConvertRow<ctRgba, 16>;
        }
    }

    const std::uint8_t* Bytes;
    std::size_t Size;
    THeader Header;
    std::vector<std::uint8_t> Compressed;
    std::vector<std::uint32_t> Palette;
    bool HasTransparency = false;
    std::array<unsigned, 3> Key{};
};

} // namespace

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t size) {
    const std::array<std::uint32_t, 256>& table = CrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i)
        c = table[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool PngHeaderIsSound(const std::uint8_t* bytes, std::size_t size) {
    THeader header;
    return ReadHeader(bytes, size, header);
}

bool DecodePng(const std::uint8_t* bytes, std::size_t size, TBitmap& into) {
    try {
        TBitmap decoded;
        TPngDecoder(bytes, size).Decode(decoded);
        into = std::move(decoded);
        return true;
    } catch (const TNotPng&) {
        return false;
    }
}

} // namespace tk
