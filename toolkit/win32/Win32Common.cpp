// The Win32 backend's shared pieces: conversions, fonts, the registry, the pump, modal loops,
// hints.
#include "toolkit/win32/Win32Common.h"

#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Panel.h"
#include "toolkit/win32/Win32Peer.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>

namespace tk {

// ---- text ----

std::string WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    // One extra place is for the terminator GetWindowTextW writes. The count it returns excludes
    // it and may be smaller than the length asked for, so that count is what gets converted.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, text.data(), length + 1);
    return Narrow(text.data(), got);
}

// ---- colours, fonts, brushes ----

namespace {

int SystemColorIndex(TSystemColor color) {
    switch (color) {
    case TSystemColor::BtnFace: return COLOR_BTNFACE;
    case TSystemColor::BtnShadow: return COLOR_BTNSHADOW;
    case TSystemColor::BtnHighlight: return COLOR_BTNHIGHLIGHT;
    case TSystemColor::DkShadow3D: return COLOR_3DDKSHADOW;
    case TSystemColor::Light3D: return COLOR_3DLIGHT;
    case TSystemColor::Window: return COLOR_WINDOW;
    case TSystemColor::WindowText: return COLOR_WINDOWTEXT;
    case TSystemColor::Highlight: return COLOR_HIGHLIGHT;
    case TSystemColor::HighlightText: return COLOR_HIGHLIGHTTEXT;
    }
    return COLOR_WINDOWTEXT;
}

} // namespace

std::uint32_t SystemColorRgb(TSystemColor color) {
    const COLORREF c = GetSysColor(SystemColorIndex(color));
    return static_cast<std::uint32_t>(GetRValue(c)) << 16 |
           static_cast<std::uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

HBRUSH BrushOf(COLORREF color) {
    // One brush per colour, kept for the whole process. Callers share the handle and must not
    // delete it. A failed creation leaves null in the map, so the next call tries again.
    static std::map<COLORREF, HBRUSH> brushes;
    HBRUSH& brush = brushes[color];
    if (brush == nullptr)
        brush = CreateSolidBrush(color);
    return brush;
}

HFONT FontOf(const TFont& font) {
    using TKey = std::tuple<std::string, int, bool, int, bool>;
    static std::map<TKey, HFONT> fonts;
    HFONT& made = fonts[TKey{font.Name, font.Height, font.Bold, font.Charset, font.Underline}];
    if (made == nullptr) {
        LOGFONTW description{};
        // The toolkit's height means what a logical font's does: negative for the
        // character height, positive for the cell height.
        description.lfHeight = font.Height;
        description.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
        description.lfUnderline = font.Underline ? TRUE : FALSE;
        description.lfCharSet = static_cast<BYTE>(font.Charset);
        description.lfOutPrecision = OUT_DEFAULT_PRECIS;
        description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        description.lfQuality = DEFAULT_QUALITY;
        description.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
        const std::wstring face = Widen(font.Name);
        lstrcpynW(description.lfFaceName, face.c_str(), LF_FACESIZE);
        made = CreateFontIndirectW(&description);
    }
    return made;
}

TFont DialogFont(bool bold) {
    return TFont{"MS Sans Serif", -11, bold, fcRussian};
}

HDC MeasuringDc() {
    // A colour surface, as every window's is: a monochrome one would hint the glyphs for
    // black and white, and texts would measure other than they draw.
    static HDC dc = [] {
        // Context and 1 by 1 bitmap are made once and stay together for the life of the process,
        // so neither is released.
        HDC memory = CreateCompatibleDC(nullptr);
        BITMAPINFO info = DibInfo(1, 1);
        void* bits = nullptr;
        SelectObject(memory, CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        return memory;
    }();
    return dc;
}

SIZE MeasureText(const TFont& font, const std::wstring& text, int wrapWidth) {
    HDC dc = MeasuringDc();
    // The font stays selected in the shared context afterwards. Whoever measures with this context
    // must select a font first and not count on the one left there.
    SelectObject(dc, FontOf(font));
    // Empty text is measured as a space to get the height of a line, and its width is then
    // returned as 0.
    const std::wstring shown = text.empty() ? std::wstring(L" ") : text;
    constexpr int unbounded = 1 << 20;
    // DT_CALCRECT draws nothing and writes the needed size into this rectangle. A positive
    // wrapWidth limits the width and breaks at words. Otherwise the limit is 1048576 units, so
    // lines break at line breaks in the text.
    RECT r{0, 0, wrapWidth > 0 ? wrapWidth : unbounded, unbounded};
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &r,
              DT_CALCRECT | DT_LEFT | DT_TOP | DT_EXPANDTABS | DT_NOPREFIX |
                  (wrapWidth > 0 ? DT_WORDBREAK : 0));
    return SIZE{text.empty() ? 0 : r.right, r.bottom};
}

TPoint TextExtent(const TFont& font, const std::string& text, int wrapWidth) {
    const SIZE size = MeasureText(font, Widen(text), wrapWidth);
    return TPoint{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

BITMAPINFO DibInfo(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel, rows need no padding, so callers can treat the pixels as one array of
    // width times height values.
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP MakeDibSection(const TBitmap& picture, bool opaque) {
    // The caller owns the returned bitmap and must delete it. With opaque set, each pixel's alpha
    // is raised to 255: 0x00102030 becomes 0xFF102030.
    BITMAPINFO info = DibInfo(picture.Width(), picture.Height());
    void* bits = nullptr;
    HBITMAP made = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (made == nullptr)
        return nullptr;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (std::size_t i = 0, n = static_cast<std::size_t>(picture.Width()) * picture.Height(); i < n;
         ++i)
        out[i] = opaque ? (picture.Bits()[i] | 0xFF000000u) : picture.Bits()[i];
    return made;
}

// ---- registry ----

// Which control and peer a window serves. Kept in the process rather than as window
// properties: the lookup comes with every message, and Wine answers a property only through
// its server, a round trip each time.
namespace {
struct TRegistered {
    TControl* Control;
    TWin32PeerBase* Peer;
};
std::unordered_map<HWND, TRegistered>& Registry() {
    static std::unordered_map<HWND, TRegistered> registry;
    return registry;
}
const TRegistered* Registered(HWND window) {
    // The pointer stays valid while other windows are registered, since the map doesn't move its
    // elements. It must not be used after this window's entry is erased.
    const auto found = Registry().find(window);
    return found == Registry().end() ? nullptr : &found->second;
}
} // namespace

void RegisterWindow(HWND window, TControl* control, TWin32PeerBase* peer) {
    Registry()[window] = TRegistered{control, peer};
}

void UnregisterWindow(HWND window) {
    Registry().erase(window);
}

TWin32PeerBase* PeerOf(HWND window) {
    const TRegistered* entry = Registered(window);
    return entry ? entry->Peer : nullptr;
}

TControl* ControlOf(HWND window) {
    // Walks up from the given window, so an inner window that isn't registered itself, such as the
    // edit field inside a native combo box, leads to the control around it. The walk ends at the
    // top-level window.
    for (HWND w = window; w != nullptr; w = GetAncestor(w, GA_PARENT)) {
        if (const TRegistered* entry = Registered(w))
            return entry->Control;
        if (GetAncestor(w, GA_ROOT) == w)
            break;
    }
    return nullptr;
}

HWND WindowOf(const TControl& control) {
    // The cast is to a reference, so a peer that isn't a TWin32PeerBase throws std::bad_cast
    // instead of giving a null handle.
    return dynamic_cast<const TWin32PeerBase&>(control.Peer()).Handle();
}

HWND ParentWindowOf(const TControl& control) {
    return control.Parent() ? WindowOf(*control.Parent()) : nullptr;
}

TColor BackgroundOf(const TControl& control) {
    // The search begins at the parent, not the control itself. The nearest form or panel decides,
    // and containers of other kinds are passed over.
    for (const TControl* parent = control.Parent(); parent; parent = parent->Parent()) {
        if (const auto* form = dynamic_cast<const TForm*>(parent))
            return form->Color();
        if (dynamic_cast<const TPanel*>(parent))
            return clBtnFace;
    }
    return clBtnFace;
}

int NextControlId() {
    // Ids rise from 1000, well clear of IDOK (1) and IDCANCEL (2), which the dialog manager sends
    // for Enter and Esc.
    static int next = 1000;
    return next++;
}

// ---- window classes ----

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

const wchar_t* OurWindowClass(const wchar_t* name, WNDPROC procedure, UINT style) {
    static std::map<std::wstring, bool> registered;
    // The class is registered on the first call for a name. Later calls with that name return it
    // at once, and their procedure and style have no effect.
    if (!registered[name]) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = style;
        wc.lpfnWndProc = procedure;
        wc.hInstance = Instance();
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
        registered[name] = true;
    }
    return name;
}

void SetWindowTextIfChanged(HWND window, const std::wstring& text) {
    // Differing lengths settle the question without fetching the text. Equal text isn't set again,
    // which spares the window a repaint.
    const int length = GetWindowTextLengthW(window);
    if (length == static_cast<int>(text.size())) {
        std::wstring shown(static_cast<std::size_t>(length) + 1, L'\0');
        GetWindowTextW(window, shown.data(), length + 1);
        shown.resize(static_cast<std::size_t>(length));
        if (shown == text)
            return;
    }
    SetWindowTextW(window, text.c_str());
}

void MoveWindowIfChanged(HWND window, int left, int top, int width, int height) {
    RECT r{};
    GetWindowRect(window, &r);
    // GetWindowRect answers in screen coordinates, but a child is placed in its parent's client
    // area. With that area at (100, 50), a child at screen (110, 70) becomes (10, 20). For a popup
    // GetParent returns the owner, so the style is checked too.
    if (HWND parent = GetParent(window);
        parent != nullptr && (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
    if (r.left == left && r.top == top && r.right - r.left == width && r.bottom - r.top == height)
        return;
    MoveWindow(window, left, top, width, height, TRUE);
}

void RepaintIfShown(HWND window) {
    if (IsWindowVisible(window))
        InvalidateRect(window, nullptr, TRUE);
}

bool ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Windows sends these messages to the parent. Each carries the child's handle in its own
    // place, and the child's peer gets to answer. A menu's WM_COMMAND has no child, so no peer is
    // found and the parent handles it.
    HWND child = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        child = reinterpret_cast<HWND>(lParam);
        break;
    case WM_DRAWITEM:
        child = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
        break;
    case WM_NOTIFY:
        child = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
        break;
    default:
        return false;
    }
    TWin32PeerBase* peer = PeerOf(child);
    return peer != nullptr && peer->Reflect(message, wParam, lParam, result);
}

// ---- peers ----

void ApplyFontBelow(const TControl& container) {
    const auto* inner = dynamic_cast<const TWinControl*>(&container);
    if (!inner)
        return;
    // Goes down the whole tree, applying the font to every control below the container but not to
    // the container itself. Peers of another kind are skipped, though their children are still
    // visited.
    for (TControl* child : inner->Controls()) {
        if (auto* peer = dynamic_cast<TWin32PeerBase*>(&child->Peer()))
            peer->ApplyFont();
        ApplyFontBelow(*child);
    }
}

bool TWin32PeerBase::HandleCommon(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    (void)wParam;
    switch (message) {
    case WM_NCPAINT: {
        // A control without a frame has nothing outside its client area to paint; the
        // default painting would still fetch a window-wide device context for it, which under
        // Wine costs several round trips to its server on each control's first paint.
        RECT window{};
        RECT client{};
        GetWindowRect(Handle(), &window);
        GetClientRect(Handle(), &client);
        // A client rectangle starts at (0, 0), so its right and bottom are its size. If that
        // equals the window's size there is no frame, and the message is answered without
        // painting.
        if (window.right - window.left != client.right ||
            window.bottom - window.top != client.bottom)
            return false;
        result = 0;
        return true;
    }
    case WM_SETCURSOR:
        // Other hit codes, such as a border or scroll bar, keep their usual cursor. A result of
        // TRUE stops Windows from setting another one afterwards.
        if (LOWORD(lParam) == HTCLIENT && Control().Cursor() == crHandPoint) {
            ::SetCursor(LoadCursorW(nullptr, IDC_HAND));
            result = TRUE;
            return true;
        }
        return false;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // The hint code just watches: the message is reported as unhandled, so the control still
        // gets it.
        Hint::MouseMessage(Handle(), Control(), message);
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK NativeWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    TWin32PeerBase* peer = PeerOf(window);
    if (peer == nullptr) // never, while the window is subclassed: taken over first, given back last
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // The registration goes with the window, as a property would.
        const WNDPROC native = peer->NativeProc;
        // The native procedure was read from the peer first, because it must still see this last
        // message to free what it keeps for the window.
        UnregisterWindow(window);
        return CallWindowProcW(native, window, message, wParam, lParam);
    }
    LRESULT result = 0;
    // The common handling comes first, and what it leaves goes on to the peer's own Subclassed.
    if (peer->HandleCommon(message, wParam, lParam, result))
        return result;
    return peer->Subclassed(message, wParam, lParam);
}

HWND MakeChildWindow(const TControl& control, const wchar_t* className, DWORD style, DWORD exStyle,
                     SIZE size) {
    HWND parent = ParentWindowOf(control);
    return CreateWindowExW(
        exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, size.cx, size.cy, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())), Instance(), nullptr);
}

// ---- the message loop ----

TKeyCode FromVirtualKey(WPARAM key) {
    switch (key) {
    case VK_LEFT:
        return TKeyCode::Left;
    case VK_RIGHT:
        return TKeyCode::Right;
    case VK_UP:
        return TKeyCode::Up;
    case VK_DOWN:
        return TKeyCode::Down;
    case VK_RETURN: // the keypad's Enter too
        return TKeyCode::Enter;
    case VK_ESCAPE:
        return TKeyCode::Escape;
    default:
        return TKeyCode::Other;
    }
}

TKeyCode UnmodifiedKey(WPARAM key) {
    const bool modified =
        GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0;
    return modified ? TKeyCode::Other : FromVirtualKey(key);
}

namespace {

// What the player does: keys, and the mouse over a client area or on a window's frame
// (where the close box is); a plain movement over the frame does nothing.
bool IsInputMessage(UINT message) {
    // The comparison with WM_NCMOUSEMOVE is strict, so that message is left out while the frame's
    // button messages after it count.
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message > WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// The key pre-translation (Enter, Esc, the dialog keys), then the translation and the
// dispatch.
void DispatchOne(MSG& message) {
    if (message.hwnd != nullptr && message.message >= WM_KEYFIRST &&
        message.message <= WM_KEYLAST) {
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        auto* form = dynamic_cast<TForm*>(ControlOf(root));
        const TKeyCode key = FromVirtualKey(message.wParam);
        const bool enterOrEscape = key == TKeyCode::Enter || key == TKeyCode::Escape;
        // A form's keys, and the help window's, are decided before the dialog manager would
        // answer them.
        if (message.message == WM_KEYDOWN && enterOrEscape) {
            const TKeyCode pressed = UnmodifiedKey(message.wParam);
            if (form != nullptr ? form->KeyPressed(pressed, ControlOf(GetFocus()))
                                : HelpKeyPressed(root, pressed))
                return;
        }
        // The dialog manager moves the focus (Tab, the arrows between radio buttons) and
        // answers our boxes' Enter and Esc; a form's Enter and Esc that no button took go
        // to the focused control.
        const bool formEnterOrEscape = form != nullptr && enterOrEscape;
        if (root != nullptr && !formEnterOrEscape && IsDialogMessageW(root, &message))
            return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

} // namespace

void RunMessage(MSG& message) {
    if (IsInputMessage(message.message) && ApplicationExists())
        Application().InputArriving();
    DispatchOne(message);
    // Painting comes last of all messages: once none is left to do after the main form's,
    // every window of the first frame is drawn.
    if (message.message == WM_PAINT && ApplicationExists()) {
        const TForm* main = Application().MainForm();
        if (main != nullptr && Application().AwaitsFrameOf(*main) &&
            (GetQueueStatus(QS_PAINT) & QS_PAINT) == 0)
            Application().RunFirstFrameSteps();
    }
}

bool ProcessPendingMessages() {
    MSG message;
    // The 201st WM_TIMER ends the loop. The result is still true then, though messages may be left
    // for the next call.
    int timers = 0;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // The quit message has been taken off the queue here, so it is posted again for the
            // loop further out, which must end too.
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        RunMessage(message);
        // Timers due again and again must not keep this from returning.
        if (message.message == WM_TIMER && ++timers > 200)
            break;
    }
    return true;
}

// ---- modal windows ----

std::vector<TModalRun*>& ModalRuns() {
    static std::vector<TModalRun*> runs;
    return runs;
}

namespace {

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
    auto* run = reinterpret_cast<TModalRun*>(data);
    const HWND modal = run->Modal.Window;
    if (window != modal && IsWindowVisible(window) && IsWindowEnabled(window) &&
        GetWindow(window, GW_OWNER) != modal)
        run->Disabled.push_back(window);
    return TRUE;
}

void Restore(TModalRun& run) {
    for (HWND window : run.Disabled) {
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    }
    run.Disabled.clear();
}

} // namespace

void WakeMessageLoop() {
    // The message does nothing itself. It makes a waiting GetMessageW return, so that RunModalLoop
    // tests its end conditions again.
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

void EndModalDisabling(HWND window) {
    for (TModalRun* run : ModalRuns()) {
        if (run->Modal.Window == window)
            Restore(*run);
    }
}

bool RunModalLoop(const TModalWindow& modal, const std::function<bool()>& done,
                  const std::shared_ptr<bool>& alive) {
    TModalRun run{modal, {}};
    EnumThreadWindows(GetCurrentThreadId(), CollectTopLevel, reinterpret_cast<LPARAM>(&run));
    for (HWND window : run.Disabled)
        EnableWindow(window, FALSE);
    ModalRuns().push_back(&run);
    bool quit = false;
    while (*alive && !done()) {
        MSG message;
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));
            quit = true;
            break;
        }
        if (got < 0)
            break;
        RunMessage(message);
    }
    Restore(run);
    auto& runs = ModalRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), &run), runs.end());
    return !quit && *alive;
}

// ---- the hint display ----

Hint::TState& Hint::State() {
    static TState state;
    return state;
}

namespace {

using Hint::State;

constexpr UINT HintShowMs = 10000; // a hint goes by itself after this long

void EnsureTip() {
    Hint::TState& s = State();
    if (s.Tip != nullptr)
        return;
    s.Tip = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, Instance(), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = s.Tip;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(s.Tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(s.Tip, TTM_SETDELAYTIME, TTDT_INITIAL, TApplication::HintPause);
    SendMessageW(s.Tip, TTM_SETMAXTIPWIDTH, 0, 400);
}

void StopTimers() {
    Hint::TState& s = State();
    if (s.Pause != 0)
        KillTimer(nullptr, s.Pause);
    if (s.AutoHide != 0)
        KillTimer(nullptr, s.AutoHide);
    s.Pause = 0;
    s.AutoHide = 0;
}

void HideTip() {
    Hint::TState& s = State();
    StopTimers();
    if (s.Visible && s.Tip != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = s.Tip;
        tool.uId = 1;
        SendMessageW(s.Tip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
    s.Visible = false;
    s.Text.clear();
}

void CALLBACK AutoHideElapsed(HWND, UINT, UINT_PTR, DWORD) {
    HideTip();
}

void CALLBACK PauseElapsed(HWND, UINT, UINT_PTR, DWORD) {
    Hint::TState& s = State();
    StopTimers();
    TControl* control = IsWindow(s.Over) ? ControlOf(s.Over) : nullptr;
    if (control == nullptr || control->Hint().empty() || !IsWindowVisible(s.Over))
        return;
    // Below the pointer, as the platform places its hints.
    Hint::ShowTip(control->Hint(), POINT{s.Pointer.x, s.Pointer.y + 20});
}

} // namespace

namespace Hint {

void ShowTip(const std::string& text, POINT at) {
    TState& s = State();
    EnsureTip();
    StopTimers();
    const std::wstring wide = Widen(text);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = s.Tip;
    tool.uId = 1;
    tool.lpszText = const_cast<wchar_t*>(wide.c_str());
    SendMessageW(s.Tip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(s.Tip, TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
    SendMessageW(s.Tip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    s.Visible = true;
    s.Text = text;
    s.AutoHide = SetTimer(nullptr, 0, HintShowMs, AutoHideElapsed);
}

void MouseMessage(HWND window, TControl& control, UINT message) {
    TState& s = State();
    if (message != WM_MOUSEMOVE) {
        HideTip(); // a press withdraws the hint
        return;
    }
    GetCursorPos(&s.Pointer);
    if (window != s.Over) {
        HideTip();
        s.Over = window;
    }
    // The pause starts at a movement over a control with a hint, unless a hint is already
    // shown or pending; after a cancellation the next movement starts it afresh.
    if (!s.Visible && s.Pause == 0 && !control.Hint().empty())
        s.Pause = SetTimer(nullptr, 0, TApplication::HintPause, PauseElapsed);
}

void Cancel() {
    HideTip();
}

void Forget(HWND window) {
    if (State().Over == window) {
        HideTip();
        // Cleared so that a later window given the same handle value isn't taken for the one the
        // pointer was over.
        State().Over = nullptr;
    }
}

} // namespace Hint

// ---- icons ----

namespace {
HICON BigIcon = nullptr;
HICON SmallIcon = nullptr;

BOOL CALLBACK ApplyIconsTo(HWND window, LPARAM) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (lstrcmpW(name, FormClassName) == 0)
        ApplyFormIcons(window);
    return TRUE;
}
} // namespace

void SetFormIcons(HICON big, HICON small) {
    // The icons are kept for forms created later, which get them through ApplyFormIcons. The
    // thread's existing forms get them right away. The handles must stay valid while they are in
    // use here.
    BigIcon = big;
    SmallIcon = small;
    EnumThreadWindows(GetCurrentThreadId(), ApplyIconsTo, 0);
}

void ApplyFormIcons(HWND form) {
    // A null icon is skipped, so the form keeps the one it has.
    if (BigIcon)
        SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(BigIcon));
    if (SmallIcon)
        SendMessageW(form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(SmallIcon));
}

} // namespace tk
