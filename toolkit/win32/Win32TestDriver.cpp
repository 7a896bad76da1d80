// The test driver on Win32: the window messages real input produces, posted where the
// platform sends them and run through the message loop; the backend's modal stack; grabs.
#include "toolkit/TestDriver.h"

#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/HelpView.h"
#include "toolkit/TestDriverShared.h"
#include "toolkit/win32/Win32Peer.h"

#include <algorithm>
#include <map>

namespace tk {

namespace {

// The pixels of a window's client area as the screen shows them, opaque.
TBitmap ScreenPixelsOf(HWND window) {
    if (window == nullptr || !IsWindowVisible(window))
        return TBitmap();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT r{};
    GetClientRect(window, &r);
    const int w = r.right;
    const int h = r.bottom;
    if (w <= 0 || h <= 0)
        return TBitmap();
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = DibInfo(w, h);
    void* bits = nullptr;
    HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, w, h, screen, 0, 0, SRCCOPY);
    GdiFlush();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    const auto* in = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | (in[i] & 0xFFFFFFu);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    TBitmap result;
    result.Assign(w, h, std::move(pixels), false);
    return result;
}

// Shared by the press, move and release calls: set before a button-down is posted and cleared
// before its button-up, so KeyState reports the buttons as they stand after the event. A press
// without a matching release leaves its bit set for the mouse messages that follow.
unsigned HeldButtons = 0; // bit 1 << TMouseButton for each button held

UINT DownMessage(TMouseButton button) {
    return button == mbLeft ? WM_LBUTTONDOWN : button == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
}

UINT UpMessage(TMouseButton button) {
    return button == mbLeft ? WM_LBUTTONUP : button == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP;
}

// The MK_ flags for wParam. With left and right held, for example, the result is MK_LBUTTON |
// MK_RBUTTON, which is 3.
WPARAM KeyState() {
    WPARAM state = 0;
    if (HeldButtons & (1u << mbLeft))
        state |= MK_LBUTTON;
    if (HeldButtons & (1u << mbRight))
        state |= MK_RBUTTON;
    if (HeldButtons & (1u << mbMiddle))
        state |= MK_MBUTTON;
    return state;
}

// A disabled window, or one inside a disabled window, gets no input.
bool TakesInput(HWND window) {
    for (HWND w = window; w != nullptr; w = GetAncestor(w, GA_PARENT)) {
        if (!IsWindowEnabled(w))
            return false;
        // The walk ends at the top-level window: the desktop above it and the window's owner have
        // no say.
        if (GetAncestor(w, GA_ROOT) == w)
            break;
    }
    return window != nullptr;
}

// The innermost visible child window under a client point of `window` (the window itself
// when no child is there, null when the point is outside it).
HWND DeepestChild(HWND window, POINT& at) {
    HWND current = window;
    RECT client{};
    GetClientRect(window, &client);
    if (!PtInRect(&client, at))
        return nullptr;
    for (;;) {
        HWND child = ChildWindowFromPointEx(current, at, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == current)
            return current;
        // The point moves along with the descent, so on return it is in the client coordinates of
        // the window found.
        MapWindowPoints(current, child, &at, 1);
        current = child;
    }
}

// Where a mouse message at a client point of `window` goes: the window holding the mouse,
// else the innermost child under the point (or the window, outside it). `at` becomes the
// point in the target's client coordinates.
HWND MouseTarget(HWND window, POINT& at) {
    // DeepestChild rewrites the point it is given, so the search works on a copy and `at` is
    // mapped just once, from `window` straight to the target.
    POINT inner = at;
    HWND target = GetCapture();
    if (target == nullptr)
        target = DeepestChild(window, inner);
    if (target == nullptr)
        target = window;
    at = POINT{at.x, at.y};
    MapWindowPoints(window, target, &at, 1);
    return target;
}

// Posts one mouse message and runs the loop, so its effects have happened when the call returns.
// `at` must already be in the target's client coordinates.
void PostMouse(HWND target, UINT message, POINT at) {
    if (!TakesInput(target))
        return;
    // The casts to short keep negative coordinates, which occur when a captured mouse is outside
    // the window: -1 is packed as 0xFFFF and reads back as -1 when taken as a signed word.
    PostMessageW(target, message, KeyState(),
                 MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y)));
    ProcessPendingMessages();
}

void ClickWindow(HWND window, POINT at) {
    HeldButtons |= 1u << mbLeft;
    PostMouse(window, WM_LBUTTONDOWN, at);
    HeldButtons &= ~(1u << mbLeft);
    POINT again = at;
    // Looked up again after the press, since handling it may have captured the mouse for another
    // window; the release has to go there, with the point mapped to match.
    HWND target = MouseTarget(window, again);
    PostMouse(target, WM_LBUTTONUP, again);
}

const TModalWindow* TopModal() {
    const auto& runs = ModalRuns();
    if (runs.empty() || !IsWindowVisible(runs.back()->Modal.Window))
        return nullptr;
    return &runs.back()->Modal;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The child windows of a window, at any depth, in the platform's order.
std::vector<HWND> Children(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) {
            // The vector travels through the LPARAM, and returning TRUE keeps the enumeration
            // going. The list is a snapshot: windows destroyed later stay in it.
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

HWND FindChild(HWND window, const wchar_t* className) {
    for (HWND child : Children(window)) {
        // Window class names are case-insensitive, hence the comparison without case.
        if (lstrcmpiW(ClassOf(child).c_str(), className) == 0)
            return child;
    }
    return nullptr;
}

// Drops every '&', doubled ones too: "R&&D" becomes "RD". The caller strips both sides, so they
// still compare equal.
std::string WithoutMnemonics(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

const wchar_t* const MarkProp = L"TessellonTestMark";

// The help window (there is one at most), or null.
HWND HelpWindow() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) {
            if (lstrcmpiW(ClassOf(window).c_str(), HelpClassName) != 0)
                return TRUE;
            *reinterpret_cast<HWND*>(data) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND HelpTextWindow() {
    HWND window = HelpWindow();
    return window != nullptr ? FindChild(window, HelpTextClassName) : nullptr;
}

// How far the help text is scrolled, in the layout's pixels, and how many rows of it show.
int HelpScroll(HWND view, int* page = nullptr) {
    SCROLLINFO info{sizeof(info), SIF_POS | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(view, SB_VERT, &info);
    if (page != nullptr)
        *page = static_cast<int>(info.nPage);
    return info.nPos;
}

// Owned by the handle that Poll returns; the map below holds plain pointers, which the handle's
// deleter removes before freeing the object.
struct TPoll {
    std::function<void()> Poll;
    UINT_PTR Id = 0;
    bool Running = false;
    bool WhenIdle = false; // a zero interval: also whenever pending events have run
};

std::map<UINT_PTR, TPoll*>& Polls() {
    static std::map<UINT_PTR, TPoll*> polls;
    return polls;
}

void RunPoll(UINT_PTR id);

// The timer has no window, and its id is all that arrives, so the map leads from the id back to
// the poll.
void CALLBACK PollElapsed(HWND, UINT, UINT_PTR id, DWORD) {
    RunPoll(id);
}

void RunPoll(UINT_PTR id) {
    const auto it = Polls().find(id);
    // An unknown id is a timer message still under way when its poll was dropped. Running is set
    // when the callback processes messages itself and the timer fires again meanwhile.
    if (it == Polls().end() || it->second->Running)
        return; // a poll does not run inside itself
    TPoll* poll = it->second;
    poll->Running = true;
    poll->Poll();
    // The callback may have released its own handle, which frees the object, so the flag is reset
    // only while the id is still registered.
    if (Polls().count(id) != 0)
        poll->Running = false;
}

// The focused window of the modal window on top (also while the platform has not activated
// that window yet), else the thread's focus.
HWND FocusWindow() {
    HWND focus = GetFocus();
    if (const TModalWindow* modal = TopModal()) {
        if (focus != nullptr && (focus == modal->Window || IsChild(modal->Window, focus)))
            return focus;
        // Focus lies outside the modal window, so its first tab stop stands in for the control
        // that would receive it.
        return GetNextDlgTabItem(modal->Window, nullptr, FALSE);
    }
    return focus;
}

// Where typing goes: the focused window, else the window on top.
HWND KeyTarget() {
    if (HWND focus = FocusWindow())
        return focus;
    const TModalWindow* modal = TopModal();
    return modal != nullptr ? modal->Window : GetActiveWindow();
}

void PostKey(HWND target, TestDriver::TKey key) {
    if (target == nullptr)
        return;
    UINT vk = 0;
    bool extended = false;
    switch (key) {
    case TestDriver::vkReturn:
        vk = VK_RETURN;
        break;
    case TestDriver::vkKeypadEnter:
        vk = VK_RETURN;
        extended = true; // the keypad's Enter is the extended Enter
        break;
    case TestDriver::vkEscape:
        vk = VK_ESCAPE;
        break;
    case TestDriver::vkTab:
        vk = VK_TAB;
        break;
    case TestDriver::vkSpace:
        vk = VK_SPACE;
        break;
    case TestDriver::vkLeft:
        vk = VK_LEFT;
        extended = true;
        break;
    case TestDriver::vkRight:
        vk = VK_RIGHT;
        extended = true;
        break;
    case TestDriver::vkUp:
        vk = VK_UP;
        extended = true;
        break;
    case TestDriver::vkDown:
        vk = VK_DOWN;
        extended = true;
        break;
    }
    // Key message layout: repeat count 1 in the low word, scan code from bit 16, extended flag in
    // bit 24. Key-up adds bits 30 and 31, for a key that was down and is now released. With scan
    // code 0x1C for Enter, down is 0x001C0001, up is 0xC01C0001, and the keypad's down is
    // 0x011C0001.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
    const LPARAM down = 1 | scan | (extended ? (1 << 24) : 0);
    const LPARAM up = down | (static_cast<LPARAM>(3) << 30);
    if (!TakesInput(target))
        return;
    PostMessageW(target, WM_KEYDOWN, vk, down);
    ProcessPendingMessages();
    // The key-down may have closed the window, as Escape does in a dialog; then there is nothing
    // left to release the key on.
    if (IsWindow(target)) {
        PostMessageW(target, WM_KEYUP, vk, up);
        ProcessPendingMessages();
    }
}

} // namespace

namespace TestDriver {

// Windows gives every program its screen (under Wine, the X server the tests run on), and
// the tests' Wine prefix has the classic colours.
void PrepareTestDisplay() {
    InstallHooks();
}

void MousePress(TControl& control, TMouseButton button, int x, int y) {
    POINT at{x, y};
    HWND target = MouseTarget(WindowOf(control), at);
    // Set after the target is found but before posting, because the button-down message itself
    // must report its button as held.
    HeldButtons |= 1u << button;
    PostMouse(target, DownMessage(button), at);
}

void MouseRelease(TControl& control, TMouseButton button, int x, int y) {
    POINT at{x, y};
    HWND target = MouseTarget(WindowOf(control), at);
    HeldButtons &= ~(1u << button);
    PostMouse(target, UpMessage(button), at);
}

void MouseMove(TControl& control, int x, int y) {
    POINT at{x, y};
    HWND target = MouseTarget(WindowOf(control), at);
    PostMouse(target, WM_MOUSEMOVE, at);
}

void Key(TKey key) {
    PostKey(KeyTarget(), key);
}

void Key(TControl& control, TKey key) {
    PostKey(WindowOf(control), key);
}

void TypeText(const std::string& text) {
    for (const wchar_t unit : Widen(text)) {
        // Asked anew for every UTF-16 unit, since a character may move the focus or close the
        // window. Typing stops at the first unit that nothing can take.
        HWND target = KeyTarget();
        if (target == nullptr || !TakesInput(target))
            return;
        PostMessageW(target, WM_CHAR, unit, 1);
        ProcessPendingMessages();
    }
}

void ProcessEvents() {
    ProcessPendingMessages();
    // A timer of no interval fires whenever the loop has nothing else to do.
    std::vector<UINT_PTR> idle;
    // The ids are collected first because a callback may add or drop polls, which would upset a
    // loop over the map. RunPoll passes over ids that have gone by their turn.
    for (const auto& [id, poll] : Polls())
        if (poll->WhenIdle)
            idle.push_back(id);
    for (UINT_PTR id : idle)
        RunPoll(id);
}

double ProcessorTimeMs() {
    FILETIME created{};
    FILETIME ended{};
    FILETIME kernel{};
    FILETIME user{};
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    const auto hundredNs = [](const FILETIME& t) {
        return static_cast<double>(static_cast<std::uint64_t>(t.dwHighDateTime) << 32 |
                                   t.dwLowDateTime);
    };
    // FILETIME counts units of 100 ns, 10,000 to the millisecond: 156,250 units give 15.625 ms.
    // Kernel and user time are added together.
    return (hundredNs(kernel) + hundredNs(user)) / 10000.0;
}

std::shared_ptr<void> Poll(std::function<void()> poll, int ms) {
    auto* armed = new TPoll{std::move(poll)};
    // An interval of zero or less still gets a 1 ms timer, so the poll also runs in message loops
    // that do not go through ProcessEvents, such as a dialog's own.
    armed->WhenIdle = ms <= 0;
    armed->Id = SetTimer(nullptr, 0, static_cast<UINT>(std::max(ms, 1)), PollElapsed);
    Polls()[armed->Id] = armed;
    // Dropping the last copy of the handle ends the poll: the timer stops and the id leaves the
    // map before the object is freed, so a late timer message finds nothing.
    return std::shared_ptr<void>(armed, [](void* p) {
        auto* gone = static_cast<TPoll*>(p);
        KillTimer(nullptr, gone->Id);
        Polls().erase(gone->Id);
        delete gone;
    });
}

void CloseWindow(TForm& form) {
    PostMessageW(WindowOf(form), WM_CLOSE, 0, 0);
    ProcessPendingMessages();
}

TControl* FocusedControl() {
    return ControlOf(FocusWindow());
}

bool ModalOpen() {
    return TopModal() != nullptr;
}

std::string ModalCaption() {
    const TModalWindow* modal = TopModal();
    return modal ? WindowText(modal->Window) : std::string();
}

std::string ModalName() {
    const TModalWindow* modal = TopModal();
    return modal ? modal->Name : std::string();
}

TForm* ModalForm() {
    const TModalWindow* modal = TopModal();
    return modal ? modal->Form : nullptr;
}

std::vector<std::string> ModalTexts() {
    std::vector<std::string> texts;
    if (const TModalWindow* modal = TopModal()) {
        for (HWND child : Children(modal->Window)) {
            const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
            // Icons are static controls as well, but carry no message text, so they are left out
            // along with empty labels.
            if (lstrcmpiW(ClassOf(child).c_str(), L"Static") != 0 ||
                (style & SS_TYPEMASK) == SS_ICON)
                continue;
            const std::string text = WindowText(child);
            if (!text.empty())
                texts.push_back(text);
        }
    }
    return texts;
}

std::string ModalEditText() {
    const TModalWindow* modal = TopModal();
    HWND edit = modal ? FindChild(modal->Window, L"Edit") : nullptr;
    return edit ? WindowText(edit) : std::string();
}

int ModalEditMaxLength() {
    const TModalWindow* modal = TopModal();
    HWND edit = modal ? FindChild(modal->Window, L"Edit") : nullptr;
    return edit ? static_cast<int>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)) : 0;
}

bool PressModalButton(const std::string& caption) {
    const TModalWindow* modal = TopModal();
    if (!modal)
        return false;
    // Matched as written, or without mnemonic marks where the platform adds them ("&OK").
    for (HWND child : Children(modal->Window)) {
        // Check boxes, radio buttons and group boxes share the "Button" class; the type bits in
        // the style single out the push buttons.
        const auto type = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)) & BS_TYPEMASK;
        if (lstrcmpiW(ClassOf(child).c_str(), L"Button") != 0 ||
            (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON))
            continue;
        const std::string text = WindowText(child);
        const bool match = text == caption || WithoutMnemonics(text) == WithoutMnemonics(caption);
        // A hidden or disabled match is passed over and the search goes on, so true means that a
        // button able to take the click was found.
        if (match && IsWindowVisible(child) && IsWindowEnabled(child)) {
            RECT r{};
            GetClientRect(child, &r);
            // Clicks the middle: a 75 x 23 button is hit at (37, 11). The click may destroy the
            // dialog and the listed children, so the function returns at once.
            ClickWindow(child, POINT{r.right / 2, r.bottom / 2});
            return true;
        }
    }
    return false;
}

void CloseModal() {
    if (const TModalWindow* modal = TopModal()) {
        PostMessageW(modal->Window, WM_CLOSE, 0, 0);
        ProcessPendingMessages();
    }
}

void MarkModal() {
    // The value only has to be non-null, because GetPropW answers null for a property that is not
    // there.
    if (const TModalWindow* modal = TopModal())
        SetPropW(modal->Window, MarkProp, reinterpret_cast<HANDLE>(1));
}

bool ModalMarked() {
    const TModalWindow* modal = TopModal();
    return modal != nullptr && GetPropW(modal->Window, MarkProp) != nullptr;
}

TBitmap GrabModal() {
    const TModalWindow* modal = TopModal();
    return modal ? ScreenPixelsOf(modal->Window) : TBitmap();
}

TBitmap Grab(const TControl& control) {
    return ScreenPixelsOf(WindowOf(control));
}

bool HintShown() {
    const Hint::TState& hint = Hint::State();
    return hint.Visible && hint.Tip != nullptr && IsWindowVisible(hint.Tip);
}

std::string HintText() {
    return HintShown() ? Hint::State().Text : std::string();
}

void ShowHint(TControl& control, const std::string& text) {
    // Where a resting pointer's hint shows: under the control's left edge.
    HWND window = WindowOf(control);
    RECT r{};
    GetWindowRect(window, &r);
    Hint::State().Over = window;
    Hint::ShowTip(text, POINT{r.left, r.bottom});
}

TBitmap GrabHelp() {
    return ScreenPixelsOf(HelpWindow());
}

std::vector<std::string> HelpTopicTitles() {
    std::vector<std::string> texts;
    HWND window = HelpWindow();
    HWND list = window != nullptr ? FindChild(window, L"ListBox") : nullptr;
    if (list == nullptr)
        return texts;
    const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1,
                          L'\0');
        const LRESULT got =
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        texts.push_back(Narrow(item.data(), static_cast<int>(std::max<LRESULT>(got, 0))));
    }
    return texts;
}

bool ClickHelpLink(int topic) {
    HWND view = HelpTextWindow();
    const THelpRun* link = FirstHelpLinkTo(topic);
    if (view == nullptr || link == nullptr)
        return false;
    // Scrolled into view as the player scrolls, a line at a time from the top.
    SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
    int page = 0;
    for (int scroll = HelpScroll(view, &page); link->Box.Bottom > scroll + page;) {
        SendMessageW(view, WM_VSCROLL, SB_LINEDOWN, 0);
        const int before = scroll;
        scroll = HelpScroll(view, &page);
        if (scroll == before)
            break; // at the end
    }
    ClickWindow(view, POINT{(link->Box.Left + link->Box.Right) / 2,
                            (link->Box.Top + link->Box.Bottom) / 2 - HelpScroll(view)});
    return true;
}

void ScrollHelpToEnd() {
    if (HWND view = HelpTextWindow())
        SendMessageW(view, WM_VSCROLL, SB_BOTTOM, 0);
    ProcessEvents();
    if (HWND window = HelpWindow())
        UpdateWindow(window);
}

} // namespace TestDriver

} // namespace tk
