// TCanvas and the colours: drawing bitmaps, filled rectangles and text onto a control.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

class QPainter;
class TBitmap;

// A colour: either a fixed RGB value or one of the system colours, which is looked up
// when it is used (from the application's palette; fixed classic values in offscreen mode,
// so tests see the same pixels everywhere). Converts to QColor where Qt wants one.
class TColor {
public:
    // 0x00RRGGBB for a fixed colour.
    constexpr explicit TColor(std::uint32_t rgb) : Value(rgb & 0xFFFFFFu) {}
    static constexpr TColor System(std::uint32_t index) { return TColor(index, true); }

    constexpr bool IsSystem() const { return (Value & SystemBit) != 0; }
    constexpr std::uint32_t Raw() const { return Value; }
    // The colour as drawn now.
    QColor ToQColor() const;
    operator QColor() const { return ToQColor(); }

    friend constexpr bool operator==(TColor a, TColor b) { return a.Value == b.Value; }

private:
    static constexpr std::uint32_t SystemBit = 0x80000000u;
    constexpr TColor(std::uint32_t index, bool) : Value(SystemBit | index) {}
    std::uint32_t Value;
};

inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clSilver{0xC0C0C0u};
inline constexpr TColor clGray{0x808080u};
inline constexpr TColor clBlue{0x0000FFu};
inline constexpr TColor clRed{0xFF0000u};
// System colours. Offscreen values: button face #F0F0F0, shadow #A0A0A0, highlight (3-D
// light edge) #FFFFFF, dark shadow #696969, light #E3E3E3, window #FFFFFF, window text
// #000000, selection #0078D7 with #FFFFFF text.
inline constexpr TColor clBtnFace = TColor::System(15);
inline constexpr TColor clBtnShadow = TColor::System(16);
inline constexpr TColor clBtnHighlight = TColor::System(20);
inline constexpr TColor cl3DDkShadow = TColor::System(21);
inline constexpr TColor cl3DLight = TColor::System(22);
inline constexpr TColor clWindow = TColor::System(5);
inline constexpr TColor clWindowText = TColor::System(8);
inline constexpr TColor clHighlight = TColor::System(13);
inline constexpr TColor clHighlightText = TColor::System(14);

// A rectangle with exclusive right and bottom edges: it covers Left <= x < Right and
// Top <= y < Bottom, so its width is Right - Left.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& r) {
        return TRect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TBrush {
    TColor Color = clWhite;
};

// Draws onto a control's surface in the control's client coordinates (logical pixels).
// The surface is an image the control owns; bitmaps are drawn without smoothing. A canvas
// with no surface (a control not yet laid out) draws nothing.
class TCanvas {
public:
    TBrush Brush;
    QFont Font;
    TColor FontColor = clWindowText;

    // Fills the rectangle with the brush colour.
    void FillRect(const TRect& rect);
    // Draws the bitmap with its top-left corner at (x, y), at its own size.
    void Draw(int x, int y, const TBitmap& bitmap);
    // Writes text in Font and FontColor with the top of its line at (x, y), no background.
    void TextOut(int x, int y, const QString& text);
    // Writes text as TextOut, clipped to rect.
    void TextRect(const TRect& rect, int x, int y, const QString& text);
    // The dotted focus rectangle along the inside of rect; drawn by inverting every other
    // pixel, so drawing it twice removes it.
    void DrawFocusRect(const TRect& rect);

    // Toolkit side: the image the canvas draws on (not owned), the offset of client
    // coordinates in it, and what to call after each drawing with the changed client
    // rectangle (so the control can show it at once).
    void Attach(QImage* surface, QPoint origin = QPoint(),
                std::function<void(const QRect&)> changed = {});
    void Detach() { Attach(nullptr); }
    // Limits drawing to a client rectangle (an empty one removes the limit).
    void SetClipRect(const QRect& clientRect) { Clip = clientRect; }
    bool Attached() const { return Surface != nullptr; }

private:
    void Changed(const QRect& rect);
    void Begin(QPainter& painter);
    QImage* Surface = nullptr;
    QPoint Origin;
    QRect Clip;
    std::function<void(const QRect&)> OnChanged;
};
