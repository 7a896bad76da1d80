// A player's short visit to the running game, by mouse and keys through the system's input
// queue: the hall of fame from the main menu (showing the champion named), its results
// reset, the dialog closed with OK, and the game left with Alt+F4, so that the game saves its
// champions where it keeps them.
//
//   tessellon_player_run.exe NAME   (the game already starting; exits 0 once the game has
//                                    ended well, 1 with the reason on stderr)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct TWindowSearch {
    const wchar_t* Caption;
    HWND Found;
};

// A shown, enabled window with the caption: the game also keeps hidden windows of the same
// captions.
BOOL CALLBACK MatchShownWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TWindowSearch*>(param);
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    if (std::wstring(text) == search->Caption && IsWindowVisible(window) &&
        IsWindowEnabled(window)) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

// Such a top-level window (parent null) or child of `parent`.
HWND ShownWindow(HWND parent, const wchar_t* caption) {
    TWindowSearch search{caption, nullptr};
    if (parent == nullptr)
        EnumWindows(MatchShownWindow, reinterpret_cast<LPARAM>(&search));
    else
        EnumChildWindows(parent, MatchShownWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// Waits up to a minute (a loaded machine starting Wine's desktop) for such a top-level
// window.
HWND WaitForWindow(const wchar_t* caption) {
    for (int tries = 0; tries < 1200; ++tries) {
        if (HWND window = ShownWindow(nullptr, caption))
            return window;
        Sleep(50);
    }
    return nullptr;
}

void Send(INPUT* inputs, UINT count) {
    SendInput(count, inputs, sizeof(INPUT));
    Sleep(100);
}

// A left click in the middle of a control, with the pointer moved there first.
void Click(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    const int x = (box.left + box.right) / 2;
    const int y = (box.top + box.bottom) / 2;
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    move.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    move.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    Send(&move, 1);
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_MOUSE;
    press[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    press[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    Send(press, 2);
}

void AltF4() {
    INPUT keys[4] = {};
    for (INPUT& key : keys)
        key.type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_MENU;
    keys[1].ki.wVk = VK_F4;
    keys[2].ki.wVk = VK_F4;
    keys[2].ki.dwFlags = KEYEVENTF_KEYUP;
    keys[3].ki.wVk = VK_MENU;
    keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
    Send(keys, 4);
}

int Fail(const char* what) {
    std::fprintf(stderr, "player run: %s\n", what);
    return 1;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2)
        return Fail("usage: tessellon_player_run.exe CHAMPION-NAME");
    HWND menu = WaitForWindow(L"Tessellon");
    if (menu == nullptr)
        return Fail("no main menu \"Tessellon\" appeared");
    DWORD id = 0;
    GetWindowThreadProcessId(menu, &id);
    HANDLE game = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    if (game == nullptr)
        return Fail("the game's process cannot be watched");
    SetForegroundWindow(menu);
    HWND fame = ShownWindow(menu, L"Зал Славы");
    if (fame == nullptr)
        return Fail("the main menu has no button \"Зал Славы\"");
    Click(fame);

    HWND dialog = WaitForWindow(L"Доска почета");
    if (dialog == nullptr)
        return Fail("the hall of fame did not open");
    if (ShownWindow(dialog, argv[1]) == nullptr)
        return Fail("the hall of fame does not show the champion named");
    HWND reset = ShownWindow(dialog, L"Сброс результатов");
    HWND ok = ShownWindow(dialog, L"OК");
    if (reset == nullptr || ok == nullptr)
        return Fail("the hall of fame lacks its buttons");
    Click(reset);
    Click(ok);
    for (int tries = 0; tries < 600 && IsWindowVisible(dialog); ++tries)
        Sleep(50);
    if (IsWindowVisible(dialog))
        return Fail("OК did not close the hall of fame");

    SetForegroundWindow(menu);
    AltF4();
    // The game saves as its main menu closes, and ends.
    if (WaitForSingleObject(game, 60000) != WAIT_OBJECT_0)
        return Fail("Alt+F4 did not end the game");
    DWORD code = 1;
    GetExitCodeProcess(game, &code);
    CloseHandle(game);
    if (code != 0)
        return Fail("the game ended with a failure");
    return 0;
}
