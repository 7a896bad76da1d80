// A yardstick of the Windows start-up benchmark: the least a Win32 program does to show a
// window the size of the main menu, with the same frame and one Cyrillic label. Built with
// TESSELLON_MINIMAL_COMMON_CONTROLS, it also starts the common controls as the game does
// (its build adds the manifest that asks for version 6).
#include <windows.h>
#ifdef TESSELLON_MINIMAL_COMMON_CONTROLS
#include <commctrl.h>
#endif

#include <cwchar>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show) {
#ifdef TESSELLON_MINIMAL_COMMON_CONTROLS
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);
#endif
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"TessellonMinimalWindow";
    if (RegisterClassExW(&windowClass) == 0)
        return 1;

    // The main menu's frame: a caption with the system menu and the minimize box, around a
    // client area of 257 x 217, at the main menu's place.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_APPWINDOW;
    RECT frame{0, 0, 257, 217};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    HWND window = CreateWindowExW(exStyle, windowClass.lpszClassName, L"MinimalWindow", style, 298,
                                  112, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;

    // The first text pays for the font: the game's face, size and character set.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, RUSSIAN_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    HWND label =
        CreateWindowExW(0, L"STATIC", L"Выбери размер игрового поля", WS_CHILD | WS_VISIBLE, 36, 72,
                        185, 13, window, nullptr, instance, nullptr);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);

    // With --hidden the window is never shown: such an instance keeps Wine's desktop up
    // between the measured starts, as a Windows session always has its desktop running.
    if (wcsstr(commandLine, L"--hidden") == nullptr) {
        ShowWindow(window, show);
        UpdateWindow(window);
    }
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(font);
    return 0;
}
