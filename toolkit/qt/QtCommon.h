// The Qt backend's conversions between the toolkit's types and Qt's, and the control registry.
#pragma once

#include "toolkit/Bitmap.h"
#include "toolkit/Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <optional>
#include <string>

class QKeyEvent;
class QWidget;

namespace tk {

class TControl;

inline QString ToQString(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) {
    return text.toStdString();
}
inline QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}
inline TRect FromQRect(const QRect& r) {
    return TRect::FromSize(r.left(), r.top(), r.width(), r.height());
}
inline QColor ToQColor(TColor color) {
    return QColor::fromRgb(static_cast<QRgb>(color.Rgb() | 0xFF000000u));
}

// The installed font that stands in for a face name and height of the program.
QFont ToQFont(const TFont& font);

// A bitmap as a Qt image (sharing nothing: the image owns a copy) and back.
QImage ToQImage(const TBitmap& bitmap);
TBitmap FromQImage(const QImage& image);
inline QPixmap ToQPixmap(const TBitmap& bitmap) {
    return bitmap.Empty() ? QPixmap() : QPixmap::fromImage(ToQImage(bitmap));
}

// The platform's key in the toolkit's terms.
TKeyCode FromQtKey(int key);
// The key pressed, as the toolkit answers it: Other while Ctrl, Alt or Shift is held (the
// keypad's Enter carries the keypad modifier; it is Enter all the same).
TKeyCode UnmodifiedKey(const QKeyEvent& event);

std::optional<Qt::MouseButton> ToQtButton(TMouseButton button);
// The three buttons the program knows; other buttons (back, forward) give nothing.
std::optional<TMouseButton> FromQtButton(Qt::MouseButton button);

// The control a widget stands for (the widget itself or its nearest ancestor that is a
// control's peer), or null.
TControl* ControlOf(const QWidget* widget);
void RegisterControl(QWidget* widget, TControl* control);
// The peer widget of a control.
QWidget* WidgetOf(const TControl& control);

} // namespace tk
