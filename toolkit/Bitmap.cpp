// TBitmap: reading BMP files with the platform's error messages, refusing damaged files.
#include "toolkit/Bitmap.h"

#include "toolkit/Errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cstdint>

namespace {

const char* const InvalidBitmap = "Bitmap image is not valid";

std::uint32_t ReadU32(const QByteArray& data, int at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t ReadU16(const QByteArray& data, int at) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData()) + at;
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

// Checks the file and info headers enough to know the pixel data is all there: Qt's reader
// fills a short file's missing rows silently, which would show a damaged picture.
bool HeadersPromiseWhatFileHolds(const QByteArray& data) {
    constexpr int FileHeaderSize = 14;
    if (data.size() < FileHeaderSize + 12 || data[0] != 'B' || data[1] != 'M')
        return false;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(data.size());
    const std::uint64_t offBits = ReadU32(data, 10);
    const std::uint32_t infoSize = ReadU32(data, FileHeaderSize);
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint64_t sizeImage = 0;
    if (infoSize == 12) { // the old core header: 16-bit sizes
        width = ReadU16(data, 18);
        height = ReadU16(data, 20);
        planes = ReadU16(data, 22);
        bitCount = ReadU16(data, 24);
    } else if (infoSize >= 40 && fileSize >= FileHeaderSize + 40u) {
        width = static_cast<std::int32_t>(ReadU32(data, 18));
        height = static_cast<std::int32_t>(ReadU32(data, 22));
        planes = ReadU16(data, 26);
        bitCount = ReadU16(data, 28);
        compression = ReadU32(data, 30);
        sizeImage = ReadU32(data, 34);
    } else {
        return false;
    }
    if (width <= 0 || height == 0 || planes != 1)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return false;
    if (offBits < FileHeaderSize + static_cast<std::uint64_t>(infoSize) || offBits > fileSize)
        return false;
    const std::uint64_t rows = static_cast<std::uint64_t>(height < 0 ? -height : height);
    constexpr std::uint32_t RunLength8 = 1;
    constexpr std::uint32_t RunLength4 = 2;
    std::uint64_t pixelBytes = 0;
    if (compression == RunLength8 || compression == RunLength4) {
        // Compressed rows have no fixed size; the header's image size is what must be there.
        if (sizeImage == 0)
            return false;
        pixelBytes = sizeImage;
    } else {
        const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
        pixelBytes = rowBytes * rows;
    }
    return offBits + pixelBytes <= fileSize;
}

} // namespace

void TBitmap::LoadFromFile(const QString& fileName) {
    const std::string cannotOpen = "Cannot open file " + fileName.toStdString();
    const QFileInfo info(fileName);
    if (!info.exists() || !info.isFile())
        throw TFileError(cannotOpen);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TFileError(cannotOpen);
    const QByteArray data = file.readAll();
    file.close();
    if (!HeadersPromiseWhatFileHolds(data))
        throw TBitmapError(InvalidBitmap);
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The format is named, so a picture of another kind saved under a .bmp name is refused.
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        throw TBitmapError(InvalidBitmap);
    SetImage(image);
}

void TBitmap::SetImage(const QImage& image) {
    if (image.isNull()) {
        Picture = QImage();
        return;
    }
    Picture = image.convertToFormat(QImage::Format_RGB32);
    Picture.setDevicePixelRatio(1.0);
}
