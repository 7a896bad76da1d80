// The toolkit's value types: colours, points, rectangles, fonts, mouse buttons and cursors.
#pragma once

#include <cstdint>
#include <string>

namespace tk {

// The system colours, the toolkit's own names for the parts of the platform's theme. Each
// backend converts them to what its platform draws (its own theme's colour). Tests see the
// same classic values everywhere (the test driver fixes them, or the test's Wine prefix):
// button face #F0F0F0, shadow #A0A0A0, highlight (3-D light edge) #FFFFFF, dark shadow
// #696969, light #E3E3E3, window #FFFFFF, window text #000000, selection #0078D7 with
// #FFFFFF text.
enum class TSystemColor : std::uint8_t {
    BtnFace,
    BtnShadow,
    BtnHighlight,
    DkShadow3D,
    Light3D,
    Window,
    WindowText,
    Highlight,
    HighlightText,
};

// A colour: either a fixed RGB value or one of the system colours, which the backend looks
// up when the colour is drawn.
class TColor {
public:
    // 0x00RRGGBB for a fixed colour.
    constexpr explicit TColor(std::uint32_t rgb) : Value(rgb & 0xFFFFFFu) {}
    static constexpr TColor System(TSystemColor color) {
        return TColor(static_cast<std::uint32_t>(color), true);
    }

    constexpr bool IsSystem() const { return (Value & SystemBit) != 0; }
    // Which system colour this is (for a system colour).
    constexpr TSystemColor SystemColor() const {
        return static_cast<TSystemColor>(Value & ~SystemBit);
    }
    constexpr std::uint32_t Raw() const { return Value; }
    // The colour as drawn now, 0x00RRGGBB.
    std::uint32_t Rgb() const;

    friend constexpr bool operator==(TColor a, TColor b) { return a.Value == b.Value; }

private:
    static constexpr std::uint32_t SystemBit = 0x80000000u;
    constexpr TColor(std::uint32_t index, bool) : Value(SystemBit | index) {}
    std::uint32_t Value;
};

// The current value of a system colour as 0x00RRGGBB (the backend's).
std::uint32_t SystemColorRgb(TSystemColor color);

inline std::uint32_t TColor::Rgb() const {
    return IsSystem() ? SystemColorRgb(SystemColor()) : Value;
}

inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clSilver{0xC0C0C0u};
inline constexpr TColor clBlue{0x0000FFu};
inline constexpr TColor clBtnFace = TColor::System(TSystemColor::BtnFace);
inline constexpr TColor clBtnShadow = TColor::System(TSystemColor::BtnShadow);
inline constexpr TColor clBtnHighlight = TColor::System(TSystemColor::BtnHighlight);
inline constexpr TColor cl3DDkShadow = TColor::System(TSystemColor::DkShadow3D);
inline constexpr TColor cl3DLight = TColor::System(TSystemColor::Light3D);
inline constexpr TColor clWindow = TColor::System(TSystemColor::Window);
inline constexpr TColor clWindowText = TColor::System(TSystemColor::WindowText);
inline constexpr TColor clHighlight = TColor::System(TSystemColor::Highlight);
inline constexpr TColor clHighlightText = TColor::System(TSystemColor::HighlightText);

struct TPoint {
    int X = 0;
    int Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

// A rectangle with exclusive right and bottom edges: it covers Left <= x < Right and
// Top <= y < Bottom, so its width is Right - Left.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    static TRect FromSize(int left, int top, int width, int height) {
        return TRect{left, top, left + width, top + height};
    }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    bool Intersects(const TRect& o) const {
        return !IsEmpty() && !o.IsEmpty() && Left < o.Right && o.Left < Right && Top < o.Bottom &&
               o.Top < Bottom;
    }
    TRect Translated(int dx, int dy) const {
        return TRect{Left + dx, Top + dy, Right + dx, Bottom + dy};
    }
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum TFontCharset : std::uint8_t { fcDefault = 1, fcRussian = 204 };

// A font as the program names it: a face, a height, bold or not, the character set it must
// cover, and underlined or not. The height is the toolkit's own measure, in logical pixels:
// negative gives the height of the characters themselves (-11: glyphs 11 pixels high, the
// default), positive the height of a whole line cell (characters and the leading above
// them). Each backend converts it to its platform's font size.
struct TFont {
    std::string Name = "MS Sans Serif";
    int Height = -11;
    bool Bold = false;
    TFontCharset Charset = fcDefault;
    bool Underline = false;
    friend bool operator==(const TFont&, const TFont&) = default;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// A key as a peer reports it, in the toolkit's own terms: the backend maps its platform's
// key code onto this and the toolkit decides what the key does. The keypad's Enter is Enter.
enum class TKeyCode { Other, Left, Right, Up, Down, Enter, Escape };
constexpr int MouseButtonCount = 3;

enum TCursor { crDefault, crHandPoint };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

} // namespace tk
