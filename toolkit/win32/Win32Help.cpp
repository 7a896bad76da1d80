// The Win32 backend's help window: the topic list and the current topic, laid out and drawn
// by the toolkit's help view on a window with a vertical scroll bar, with links that move
// between topics.
#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Canvas.h"
#include "toolkit/win32/Win32Common.h"

#include <windowsx.h>

#include <algorithm>
#include <string_view>

namespace tk {

namespace {

constexpr int ListWidth = 180;
constexpr int Gap = 8;

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Measures in the fonts the help view asks for, as the GDI canvas draws them.
class TGdiHelpMeasurer : public THelpMeasurer {
public:
    int LineHeight(const TFont& font) override {
        HDC dc = MeasuringDc();
        SelectObject(dc, FontOf(font));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        return metrics.tmHeight;
    }
    int Advance(const TFont& font, const std::string& text) override {
        HDC dc = MeasuringDc();
        SelectObject(dc, FontOf(font));
        const std::wstring wide = Widen(text);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        return size.cx;
    }
};

class TWin32HelpViewerPeer : public THelpViewerPeer {
public:
    explicit TWin32HelpViewerPeer(THelpViewer& viewer) : Viewer(viewer) {
        // A window of the main form's, so that it stays with the game.
        HWND owner = nullptr;
        if (ApplicationExists() && Application().MainForm() != nullptr)
            owner = WindowOf(*Application().MainForm());
        RECT frame{0, 0, 560, 400};
        const DWORD style = WS_OVERLAPPEDWINDOW;
        AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
        Window = CreateWindowExW(WS_EX_CONTROLPARENT, OurWindowClass(HelpClassName, HelpProc), L"",
                                 style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                 frame.bottom - frame.top, owner, nullptr, Instance(), this);
        List = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY |
                                   LBS_NOINTEGRALHEIGHT,
                               0, 0, 0, 0, Window, nullptr, Instance(), nullptr);
        TextView = CreateWindowExW(WS_EX_CLIENTEDGE, OurWindowClass(HelpTextClassName, TextProc),
                                   L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 0, 0,
                                   Window, nullptr, Instance(), this);
        SendMessageW(List, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(DialogFont())), FALSE);
        ApplyFormIcons(Window);
        Arrange();
        // Only now may the viewer be read: this peer is made while the viewer is.
        Ready = true;
    }
    ~TWin32HelpViewerPeer() override {
        SetWindowLongPtrW(Window, GWLP_USERDATA, 0);
        SetWindowLongPtrW(TextView, GWLP_USERDATA, 0);
        DestroyWindow(Window);
    }

    void ShowFile() override {
        // The help's own title, else the program's.
        const std::string& title = Viewer.File().Title();
        SetWindowTextW(Window, Widen(title.empty() ? Application().Title() : title).c_str());
        SendMessageW(List, LB_RESETCONTENT, 0, 0);
        for (const THelpTopic& topic : Viewer.File().Topics())
            SendMessageW(List, LB_ADDSTRING, 0,
                         reinterpret_cast<LPARAM>(Widen(THelpLayout::ListTitle(topic)).c_str()));
    }

    void ShowCurrent() override {
        const auto& topics = Viewer.File().Topics();
        for (std::size_t i = 0; i < topics.size(); ++i) {
            // Selecting a row by message sends no LBN_SELCHANGE back, so this does not start
            // another GoToTopic.
            if (topics[i].Number == Viewer.CurrentTopic())
                SendMessageW(List, LB_SETCURSEL, i, 0);
        }
        // A newly shown topic starts at its top. This comes before LayOut, which sets the scroll
        // bar from it.
        Scroll = 0;
        LayOut();
    }

    void Raise() override {
        ShowWindow(Window, SW_SHOW);
        SetWindowPos(Window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetActiveWindow(Window);
    }

    bool Visible() const override { return IsWindowVisible(Window) != FALSE; }
    void Close() override { ShowWindow(Window, SW_HIDE); }

    HWND Handle() const { return Window; }
    HWND TextWindow() const { return TextView; }

    LRESULT WindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_CLOSE:
            // Hidden, not destroyed: the peer owns the window until its destructor.
            ShowWindow(Window, SW_HIDE);
            return 0;
        case WM_SIZE:
            Arrange();
            return 0;
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(Window, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(ToColorRef(clBtnFace)));
            return 1;
        }
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == List && HIWORD(wParam) == LBN_SELCHANGE) {
                const LRESULT row = SendMessageW(List, LB_GETCURSEL, 0, 0);
                const auto& topics = Viewer.File().Topics();
                // LB_GETCURSEL is negative when no row is selected, so the sign is tested before
                // the conversion to an unsigned index.
                if (row >= 0 && static_cast<std::size_t>(row) < topics.size())
                    Viewer.GoToTopic(topics[static_cast<std::size_t>(row)].Number);
            }
            return 0;
        case WM_NEXTDLGCTL: {
            HWND next = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(Window, GetFocus(), wParam != 0);
            if (next)
                SetFocus(next);
            return 0;
        }
        default:
            return DefWindowProcW(Window, message, wParam, lParam);
        }
    }

    LRESULT TextMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_PAINT:
            PaintText();
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SIZE:
            LayOut();
            return 0;
        case WM_VSCROLL: {
            SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(TextView, SB_VERT, &info);
            const int line = 16;
            int to = Scroll;
            switch (LOWORD(wParam)) {
            case SB_LINEUP:
                to -= line;
                break;
            case SB_LINEDOWN:
                to += line;
                break;
            case SB_PAGEUP:
                to -= static_cast<int>(info.nPage);
                break;
            case SB_PAGEDOWN:
                to += static_cast<int>(info.nPage);
                break;
            case SB_TOP:
                to = 0;
                break;
            case SB_BOTTOM:
                to = Layout.Height();
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                to = info.nTrackPos;
                break;
            default:
                break;
            }
            ScrollTo(to);
            return 0;
        }
        case WM_MOUSEWHEEL:
            ScrollTo(Scroll - GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA * 48);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_UP || wParam == VK_NEXT || wParam == VK_PRIOR) {
                SendMessageW(TextView, WM_VSCROLL,
                             wParam == VK_DOWN   ? SB_LINEDOWN
                             : wParam == VK_UP   ? SB_LINEUP
                             : wParam == VK_NEXT ? SB_PAGEDOWN
                                                 : SB_PAGEUP,
                             0);
                return 0;
            }
            break;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
            SetFocus(TextView);
            return 0;
        case WM_LBUTTONUP: {
            const int link = LinkAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (link != 0)
                Viewer.GoToTopic(link);
            return 0;
        }
        case WM_SETCURSOR:
            if (LOWORD(lParam) == HTCLIENT) {
                POINT p{};
                GetCursorPos(&p);
                ScreenToClient(TextView, &p);
                SetCursor(LoadCursorW(nullptr, LinkAt(p.x, p.y) != 0 ? IDC_HAND : IDC_ARROW));
                return TRUE;
            }
            break;
        default:
            break;
        }
        return DefWindowProcW(TextView, message, wParam, lParam);
    }

    bool KeyPressed(TKeyCode key) {
        bool taken = false;
        Guarded([&] { taken = Viewer.KeyPressed(key); });
        return taken;
    }

private:
    // A client area of 560 by 400 gives both children a height of 384; the list takes 8 to 188 and
    // the text 196 to 552, leaving a gap at the right. Sizes stop at zero in a tiny window.
    // Resizing the text window sends it WM_SIZE, which lays the topic out again.
    void Arrange() {
        RECT r{};
        GetClientRect(Window, &r);
        const int h = std::max(0, static_cast<int>(r.bottom) - 2 * Gap);
        MoveWindow(List, Gap, Gap, ListWidth, h, TRUE);
        MoveWindow(TextView, Gap + ListWidth + Gap, Gap,
                   std::max(0, static_cast<int>(r.right) - ListWidth - 3 * Gap), h, TRUE);
    }

    int LinkAt(int x, int y) const { return Layout.LinkAt(x, y + Scroll); }

    // Lays the current topic out at the text window's width.
    void LayOut() {
        if (!Ready)
            return;
        RECT client{};
        GetClientRect(TextView, &client);
        TGdiHelpMeasurer measurer;
        Layout.LayOut(Viewer.File().Find(Viewer.CurrentTopic()), static_cast<int>(client.right),
                      measurer);
        UpdateScrollBar();
        InvalidateRect(TextView, nullptr, TRUE);
    }

    void UpdateScrollBar() {
        RECT client{};
        GetClientRect(TextView, &client);
        SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
        info.nMin = 0;
        info.nMax = std::max(Layout.Height(), 0);
        info.nPage = static_cast<UINT>(client.bottom);
        Scroll =
            std::clamp(Scroll, 0, std::max(0, Layout.Height() - static_cast<int>(client.bottom)));
        info.nPos = Scroll;
        SetScrollInfo(TextView, SB_VERT, &info, TRUE);
    }

    void ScrollTo(int to) {
        RECT client{};
        GetClientRect(TextView, &client);
        const int limit = std::max(0, Layout.Height() - static_cast<int>(client.bottom));
        to = std::clamp(to, 0, limit);
        if (to == Scroll)
            return;
        Scroll = to;
        UpdateScrollBar();
        InvalidateRect(TextView, nullptr, TRUE);
    }

    void PaintText() {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(TextView, &ps);
        RECT client{};
        GetClientRect(TextView, &client);
        // Drawn off the screen first, so that scrolling does not flicker.
        HDC memory = CreateCompatibleDC(dc);
        HBITMAP picture = CreateCompatibleBitmap(dc, std::max<LONG>(client.right, 1),
                                                 std::max<LONG>(client.bottom, 1));
        HGDIOBJ old = SelectObject(memory, picture);
        TGdiCanvas canvas;
        canvas.Attach(memory);
        Layout.Draw(canvas,
                    TRect{0, 0, static_cast<int>(client.right), static_cast<int>(client.bottom)},
                    Scroll);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteDC(memory);
        EndPaint(TextView, &ps);
    }

    THelpViewer& Viewer;
    HWND Window = nullptr;
    HWND List = nullptr;
    HWND TextView = nullptr;
    THelpLayout& Layout = Viewer.Layout();
    int Scroll = 0;
    bool Ready = false;
};

// Both window classes come through here, differing in the member called. The peer's pointer
// arrives with WM_NCCREATE and is read back from the window afterwards.
template <LRESULT (TWin32HelpViewerPeer::*Member)(UINT, WPARAM, LPARAM)>
LRESULT Dispatch(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* peer = reinterpret_cast<TWin32HelpViewerPeer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages come before the pointer is stored, while the constructor still lacks either handle,
    // and after the destructor has cleared the pointer. The members use both handles, so the
    // default procedure answers until they exist.
    if (peer == nullptr || peer->Handle() == nullptr || peer->TextWindow() == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not travel through the system code that called the window procedure. It is
    // handled here and the message counts as answered with 0.
    try {
        return (peer->*Member)(message, wParam, lParam);
    } catch (...) {
        HandleCurrentException();
        return 0;
    }
}

LRESULT CALLBACK HelpProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch<&TWin32HelpViewerPeer::WindowMessage>(window, message, wParam, lParam);
}

LRESULT CALLBACK TextProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch<&TWin32HelpViewerPeer::TextMessage>(window, message, wParam, lParam);
}

} // namespace

bool HelpKeyPressed(HWND root, TKeyCode key) {
    wchar_t name[32] = {};
    if (root == nullptr || GetClassNameW(root, name, 32) == 0 ||
        std::wstring_view(name) != HelpClassName)
        return false;
    auto* peer = reinterpret_cast<TWin32HelpViewerPeer*>(GetWindowLongPtrW(root, GWLP_USERDATA));
    return peer != nullptr && peer->KeyPressed(key);
}

std::unique_ptr<THelpViewerPeer> MakeHelpViewerPeer(THelpViewer& viewer) {
    return std::make_unique<TWin32HelpViewerPeer>(viewer);
}

} // namespace tk
