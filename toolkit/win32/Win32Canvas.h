// The Win32 backend's GDI canvas, and the DIB backing store that keeps a control's picture.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/win32/Win32Common.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tk {

// Draws with GDI on a device context; after each drawing it reports the changed rectangle in
// the context's own coordinates (so the store can show it at once).
class TGdiCanvas : public TCanvas {
public:
    void FillRect(const TRect& rect) override;
    void Draw(int x, int y, const TBitmap& bitmap) override;
    void TextRect(const TRect& rect, int x, int y, const std::string& text) override;
    void TextAt(int x, int y, const std::string& text) override;
    void DrawFocusRect(const TRect& rect) override;

    void Attach(HDC dc, std::function<void(const RECT&)> changed = {});
    HDC Dc() const { return Target; }

private:
    // Saves the context and applies the origin and the clip rectangle; false for no context.
    bool Begin(int& saved);
    void Changed(const TRect& clientRect);
    HDC Target = nullptr;
    std::function<void(const RECT&)> OnChanged;
};

// A control's picture: a 32-bit DIB section of the window's size. Canvas drawing outside a
// paint goes into it and is copied to the screen at once; a paint draws into it and then
// copies the painted area.
class TDibStore {
public:
    explicit TDibStore(HWND owner);
    ~TDibStore();
    TDibStore(const TDibStore&) = delete;
    TDibStore& operator=(const TDibStore&) = delete;

    // Makes the store the window's client size; true when it was made anew (its pixels are
    // then to be drawn).
    bool Fit();
    HDC Dc() const { return MemoryDc; }
    int Width() const { return W; }
    int Height() const { return H; }
    TGdiCanvas& Canvas() { return StoreCanvas; }
    // Set while a paint draws into the store (canvas drawing is then shown when it ends).
    bool InPaint = false;
    // Copies a part of the store to a device context, or to the window now.
    void CopyTo(HDC target, const RECT& rect) const;
    void ShowNow(const RECT& rect) const;

    // The usual paint of a control drawn into a store: `redraw` draws each rectangle of the
    // update region into the store (all of it when the store is new), then the painted area
    // is copied to the window.
    void Paint(const std::function<void(const RECT&)>& redraw);

private:
    HWND Owner;
    HDC MemoryDc = nullptr;
    HBITMAP Bitmap = nullptr;
    HGDIOBJ OldBitmap = nullptr;
    std::uint32_t* Bits = nullptr;
    int W = 0;
    int H = 0;
    TGdiCanvas StoreCanvas;
};

// The rectangles of a region.
std::vector<RECT> RegionRects(HRGN region);

} // namespace tk
