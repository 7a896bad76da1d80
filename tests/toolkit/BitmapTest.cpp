// Tests of TBitmap: BMP files of every depth decode exactly, damaged and oversized ones are
// refused.
#include "BmpFiles.h"
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace tk;

namespace {

using namespace BmpFile;

TBitmap Load(const std::string& name) {
    TBitmap bitmap;
    bitmap.LoadFromFile(name);
    return bitmap;
}

class BitmapFiles : public TScratchDirTest {};

struct TDepthCase {
    TBmpFormat Format;
    int Width;
    int Height;
};

void PrintTo(const TDepthCase& c, std::ostream* out) {
    *out << c.Format.Name;
}

class BitmapDepths : public BitmapFiles, public ::testing::WithParamInterface<TDepthCase> {};

// The cell and menu pictures must load with their exact size and pixels whatever depth, row
// order, compression and row padding (odd widths pad rows to 4 bytes) the file was saved in.
TEST_P(BitmapDepths, DecodeToTheirExactPixels) {
    const TDepthCase& c = GetParam();
    const TBitmap picture = TestPicture(c.Width, c.Height, c.Format);
    WriteFile("good.bmp", Encode(picture, c.Format, 0xA5)); // a 32-bit pixel's 4th byte is no alpha
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.LoadFromFile("good.bmp");
    EXPECT_FALSE(bitmap.HasAlpha());
    EXPECT_EQ(FirstDifference(bitmap, picture), "");
}

INSTANTIATE_TEST_SUITE_P(
    Formats, BitmapDepths,
    ::testing::Values(TDepthCase{{"Mono", 1, blBottomUp}, 9, 4},
                      TDepthCase{{"MonoTopDown", 1, blTopDown}, 33, 3},
                      TDepthCase{{"Nibbles", 4, blBottomUp}, 17, 5},
                      TDepthCase{{"NibblesRunLength", 4, blRunLength}, 17, 5},
                      TDepthCase{{"Indexed", 8, blBottomUp}, 17, 3},
                      TDepthCase{{"IndexedTopDown", 8, blTopDown}, 17, 3},
                      TDepthCase{{"IndexedRunLength", 8, blRunLength}, 45, 6},
                      TDepthCase{{"IndexedCoreHeader", 8, blCoreHeader}, 17, 3},
                      TDepthCase{{"HighColour555", 16, blBottomUp}, 33, 7},
                      TDepthCase{{"HighColour565", 16, blBitFields}, 33, 22},
                      TDepthCase{{"TrueColour16x15", 24, blBottomUp}, 16, 15},
                      TDepthCase{{"TrueColour69x69", 24, blBottomUp}, 69, 69},
                      TDepthCase{{"TrueColourTopDown", 24, blTopDown}, 17, 16},
                      TDepthCase{{"TrueColour32", 32, blBottomUp}, 17, 4},
                      TDepthCase{{"TrueColour32BitFields", 32, blBitFields}, 17, 4}),
    [](const auto& info) { return std::string(info.param.Format.Name); });

// A delta escape moves the run-length position right and up; what follows must land there.
TEST_F(BitmapFiles, RunLengthDeltaMovesTheDrawingPosition) {
    THeader header;
    header.Width = 6;
    header.Height = 3;
    header.BitCount = 8;
    header.Compression = RunLength8;
    header.Palette = {0x000000, 0xFF0000, 0x00FF00};
    // Bottom row: two red; then move 3 right and 1 up; there one green; end of bitmap.
    const std::string data{"\x02\x01"
                           "\x00\x02\x03\x01"
                           "\x01\x02"
                           "\x00\x01",
                           10};
    WriteFile("delta.bmp", Assemble(header, data));
    const TBitmap bitmap = Load("delta.bmp");
    ASSERT_EQ(bitmap.Width(), 6);
    ASSERT_EQ(bitmap.Height(), 3);
    EXPECT_EQ(bitmap.Pixel(0, 2), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(1, 2), 0xFFFF0000u);
    EXPECT_EQ(bitmap.Pixel(5, 1), 0xFF00FF00u);
}

// A 24-bit picture of an odd width, so its rows carry padding.
std::string GoodBytes() {
    const TBmpFormat format{"TrueColour", 24, blBottomUp};
    return Encode(TestPicture(17, 16, format), format);
}

// A run-length picture, 8 x 4, and a header for hand-made run-length data of that size.
const TBmpFormat RunLength{"RunLength", 8, blRunLength};
std::string GoodRunLengthBytes() {
    return Encode(TestPicture(8, 4, RunLength), RunLength);
}
// An 8-bit run-length file of the given data, 8 x 4 unless told.
std::string RunLengthFile(const std::string& data, int width = 8, int height = 4) {
    THeader header;
    header.Width = width;
    header.Height = height;
    header.BitCount = 8;
    header.Compression = RunLength8;
    header.Palette = {0x000000, 0xFFFFFF};
    return Assemble(header, data);
}

// A file whose header fields are those of a good 2 x 2 picture but for one change.
std::string BadHeader(const std::function<void(THeader&)>& change) {
    THeader header;
    header.Width = 2;
    header.Height = 2;
    header.BitCount = 24;
    change(header);
    return Assemble(header, std::string(64, '\x40'));
}

// A PNG picture (a 3 x 2 one with an alpha channel).
const std::string PngBytes{"\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52"
                           "\x00\x00\x00\x03\x00\x00\x00\x02\x08\x06\x00\x00\x00\x9d\x74\x66"
                           "\x1a\x00\x00\x00\x1d\x49\x44\x41\x54\x78\xda\x63\xf8\xcf\xc0\xf0"
                           "\x1f\x08\x1b\x18\x40\xe0\x3f\x10\x08\x99\x84\xfd\x6f\x68\x68\x70"
                           "\x00\x00\x83\x68\x0a\xd5\x52\x1f\x03\x6b\x00\x00\x00\x00\x49\x45"
                           "\x4e\x44\xae\x42\x60\x82",
                           86};

struct TBadFileCase {
    const char* Name;
    std::function<void()> Make; // creates "up.bmp" (or not) in the working directory
    const char* Message;
};

void PrintTo(const TBadFileCase& c, std::ostream* out) {
    *out << c.Name;
}

void WriteUp(const std::string& bytes) {
    WriteFile("up.bmp", bytes);
}

class BadBitmap : public BitmapFiles, public ::testing::WithParamInterface<TBadFileCase> {};

const char* const CannotOpen = "Cannot open file up.bmp";
const char* const NotValid = "Bitmap image is not valid";

// A missing or damaged image must stop with the platform's text, never load a broken or
// partial picture; and the bitmap keeps what it had.
TEST_P(BadBitmap, IsRefusedWithTheExactMessageAndTheBitmapKeepsItsPicture) {
    GetParam().Make();
    const TBitmap before = Solid(0x123456, 3, 2);
    TBitmap bitmap = before;
    try {
        bitmap.LoadFromFile("up.bmp");
        FAIL() << "loaded";
    } catch (const TToolkitError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
    EXPECT_EQ(bitmap, before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadBitmap,
    ::testing::Values(
        TBadFileCase{"Missing", [] {}, CannotOpen},
        TBadFileCase{"Directory", [] { fs::create_directory("up.bmp"); }, CannotOpen},
        TBadFileCase{"EmptyFile", [] { WriteUp(""); }, NotValid},
        TBadFileCase{"PngUnderBmpName", [] { WriteUp(PngBytes); }, NotValid},
        TBadFileCase{"TruncatedPixels",
                     [] { WriteUp(GoodBytes().substr(0, GoodBytes().size() - 7)); }, NotValid},
        TBadFileCase{"HeadersOnly", [] { WriteUp(GoodBytes().substr(0, 54)); }, NotValid},
        TBadFileCase{"InfoHeaderCut", [] { WriteUp(GoodBytes().substr(0, 30)); }, NotValid},
        TBadFileCase{"Garbage",
                     [] { WriteUp("BM this is no picture at all, only some text to fill it up"); },
                     NotValid},
        TBadFileCase{"RunLengthWithoutEndMark",
                     [] {
                         const std::string good = GoodRunLengthBytes();
                         WriteUp(good.substr(0, good.size() - 2));
                     },
                     NotValid},
        TBadFileCase{"RunLengthCutInTheMiddle",
                     [] {
                         const std::string good = GoodRunLengthBytes();
                         WriteUp(good.substr(0, good.size() - 9));
                     },
                     NotValid},
        TBadFileCase{"RunLengthRunPastTheRowEnd",
                     [] { WriteUp(RunLengthFile(std::string("\x09\x01\x00\x01", 4))); }, NotValid},
        TBadFileCase{"RunLengthRowsPastTheTop",
                     [] {
                         WriteUp(RunLengthFile(
                             std::string("\x00\x00\x00\x00\x00\x00\x00\x00\x01\x01\x00\x01", 12)));
                     },
                     NotValid},
        TBadFileCase{"RunLengthDeltaOutside",
                     [] { WriteUp(RunLengthFile(std::string("\x00\x02\x09\x00\x00\x01", 6))); },
                     NotValid},
        TBadFileCase{"RunLengthLiteralPastTheData",
                     [] { WriteUp(RunLengthFile(std::string("\x00\x06\x01\x01", 4))); }, NotValid},
        TBadFileCase{"RunLengthTopDown",
                     [] {
                         THeader header;
                         header.Width = 2;
                         header.Height = -1;
                         header.BitCount = 8;
                         header.Compression = RunLength8;
                         header.Palette = {0, 0xFFFFFF};
                         WriteUp(Assemble(header, std::string("\x02\x01\x00\x01", 4)));
                     },
                     NotValid},
        TBadFileCase{"NoPlanes", [] { WriteUp(BadHeader([](THeader& h) { h.Planes = 0; })); },
                     NotValid},
        TBadFileCase{"UnknownDepth", [] { WriteUp(BadHeader([](THeader& h) { h.BitCount = 7; })); },
                     NotValid},
        TBadFileCase{"UnknownCompression",
                     [] { WriteUp(BadHeader([](THeader& h) { h.Compression = 9; })); }, NotValid},
        TBadFileCase{"RunLengthOfTrueColour",
                     [] { WriteUp(BadHeader([](THeader& h) { h.Compression = RunLength8; })); },
                     NotValid},
        TBadFileCase{"ZeroWidth", [] { WriteUp(BadHeader([](THeader& h) { h.Width = 0; })); },
                     NotValid},
        TBadFileCase{"ZeroHeight", [] { WriteUp(BadHeader([](THeader& h) { h.Height = 0; })); },
                     NotValid},
        TBadFileCase{"SidesBeyondAnyPicture",
                     [] {
                         WriteUp(BadHeader([](THeader& h) {
                             h.Width = 100000;
                             h.Height = 100000;
                         }));
                     },
                     NotValid},
        // A few bytes of run-length data that would end the picture at once, in a header
        // whose sides are each allowed but would make a gigabyte of pixels together.
        TBadFileCase{"RunLengthOfMorePixelsThanAnyPicture",
                     [] { WriteUp(RunLengthFile(std::string("\x00\x01", 2), 16384, 16384)); },
                     NotValid},
        TBadFileCase{"PixelsInsideTheHeaders",
                     [] {
                         std::string bytes = GoodBytes();
                         bytes[10] = 20; // pixel offset 20: inside the info header
                         bytes[11] = bytes[12] = bytes[13] = 0;
                         WriteUp(bytes);
                     },
                     NotValid}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file larger than any picture of the game is refused before it is read, however sound
// its header (a 1 GB sparse file: reading it whole would take seconds and a gigabyte);
// a picture with trailing bytes up to the limit still loads.
TEST_F(BitmapFiles, FileLargerThanTheLimitIsRefusedWhateverItsHeaderSays) {
    const std::string small = GoodBytes();
    const struct {
        const char* Name;
        std::uintmax_t Size;
        bool Loads;
    } cases[] = {{"exactly the limit", MaxBitmapFileBytes, true},
                 {"one byte over the limit", MaxBitmapFileBytes + 1, false},
                 {"a gigabyte", 1ull << 30, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteUp(small);
        fs::resize_file("up.bmp", c.Size); // sparse: nothing is written beyond the picture
        TBitmap bitmap;
        if (c.Loads) {
            ASSERT_NO_THROW(bitmap.LoadFromFile("up.bmp"));
            EXPECT_EQ(bitmap.Width(), 17);
            continue;
        }
        try {
            bitmap.LoadFromFile("up.bmp");
            ADD_FAILURE() << "loaded";
        } catch (const TBitmapError& error) {
            EXPECT_STREQ(error.what(), NotValid);
        }
        EXPECT_TRUE(bitmap.Empty());
    }
}

// The decorations are PNG pictures with an alpha channel; a missing or damaged one is left
// out, so loading reports it and keeps what the bitmap held.
TEST_F(BitmapFiles, LoadPictureReadsPngWithAlphaAndRefusesMissingOrDamagedFiles) {
    WriteFile("glyph.png", PngBytes);
    TBitmap picture;
    ASSERT_TRUE(picture.LoadPicture("glyph.png"));
    EXPECT_TRUE(picture.HasAlpha());
    ASSERT_EQ(picture.Width(), 3);
    ASSERT_EQ(picture.Height(), 2);
    EXPECT_EQ(picture.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(picture.Pixel(1, 0), 0x8000FF00u);
    EXPECT_EQ(picture.Pixel(2, 0), 0x00000000u);
    EXPECT_EQ(picture.Pixel(1, 1), 0xFF123456u);
    EXPECT_EQ(picture.Pixel(2, 1), 0x40808080u);

    WriteFile("cut.png", PngBytes.substr(0, 40));
    fs::create_directory("folder.png");
    for (const char* name : {"missing.png", "cut.png", "folder.png"}) {
        SCOPED_TRACE(name);
        TBitmap kept = picture;
        EXPECT_FALSE(kept.LoadPicture(name));
        EXPECT_EQ(kept, picture);
    }
}

// The transparent colour of bitmap pictures is their bottom-left pixel; a picture with its
// own alpha channel, or an empty one, stays as it is.
TEST(BitmapPixels, TransparentColourIsTheBottomLeftPixel) {
    TBitmap glyph = Solid(0x008080, 4, 3);
    glyph.SetPixel(1, 1, 0xFFC80000u);
    glyph.SetPixel(3, 0, 0xFF008080u | 0x00000001u);
    const TBitmap masked = glyph.WithTransparentColor();
    EXPECT_TRUE(masked.HasAlpha());
    EXPECT_EQ(masked.Pixel(0, 2), 0u);
    EXPECT_EQ(masked.Pixel(0, 0), 0u);
    EXPECT_EQ(masked.Pixel(1, 1), 0xFFC80000u);
    EXPECT_EQ(masked.Pixel(3, 0), 0xFF008081u); // a near colour is kept
    EXPECT_EQ(masked.WithTransparentColor(), masked);
    EXPECT_TRUE(TBitmap().WithTransparentColor().Empty());
}

// Pictures are made from pixels and filled in rectangles clipped to the picture; pixels that
// do not make a whole picture make an empty one rather than a broken one.
TEST(BitmapPixels, FillRectIsClippedAndAssignRefusesAWrongPixelCount) {
    TBitmap bitmap(4, 3, clWhite);
    EXPECT_EQ(bitmap.Pixel(3, 2), 0xFFFFFFFFu);
    bitmap.FillRect(TRect{2, 1, 9, 9}, clBlue);
    EXPECT_EQ(bitmap.Pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(bitmap.Pixel(2, 1), 0xFF0000FFu);
    EXPECT_EQ(bitmap.Pixel(3, 2), 0xFF0000FFu);
    EXPECT_EQ(bitmap.Pixel(2, 0), 0xFFFFFFFFu);
    bitmap.FillRect(TRect{-5, -5, 1, 1}, clBlack);
    EXPECT_EQ(bitmap.Pixel(0, 0), 0xFF000000u);

    bitmap.Assign(2, 2, {1, 2, 3, 4}, true);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_TRUE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.Pixel(1, 1), 4u);
    bitmap.Assign(2, 2, {1, 2, 3}, false);
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), 0);
}

} // namespace
