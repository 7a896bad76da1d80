// The Win32 backend's GDI canvas and DIB backing store.
#include "toolkit/win32/Win32Canvas.h"

#include "toolkit/Bitmap.h"

#include <algorithm>

namespace tk {

// ---- canvas ----

void TGdiCanvas::Attach(HDC dc, std::function<void(const RECT&)> changed) {
    // The canvas borrows the context and doesn't delete it. A null one detaches the canvas: Begin
    // then fails and each drawing method returns without effect.
    Target = dc;
    OnChanged = std::move(changed);
}

bool TGdiCanvas::Begin(int& saved) {
    if (Target == nullptr)
        return false;
    // Every successful Begin must be paired with RestoreDC(Target, saved). That one call undoes
    // the origin, the clip and whatever font, colours or brush the drawing method selects.
    saved = SaveDC(Target);
    SetViewportOrgEx(Target, Origin().X, Origin().Y, nullptr);
    const TRect clip = ClipRect();
    // An empty clip rectangle means no clipping, not that nothing is drawn. The origin is set
    // first, so the clip is read in the same shifted coordinates as the drawing.
    if (!clip.IsEmpty())
        IntersectClipRect(Target, clip.Left, clip.Top, clip.Right, clip.Bottom);
    return true;
}

void TGdiCanvas::Changed(const TRect& clientRect) {
    if (!OnChanged || clientRect.IsEmpty())
        return;
    // Cuts the report to what Begin let through, then moves it to device coordinates. A rectangle
    // spanning 0 to 100 across, with a clip of 50 to 200 and an origin of 10, is reported as 60 to
    // 110.
    TRect shown = clientRect;
    const TRect clip = ClipRect();
    if (!clip.IsEmpty())
        shown = TRect{std::max(shown.Left, clip.Left), std::max(shown.Top, clip.Top),
                      std::min(shown.Right, clip.Right), std::min(shown.Bottom, clip.Bottom)};
    if (shown.IsEmpty())
        return;
    const TRect device = shown.Translated(Origin().X, Origin().Y);
    OnChanged(RECT{device.Left, device.Top, device.Right, device.Bottom});
}

void TGdiCanvas::FillRect(const TRect& rect) {
    int saved = 0;
    if (rect.IsEmpty() || !Begin(saved))
        return;
    const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
    ::FillRect(Target, &r, BrushOf(ToColorRef(Brush.Color)));
    RestoreDC(Target, saved);
    // Reported after RestoreDC because the callback may copy out of this same context, as
    // TDibStore does. With the origin still shifted, the copy would read from the wrong place.
    Changed(rect);
}

void TGdiCanvas::Draw(int x, int y, const TBitmap& bitmap) {
    int saved = 0;
    if (bitmap.Empty() || !Begin(saved))
        return;
    const int w = bitmap.Width();
    const int h = bitmap.Height();
    BITMAPINFO info = DibInfo(w, h);
    if (!bitmap.HasAlpha()) {
        SetDIBitsToDevice(Target, x, y, static_cast<DWORD>(w), static_cast<DWORD>(h), 0, 0, 0,
                          static_cast<UINT>(h), bitmap.Bits(), &info, DIB_RGB_COLORS);
    } else {
        // Alpha blending takes premultiplied pixels from a DIB section. GDI's own blend is the
        // one the separate image library forwards to, so no further library is loaded for it.
        void* bits = nullptr;
        HBITMAP source = CreateDIBSection(Target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (source != nullptr) {
            auto* out = static_cast<std::uint32_t*>(bits);
            const std::uint32_t* in = bitmap.Bits();
            for (std::size_t i = 0, n = static_cast<std::size_t>(w) * h; i < n; ++i) {
                const std::uint32_t p = in[i];
                const std::uint32_t a = p >> 24;
                // Multiplies by alpha/255, rounded to nearest: c = 200 with a = 128 gives 25727 /
                // 255 = 100. Alpha 255 leaves a channel as it is and alpha 0 clears it.
                const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
                out[i] = a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 |
                         scale(p & 0xFF);
            }
            HDC memory = CreateCompatibleDC(Target);
            HGDIOBJ old = SelectObject(memory, source);
            const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            GdiAlphaBlend(Target, x, y, w, h, memory, 0, 0, w, h, blend);
            // The section must be out of the context before DeleteObject, since GDI doesn't delete
            // a bitmap that is still selected.
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(source);
        }
    }
    RestoreDC(Target, saved);
    Changed(TRect::FromSize(x, y, w, h));
}

void TGdiCanvas::TextRect(const TRect& rect, int x, int y, const std::string& text) {
    int saved = 0;
    if (text.empty() || rect.IsEmpty() || !Begin(saved))
        return;
    // Narrows the clip further, so glyphs reaching beyond the rectangle are cut off. The
    // background isn't filled here: the text is drawn over what is already there.
    IntersectClipRect(Target, rect.Left, rect.Top, rect.Right, rect.Bottom);
    SelectObject(Target, FontOf(Font));
    SetBkMode(Target, TRANSPARENT);
    SetTextColor(Target, ToColorRef(FontColor));
    SetTextAlign(Target, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const std::wstring wide = Widen(text);
    TextOutW(Target, x, y, wide.c_str(), static_cast<int>(wide.size()));
    RestoreDC(Target, saved);
    Changed(rect);
}

void TGdiCanvas::TextAt(int x, int y, const std::string& text) {
    int saved = 0;
    if (text.empty() || !Begin(saved))
        return;
    SelectObject(Target, FontOf(Font));
    SetBkMode(Target, TRANSPARENT);
    SetTextColor(Target, ToColorRef(FontColor));
    SetTextAlign(Target, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    // With the measured advances: Wine draws some letters of a substituted face wider than
    // it measures them, which would run a word into the next one.
    const std::wstring wide = Widen(text);
    std::vector<INT> ends(wide.size());
    INT fit = 0;
    SIZE size{};
    GetTextExtentExPointW(Target, wide.c_str(), static_cast<int>(wide.size()), 1 << 30, &fit,
                          ends.data(), &size);
    for (std::size_t i = ends.size(); i-- > 1;)
        ends[i] -= ends[i - 1];
    ExtTextOutW(Target, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()),
                ends.data());
    RestoreDC(Target, saved);
    Changed(TRect{x, y, x + static_cast<int>(size.cx), y + static_cast<int>(size.cy)});
}

void TGdiCanvas::DrawFocusRect(const TRect& rect) {
    int saved = 0;
    if (rect.IsEmpty() || !Begin(saved))
        return;
    // GDI's inverting dots, every other pixel along the edges, with the pattern anchored at
    // the rectangle's corner (the corner itself inverted) wherever the rectangle lies.
    static const WORD dots[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    // Made on the first call and kept for the rest of the process. The brush holds its own copy of
    // the pattern, so the bitmap can go at once.
    static HBRUSH pattern = [] {
        HBITMAP bits = CreateBitmap(8, 8, 1, 1, dots);
        HBRUSH brush = CreatePatternBrush(bits);
        DeleteObject(bits);
        return brush;
    }();
    POINT corner{rect.Left, rect.Top};
    // A brush origin is given in device units, hence the conversion. A corner at device (13, 21)
    // gives the origin (5, 5), which puts the pattern's first pixel on the corner.
    LPtoDP(Target, &corner, 1);
    SetBrushOrgEx(Target, corner.x % 8, corner.y % 8, nullptr);
    SelectObject(Target, pattern);
    // For a monochrome pattern, 0 bits take the text colour and 1 bits the background colour.
    // Under PATINVERT black leaves a pixel alone and white inverts it.
    SetTextColor(Target, RGB(0, 0, 0));
    SetBkColor(Target, RGB(255, 255, 255));
    const int w = rect.Width();
    const int h = rect.Height();
    PatBlt(Target, rect.Left, rect.Top, w, 1, PATINVERT);
    // Inverting a pixel twice would restore it, so no edge may overlap another. The sides skip the
    // corner rows, and a one-pixel width or height draws its single line once.
    if (h > 1)
        PatBlt(Target, rect.Left, rect.Bottom - 1, w, 1, PATINVERT);
    if (h > 2) {
        PatBlt(Target, rect.Left, rect.Top + 1, 1, h - 2, PATINVERT);
        if (w > 1)
            PatBlt(Target, rect.Right - 1, rect.Top + 1, 1, h - 2, PATINVERT);
    }
    RestoreDC(Target, saved);
    Changed(rect);
}

// ---- backing store ----

TDibStore::TDibStore(HWND owner) : Owner(owner) {}

TDibStore::~TDibStore() {
    if (MemoryDc != nullptr) {
        SelectObject(MemoryDc, OldBitmap);
        DeleteDC(MemoryDc);
    }
    if (Bitmap != nullptr)
        DeleteObject(Bitmap);
}

bool TDibStore::Fit() {
    RECT client{};
    GetClientRect(Owner, &client);
    const int w = client.right;
    const int h = client.bottom;
    // At an unchanged size the pixels are kept. With an empty client area there is no bitmap, so
    // this test fails and Fit returns true on each call until the window has a size.
    if (Bitmap != nullptr && w == W && h == H)
        return false;
    if (MemoryDc == nullptr)
        MemoryDc = CreateCompatibleDC(nullptr);
    if (Bitmap != nullptr) {
        SelectObject(MemoryDc, OldBitmap);
        DeleteObject(Bitmap);
        Bitmap = nullptr;
        Bits = nullptr;
    }
    W = std::max(w, 0);
    H = std::max(h, 0);
    if (W == 0 || H == 0) {
        StoreCanvas.Attach(nullptr);
        return true;
    }
    BITMAPINFO info = DibInfo(W, H);
    void* bits = nullptr;
    Bitmap = CreateDIBSection(MemoryDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    Bits = static_cast<std::uint32_t*>(bits);
    // The old bitmap was selected out above, so this is again the context's original one, which
    // the destructor and the next resize put back.
    OldBitmap = SelectObject(MemoryDc, Bitmap);
    std::fill(Bits, Bits + static_cast<std::size_t>(W) * H, 0u);
    // The callback holds this object's address, which stays right because the store can't be
    // copied.
    StoreCanvas.Attach(MemoryDc, [this](const RECT& r) {
        // Inside a paint the store is shown when the paint ends; outside one, now, as
        // drawing on the screen would be.
        if (!InPaint && IsWindowVisible(Owner))
            ShowNow(r);
    });
    return true;
}

void TDibStore::CopyTo(HDC target, const RECT& r) const {
    if (MemoryDc == nullptr || Bitmap == nullptr)
        return;
    BitBlt(target, r.left, r.top, r.right - r.left, r.bottom - r.top, MemoryDc, r.left, r.top,
           SRCCOPY);
}

void TDibStore::ShowNow(const RECT& r) const {
    HDC dc = GetDC(Owner);
    CopyTo(dc, r);
    ReleaseDC(Owner, dc);
}

std::vector<RECT> RegionRects(HRGN region) {
    std::vector<RECT> rects;
    // The first call asks for the size in bytes, the second fills the buffer. A failure of either
    // gives an empty list.
    const DWORD size = GetRegionData(region, 0, nullptr);
    if (size == 0)
        return rects;
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (GetRegionData(region, size, data) == 0)
        return rects;
    const auto* r = reinterpret_cast<const RECT*>(data->Buffer);
    rects.assign(r, r + data->rdh.nCount);
    return rects;
}

void TDibStore::Paint(const std::function<void(const RECT&)>& redraw) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // The update region must be read before BeginPaint, which validates the window and leaves the
    // region empty.
    const int kind = GetUpdateRgn(Owner, region, FALSE);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(Owner, &ps);
    const bool fresh = Fit();
    std::vector<RECT> rects;
    if (fresh)
        rects.push_back(RECT{0, 0, W, H});
    else if (kind != NULLREGION && kind != ERROR)
        rects = RegionRects(region);
    InPaint = true;
    // If redraw throws, the paint is still closed and the region freed before the exception goes
    // on. Without EndPaint the window's paint would stay open. The store isn't copied to the
    // window in that case.
    try {
        for (const RECT& r : rects)
            redraw(r);
    } catch (...) {
        InPaint = false;
        EndPaint(Owner, &ps);
        DeleteObject(region);
        throw;
    }
    InPaint = false;
    CopyTo(dc, fresh ? RECT{0, 0, W, H} : ps.rcPaint);
    EndPaint(Owner, &ps);
    DeleteObject(region);
}

} // namespace tk
