// Our BMP and PNG decoders against Qt's: the data files and test files decode to the same pixels.
#include "BmpFiles.h"
#include "ToolkitFixture.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

using namespace tk;

#ifndef TESSELLON_DATA_DIR
#error "TESSELLON_DATA_DIR must name the folder of the game's data files"
#endif
#ifndef TESSELLON_PNG_DIR
#error "TESSELLON_PNG_DIR must name the folder of the PNG test files"
#endif

namespace {

// Where our decoding and Qt's of the same bytes first differ, or "" when they agree.
std::string CompareWithQt(const std::string& bytes) {
    const QImage qt =
        QImage::fromData(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), "BMP")
            .convertToFormat(QImage::Format_RGB32);
    if (qt.isNull())
        return "Qt does not read it";
    WriteFile("picture.bmp", bytes);
    TBitmap ours;
    ours.LoadFromFile("picture.bmp");
    if (ours.Width() != qt.width() || ours.Height() != qt.height())
        return "size " + std::to_string(ours.Width()) + "x" + std::to_string(ours.Height()) +
               " against Qt's " + std::to_string(qt.width()) + "x" + std::to_string(qt.height());
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x)
            if (ours.Pixel(x, y) != qt.pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

std::string Bytes(const QByteArray& data) {
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

std::string QtEncoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return Bytes(bytes);
}

// A picture in Qt's terms, with colours that vary in both directions.
QImage QtPicture(int width, int height, QImage::Format format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 13 % 256, y * 29 % 256, (x + y) % 2 ? 255 : 0));
    return image.convertToFormat(format);
}

class DecoderAgainstQt : public TScratchDirTest {};

// Every picture the game ships must look exactly as Qt's own decoder shows it.
TEST_F(DecoderAgainstQt, DataFilesDecodeAsQtDecodesThem) {
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSELLON_DATA_DIR)) {
        if (entry.path().extension() != ".bmp")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_EQ(CompareWithQt(bytes), "");
        ++files;
    }
    EXPECT_EQ(files, 13);
}

class SynthesizedAgainstQt : public DecoderAgainstQt,
                             public ::testing::WithParamInterface<TBmpFormat> {};

// An independent decoder agrees with ours on every depth, row order and compression we
// write, so the two cannot share one misreading of the format.
TEST_P(SynthesizedAgainstQt, DecodeAsQtDecodesThem) {
    const TBmpFormat& format = GetParam();
    for (const auto& [width, height] : {std::pair{17, 5}, std::pair{69, 69}, std::pair{1, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const TBitmap picture = BmpFile::TestPicture(width, height, format);
        EXPECT_EQ(CompareWithQt(BmpFile::Encode(picture, format)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SynthesizedAgainstQt,
                         ::testing::Values(TBmpFormat{"Mono", 1, blBottomUp},
                                           TBmpFormat{"MonoTopDown", 1, blTopDown},
                                           TBmpFormat{"Nibbles", 4, blBottomUp},
                                           TBmpFormat{"NibblesRunLength", 4, blRunLength},
                                           TBmpFormat{"Indexed", 8, blBottomUp},
                                           TBmpFormat{"IndexedTopDown", 8, blTopDown},
                                           TBmpFormat{"IndexedRunLength", 8, blRunLength},
                                           TBmpFormat{"IndexedCoreHeader", 8, blCoreHeader},
                                           TBmpFormat{"TrueColour", 24, blBottomUp},
                                           TBmpFormat{"TrueColourTopDown", 24, blTopDown},
                                           TBmpFormat{"TrueColour32", 32, blBottomUp},
                                           TBmpFormat{"TrueColour32BitFields", 32, blBitFields}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TQtSavedCase {
    const char* Name;
    QImage::Format Format;
    int Width;
    int Height;
};

class QtSavedBitmap : public DecoderAgainstQt,
                      public ::testing::WithParamInterface<TQtSavedCase> {};

// Files another program saved (here Qt's writer) load with their size and pixels.
TEST_P(QtSavedBitmap, LoadsWithItsSizeAndPixels) {
    const TQtSavedCase& c = GetParam();
    const QImage source = QtPicture(c.Width, c.Height, c.Format);
    WriteFile("good.bmp", QtEncoded(source, "bmp"));
    TBitmap bitmap;
    bitmap.LoadFromFile("good.bmp");
    ASSERT_EQ(bitmap.Width(), c.Width);
    ASSERT_EQ(bitmap.Height(), c.Height);
    const QImage expected = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, QtSavedBitmap,
                         ::testing::Values(TQtSavedCase{"Rgb16x15", QImage::Format_RGB32, 16, 15},
                                           TQtSavedCase{"Rgb69x69", QImage::Format_RGB32, 69, 69},
                                           TQtSavedCase{"Indexed17x3", QImage::Format_Indexed8, 17,
                                                        3},
                                           TQtSavedCase{"Mono9x4", QImage::Format_Mono, 9, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A real PNG picture saved under a bitmap's name is refused, never shown as a bitmap.
TEST_F(DecoderAgainstQt, PngUnderABitmapNameIsRefused) {
    WriteFile("up.bmp", QtEncoded(QtPicture(17, 16, QImage::Format_RGB32), "png"));
    TBitmap bitmap;
    try {
        bitmap.LoadFromFile("up.bmp");
        FAIL() << "loaded";
    } catch (const TBitmapError& error) {
        EXPECT_STREQ(error.what(), "Bitmap image is not valid");
    }
    EXPECT_TRUE(bitmap.Empty());
}

// A pixel as it shows: one with no alpha at all shows nothing, whatever its colour (Qt's
// reader makes some of them black, ours keeps the file's colour).
std::uint32_t Shown(std::uint32_t argb) {
    return argb >> 24 == 0 ? 0 : argb;
}

// Our PNG decoder against Qt's: the decorations the game ships, and the test files of every
// colour type, depth, transparency and interlace, decode to Qt's pixels and alpha flag.
TEST_F(DecoderAgainstQt, PicturesDecodeAsQtDecodesThem) {
    int files = 0;
    for (const char* folder : {TESSELLON_DATA_DIR, TESSELLON_PNG_DIR}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Qt's reader misplaces the channels of 16-bit RGB with a transparent colour (its
            // alpha takes the red samples' low bytes); ImageMagick reads it as we do.
            if (entry.path().extension() != ".png" || entry.path().filename() == "rgb16key.png")
                continue;
            SCOPED_TRACE(entry.path().filename().string());
            const std::string path = entry.path().string();
            TBitmap ours;
            ASSERT_TRUE(ours.LoadPicture(path));
            QImageReader reader(QString::fromStdString(path), "png");
            const QImage qt = reader.read();
            ASSERT_FALSE(qt.isNull());
            EXPECT_EQ(ours.HasAlpha(), qt.hasAlphaChannel());
            const QImage argb = qt.convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(ours.Width(), argb.width());
            ASSERT_EQ(ours.Height(), argb.height());
            for (int y = 0; y < argb.height(); ++y)
                for (int x = 0; x < argb.width(); ++x)
                    ASSERT_EQ(Shown(ours.Pixel(x, y)), Shown(argb.pixel(x, y))) << x << "," << y;
            ++files;
        }
    }
    EXPECT_EQ(files, 5 + 27);
}

} // namespace
