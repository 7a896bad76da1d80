// How long decoding the game's own pictures takes: its PNG decorations from memory, their
// compressed data alone, and its BMP cells and buttons from disk (the page cache).
#include "toolkit/Bitmap.h"
#include "toolkit/Inflate.h"
#include "toolkit/Png.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tk;

namespace {

using TBytes = std::vector<std::uint8_t>;

const char* const PngFiles[] = {"title", "program", "icon", "glyph_start", "glyph_fame"};
const char* const BmpFiles[] = {"menu1_0", "menu1_1", "menu1_2", "menu1_3", "menu1_4",
                                "menu1_5", "menu1_6", "menu1_7", "menu1_8", "up",
                                "down",    "checked", "empty"};

std::string DataFile(const std::string& name) {
    return std::string(TESSELLON_DATA_DIR) + "/" + name;
}

// A file that cannot be opened gives an empty vector rather than an error.
TBytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return TBytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// PNG stores its integers most significant byte first, so bytes 0, 0, 1, 1 give 257. The casts
// keep the shifts unsigned; a plain byte would be promoted to int, where a high top byte reaches
// the sign bit.
std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A PNG file's zlib stream (its data chunks joined) and the size of what it inflates to, for
// the 8-bit RGBA pictures of the game, none of them interlaced.
struct TStream {
    TBytes Compressed;
    // In bytes, counting the filter byte in front of each row.
    std::size_t Size = 0;
};

TStream StreamOf(const TBytes& png) {
    TStream stream;
    // The header chunk comes first: 8 bytes of signature, 4 of length and 4 of type put the width
    // at 16 and the height at 20.
    const std::uint32_t width = Be32(png.data() + 16);
    const std::uint32_t height = Be32(png.data() + 20);
    // Each row is one filter byte and four bytes per pixel, so a 16 x 16 picture inflates to 16 *
    // 65 = 1040 bytes.
    stream.Size = std::size_t(height) * (1 + 4 * std::size_t(width));
    // A chunk is length, type, data and checksum, 12 bytes besides its data. The header chunk at 8
    // holds 13 bytes, so the next one starts at 33.
    for (std::size_t pos = 8; pos + 12 <= png.size();) {
        const std::uint32_t length = Be32(png.data() + pos);
        // One zlib stream may be split over several of these chunks at any byte, so they are
        // joined in file order.
        if (std::memcmp(png.data() + pos + 4, "IDAT", 4) == 0)
            stream.Compressed.insert(stream.Compressed.end(), png.begin() + pos + 8,
                                     png.begin() + pos + 8 + length);
        pos += 12 + length;
    }
    return stream;
}

// Call it after the timing loop, when the iteration count is final.
void PngLabel(benchmark::State& state, const char* name, std::size_t pixels) {
    state.SetLabel(name);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
}

} // namespace

static void BM_DecodePng(benchmark::State& state) {
    const char* name = PngFiles[state.range(0)];
    const TBytes bytes = ReadBytes(DataFile(std::string(name) + ".png"));
    TBitmap bitmap;
    // An untimed decode first, so that a bad file is reported instead of timed.
    if (!DecodePng(bytes.data(), bytes.size(), bitmap)) {
        state.SkipWithError("the picture does not decode");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodePng(bytes.data(), bytes.size(), bitmap));
        benchmark::ClobberMemory();
    }
    PngLabel(state, name, static_cast<std::size_t>(bitmap.Width()) * bitmap.Height());
}
// DenseRange includes both ends, hence the - 1: five names give arguments 0 to 4.
BENCHMARK(BM_DecodePng)->DenseRange(0, std::size(PngFiles) - 1);

static void BM_InflatePng(benchmark::State& state) {
    const char* name = PngFiles[state.range(0)];
    // Reading the file and joining its chunks stay outside the timed loop.
    const TStream stream = StreamOf(ReadBytes(DataFile(std::string(name) + ".png")));
    TByteBuffer out;
    if (!InflateZlib(stream.Compressed.data(), stream.Compressed.size(), stream.Size, out)) {
        state.SkipWithError("the data does not inflate");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            InflateZlib(stream.Compressed.data(), stream.Compressed.size(), stream.Size, out));
        benchmark::ClobberMemory();
    }
    state.SetLabel(name);
    // Throughput counts inflated bytes, not compressed ones.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.Size));
}
BENCHMARK(BM_InflatePng)->DenseRange(0, std::size(PngFiles) - 1);

// Every BMP the game loads at its start, read and decoded from the files.
static void BM_LoadBmps(benchmark::State& state) {
    std::vector<std::string> paths;
    for (const char* name : BmpFiles)
        paths.push_back(DataFile(std::string(name) + ".bmp"));
    TBitmap bitmap;
    std::size_t pixels = 0;
    // This untimed pass adds up the pixels of the whole set and also brings the files into the
    // page cache.
    for (const std::string& path : paths) {
        bitmap.LoadFromFile(path);
        pixels += static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
    }
    for (auto _ : state) {
        for (const std::string& path : paths) {
            bitmap.LoadFromFile(path);
            benchmark::DoNotOptimize(bitmap.Bits());
        }
        benchmark::ClobberMemory();
    }
    // One iteration loads the whole set, so its item count is the sum over all the pictures.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
}
BENCHMARK(BM_LoadBmps);
