// Tests of TBitmap: BMP files load at their size; missing and damaged files give the exact texts.
#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

QImage Picture(int width, int height, QImage::Format format = QImage::Format_RGB32) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 13 % 256, y * 29 % 256, (x + y) % 2 ? 255 : 0));
    return image.convertToFormat(format);
}

QByteArray Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A 24-bit picture of an odd width, so its rows carry padding.
QByteArray GoodBytes() {
    return Encoded(Picture(17, 16), "bmp");
}

void Write(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void WriteUp(const QByteArray& bytes) {
    Write("up.bmp", bytes);
}

// Runs each test inside a fresh temporary working directory, as the game runs in its own.
class BitmapFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        Previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    }
    void TearDown() override { QDir::setCurrent(Previous); }

    QTemporaryDir Dir;
    QString Previous;
};

struct TFormatCase {
    const char* Name;
    QImage::Format Format;
    int Width;
    int Height;
};

class GoodBitmap : public BitmapFiles, public ::testing::WithParamInterface<TFormatCase> {};

// The cell and menu images must load with their exact size and pixels whatever the bit depth
// and row padding (odd widths pad rows to 4 bytes).
TEST_P(GoodBitmap, LoadsWithItsSizeAndPixels) {
    const TFormatCase& c = GetParam();
    const QImage source = Picture(c.Width, c.Height, c.Format);
    Write("good.bmp", Encoded(source, "bmp"));
    TBitmap bitmap;
    EXPECT_TRUE(bitmap.Empty());
    bitmap.LoadFromFile("good.bmp");
    ASSERT_FALSE(bitmap.Empty());
    EXPECT_EQ(bitmap.Width(), c.Width);
    EXPECT_EQ(bitmap.Height(), c.Height);
    const QImage expected = source.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < c.Height; ++y)
        for (int x = 0; x < c.Width; ++x)
            ASSERT_EQ(bitmap.Image().pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, GoodBitmap,
                         ::testing::Values(TFormatCase{"Rgb16x15", QImage::Format_RGB32, 16, 15},
                                           TFormatCase{"Rgb69x69", QImage::Format_RGB32, 69, 69},
                                           TFormatCase{"Indexed17x3", QImage::Format_Indexed8, 17,
                                                       3},
                                           TFormatCase{"Mono9x4", QImage::Format_Mono, 9, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TBadFileCase {
    const char* Name;
    std::function<void()> Make; // creates "up.bmp" (or not) in the working directory
    const char* Message;
};

class BadBitmap : public BitmapFiles, public ::testing::WithParamInterface<TBadFileCase> {};

// A missing or damaged image must stop with the platform's text, never load a broken picture;
// and the bitmap keeps what it had.
TEST_P(BadBitmap, IsRefusedWithTheExactMessage) {
    GetParam().Make();
    TBitmap bitmap(Picture(3, 2));
    try {
        bitmap.LoadFromFile("up.bmp");
        FAIL() << "loaded";
    } catch (const TToolkitError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().Message);
    }
    EXPECT_EQ(bitmap.Width(), 3);
    EXPECT_EQ(bitmap.Height(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadBitmap,
    ::testing::Values(
        TBadFileCase{"Missing", [] {}, "Cannot open file up.bmp"},
        TBadFileCase{"Directory", [] { QDir().mkdir("up.bmp"); }, "Cannot open file up.bmp"},
        TBadFileCase{"EmptyFile", [] { WriteUp(QByteArray()); }, "Bitmap image is not valid"},
        TBadFileCase{"PngUnderBmpName", [] { WriteUp(Encoded(Picture(17, 16), "png")); },
                     "Bitmap image is not valid"},
        TBadFileCase{"TruncatedPixels", [] { WriteUp(GoodBytes().chopped(7)); },
                     "Bitmap image is not valid"},
        TBadFileCase{"HeadersOnly", [] { WriteUp(GoodBytes().left(54)); },
                     "Bitmap image is not valid"},
        TBadFileCase{"Garbage",
                     [] {
                         WriteUp(QByteArray("BM this is no picture at all, "
                                            "only some text to fill it up"));
                     },
                     "Bitmap image is not valid"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
