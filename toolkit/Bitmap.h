// TBitmap: a picture read from a BMP file, kept at scale 1 for pixel-exact drawing.
#pragma once

#include <QImage>
#include <QString>

// An opaque bitmap. Loading checks the file itself before decoding it, so a missing file,
// a directory, another image format under a .bmp name and a truncated file are all refused
// with the platform's messages (TFileError, TBitmapError from toolkit/Errors.h).
class TBitmap {
public:
    TBitmap() = default;
    explicit TBitmap(const QImage& image) { SetImage(image); }

    // Reads a BMP file (a name relative to the working directory, or a path). Throws
    // TFileError "Cannot open file <fileName>" when it cannot be opened (missing, a
    // directory, unreadable) and TBitmapError "Bitmap image is not valid" when it is not a
    // complete BMP. On failure the bitmap keeps what it held before.
    void LoadFromFile(const QString& fileName);

    // Replaces the picture (made opaque); a null image empties the bitmap.
    void SetImage(const QImage& image);

    int Width() const { return Picture.width(); }
    int Height() const { return Picture.height(); }
    bool Empty() const { return Picture.isNull(); }
    // The picture in QImage::Format_RGB32 at device pixel ratio 1 (null when empty).
    const QImage& Image() const { return Picture; }

private:
    QImage Picture;
};
