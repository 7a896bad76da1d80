// The Win32 backend's drawn controls: string grid and paint box (our window classes on a DIB
// store) and the status bar (the platform's, painted through a store).
#include "toolkit/Guard.h"
#include "toolkit/PaintBox.h"
#include "toolkit/StatusBar.h"
#include "toolkit/StringGrid.h"
#include "toolkit/win32/Win32Canvas.h"
#include "toolkit/win32/Win32Peer.h"

#include <windowsx.h>

#include <optional>

namespace tk {

namespace {

// Gives nothing for a message that is not a button's press or release. Process dereferences the
// result without a test, so a button message added to its case list has to be added here as well.
std::optional<TMouseButton> ButtonOf(UINT message) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return mbLeft;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return mbMiddle;
    default:
        return std::nullopt;
    }
}

bool IsButtonDown(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

// Declared ahead because the peer's constructor needs the class name, while the definition needs
// the finished peer type for its window procedure.
const wchar_t* StoreClass();

// A control of ours drawn into a DIB store. Every button's press takes the mouse, so that
// its release (and the movements meanwhile) come back here wherever they happen.
class TWin32StorePeer : public TWin32Peer<> {
public:
    // The base class makes the window first, so Handle() is already valid when Store is built from
    // it.
    explicit TWin32StorePeer(TControl& owner)
        : TWin32Peer(owner, MakeChildWindow(owner, StoreClass(), 0), false), Store(Handle()) {}

    TCanvas* Canvas() override { return &Store.Canvas(); }

    // The shared handling goes first and ends the message when it returns true. Below it, a case
    // that returns has dealt with the message, and one that breaks hands it on to the system's
    // default procedure.
    LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam) {
        HWND w = Handle();
        LRESULT result = 0;
        if (HandleCommon(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ERASEBKGND:
            // Claims the background as erased, so that the system does not fill the window before
            // the store's picture is copied over it, which would flicker.
            return 1;
        case WM_PAINT:
            Store.Paint([this](const RECT& r) { Redraw(r); });
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP: {
            const TMouseButton button = *ButtonOf(message);
            const unsigned bit = 1u << button;
            if (IsButtonDown(message)) {
                // Focus moves before the press is reported: SetFocus delivers its focus messages
                // at once, so FocusMoved has already run when MouseButton is called.
                if (TakesFocusOnClick() && GetFocus() != w)
                    ::SetFocus(w);
                Held |= bit;
                SetCapture(w);
            } else {
                // With left and then right pressed, releasing left leaves right's bit set and the
                // capture stays. Releasing right brings Held to 0, and the mouse is let go.
                Held &= ~bit;
                // The mouse is free again before the handler runs (it may open a dialog).
                if (Held == 0 && GetCapture() == w)
                    ReleaseCapture();
            }
            // The GET_X and GET_Y macros keep the sign. During a capture the mouse may be left of
            // or above the window, and -5 read with LOWORD would come out as 65531.
            MouseButton(IsButtonDown(message), button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            return 0;
        }
        case WM_CAPTURECHANGED:
            // lParam is the window gaining the capture. A second button's press captures again for
            // this same window and must not wipe the bits. When another window takes the mouse,
            // the releases will not arrive here, so the held buttons are forgotten.
            if (reinterpret_cast<HWND>(lParam) != w)
                Held = 0;
            return 0;
        case WM_MOUSEMOVE:
            // The left button's state is taken from the message and not from Held, so a drag that
            // began in another window also counts as held.
            MouseMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_LBUTTON) != 0);
            return 0;
        case WM_GETDLGCODE:
            return static_cast<LRESULT>(DialogCode());
        case WM_KEYDOWN:
            if (Key(wParam))
                return 0;
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            FocusMoved();
            return 0;
        default:
            break;
        }
        return DefWindowProcW(w, message, wParam, lParam);
    }

protected:
    // Draws into Store, in client pixels. WM_PAINT passes the part to renew, and a grab of a
    // hidden window passes the whole store.
    virtual void Redraw(const RECT& rect) = 0;
    // The position is in client pixels and may lie outside the window while the mouse is captured.
    virtual void MouseButton(bool down, TMouseButton button, int x, int y) = 0;
    virtual void MouseMoved(int x, int y, bool leftHeld) = 0;
    virtual bool TakesFocusOnClick() const { return false; }
    virtual UINT DialogCode() const { return 0; }
    // Returns true when the key was used, which keeps it from the default procedure.
    virtual bool Key(WPARAM) { return false; }
    virtual void FocusMoved() {}

    TDibStore Store;

private:
    // One bit per button pressed here and not yet released, at position 1 << button. The capture
    // is kept while it is not 0.
    unsigned Held = 0;
};

// The two redraw styles make a change of width or height invalidate the whole window, not just the
// strip uncovered.
const wchar_t* StoreClass() {
    return OurWindowClass(L"TessellonStore", PeerWindowProc<TWin32StorePeer>,
                          CS_HREDRAW | CS_VREDRAW);
}

TRect FromRect(const RECT& r) {
    return TRect{r.left, r.top, r.right, r.bottom};
}

// ---- string grid ----

class TWin32StringGridPeer : public TWin32StorePeer {
public:
    explicit TWin32StringGridPeer(TStringGrid& grid) : TWin32StorePeer(grid), Grid(grid) {
        SetTabStop(true);
    }

protected:
    void Redraw(const RECT& rect) override {
        Grid.Paint(Store.Canvas(), FromRect(rect), GetFocus() == Handle());
    }
    void MouseButton(bool down, TMouseButton button, int x, int y) override {
        constexpr int border = TStringGrid::BorderWidth;
        if (down)
            Grid.MouseDown(button, x - border, y - border);
        else
            Grid.MouseUp(button, x - border, y - border);
    }
    void MouseMoved(int x, int y, bool leftHeld) override {
        constexpr int border = TStringGrid::BorderWidth;
        Grid.MouseMove(x - border, y - border, leftHeld);
    }
    bool TakesFocusOnClick() const override { return true; }
    UINT DialogCode() const override { return DLGC_WANTARROWS; }
    bool Key(WPARAM key) override { return Grid.KeyDown(FromVirtualKey(key)); }
    void FocusMoved() override { Grid.FocusChanged(); }

private:
    TStringGrid& Grid;
};

// ---- paint box ----

class TWin32PaintBoxPeer : public TWin32StorePeer {
public:
    explicit TWin32PaintBoxPeer(TPaintBox& box) : TWin32StorePeer(box), Box(box) {}

protected:
    // The box has no background of its own: the parent shows, and the program draws it all.
    void Redraw(const RECT&) override {
        TGdiCanvas& canvas = Store.Canvas();
        // The program's last handler may have left an origin or a clip on the canvas. Both are
        // reset before the fill, which would otherwise be shifted or cut.
        canvas.SetOrigin(TPoint{});
        canvas.SetClipRect(TRect{});
        canvas.Brush.Color = BackgroundOf(Box);
        canvas.FillRect(TRect::FromSize(0, 0, Store.Width(), Store.Height()));
        // Set after the fill, which needs the parent's background colour. The handler thus starts
        // with the box's own colour and font, whatever the previous paint left behind.
        canvas.Brush.Color = Box.Color();
        canvas.Font = Box.Font();
        Fire(Box.OnPaint);
    }
    void MouseButton(bool down, TMouseButton button, int x, int y) override {
        if (down)
            Fire(Box.OnMouseDown, button, x, y);
        else
            Fire(Box.OnMouseUp, button, x, y);
    }
    void MouseMoved(int x, int y, bool) override { Fire(Box.OnMouseMove, x, y); }

private:
    TPaintBox& Box;
};

// ---- status bar ----

class TWin32StatusBarPeer : public TWin32Peer<> {
public:
    explicit TWin32StatusBarPeer(TStatusBar& bar)
        : TWin32Peer(bar,
                     MakeChildWindow(bar, STATUSCLASSNAMEW,
                                     CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER),
                     true),
          Bar(bar), Store(Handle()) {
        // The face colour the program's drawing on the bar uses too.
        SendMessageW(Handle(), SB_SETBKCOLOR, 0, static_cast<LPARAM>(ToColorRef(clBtnFace)));
        ApplyFont();
        // Comes last because it places the window and sends the panels, using BarHeight, Edges and
        // Texts, which have their initial values by now.
        FollowParent();
    }

    TCanvas* Canvas() override { return &Store.Canvas(); }

    // The bar decides its place: the window only follows.
    void SetBounds(const TRect&) override { FollowParent(); }
    void ParentResized() override { FollowParent(); }

    // The panels are shown anew whenever the bar asks for a repaint.
    void Invalidate(const TRect& rect) override {
        ShowPanels(false);
        TWin32Peer::Invalidate(rect);
    }

    bool Reflect(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override {
        if (message != WM_DRAWITEM)
            return false;
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const int index = static_cast<int>(item->itemID);
        if (index >= 0 && index < Bar.PanelCount())
            Bar.DrawOwnerPanel(Store.Canvas(), index);
        result = TRUE;
        return true;
    }

    LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            Paint();
            return 0;
        default:
            return TWin32Peer::Subclassed(message, wParam, lParam);
        }
    }

private:
    // The platform's bar paints its update region into the store (what the program drew
    // elsewhere stays there), which is then shown.
    void Paint() {
        HWND w = Handle();
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // Must come before BeginPaint, which validates the window and leaves its update region
        // empty.
        GetUpdateRgn(w, region, FALSE);
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(w, &ps);
        const bool fresh = Store.Fit();
        if (Store.Dc() != nullptr && Store.Width() > 0 && Store.Height() > 0) {
            // A store that Fit reports as fresh has no earlier picture to keep, so the bar paints
            // all of it. Otherwise the clip protects what lies outside the update region.
            SelectClipRgn(Store.Dc(), fresh ? nullptr : region);
            Store.InPaint = true;
            CallNative(WM_PAINT, reinterpret_cast<WPARAM>(Store.Dc()), 0);
            Store.InPaint = false;
            // The clip is taken off again so that the program's later drawing through the canvas
            // is not confined to this paint's region.
            SelectClipRgn(Store.Dc(), nullptr);
            Store.CopyTo(dc, fresh ? RECT{0, 0, Store.Width(), Store.Height()} : ps.rcPaint);
        }
        EndPaint(w, &ps);
        DeleteObject(region);
    }

    // The bar decides where it stands in its parent (along its bottom, as wide as it).
    void FollowParent() {
        const TRect place = Bar.BoundsRect();
        MoveWindow(Handle(), place.Left, place.Top, place.Width(), place.Height(), TRUE);
        ShowPanels(true); // the platform places its parts anew only when they are set
    }

    // Parts end where the bar's panel rectangles do (the platform leaves the same 2-pixel
    // gap before the next part); the texts carry their alignment ("\t" centres, "\t\t"
    // right-justifies) and their border style.
    void ShowPanels(bool force) {
        HWND w = Handle();
        std::vector<int> edges;
        for (int i = 0; i < Bar.PanelCount(); ++i)
            edges.push_back(Bar.PanelRect(i).Right);
        if (force || edges != Edges) {
            Edges = edges;
            Texts.clear();
            SendMessageW(w, SB_SETPARTS, edges.size(),
                         reinterpret_cast<LPARAM>(edges.empty() ? nullptr : edges.data()));
        }
        Texts.resize(edges.size());
        for (int i = 0; i < Bar.PanelCount(); ++i) {
            WPARAM flags = static_cast<WPARAM>(i);
            if (Bar.PanelBevel(i) == pbNone)
                flags |= SBT_NOBORDERS;
            else if (Bar.PanelBevel(i) == pbRaised)
                flags |= SBT_POPOUT;
            std::wstring text;
            if (Bar.PanelStyle(i) == psOwnerDraw) {
                flags |= SBT_OWNERDRAW;
            } else {
                const TAlignment alignment = Bar.PanelAlignment(i);
                text = (alignment == taCenter         ? L"\t"
                        : alignment == taRightJustify ? L"\t\t"
                                                      : L"") +
                       Widen(Bar.PanelText(i));
            }
            const std::wstring key = std::to_wstring(flags) + L"|" + text;
            if (Texts[static_cast<std::size_t>(i)] == key)
                continue;
            Texts[static_cast<std::size_t>(i)] = key;
            SendMessageW(w, SB_SETTEXTW, flags,
                         (flags & SBT_OWNERDRAW) ? static_cast<LPARAM>(i)
                                                 : reinterpret_cast<LPARAM>(text.c_str()));
        }
    }

    TStatusBar& Bar;
    TDibStore Store;
    // The part edges last sent to the platform, compared to tell whether the parts must be set
    // again.
    std::vector<int> Edges;
    // What was last sent for each panel, as flags, a bar and the text, in step with Edges.
    // DrawHidden also reads its texts from here.
    std::vector<std::wstring> Texts;
};

} // namespace

std::unique_ptr<TControlPeer> MakeStringGridPeer(TStringGrid& grid) {
    return std::make_unique<TWin32StringGridPeer>(grid);
}
std::unique_ptr<TControlPeer> MakePaintBoxPeer(TPaintBox& box) {
    return std::make_unique<TWin32PaintBoxPeer>(box);
}
// The peer's constructor already reads the bar's panels and font and the parent's size, so these
// must be usable when this is called.
std::unique_ptr<TControlPeer> MakeStatusBarPeer(TStatusBar& bar) {
    return std::make_unique<TWin32StatusBarPeer>(bar);
}

} // namespace tk
