// The Qt backend's conversions, system colours, font mapping, text measuring and registry.
#include "toolkit/qt/QtCommon.h"

#include "toolkit/Canvas.h"
#include "toolkit/TestHooks.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace tk {

namespace {

// Each system colour and the palette role it is read from.
struct TSystemColorEntry {
    TSystemColor Color;
    QPalette::ColorRole Role;
};

constexpr TSystemColorEntry SystemColors[] = {
    {TSystemColor::BtnFace, QPalette::Button},
    {TSystemColor::BtnShadow, QPalette::Dark},
    {TSystemColor::BtnHighlight, QPalette::Light},
    {TSystemColor::DkShadow3D, QPalette::Shadow},
    {TSystemColor::Light3D, QPalette::Midlight},
    {TSystemColor::Window, QPalette::Base},
    {TSystemColor::WindowText, QPalette::Text},
    {TSystemColor::Highlight, QPalette::Highlight},
    {TSystemColor::HighlightText, QPalette::HighlightedText},
};

// A system colour without an entry reads as window text.
constexpr TSystemColorEntry UnknownSystemColor{TSystemColor::WindowText, QPalette::WindowText};

const char* const ControlProperty = "tessellonControl";

} // namespace

std::uint32_t SystemColorRgb(TSystemColor which) {
    if (TestHooks != nullptr) {
        if (const std::optional<std::uint32_t> fixed = TestHooks->SystemColorRgb(which))
            return *fixed;
    }
    const TSystemColorEntry* entry = &UnknownSystemColor;
    for (const TSystemColorEntry& color : SystemColors) {
        if (color.Color == which)
            entry = &color;
    }
    return QApplication::palette().color(QPalette::Active, entry->Role).rgb() & 0xFFFFFFu;
}

QFont ToQFont(const TFont& font) {
    // The classic bitmap sans faces are not installed here. Liberation Sans has Cyrillic,
    // reads well at 11 pixels and is narrow enough that every caption fits the room the
    // windows give it (DejaVu Sans, the fallback, runs over some); its line is 12 pixels,
    // within the 13 of a label.
    static const QStringList sansFaces{
        QStringLiteral("MS Sans Serif"), QStringLiteral("MS Shell Dlg"),
        QStringLiteral("MS Shell Dlg 2"), QStringLiteral("Tahoma"), QStringLiteral("Arial")};
    const QString face = ToQString(font.Name);
    QFont result;
    if (face.isEmpty() || sansFaces.contains(face, Qt::CaseInsensitive))
        result.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                            QStringLiteral("sans-serif")});
    else
        result.setFamilies(
            {face, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    result.setStyleHint(QFont::SansSerif);
    // The toolkit's height: a negative one is the character height; a positive one is the
    // cell height, which includes the internal leading (about a fifth more for these faces).
    const int height = font.Height;
    const int pixels = height < 0 ? -height : (height > 0 ? std::max(1, height * 5 / 6) : 11);
    result.setPixelSize(pixels);
    result.setBold(font.Bold);
    result.setUnderline(font.Underline);
    // Hinted to the pixel grid, as the classic faces are drawn on Windows: stems and
    // advances land on whole pixels, so each glyph is drawn once rather than once for every
    // fraction of a pixel a text may start at.
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

TPoint TextExtent(const TFont& font, const std::string& text, int wrapWidth) {
    // Measured as a label lays its caption out, so that a label sized to its text is as
    // large as this.
    const QFontMetrics metrics(ToQFont(font));
    constexpr int unbounded = 1 << 20;
    const QString shown = text.empty() ? QStringLiteral(" ") : ToQString(text);
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrapWidth > 0 ? Qt::TextWordWrap : 0);
    const QRect r = metrics.boundingRect(
        QRect(0, 0, wrapWidth > 0 ? wrapWidth : unbounded, unbounded), flags, shown);
    return TPoint{text.empty() ? 0 : r.width(), r.height()};
}

QImage ToQImage(const TBitmap& bitmap) {
    if (bitmap.Empty())
        return QImage();
    QImage image(bitmap.Width(), bitmap.Height(),
                 bitmap.HasAlpha() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
        std::memcpy(image.scanLine(y), bitmap.Bits() + static_cast<std::size_t>(y) * bitmap.Width(),
                    static_cast<std::size_t>(bitmap.Width()) * 4);
    return image;
}

TBitmap FromQImage(const QImage& source) {
    TBitmap bitmap;
    if (source.isNull())
        return bitmap;
    const bool alpha = source.hasAlphaChannel();
    const QImage image =
        source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * image.width(),
                    image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    bitmap.Assign(image.width(), image.height(), std::move(pixels), alpha);
    return bitmap;
}

std::optional<Qt::MouseButton> ToQtButton(TMouseButton button) {
    switch (button) {
    case mbLeft:
        return Qt::LeftButton;
    case mbRight:
        return Qt::RightButton;
    case mbMiddle:
        return Qt::MiddleButton;
    }
    return std::nullopt;
}

std::optional<TMouseButton> FromQtButton(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

TKeyCode FromQtKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        return TKeyCode::Left;
    case Qt::Key_Right:
        return TKeyCode::Right;
    case Qt::Key_Up:
        return TKeyCode::Up;
    case Qt::Key_Down:
        return TKeyCode::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter: // the keypad's
        return TKeyCode::Enter;
    case Qt::Key_Escape:
        return TKeyCode::Escape;
    default:
        return TKeyCode::Other;
    }
}

TKeyCode UnmodifiedKey(const QKeyEvent& event) {
    const bool unmodified = (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return unmodified ? FromQtKey(event.key()) : TKeyCode::Other;
}

void RegisterControl(QWidget* widget, TControl* control) {
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

TControl* ControlOf(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant value = widget->property(ControlProperty);
        if (value.isValid())
            return static_cast<TControl*>(value.value<void*>());
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

} // namespace tk
