// The toolkit's value types: colours, points, rectangles, fonts, mouse buttons and cursors.
#pragma once

#include <cstdint>
#include <string>

// A colour: either a fixed RGB value or one of the system colours, which the backend looks
// up when the colour is drawn (fixed classic values where the platform has no theme, so
// tests see the same pixels everywhere).
class TColor {
public:
    // 0x00RRGGBB for a fixed colour.
    constexpr explicit TColor(std::uint32_t rgb) : Value(rgb & 0xFFFFFFu) {}
    static constexpr TColor System(std::uint32_t index) { return TColor(index, true); }

    constexpr bool IsSystem() const { return (Value & SystemBit) != 0; }
    // The system colour's index (for a system colour).
    constexpr std::uint32_t SystemIndex() const { return Value & ~SystemBit; }
    constexpr std::uint32_t Raw() const { return Value; }
    // The colour as drawn now, 0x00RRGGBB.
    std::uint32_t Rgb() const;

    friend constexpr bool operator==(TColor a, TColor b) { return a.Value == b.Value; }

private:
    static constexpr std::uint32_t SystemBit = 0x80000000u;
    constexpr TColor(std::uint32_t index, bool) : Value(SystemBit | index) {}
    std::uint32_t Value;
};

// The current value of system colour `index` as 0x00RRGGBB (the backend's).
std::uint32_t SystemColorRgb(std::uint32_t index);

inline std::uint32_t TColor::Rgb() const {
    return IsSystem() ? SystemColorRgb(SystemIndex()) : Value;
}

inline constexpr TColor clBlack{0x000000u};
inline constexpr TColor clWhite{0xFFFFFFu};
inline constexpr TColor clSilver{0xC0C0C0u};
inline constexpr TColor clBlue{0x0000FFu};
// System colours. Fixed values: button face #F0F0F0, shadow #A0A0A0, highlight (3-D light
// edge) #FFFFFF, dark shadow #696969, light #E3E3E3, window #FFFFFF, window text #000000,
// selection #0078D7 with #FFFFFF text.
inline constexpr TColor clBtnFace = TColor::System(15);
inline constexpr TColor clBtnShadow = TColor::System(16);
inline constexpr TColor clBtnHighlight = TColor::System(20);
inline constexpr TColor cl3DDkShadow = TColor::System(21);
inline constexpr TColor cl3DLight = TColor::System(22);
inline constexpr TColor clWindow = TColor::System(5);
inline constexpr TColor clWindowText = TColor::System(8);
inline constexpr TColor clHighlight = TColor::System(13);
inline constexpr TColor clHighlightText = TColor::System(14);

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

// A font as the program names it: a face, a height in the platform's sense (negative: the
// character height in pixels, -11 is 11 pixels; positive: the cell height), bold or not,
// the character set it must cover, and underlined or not.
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
// key code onto this and the toolkit decides what the key does.
enum class TKeyCode { Other, Left, Right, Up, Down };
constexpr int MouseButtonCount = 3;

enum TCursor { crDefault, crHandPoint };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
