// TCanvas: drawing bitmaps, filled rectangles and text onto a control's surface.
#pragma once

#include "toolkit/Types.h"

#include <string>

namespace tk {

class TBitmap;

struct TBrush {
    TColor Color = clWhite;
};

// Draws in the control's client coordinates (logical pixels) onto a surface the backend
// owns; bitmaps are drawn without smoothing. A canvas with no surface (a control not yet
// laid out) draws nothing.
class TCanvas {
public:
    virtual ~TCanvas() = default;

    TBrush Brush;
    TFont Font;
    TColor FontColor = clWindowText;

    // Fills the rectangle with the brush colour.
    virtual void FillRect(const TRect& rect) = 0;
    // Draws the bitmap with its top-left corner at (x, y), at its own size.
    virtual void Draw(int x, int y, const TBitmap& bitmap) = 0;
    // Writes text in Font and FontColor with the top of its line at (x, y), no background,
    // clipped to rect.
    virtual void TextRect(const TRect& rect, int x, int y, const std::string& text) = 0;
    // Writes text (one line) in Font and FontColor with the top of its line at (x, y), no
    // background, each character as far from the last as the platform measures its advance:
    // the text takes the width it measures, whatever the font draws wider.
    virtual void TextAt(int x, int y, const std::string& text) = 0;
    // The dotted focus rectangle along the inside of rect; drawn by inverting every other
    // pixel, so drawing it twice removes it.
    virtual void DrawFocusRect(const TRect& rect) = 0;
    // A one-pixel edge along the inside of rect, as a raised or sunken bevel shows: topLeft
    // along the top and left, bottomRight along the bottom and right with the two corners
    // they share. Leaves the brush colour at bottomRight.
    void Edge(const TRect& rect, TColor topLeft, TColor bottomRight);

    // Where client coordinates start on the surface, and the client rectangle drawing is
    // limited to (an empty one: no limit).
    void SetOrigin(TPoint origin) { OriginAt = origin; }
    TPoint Origin() const { return OriginAt; }
    void SetClipRect(const TRect& clip) { Clip = clip; }
    TRect ClipRect() const { return Clip; }

private:
    TPoint OriginAt;
    TRect Clip;
};

// The size a text takes in a font, as labels and canvases lay it out: on one line, or
// broken into lines at word boundaries to fit wrapWidth when that is above 0. An empty text
// is 0 wide and one line high. A question only the platform can answer: its fonts decide.
TPoint TextExtent(const TFont& font, const std::string& text, int wrapWidth = 0);

} // namespace tk
