// Font mapping of the platform's face names onto installed fonts.
#include "toolkit/Font.h"

#include <QStringList>

#include <algorithm>

QFont MakeFont(const QString& faceName, int height, bool bold) {
    // The classic bitmap sans faces are not installed here; DejaVu Sans has Cyrillic and
    // reads well at 11 pixels.
    static const QStringList sansFaces{
        QStringLiteral("MS Sans Serif"), QStringLiteral("MS Shell Dlg"),
        QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"), QStringLiteral("Arial")};
    QFont font;
    if (faceName.isEmpty() || sansFaces.contains(faceName, Qt::CaseInsensitive))
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    else
        font.setFamilies({faceName, QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    // A negative height is the character height; a positive one is the cell height, which
    // includes the internal leading (about a fifth more for these faces).
    const int pixels = height < 0 ? -height : (height > 0 ? std::max(1, height * 5 / 6) : 11);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
