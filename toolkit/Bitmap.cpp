// TBitmap: pixels, the transparent colour, reading BMP files with the platform's messages, and
// reading PNG decorations.
#include "toolkit/Bitmap.h"

#include "toolkit/Buffer.h"
#include "toolkit/Errors.h"
#include "toolkit/Png.h"
#include "toolkit/System.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace tk {

namespace {

const char* const InvalidBitmap = "Bitmap image is not valid";

constexpr std::uint32_t Opaque = 0xFF000000u;

std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

[[noreturn]] void Invalid() {
    throw TBitmapError(InvalidBitmap);
}

// Reads exactly `count` bytes; false when the file ends before them or cannot be read.
bool ReadAll(TInputFile& file, std::uint8_t* at, std::size_t count) {
    while (count > 0) {
        const long long got = file.Read(at, count);
        if (got <= 0)
            return false;
        at += got;
        count -= static_cast<std::size_t>(got);
    }
    return true;
}

// Reads exactly `count` bytes or reports the file as not a valid bitmap.
void ReadExactly(TInputFile& file, void* into, std::size_t count) {
    if (!ReadAll(file, static_cast<std::uint8_t*>(into), count))
        Invalid();
}

// One colour channel of a bit-field pixel, scaled to 0..255.
struct TChannel {
    std::uint32_t Mask = 0;
    int Shift = 0;
    std::uint32_t Max = 0;

    explicit TChannel(std::uint32_t mask) : Mask(mask) {
        if (mask == 0)
            return;
        while (((mask >> Shift) & 1u) == 0)
            ++Shift;
        Max = mask >> Shift;
    }
    std::uint32_t Of(std::uint32_t pixel) const {
        if (Max == 0)
            return 0;
        return (((pixel & Mask) >> Shift) * 255u + Max / 2) / Max;
    }
};

// Decodes a BMP after its file header. The bytes are read from the file only as decoding
// reaches them, so a file is never read beyond what its headers promise.
class TBmpDecoder {
public:
    TBmpDecoder(TInputFile& file, std::uint64_t bytesLeft, std::uint32_t pixelOffset)
        : File(file), BytesLeft(bytesLeft), PixelOffset(pixelOffset) {}

    void Decode(TBitmap& into) {
        ReadInfo();
        const std::size_t count = static_cast<std::size_t>(W) * H;
        std::vector<std::uint32_t> pixels;
        if (Compression == RunLength8 || Compression == RunLength4) {
            // Run-length data may skip pixels, which stay black.
            pixels.assign(count, Opaque);
            DecodeRunLength(pixels);
        } else {
            DecodeRows(pixels);
        }
        into.Assign(W, H, std::move(pixels), false);
    }

private:
    static constexpr std::uint32_t Rgb = 0;
    static constexpr std::uint32_t RunLength8 = 1;
    static constexpr std::uint32_t RunLength4 = 2;
    static constexpr std::uint32_t BitFields = 3;
    static constexpr int FileHeaderSize = 14;
    static constexpr std::int64_t MaxSide = MaxPictureSide;

    // The bytes [offset, offset + count) after the file header, read now if they are not yet.
    const std::uint8_t* At(std::uint64_t offset, std::uint64_t count) {
        const std::uint64_t end = offset + count;
        if (end > Data.size()) {
            if (end - Data.size() > BytesLeft)
                Invalid(); // the file ends before the picture does
            // Read ahead a little, so that run-length data is not read a pair at a time.
            const std::uint64_t more =
                std::min(BytesLeft, std::max<std::uint64_t>(end - Data.size(), 1u << 16));
            const std::size_t old = Data.size();
            Data.resize(old + static_cast<std::size_t>(more));
            ReadExactly(File, Data.data() + old, static_cast<std::size_t>(more));
            BytesLeft -= more;
        }
        return Data.data() + offset;
    }

    void ReadInfo() {
        const std::uint32_t infoSize = U32(At(0, 4));
        std::int64_t width = 0;
        std::int64_t height = 0;
        std::uint32_t planes = 0;
        std::uint32_t colorsUsed = 0;
        int paletteEntry = 4;
        if (infoSize == 12) { // the old core header: 16-bit sizes, 3-byte palette entries
            const std::uint8_t* p = At(0, 12);
            width = U16(p + 4);
            height = U16(p + 6);
            planes = U16(p + 8);
            BitCount = U16(p + 10);
            paletteEntry = 3;
        } else if (infoSize >= 40 && infoSize <= 1024) {
            const std::uint8_t* p = At(0, 40);
            width = static_cast<std::int32_t>(U32(p + 4));
            height = static_cast<std::int32_t>(U32(p + 8));
            planes = U16(p + 12);
            BitCount = U16(p + 14);
            Compression = U32(p + 16);
            colorsUsed = U32(p + 32);
        } else {
            Invalid();
        }
        // Run-length data can promise far more pixels than the file holds bytes: the sides
        // together are capped too, as a decoration's are.
        if (width <= 0 || height == 0 || planes != 1 || width > MaxSide || height > MaxSide ||
            height < -MaxSide ||
            static_cast<std::uint64_t>(width) *
                    static_cast<std::uint64_t>(height < 0 ? -height : height) >
                MaxPicturePixels)
            Invalid();
        TopDown = height < 0;
        W = static_cast<int>(width);
        H = static_cast<int>(TopDown ? -height : height);

        const bool paletted = BitCount == 1 || BitCount == 4 || BitCount == 8;
        if (!paletted && BitCount != 16 && BitCount != 24 && BitCount != 32)
            Invalid();
        if (Compression == RunLength8   ? BitCount != 8
            : Compression == RunLength4 ? BitCount != 4
            : Compression == BitFields  ? (BitCount != 16 && BitCount != 32)
                                        : Compression != Rgb)
            Invalid();
        if ((Compression == RunLength8 || Compression == RunLength4) && TopDown)
            Invalid();

        std::uint64_t masksEnd = infoSize;
        if (Compression == BitFields) {
            // The masks follow a plain info header, or are part of a longer one.
            const std::uint8_t* m = At(40, 12);
            Red = TChannel(U32(m));
            Green = TChannel(U32(m + 4));
            Blue = TChannel(U32(m + 8));
            if (infoSize == 40)
                masksEnd = 52;
        } else if (BitCount == 16) {
            Red = TChannel(0x7C00u);
            Green = TChannel(0x03E0u);
            Blue = TChannel(0x001Fu);
        }
        if (paletted) {
            const std::uint32_t entries = 1u << BitCount;
            const std::uint32_t count =
                colorsUsed == 0 || colorsUsed > entries ? entries : colorsUsed;
            const std::uint64_t paletteStart = masksEnd;
            // A palette may be shorter than the pixel offset leaves room for.
            const std::uint64_t room =
                PixelOffset >= FileHeaderSize + paletteStart
                    ? (PixelOffset - FileHeaderSize - paletteStart) / paletteEntry
                    : 0;
            const std::uint32_t read =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(count, room));
            Palette.assign(entries, Opaque);
            const std::uint8_t* p = At(paletteStart, std::uint64_t(read) * paletteEntry);
            for (std::uint32_t i = 0; i < read; ++i) {
                const std::uint8_t* e = p + std::size_t(i) * paletteEntry;
                Palette[i] = Opaque | std::uint32_t(e[2]) << 16 | std::uint32_t(e[1]) << 8 | e[0];
            }
        }
        if (PixelOffset < FileHeaderSize + masksEnd)
            Invalid();
    }

    std::size_t RowIndex(int row) const {
        return static_cast<std::size_t>(TopDown ? row : H - 1 - row);
    }

    // The rows are appended from the top, each decoded whole first: the pixels are not filled
    // only to be overwritten, and hold nothing that was not decoded. RowIndex maps a picture
    // row to its file row as well as the other way.
    void DecodeRows(std::vector<std::uint32_t>& pixels) {
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(W) * BitCount + 31) / 32 * 4;
        const std::uint8_t* base = At(PixelOffset - FileHeaderSize, rowBytes * H);
        std::vector<std::uint32_t> line(static_cast<std::size_t>(W));
        pixels.reserve(static_cast<std::size_t>(W) * H);
        for (int y = 0; y < H; ++y) {
            DecodeRow(base + rowBytes * RowIndex(y), line.data());
            pixels.insert(pixels.end(), line.begin(), line.end());
        }
    }

    // One uncompressed row: the depth is chosen once a row, not once a pixel.
    void DecodeRow(const std::uint8_t* src, std::uint32_t* dst) const {
        switch (BitCount) {
        case 1:
            for (int x = 0; x < W; ++x)
                dst[x] = Palette[(src[x / 8] >> (7 - x % 8)) & 1u];
            return;
        case 4:
            for (int x = 0; x < W; ++x)
                dst[x] = Palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xFu];
            return;
        case 8:
            for (int x = 0; x < W; ++x)
                dst[x] = Palette[src[x]];
            return;
        case 16:
            for (int x = 0; x < W; ++x)
                dst[x] = FromFields(U16(src + 2 * x));
            return;
        case 24: {
            // Four bytes read at once, but for the last pixel, whose fourth may lie past the
            // data.
            int x = 0;
            for (; x + 1 < W; ++x, src += 3)
                dst[x] = Opaque | (U32(src) & 0xFFFFFFu);
            dst[x] = Opaque | std::uint32_t(src[2]) << 16 | std::uint32_t(src[1]) << 8 | src[0];
            return;
        }
        default:
            if (Compression == BitFields) {
                for (int x = 0; x < W; ++x)
                    dst[x] = FromFields(U32(src + 4 * x));
            } else {
                for (int x = 0; x < W; ++x)
                    dst[x] = Opaque | (U32(src + 4 * x) & 0xFFFFFFu);
            }
            return;
        }
    }

    std::uint32_t FromFields(std::uint32_t value) const {
        return Opaque | Red.Of(value) << 16 | Green.Of(value) << 8 | Blue.Of(value);
    }

    // Run-length rows, bottom-up. Every run and every escape must lie inside the picture
    // and the data, and the data must end with its end-of-bitmap mark: a truncated or
    // overrunning file is not a picture.
    void DecodeRunLength(std::vector<std::uint32_t>& pixels) {
        const bool four = Compression == RunLength4;
        std::uint64_t at = PixelOffset - FileHeaderSize;
        int x = 0;
        int row = 0;
        const auto put = [&](std::uint32_t index) {
            if (x >= W || row >= H)
                Invalid();
            pixels[RowIndex(row) * W + x] = Palette[index];
            ++x;
        };
        for (;;) {
            const std::uint8_t* pair = At(at, 2);
            at += 2;
            const std::uint8_t count = pair[0];
            const std::uint8_t value = pair[1];
            if (count > 0) {
                for (int i = 0; i < count; ++i)
                    put(four ? (i % 2 == 0 ? value >> 4 : value & 0xFu) : value);
                continue;
            }
            if (value == 0) { // end of line
                x = 0;
                ++row;
                continue;
            }
            if (value == 1) // end of bitmap
                return;
            if (value == 2) { // move right and up
                const std::uint8_t* delta = At(at, 2);
                at += 2;
                x += delta[0];
                row += delta[1];
                if (x > W || row > H)
                    Invalid();
                continue;
            }
            // A literal run of `value` pixels, padded to a whole 16-bit word.
            const std::uint64_t bytes = four ? (value + 1u) / 2 : value;
            const std::uint8_t* literal = At(at, bytes);
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 == 0 ? literal[i / 2] >> 4 : literal[i / 2] & 0xFu) : literal[i]);
            at += (bytes + 1) / 2 * 2;
        }
    }

    TInputFile& File;
    std::uint64_t BytesLeft;
    TByteBuffer Data; // every byte added is read from the file at once
    std::uint32_t PixelOffset;
    int W = 0;
    int H = 0;
    bool TopDown = false;
    std::uint32_t BitCount = 0;
    std::uint32_t Compression = Rgb;
    TChannel Red{0};
    TChannel Green{0};
    TChannel Blue{0};
    std::vector<std::uint32_t> Palette;
};

} // namespace

TBitmap::TBitmap(int width, int height, TColor fill) {
    const std::uint32_t argb = Opaque | fill.Rgb();
    Assign(width, height,
           std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb), false);
}

void TBitmap::Assign(int width, int height, std::vector<std::uint32_t> pixels, bool hasAlpha) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
        W = H = 0;
        Alpha = false;
        Data.clear();
        return;
    }
    W = width;
    H = height;
    Alpha = hasAlpha;
    Data = std::move(pixels);
}

void TBitmap::FillRect(const TRect& rect, TColor color) {
    const std::uint32_t argb = Opaque | color.Rgb();
    for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, H); ++y)
        for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, W); ++x)
            SetPixel(x, y, argb);
}

TBitmap TBitmap::WithTransparentColor() const {
    if (Empty() || Alpha)
        return *this;
    TBitmap masked = *this;
    const std::uint32_t transparent = Pixel(0, H - 1);
    for (std::uint32_t& pixel : masked.Data) {
        if (pixel == transparent)
            pixel = 0;
    }
    masked.Alpha = true;
    return masked;
}

void TBitmap::LoadFromFile(const std::string& fileName) {
    TInputFile::TOpenError error = TInputFile::oeNone;
    const std::unique_ptr<TInputFile> file = OpenInputFile(fileName, error);
    if (!file) {
        // Something that is there but is no file (a FIFO, a device) is no picture either.
        if (error == TInputFile::oeNotRegular)
            Invalid();
        throw TFileError("Cannot open file " + fileName);
    }
    // The file header says where the pixels start; the info header how many follow. Only
    // what they promise is read, and never more than a picture of the game can need.
    constexpr std::size_t FileHeaderSize = 14;
    std::array<std::uint8_t, FileHeaderSize> header{};
    if (file->Size() < FileHeaderSize + 12 || file->Size() > MaxBitmapFileBytes)
        Invalid();
    ReadExactly(*file, header.data(), header.size());
    if (header[0] != 'B' || header[1] != 'M')
        Invalid();
    const std::uint32_t pixelOffset = U32(header.data() + 10);
    TBitmap decoded;
    TBmpDecoder(*file, file->Size() - FileHeaderSize, pixelOffset).Decode(decoded);
    *this = std::move(decoded);
}

bool TBitmap::LoadPicture(const std::string& fileName) {
    TInputFile::TOpenError error = TInputFile::oeNone;
    const std::unique_ptr<TInputFile> file = OpenInputFile(fileName, error);
    if (!file || file->Size() < PngHeaderBytes || file->Size() > MaxPictureFileBytes)
        return false;
    // The header first: a file that is no picture of ours is not read any further.
    TByteBuffer bytes(PngHeaderBytes);
    if (!ReadAll(*file, bytes.data(), bytes.size()) ||
        !PngHeaderIsSound(bytes.data(), bytes.size()))
        return false;
    bytes.resize(static_cast<std::size_t>(file->Size()));
    if (!ReadAll(*file, bytes.data() + PngHeaderBytes, bytes.size() - PngHeaderBytes))
        return false;
    return DecodePng(bytes.data(), bytes.size(), *this);
}

} // namespace tk
