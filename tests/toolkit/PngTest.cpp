// Tests of the PNG decoder and its inflater: every colour type, depth, transparency and
// interlace decodes to its exact pixels, codes of every length inflate; damaged, cut and
// oversized files are refused.
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Inflate.h"
#include "toolkit/Png.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tk;

#ifndef TESSELLON_PNG_DIR
#error "TESSELLON_PNG_DIR must name the folder of the PNG test files"
#endif

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

fs::path Fixture(const std::string& name) {
    return fs::path(TESSELLON_PNG_DIR) / (name + ".png");
}

// ---- the pattern every test file holds (png/make_fixtures.py writes it) ----

unsigned Sample(int x, int y, int channel, int depth) {
    return ((x * 37u + y * 101u + channel * 59u + x * y * 11u) * 40503u) % (1u << depth);
}

unsigned PaletteSize(int depth) {
    return std::min(1u << depth, 100u);
}

// A sample scaled to 8 bits; 16-bit ones are rounded as Qt narrows them.
std::uint32_t Eight(unsigned v, int depth) {
    if (depth == 16)
        return (v - (v >> 8) + 0x80) >> 8;
    return v * 255u / ((1u << depth) - 1);
}

enum TKind { Grey, Rgb, Palette, GreyAlpha, Rgba };

struct TPngCase {
    const char* Name;
    TKind Kind;
    int Depth;
    int Width;
    int Height;
    bool Key; // tRNS: the colour of pixel (1, 0), or the first half of the palette's alphas
};

void PrintTo(const TPngCase& c, std::ostream* out) {
    *out << c.Name;
}

std::uint32_t ExpectedPixel(const TPngCase& c, int x, int y) {
    const int d = c.Depth;
    const auto s = [&](int channel) { return Sample(x, y, channel, d); };
    const auto grey = [&](unsigned v) { return Eight(v, d) * 0x010101u; };
    const auto rgb = [&] { return Eight(s(0), d) << 16 | Eight(s(1), d) << 8 | Eight(s(2), d); };
    switch (c.Kind) {
    case Grey:
        return (c.Key && s(0) == Sample(1, 0, 0, d) ? 0u : 0xFF000000u) | grey(s(0));
    case Rgb: {
        const bool keyed = c.Key && s(0) == Sample(1, 0, 0, d) && s(1) == Sample(1, 0, 1, d) &&
                           s(2) == Sample(1, 0, 2, d);
        return (keyed ? 0u : 0xFF000000u) | rgb();
    }
    case Palette: {
        const unsigned n = PaletteSize(d);
        const unsigned i = s(0) % n;
        const std::uint32_t alpha = c.Key && i < (n + 1) / 2 ? i * 53 % 256 : 255;
        return alpha << 24 | (i * 67 % 256) << 16 | (i * 139 % 256) << 8 | (255 - i * 29) % 256;
    }
    case GreyAlpha:
        return Eight(s(1), d) << 24 | grey(s(0));
    case Rgba:
        return Eight(s(3), d) << 24 | rgb();
    }
    return 0;
}

class PngFormats : public ::testing::TestWithParam<TPngCase> {};

// Each file decodes to the pattern's exact pixels, with an alpha channel exactly when the
// format has one or transparency, the bitmap's flag included.
TEST_P(PngFormats, DecodeToTheirExactPixels) {
    const TPngCase& c = GetParam();
    TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadPicture(Fixture(c.Name).string()));
    ASSERT_EQ(bitmap.Width(), c.Width);
    ASSERT_EQ(bitmap.Height(), c.Height);
    const bool alpha = c.Kind == GreyAlpha || c.Kind == Rgba || c.Key;
    EXPECT_EQ(bitmap.HasAlpha(), alpha);
    int transparent = 0;
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x) {
            ASSERT_EQ(bitmap.Pixel(x, y), ExpectedPixel(c, x, y)) << "pixel " << x << "," << y;
            transparent += bitmap.Pixel(x, y) >> 24 == 0;
        }
    if (c.Key && c.Kind != Palette) {
        EXPECT_GT(transparent, 0); // the key colour does occur
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PngFormats,
    ::testing::Values(
        TPngCase{"grey1", Grey, 1, 7, 5, false}, TPngCase{"grey2", Grey, 2, 7, 5, false},
        TPngCase{"grey4", Grey, 4, 7, 5, false}, TPngCase{"grey8", Grey, 8, 7, 5, false},
        TPngCase{"grey16", Grey, 16, 7, 5, false}, TPngCase{"rgb8", Rgb, 8, 7, 5, false},
        TPngCase{"rgb16", Rgb, 16, 7, 5, false}, TPngCase{"palette1", Palette, 1, 7, 5, false},
        TPngCase{"palette2", Palette, 2, 7, 5, false},
        TPngCase{"palette4", Palette, 4, 7, 5, false},
        TPngCase{"palette8", Palette, 8, 7, 5, false},
        TPngCase{"greyalpha8", GreyAlpha, 8, 7, 5, false},
        TPngCase{"greyalpha16", GreyAlpha, 16, 7, 5, false},
        // Dynamic codes, the data split over many chunks, and ancillary chunks to skip.
        TPngCase{"rgba8", Rgba, 8, 40, 30, false}, TPngCase{"rgba16", Rgba, 16, 7, 5, false},
        TPngCase{"grey1key", Grey, 1, 7, 5, true}, TPngCase{"grey8key", Grey, 8, 7, 5, true},
        TPngCase{"grey16key", Grey, 16, 7, 5, true}, TPngCase{"rgb8key", Rgb, 8, 7, 5, true},
        TPngCase{"rgb16key", Rgb, 16, 7, 5, true},
        TPngCase{"palette4alpha", Palette, 4, 7, 5, true},
        TPngCase{"palette8alpha", Palette, 8, 23, 19, true},
        TPngCase{"grey1adam7", Grey, 1, 11, 9, false},
        TPngCase{"palette2adam7", Palette, 2, 11, 9, false},
        TPngCase{"rgb16adam7", Rgb, 16, 11, 9, false},
        TPngCase{"rgba8adam7", Rgba, 8, 11, 9, false},
        // Interlaced pictures too small for some passes: those passes hold no rows at all.
        TPngCase{"greyalpha8adam7", GreyAlpha, 8, 5, 3, false},
        TPngCase{"rgb8adam7", Rgb, 8, 1, 1, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- hand-made files ----

void Put32(TBytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

TBytes Chunk(const char* type, const TBytes& data) {
    TBytes out;
    Put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc32(out.data() + 4, out.size() - 4));
    return out;
}

TBytes Header(std::uint32_t width, std::uint32_t height, int depth = 8, int type = 0,
              int interlace = 0) {
    TBytes data;
    Put32(data, width);
    Put32(data, height);
    data.insert(data.end(), {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(type), 0,
                             0, static_cast<std::uint8_t>(interlace)});
    return data;
}

TBytes Png(const TBytes& header, const std::vector<TBytes>& chunks) {
    TBytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const TBytes ihdr = Chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    for (const TBytes& chunk : chunks)
        out.insert(out.end(), chunk.begin(), chunk.end());
    const TBytes end = Chunk("IEND", {});
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

// A zlib stream around deflate data, with the checksum of `checked`.
TBytes Zlib(const TBytes& deflate, const TBytes& checked) {
    TBytes out{0x78, 0x01};
    out.insert(out.end(), deflate.begin(), deflate.end());
    Put32(out, Adler32(checked.data(), checked.size()));
    return out;
}

// A zlib stream of one stored block.
TBytes Stored(const TBytes& raw) {
    const auto n = static_cast<std::uint16_t>(raw.size());
    TBytes deflate{0x01, static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                   static_cast<std::uint8_t>(~n), static_cast<std::uint8_t>(~n >> 8)};
    deflate.insert(deflate.end(), raw.begin(), raw.end());
    return Zlib(deflate, raw);
}

// Deflate bits, first bit lowest; Huffman codes go in from their first (highest) bit.
class TBitWriter {
public:
    void Bits(unsigned value, int count) {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1u);
    }
    void Code(unsigned code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1u);
    }
    // A fixed-code literal/length symbol.
    void Fixed(unsigned symbol) {
        if (symbol < 144)
            Code(0x30 + symbol, 8);
        else if (symbol < 256)
            Code(0x190 + symbol - 144, 9);
        else if (symbol < 280)
            Code(symbol - 256, 7);
        else
            Code(0xC0 + symbol - 280, 8);
    }
    // Pads to the next byte, as a stored block's length starts there.
    void ToByte() { Used = 0; }
    TBytes Done() const { return Out; }

private:
    void Bit(unsigned bit) {
        if (Used == 0)
            Out.push_back(0);
        Out.back() |= static_cast<std::uint8_t>(bit << Used);
        Used = (Used + 1) % 8;
    }
    TBytes Out;
    int Used = 0;
};

// A 2 x 2 grey picture: two rows of a filter byte and two pixels.
const TBytes TwoByTwo{0, 10, 20, 0, 30, 40};

// A fixed-code block that writes one zero and then copies it `copies` times 258 bytes over.
TBytes ZerosStream(int copies) {
    TBitWriter w;
    w.Bits(1, 1);
    w.Bits(1, 2);
    w.Fixed(0);
    for (int i = 0; i < copies; ++i) {
        w.Fixed(285); // length 258
        w.Code(0, 5); // distance 1
    }
    w.Fixed(256);
    return Zlib(w.Done(), TBytes(1 + 258 * static_cast<std::size_t>(copies), 0));
}

// Deflate data whose first block starts with the bits the function writes.
TBytes Deflate(void (*write)(TBitWriter&)) {
    TBitWriter w;
    write(w);
    return Zlib(w.Done(), TwoByTwo);
}

// A dynamic block's header of 257 literal/length and one distance lengths, and a code-length
// code of the four first symbols (16, 17, 18, 0) with the given lengths.
void DynamicHeader(TBitWriter& w, unsigned l16, unsigned l17, unsigned l18, unsigned l0) {
    w.Bits(1, 1);
    w.Bits(2, 2);
    w.Bits(0, 5);
    w.Bits(0, 5);
    w.Bits(0, 4);
    for (unsigned length : {l16, l17, l18, l0})
        w.Bits(length, 3);
}

TBytes WithByte(TBytes bytes, std::size_t at, std::uint8_t value) {
    bytes.at(at) = value;
    return bytes;
}

TBytes Slice(const TBytes& bytes, std::size_t from, std::size_t to) {
    return TBytes(bytes.begin() + from, bytes.begin() + to);
}

struct TDamageCase {
    const char* Name;
    TBytes Bytes;
};

void PrintTo(const TDamageCase& c, std::ostream* out) {
    *out << c.Name;
}

class DamagedPng : public ::testing::TestWithParam<TDamageCase> {};

// Anything but a sound picture within the limits is refused, and the bitmap keeps what it
// held. (The first case is the sound file the others are made from.)
TEST_P(DamagedPng, IsRefusedAndTheBitmapKeepsItsPicture) {
    const TBytes& bytes = GetParam().Bytes;
    const TBitmap before = Solid(0x123456, 3, 2);
    TBitmap bitmap = before;
    EXPECT_FALSE(DecodePng(bytes.data(), bytes.size(), bitmap));
    EXPECT_EQ(bitmap, before);
}

const TBytes Good = Png(Header(2, 2), {Chunk("IDAT", Stored(TwoByTwo))});

TEST(SoundPng, TheFileTheDamagedOnesAreMadeFromDecodes) {
    TBitmap bitmap;
    ASSERT_TRUE(DecodePng(Good.data(), Good.size(), bitmap));
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.Pixel(1, 0), 0xFF141414u);
    EXPECT_EQ(bitmap.Pixel(0, 1), 0xFF1E1E1Eu);
    // A damaged ancillary chunk is dropped, not the picture; so are a grey picture's palette
    // and transparency that does not fit it.
    TBytes gamma = Chunk("gAMA", {0, 1, 0x86, 0xA0});
    gamma.back() ^= 1;
    const TBytes extras = Png(Header(2, 2), {gamma, Chunk("PLTE", {1, 2, 3}), Chunk("tRNS", {0}),
                                             Chunk("IDAT", Stored(TwoByTwo))});
    ASSERT_TRUE(DecodePng(extras.data(), extras.size(), bitmap));
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF282828u);
}

// The Paeth filter breaks a tie between the byte above and the one above-left for the one
// above: left 110, above 80, above-left 100 predict 80 (too rare in the test files to show).
TEST(SoundPng, PaethTiesGoToTheByteAbove) {
    const TBytes paeth = Png(Header(2, 2), {Chunk("IDAT", Stored({0, 100, 80, 4, 10, 5}))});
    TBitmap bitmap;
    ASSERT_TRUE(DecodePng(paeth.data(), paeth.size(), bitmap));
    EXPECT_EQ(bitmap.Pixel(0, 1), 0xFF6E6E6Eu);
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFF555555u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPng,
    ::testing::Values(
        TDamageCase{"NoSignature", WithByte(Good, 1, 'Q')},
        TDamageCase{"HeaderCrc", WithByte(Good, 29, Good[29] ^ 1)},
        TDamageCase{"DataCrc", WithByte(Good, Good.size() - 13, Good[Good.size() - 13] ^ 1)},
        TDamageCase{"EndCrc", WithByte(Good, Good.size() - 1, Good[Good.size() - 1] ^ 1)},
        TDamageCase{"NoEnd", TBytes(Good.begin(), Good.end() - 12)},
        TDamageCase{"ChunkLongerThanTheFile", WithByte(Good, 33, 0x40)},
        TDamageCase{"ZeroWidth", Png(Header(0, 2), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"WiderThanAnyPicture",
                    Png(Header(16385, 1), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"TallerThanAnyPicture",
                    Png(Header(1, 16385), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"MorePixelsThanAnyPicture",
                    Png(Header(4097, 4096), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"RgbOfFourBits", Png(Header(2, 2, 4, 2), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"PaletteOf16Bits", Png(Header(2, 2, 16, 3), {Chunk("PLTE", {1, 2, 3}),
                                                                 Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"ColourTypeOne", Png(Header(2, 2, 8, 1), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"InterlaceTwo", Png(Header(2, 2, 8, 0, 2), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"PaletteMissing", Png(Header(2, 2, 8, 3), {Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"PaletteNotOfWholeEntries",
                    Png(Header(2, 2, 8, 3),
                        {Chunk("PLTE", {1, 2, 3, 4}), Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"UnknownCriticalChunk",
                    Png(Header(2, 2), {Chunk("XKCD", {}), Chunk("IDAT", Stored(TwoByTwo))})},
        TDamageCase{"DataChunksApart",
                    Png(Header(2, 2),
                        {Chunk("IDAT", Slice(Stored(TwoByTwo), 0, 5)), Chunk("tEXt", {'a', 0, 'b'}),
                         Chunk("IDAT", Slice(Stored(TwoByTwo), 5, 17))})},
        TDamageCase{"NoData", Png(Header(2, 2), {})},
        TDamageCase{"UnknownFilter",
                    Png(Header(2, 2), {Chunk("IDAT", Stored({0, 10, 20, 5, 30, 40}))})},
        TDamageCase{"DataShorterThanPromised",
                    Png(Header(2, 2), {Chunk("IDAT", Stored({0, 10, 20, 0, 30}))})},
        TDamageCase{"DataLongerThanPromised",
                    Png(Header(2, 2), {Chunk("IDAT", Stored({0, 10, 20, 0, 30, 40, 0}))})},
        // Ten megabytes of zeros from a 50 KB stream, for a picture of 6 bytes.
        TDamageCase{"ZipBomb", Png(Header(2, 2), {Chunk("IDAT", ZerosStream(40000))})},
        TDamageCase{"NotDeflate",
                    Png(Header(2, 2), {Chunk("IDAT", WithByte(Stored(TwoByTwo), 0, 0x79))})},
        TDamageCase{"ZlibHeaderCheck",
                    Png(Header(2, 2), {Chunk("IDAT", WithByte(Stored(TwoByTwo), 1, 0x02))})},
        TDamageCase{"PresetDictionary",
                    Png(Header(2, 2), {Chunk("IDAT", WithByte(Stored(TwoByTwo), 1, 0xBB))})},
        TDamageCase{"Adler", Png(Header(2, 2), {Chunk("IDAT", WithByte(Stored(TwoByTwo), 16, 0))})},
        TDamageCase{"StoredLengthNotComplemented",
                    Png(Header(2, 2), {Chunk("IDAT", WithByte(Stored(TwoByTwo), 5, 0))})},
        TDamageCase{"BlockTypeThree", Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                                   w.Bits(1, 1);
                                                                   w.Bits(3, 2);
                                                               }))})},
        TDamageCase{"CopyBeforeTheStart",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 w.Bits(1, 1);
                                                 w.Bits(1, 2);
                                                 w.Fixed(257); // length 3
                                                 w.Code(0, 5); // distance 1, with nothing before
                                                 w.Fixed(256);
                                             }))})},
        TDamageCase{"LengthSymbol286", Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                                    w.Bits(1, 1);
                                                                    w.Bits(1, 2);
                                                                    w.Fixed(0);
                                                                    w.Fixed(286);
                                                                }))})},
        TDamageCase{"DistanceSymbol30", Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                                     w.Bits(1, 1);
                                                                     w.Bits(1, 2);
                                                                     w.Fixed(0);
                                                                     w.Fixed(257);
                                                                     w.Code(30, 5);
                                                                 }))})},
        TDamageCase{"CodeLengthCodeOversubscribed",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 DynamicHeader(w, 1, 1, 1, 0);
                                             }))})},
        TDamageCase{"CodeLengthCodeIncomplete",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 DynamicHeader(w, 0, 0, 1, 0);
                                             }))})},
        TDamageCase{"RepeatWithNothingBefore",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 DynamicHeader(w, 1, 0, 0, 1); // 0: code 0, 16: 1
                                                 w.Code(1, 1);
                                                 w.Bits(0, 2);
                                             }))})},
        TDamageCase{"RepeatPastTheLengths",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 DynamicHeader(w, 0, 0, 1, 1); // 0: code 0, 18: 1
                                                 for (int i = 0; i < 2; ++i) {
                                                     w.Code(1, 1);
                                                     w.Bits(127, 7); // 138 zeros
                                                 }
                                             }))})},
        TDamageCase{"NoEndOfBlockCode",
                    Png(Header(2, 2), {Chunk("IDAT", Deflate([](TBitWriter& w) {
                                                 DynamicHeader(w, 0, 0, 1, 1);
                                                 w.Code(1, 1);
                                                 w.Bits(127, 7); // 138 zeros
                                                 w.Code(1, 1);
                                                 w.Bits(109, 7); // 120 zeros: all 258 lengths
                                             }))})}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- the inflater on its own ----

// The canonical codes of a set of code lengths (0: no code).
std::vector<unsigned> CanonicalCodes(const std::vector<int>& lengths) {
    std::vector<unsigned> count(16), next(16), codes(lengths.size());
    for (int length : lengths)
        ++count[length];
    count[0] = 0;
    for (int len = 1; len < 16; ++len)
        next[len] = (next[len - 1] + count[len - 1]) << 1;
    for (std::size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i] != 0)
            codes[i] = next[lengths[i]]++;
    return codes;
}

// Deflate data that needs every way a code is read: a dynamic block whose literal/length and
// distance codes run from 1 to 15 bits (both sides of a one-look-up table), ending after
// `shift` more 9-bit literals, so that its end falls at any bit of a byte; a stored block,
// which starts on the next byte boundary whatever bits were read ahead; and a fixed block
// whose copy reaches back to the very first byte (or, with `pastTheStart`, one byte before
// it). `expected` gets what it inflates to.
TBytes EveryKindOfCode(TBytes& expected, int shift, bool pastTheStart) {
    TBitWriter w;
    expected.clear();
    const auto copy = [&](std::size_t length, std::size_t distance) {
        for (std::size_t i = 0; i < length; ++i)
            expected.push_back(expected[expected.size() - distance]);
    };
    // The end of the block of 1 bit (so that bits are left over after it), literals 20, 30,
    // ... 130 of 2 to 13 bits, length code 257 (3) of 14 bits, literals 10 and 140 of 15;
    // distance codes 0 to 14 of 1 to 15 bits, 15 of 15.
    std::vector<int> literalLengths(258, 0);
    literalLengths[256] = 1;
    for (int i = 1; i < 13; ++i)
        literalLengths[10 * (i + 1)] = i + 1;
    literalLengths[257] = 14;
    literalLengths[10] = 15;
    literalLengths[140] = 15;
    std::vector<int> distanceLengths(16);
    for (int i = 0; i < 15; ++i)
        distanceLengths[i] = i + 1;
    distanceLengths[15] = 15;
    const std::vector<unsigned> literals = CanonicalCodes(literalLengths);
    const std::vector<unsigned> distances = CanonicalCodes(distanceLengths);
    const auto literal = [&](unsigned symbol) { w.Code(literals[symbol], literalLengths[symbol]); };
    const auto distance = [&](unsigned symbol) {
        w.Code(distances[symbol], distanceLengths[symbol]);
    };

    w.Bits(0, 1);
    w.Bits(2, 2);
    w.Bits(258 - 257, 5);
    w.Bits(16 - 1, 5);
    w.Bits(19 - 4, 4);
    // The code-length code: lengths 0 to 15 of 4 bits each, no repeat codes.
    for (unsigned symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15})
        w.Bits(symbol < 16 ? 4 : 0, 3);
    for (int length : literalLengths)
        w.Code(static_cast<unsigned>(length), 4);
    for (int length : distanceLengths)
        w.Code(static_cast<unsigned>(length), 4);
    for (unsigned i = 0; i < 200; ++i) {
        const unsigned symbol = i % 14 == 13 ? 140 : 10 * (i % 14 + 1);
        literal(symbol);
        expected.push_back(static_cast<std::uint8_t>(symbol));
    }
    // Copies of length 3 with distance codes of 9, 10, 15 and 1 bits and their extra bits.
    const struct {
        unsigned Code, ExtraBits, Extra, Distance;
    } copies[] = {
        {8, 3, 3, 17 + 3}, {9, 3, 0, 25}, {14, 6, 5, 129 + 5}, {15, 6, 2, 193 + 2}, {0, 0, 0, 1}};
    for (const auto& c : copies) {
        literal(257);
        distance(c.Code);
        w.Bits(c.Extra, static_cast<int>(c.ExtraBits));
        copy(3, c.Distance);
    }
    for (int i = 0; i < shift; ++i) {
        literal(90);
        expected.push_back(90);
    }
    literal(256);

    w.Bits(0, 1);
    w.Bits(0, 2);
    w.ToByte();
    w.Bits(3, 16);
    w.Bits(0xFFFF ^ 3, 16);
    for (unsigned byte : {'x', 'y', 'z'}) {
        w.Bits(byte, 8);
        expected.push_back(static_cast<std::uint8_t>(byte));
    }

    // Distance code 15 is 193 and 6 extra bits.
    w.Bits(1, 1);
    w.Bits(1, 2);
    const std::size_t written = expected.size();
    w.Fixed(257);
    w.Code(15, 5);
    w.Bits(static_cast<unsigned>(written - 193 + (pastTheStart ? 1 : 0)), 6);
    if (!pastTheStart)
        copy(3, written);
    w.Fixed(256);
    return Zlib(w.Done(), expected);
}

// Long and short codes, a copy from the first byte, a stored block after Huffman ones ending
// at any bit: each stream inflates exactly, and refuses to when cut anywhere or when the copy
// reaches before the start.
TEST(Inflate, CodesOfEveryLengthAndAStoredBlockAmongThem) {
    for (int shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE(shift);
        TBytes expected;
        const TBytes stream = EveryKindOfCode(expected, shift, false);
        ASSERT_EQ(expected.size(), 200u + 5 * 3 + shift + 3 + 3);
        TByteBuffer out;
        ASSERT_TRUE(InflateZlib(stream.data(), stream.size(), expected.size(), out));
        EXPECT_EQ(TBytes(out.begin(), out.end()), expected);
        for (std::size_t size = 0; size < stream.size(); ++size)
            ASSERT_FALSE(InflateZlib(stream.data(), size, expected.size(), out)) << size;

        TBytes tooFar;
        const TBytes past = EveryKindOfCode(tooFar, shift, true);
        EXPECT_FALSE(InflateZlib(past.data(), past.size(), expected.size(), out));
        EXPECT_FALSE(InflateZlib(past.data(), past.size(), tooFar.size(), out));
    }
}

// The checksum sums bytes side by side and takes the modulo once a block: it must equal the
// sums taken a byte at a time, at the lengths around a turn and a block, and on bytes of 0xFF,
// which bring the sums nearest to overflowing before the modulo.
TEST(Inflate, Adler32IsTheSumsTakenAByteAtATime) {
    const auto reference = [](const TBytes& bytes, std::size_t size) {
        std::uint32_t a = 1;
        std::uint32_t b = 0;
        for (std::size_t i = 0; i < size; ++i) {
            a = (a + bytes[i]) % 65521;
            b = (b + a) % 65521;
        }
        return b << 16 | a;
    };
    TBytes varied(3 * 5552 + 40);
    for (std::size_t i = 0; i < varied.size(); ++i)
        varied[i] = static_cast<std::uint8_t>(i * 7919 ^ i >> 5);
    const TBytes full(varied.size(), 0xFF);
    for (const TBytes* bytes : std::initializer_list<const TBytes*>{&varied, &full})
        for (const std::size_t size : {0, 1, 15, 16, 17, 31, 33, 5535, 5551, 5552, 5553, 5568,
                                       2 * 5552 - 1, 2 * 5552 + 17, 3 * 5552 + 40})
            EXPECT_EQ(Adler32(bytes->data(), size), reference(*bytes, size))
                << size << (bytes == &full ? " bytes of 0xFF" : " bytes");
}

// A file cut anywhere is refused, wherever the cut falls: in a chunk's length, its data, a
// Huffman code or the checksum.
TEST(CutPng, EveryPrefixIsRefused) {
    for (const char* name : {"rgba8", "palette8alpha", "grey16key"}) {
        SCOPED_TRACE(name);
        const TBytes bytes = ReadBytes(Fixture(name));
        TBitmap bitmap;
        ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), bitmap));
        for (std::size_t size = 0; size < bytes.size(); ++size)
            ASSERT_FALSE(DecodePng(bytes.data(), size, bitmap)) << size << " bytes";
    }
}

class PngFiles : public TScratchDirTest {};

// A picture file is read only when it is a regular file within the size limit that starts
// with a sound header; anything else is refused and the bitmap keeps its picture.
TEST_F(PngFiles, OnlyRegularFilesWithinTheLimitAreRead) {
    const TBytes good = ReadBytes(Fixture("rgb8"));
    const auto write = [](const char* name, const TBytes& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    write("good.png", good);
    write("empty.png", {});
    write("headeronly.png", TBytes(good.begin(), good.begin() + PngHeaderBytes));
    write("atlimit.png", good);
    fs::resize_file("atlimit.png", MaxPictureFileBytes); // sparse: trailing zeros after IEND
    write("overlimit.png", good);
    fs::resize_file("overlimit.png", MaxPictureFileBytes + 1);
    fs::create_directory("folder.png");

    TBitmap picture;
    ASSERT_TRUE(picture.LoadPicture("good.png"));
    TBitmap limit;
    ASSERT_TRUE(limit.LoadPicture("atlimit.png"));
    EXPECT_EQ(limit, picture);
    for (const char* name :
         {"missing.png", "empty.png", "headeronly.png", "overlimit.png", "folder.png"}) {
        SCOPED_TRACE(name);
        TBitmap kept = Solid(0xABCDEF, 2, 3);
        EXPECT_FALSE(kept.LoadPicture(name));
        EXPECT_EQ(kept, Solid(0xABCDEF, 2, 3));
    }
}

} // namespace
