// A player's short visit to the running game, by mouse and keys through the system's input
// queue: the hall of fame from the main menu (showing the champion named), its results
// reset and the dialog closed with OK; then a game, whose field and sector menu must show the
// pictures of the game's folder (not the game's plain stand-ins), and help from the sector
// menu, which must open at the game's topic; then the game left with Alt+F4, so that the game
// saves its champions where it keeps them. No error box may appear on the way.
//
//   tessellon_player_run.exe NAME FOLDER [GAME START]
//     NAME    the champion the hall of fame shows
//     FOLDER  the folder the game works in: its up.bmp, menu1_0.bmp and tsl.hlp are what the
//             game must show
//     GAME START  starts the game GAME with the working folder START (without them, the game
//             is already starting)
//   Exits 0 once the game has ended well, 1 with the reason on stderr.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The window classes of the game's forms and of its boxes (the error box, the help engine's
// messages), and of its help window.
const wchar_t* const FormClass = L"TessellonForm";
const wchar_t* const BoxClass = L"#32770";
const wchar_t* const HelpClass = L"TessellonHelp";
// The game's help topic, opened from the sector menu.
const int GameTopic = 10;

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

// A shown window: of the class and caption asked (either may be null for any), of the process
// asked (0 for any); top-level, or a child of `parent`.
struct TWindowSearch {
    const wchar_t* Class;
    const wchar_t* Caption;
    DWORD Process;
    bool Enabled; // enabled too: the game also keeps disabled and hidden windows
    HWND Found;
};

BOOL CALLBACK MatchShownWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<TWindowSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (IsWindowVisible(window) && (!search->Enabled || IsWindowEnabled(window)) &&
        (search->Process == 0 || process == search->Process) &&
        (search->Class == nullptr || ClassOf(window) == search->Class) &&
        (search->Caption == nullptr || TextOf(window) == search->Caption)) {
        search->Found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindow(HWND parent, const wchar_t* windowClass, const wchar_t* caption,
                 DWORD process = 0, bool enabled = true) {
    TWindowSearch search{windowClass, caption, process, enabled, nullptr};
    if (parent == nullptr)
        EnumWindows(MatchShownWindow, reinterpret_cast<LPARAM>(&search));
    else
        EnumChildWindows(parent, MatchShownWindow, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

// A child with this caption (a button, a label).
HWND ShownChild(HWND parent, const wchar_t* caption) {
    return ShownWindow(parent, nullptr, caption);
}

// The text of a box the game shows (its message's static control), or an empty one when none
// is open.
std::string BoxShown(DWORD process) {
    HWND box = ShownWindow(nullptr, BoxClass, nullptr, process, false);
    if (box == nullptr)
        return std::string();
    std::wstring text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (ClassOf(child) == L"Static" && !TextOf(child).empty())
            text += TextOf(child);
    }
    return "\"" + Utf8(TextOf(box)) + "\": " + Utf8(text);
}

// Waits up to a minute (a loaded machine starting Wine's desktop) for `found` to give a
// window, or for the game to show a box; the box's text goes to `box`.
template <class TFind> HWND WaitFor(DWORD process, std::string& box, TFind found) {
    for (int tries = 0; tries < 1200; ++tries) {
        if (HWND window = found())
            return window;
        if (process != 0 && !(box = BoxShown(process)).empty())
            return nullptr;
        Sleep(50);
    }
    return nullptr;
}

void Send(INPUT* inputs, UINT count) {
    SendInput(count, inputs, sizeof(INPUT));
    Sleep(100);
}

// A left click at a point of the screen, with the pointer moved there first.
void ClickAt(int x, int y) {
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

// A click in the middle of a control.
void Click(HWND control) {
    RECT box{};
    GetWindowRect(control, &box);
    ClickAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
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

// Pixels as 0xRRGGBB, rows from the top.
struct TPixels {
    int Width = 0;
    int Height = 0;
    std::vector<DWORD> Bits;
    DWORD At(int x, int y) const { return Bits[static_cast<std::size_t>(y) * Width + x]; }
};

// A bitmap's pixels, read through a 32-bit top-down DIB.
TPixels PixelsOf(HDC dc, HBITMAP bitmap, int width, int height) {
    TPixels pixels;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.Bits.resize(static_cast<std::size_t>(width) * height);
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.Bits.data(), &info,
                  DIB_RGB_COLORS) != height)
        return TPixels();
    for (DWORD& pixel : pixels.Bits)
        pixel &= 0xFFFFFF;
    pixels.Width = width;
    pixels.Height = height;
    return pixels;
}

// A BMP file's picture (empty when it cannot be read).
TPixels PictureFile(const std::wstring& path) {
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                   LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (bitmap == nullptr)
        return TPixels();
    BITMAP header{};
    GetObjectW(bitmap, sizeof(header), &header);
    HDC screen = GetDC(nullptr);
    TPixels pixels = PixelsOf(screen, bitmap, header.bmWidth, std::abs(header.bmHeight));
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);
    return pixels;
}

// What a window's client area shows on the screen.
TPixels ClientOnScreen(HWND window, POINT& origin) {
    RECT client{};
    GetClientRect(window, &client);
    origin = POINT{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP copy = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, old);
    TPixels pixels = PixelsOf(memory, copy, client.right, client.bottom);
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Where `part` shows pixel for pixel in `whole`; false when it shows nowhere.
bool Find(const TPixels& whole, const TPixels& part, POINT& at) {
    for (int y = 0; y + part.Height <= whole.Height; ++y)
        for (int x = 0; x + part.Width <= whole.Width; ++x) {
            bool same = true;
            for (int v = 0; v < part.Height && same; ++v)
                for (int u = 0; u < part.Width && same; ++u)
                    same = whole.At(x + u, y + v) == part.At(u, v);
            if (same) {
                at = POINT{x, y};
                return true;
            }
        }
    return false;
}

// The title of a topic of a help file (our format: a line "@topic N Title"), UTF-8.
std::string TopicTitle(const std::wstring& path, int topic) {
    std::ifstream file(path.c_str());
    const std::string start = "@topic " + std::to_string(topic) + " ";
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, start.size(), start) == 0)
            return line.substr(start.size());
    }
    return std::string();
}

// The selected item of the help window's topic list, UTF-8.
std::string SelectedTopic(HWND help) {
    HWND list = FindWindowExW(help, nullptr, L"ListBox", nullptr);
    if (list == nullptr)
        return std::string();
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    if (row < 0 || length < 0)
        return std::string();
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return Utf8(text);
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "player run: %s\n", what.c_str());
    return 1;
}

// The visit, once the game's process is known; 0 when the game ended well.
int Visit(HANDLE game, DWORD process, const std::wstring& name, const std::wstring& folder) {
    std::string box;
    HWND menu = WaitFor(process, box, [&] { return ShownWindow(nullptr, FormClass, L"Tessellon", process); });
    if (menu == nullptr)
        return Fail(box.empty() ? "no main menu \"Tessellon\" appeared"
                                : "the game started with a box " + box);
    SetForegroundWindow(menu);
    HWND fame = ShownChild(menu, L"Зал Славы");
    HWND start = ShownChild(menu, L"Поехали");
    if (fame == nullptr || start == nullptr)
        return Fail("the main menu lacks its buttons \"Поехали\" and \"Зал Славы\"");
    Click(fame);

    HWND dialog = WaitFor(process, box, [&] { return ShownWindow(nullptr, FormClass, L"Доска почета", process); });
    if (dialog == nullptr)
        return Fail(box.empty() ? "the hall of fame did not open" : "the game showed a box " + box);
    if (ShownChild(dialog, name.c_str()) == nullptr)
        return Fail("the hall of fame does not show the champion named");
    HWND reset = ShownChild(dialog, L"Сброс результатов");
    HWND ok = ShownChild(dialog, L"OК");
    if (reset == nullptr || ok == nullptr)
        return Fail("the hall of fame lacks its buttons");
    Click(reset);
    Click(ok);
    for (int tries = 0; tries < 600 && IsWindowVisible(dialog); ++tries)
        Sleep(50);
    if (IsWindowVisible(dialog))
        return Fail("OК did not close the hall of fame");

    // A game: the field's cells show the folder's "up" picture, the sector menu its idle one.
    SetForegroundWindow(menu);
    Click(start);
    HWND window = WaitFor(process, box, [&] {
        HWND shown = ShownWindow(nullptr, FormClass, L"Tessellon", process);
        return shown != menu ? shown : nullptr;
    });
    if (window == nullptr)
        return Fail(box.empty() ? "\"Поехали\" showed no game window" : "the game showed a box " + box);
    const TPixels up = PictureFile(folder + L"\\up.bmp");
    const TPixels sectors = PictureFile(folder + L"\\menu1_0.bmp");
    if (up.Bits.empty() || sectors.Bits.empty())
        return Fail("the folder's up.bmp and menu1_0.bmp cannot be read");
    POINT origin{};
    POINT cell{};
    POINT menuAt{};
    bool shown = false;
    for (int tries = 0; tries < 100 && !shown; ++tries) { // the first frame may take a moment
        Sleep(100);
        const TPixels client = ClientOnScreen(window, origin);
        shown = Find(client, up, cell) && Find(client, sectors, menuAt);
    }
    if (!shown)
        return Fail("the game window does not show the folder's pictures up.bmp and menu1_0.bmp");
    if (!(box = BoxShown(process)).empty())
        return Fail("the game showed a box " + box);

    // Help from the sector menu's help sector (the lower right half of its lower right
    // quarter) opens at the game's topic.
    ClickAt(origin.x + menuAt.x + sectors.Width * 2 / 3,
            origin.y + menuAt.y + sectors.Height * 7 / 8);
    HWND help = WaitFor(process, box, [&] { return ShownWindow(nullptr, HelpClass, nullptr, process); });
    if (help == nullptr)
        return Fail(box.empty() ? "help did not open" : "help showed a box " + box);
    const std::string topic = TopicTitle(folder + L"\\tsl.hlp", GameTopic);
    std::string selected;
    for (int tries = 0; tries < 100 && (selected = SelectedTopic(help)) != topic; ++tries)
        Sleep(50);
    if (topic.empty() || selected != topic)
        return Fail("help shows the topic \"" + selected + "\", not \"" + topic + "\"");

    SetForegroundWindow(window);
    AltF4();
    // The game saves as its main menu closes, and ends.
    if (WaitForSingleObject(game, 60000) != WAIT_OBJECT_0)
        return Fail("Alt+F4 did not end the game");
    DWORD code = 1;
    GetExitCodeProcess(game, &code);
    if (code != 0)
        return Fail("the game ended with a failure");
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 5)
        return Fail("usage: tessellon_player_run.exe CHAMPION-NAME FOLDER [GAME START]");
    HANDLE game = nullptr;
    DWORD process = 0;
    if (argc == 5) {
        std::wstring command = L"\"" + std::wstring(argv[3]) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(argv[3], command.data(), nullptr, nullptr, FALSE, 0, nullptr, argv[4],
                            &startup, &started))
            return Fail("the game cannot be started");
        CloseHandle(started.hThread);
        game = started.hProcess;
        process = started.dwProcessId;
    } else {
        // The game's first window, its main menu or a box, names its process.
        std::string none;
        HWND first = WaitFor(0, none, [] {
            HWND form = ShownWindow(nullptr, FormClass, L"Tessellon", 0, false);
            return form != nullptr ? form : ShownWindow(nullptr, BoxClass, L"Tessellon", 0, false);
        });
        if (first == nullptr)
            return Fail("no window of the game appeared");
        GetWindowThreadProcessId(first, &process);
        game = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE,
                           FALSE, process);
        if (game == nullptr)
            return Fail("the game's process cannot be watched");
    }
    const int result = Visit(game, process, argv[1], argv[2]);
    // A failed visit must not leave the game open for the tests that follow.
    if (result != 0)
        TerminateProcess(game, 1);
    CloseHandle(game);
    return result;
}
