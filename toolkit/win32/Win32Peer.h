// TWin32Peer: a control's window, owned by its peer, and what every control does with it.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Guard.h"
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Common.h"

#include <commctrl.h>

namespace tk {

// What the backend's shared code asks of any peer, whatever its kind.
class TWin32PeerBase {
public:
    virtual ~TWin32PeerBase() = default;
    virtual HWND Handle() const = 0;
    virtual TControl& Control() const = 0;
    // A notification that the parent received about this peer's window or an inner window
    // of it (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM, WM_NOTIFY). True when answered.
    virtual bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        (void)message;
        (void)wParam;
        (void)lParam;
        (void)result;
        return false;
    }
    // Shows the control's font (its own or inherited) on its window and inner windows.
    virtual void ApplyFont() {}
    // What every window of a control does with a message first (cursor, hint); true when
    // the message is answered.
    bool HandleCommon(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The parent's client area changed size (controls that follow it).
    virtual void ParentResized() {}
    // A native control's own handling after the common one; the default passes it on.
    virtual LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallNative(message, wParam, lParam);
    }
    // The native control's own window procedure, behind the peer's.
    LRESULT CallNative(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(NativeProc, Handle(), message, wParam, lParam);
    }

protected:
    WNDPROC NativeProc = nullptr;

    friend LRESULT CALLBACK NativeWindowProc(HWND, UINT, WPARAM, LPARAM);
};

// Applies the font of every control inside `container`, at any depth.
void ApplyFontBelow(const TControl& container);

// The common handling (and the peer's own `Subclassed`) put in front of a native control's
// window procedure. The control's window procedure is replaced rather than chained through
// the common controls' subclass list, which Wine looks up from its server with every message.
LRESULT CALLBACK NativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What every control does with its window; Base is the peer interface of the control's kind.
template <class Base = TControlPeer> class TWin32Peer : public Base, public TWin32PeerBase {
public:
    // Takes `window` over: registered for the control, destroyed with the peer. A native
    // control's window is subclassed so that the cursor and the hint work on it too.
    TWin32Peer(TControl& owner, HWND window, bool native) : OwnerControl(owner), Window(window) {
        RegisterWindow(window, &owner, this);
        if (native)
            NativeProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NativeWindowProc)));
    }
    ~TWin32Peer() override {
        Hint::Forget(Window);
        if (NativeProc != nullptr)
            SetWindowLongPtrW(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NativeProc));
        UnregisterWindow(Window);
        DestroyWindow(Window);
    }
    TWin32Peer(const TWin32Peer&) = delete;
    TWin32Peer& operator=(const TWin32Peer&) = delete;

    HWND Handle() const override { return Window; }
    TControl& Control() const override { return OwnerControl; }
    TControl& Owner() const { return OwnerControl; }

    void SetBounds(const TRect& bounds) override {
        MoveWindowIfChanged(Window, bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    }
    void SetEnabled(bool enabled) override { EnableWindow(Window, enabled ? TRUE : FALSE); }
    // The hint is read from the control when the pointer rests on it.
    void SetHint(const std::string&) override {}
    // The cursor is read from the control at WM_SETCURSOR.
    void SetCursor(TCursor) override {}
    void SetFont(const TFont&) override {
        ApplyFont();
        ApplyFontBelow(OwnerControl);
    }
    bool Focused() const override { return GetFocus() == Window; }
    void SetFocus() override { ::SetFocus(Window); }
    void SetTabStop(bool tabStop) override {
        const LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
        SetWindowLongPtrW(Window, GWL_STYLE,
                          tabStop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP));
    }
    void Invalidate(const TRect& rect) override {
        const RECT r{rect.Left, rect.Top, rect.Right, rect.Bottom};
        InvalidateRect(Window, &r, FALSE);
    }
    void ApplyFont() override {
        SendMessageW(Window, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(OwnerControl.Font())),
                     TRUE);
    }

private:
    TControl& OwnerControl;
    HWND Window;
};

// The window procedure of a window class of ours: the window's peer of class TPeer handles
// its messages in Process (none reach a window before its peer has taken it, or after),
// and no exception crosses the dispatch.
template <class TPeer>
LRESULT CALLBACK PeerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCDESTROY)
        UnregisterWindow(window); // the registration goes with the window, as a property would
    auto* peer = dynamic_cast<TPeer*>(PeerOf(window));
    if (peer == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    try {
        return peer->Process(message, wParam, lParam);
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
}

// The size a control placed nowhere yet has in the toolkit, so that telling it costs nothing.
inline constexpr SIZE DefaultControlSize{100, 30};

// Creates a child window of a control's parent, shown when its parent is.
HWND MakeChildWindow(const TControl& control, const wchar_t* className, DWORD style,
                     DWORD exStyle = 0, SIZE size = DefaultControlSize);

} // namespace tk
