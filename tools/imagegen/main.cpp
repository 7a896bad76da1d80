// tessellon-imagegen: redraws every picture of the game into a folder (default: data/).
#include "ImageGen.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Builds a table of file names, drawing functions and formats, then draws and saves the entries
// one by one. A picture is drawn only when the loop in main reaches its entry, so the first failed
// save ends the run with status 1 and leaves the files before it written.
struct TOutput {
    QString FileName;
    std::function<QImage()> Draw;
    const char* Format; // "BMP" images are saved as 24-bit, "PNG" keep their transparency
};

std::vector<TOutput> Outputs() {
    std::vector<TOutput> outputs = {
        {"up.bmp", DrawUpCell, "BMP"},
        {"down.bmp", DrawDownCell, "BMP"},
        {"checked.bmp", DrawCheckedCell, "BMP"},
        {"empty.bmp", DrawEmptyCell, "BMP"},
    };
    // k is captured by value because the function runs long after this loop has ended; 0 is the
    // idle menu.
    for (int k = 0; k <= 8; ++k)
        outputs.push_back(
            {QString("menu1_%1.bmp").arg(k), [k] { return DrawMenuImage(k); }, "BMP"});
    outputs.push_back({"title.png", DrawTitle, "PNG"});
    outputs.push_back({"program.png", DrawProgramPicture, "PNG"});
    outputs.push_back({"glyph_start.png", DrawStartGlyph, "PNG"});
    outputs.push_back({"glyph_fame.png", DrawFameGlyph, "PNG"});
    outputs.push_back({"icon.png", [] { return DrawIcon(32); }, "PNG"});
    // The size is padded to three digits, so 16 gives icons/tessellon-016.png.
    for (int size : {16, 32, 48, 64, 128, 256})
        outputs.push_back({QString("icons/tessellon-%1.png").arg(size, 3, 10, QChar('0')),
                           [size] { return DrawIcon(size); }, "PNG"});
    return outputs;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2) {
        std::fprintf(stderr, "usage: tessellon-imagegen [output folder]\n");
        return 2;
    }
    const QString folder = args.size() == 2 ? args[1] : QStringLiteral("data");
    QDir dir(folder);
    // Creates the output folder too when it is missing, and succeeds if both exist already.
    if (!dir.mkpath("icons")) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.filePath("icons")));
        return 1;
    }
    for (const TOutput& out : Outputs()) {
        QImage image = out.Draw();
        // Going through QString compares the text; comparing the char pointers directly would
        // compare addresses.
        if (QString(out.Format) == "BMP")
            image = image.convertToFormat(QImage::Format_RGB888);
        const QString path = dir.filePath(out.FileName);
        if (!image.save(path, out.Format)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
