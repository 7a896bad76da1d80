// The shell's "open" of an address, for any windowing on Windows.
#include "toolkit/System.h"
#include "toolkit/windows/WindowsText.h"

#include <windows.h>

#include <objbase.h>

#include <string>

namespace tk {

namespace {

// What the shell's "open" needs, loaded on the first open only: most games never open
// anything, and each library a program imports costs its start. Both come from the system
// folder by full path, never from the search path. COM is started on the opening thread, as
// ShellExecuteW may hand the address to a shell extension; it stays started for the thread,
// since the shell may still be using it after the call returns.
class TShell {
public:
    static TShell& Get() {
        static TShell shell;
        return shell;
    }

    void Open(const std::string& address) {
        if (Execute == nullptr)
            return;
        thread_local const bool comStarted =
            InitializeCom != nullptr &&
            SUCCEEDED(InitializeCom(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
        (void)comStarted;
        // The shell decides what opens it; like the platform's own, the outcome is not ours.
        Execute(GetActiveWindow(), L"open", Widen(address).c_str(), nullptr, nullptr, SW_SHOW);
    }

private:
    using TShellExecute = HINSTANCE(WINAPI*)(HWND, LPCWSTR, LPCWSTR, LPCWSTR, LPCWSTR, INT);
    using TCoInitializeEx = HRESULT(WINAPI*)(LPVOID, DWORD);

    TShell() {
        Execute = reinterpret_cast<TShellExecute>(Procedure(L"shell32.dll", "ShellExecuteW"));
        InitializeCom =
            reinterpret_cast<TCoInitializeEx>(Procedure(L"ole32.dll", "CoInitializeEx"));
    }

    // A function of a system library, which then stays loaded; null when it is not there.
    // (Returned as the one function type every other converts from without a warning.)
    using TProcedure = void (*)();
    static TProcedure Procedure(const wchar_t* library, const char* name) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
        if (length == 0 || length >= MAX_PATH)
            return nullptr;
        const std::wstring path = std::wstring(folder, length) + L"\\" + library;
        HMODULE module = LoadLibraryW(path.c_str());
        return module != nullptr ? reinterpret_cast<TProcedure>(GetProcAddress(module, name))
                                 : nullptr;
    }

    TShellExecute Execute = nullptr;
    TCoInitializeEx InitializeCom = nullptr;
};

} // namespace

void PlatformShellOpen(const std::string& address) {
    TShell::Get().Open(address);
}

} // namespace tk
