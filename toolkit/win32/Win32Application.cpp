// The Win32 backend's application: common controls, the message loop, the icons of every
// form, hints and message boxes.
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Peers.h"
#include "toolkit/win32/Win32Dialogs.h"

#include <commctrl.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace tk {

namespace {

// An icon of a picture with its alpha channel.
HICON MakeIcon(const TBitmap& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    HBITMAP color = MakeDibSection(picture, !picture.HasAlpha());
    if (color == nullptr)
        return nullptr;
    HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr); // the alpha channel decides
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmMask = mask;
    icon.hbmColor = color;
    HICON made = CreateIconIndirect(&icon);
    DeleteObject(mask);
    DeleteObject(color);
    return made;
}

class TWin32ApplicationPeer : public TApplicationPeer {
public:
    TWin32ApplicationPeer() {
        INITCOMMONCONTROLSEX controls{};
        controls.dwSize = sizeof(controls);
        controls.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
        InitCommonControlsEx(&controls);
    }
    ~TWin32ApplicationPeer() override {
        SetFormIcons(nullptr, nullptr);
        for (HICON icon : Icons)
            DestroyIcon(icon);
    }

    void SetTitle(const std::string&) override {}
    // Windows matches windows to their shortcut by the exe; no name is needed for it.
    void SetDesktopName(const std::string&) override {}

    void SetIcon(const std::vector<std::string>& pictureFiles) override {
        // The pictures nearest the title bar's size and the task switcher's. When one picture
        // is nearest both, it makes the one icon, from which the system draws the small one:
        // each icon a window is given is converted for the display again.
        TBitmap big;
        TBitmap small;
        std::size_t bigFile = pictureFiles.size();
        std::size_t smallFile = pictureFiles.size();
        const auto nearer = [](const TBitmap& candidate, const TBitmap& best, int side) {
            return best.Empty() ||
                   std::abs(candidate.Width() - side) < std::abs(best.Width() - side);
        };
        for (std::size_t i = 0; i < pictureFiles.size(); ++i) {
            TBitmap picture;
            if (!picture.LoadPicture(pictureFiles[i]))
                continue;
            if (nearer(picture, big, GetSystemMetrics(SM_CXICON))) {
                big = picture;
                bigFile = i;
            }
            if (nearer(picture, small, GetSystemMetrics(SM_CXSMICON))) {
                small = picture;
                smallFile = i;
            }
        }
        HICON bigIcon = big.Empty() ? nullptr : MakeIcon(big);
        HICON smallIcon = small.Empty() || smallFile == bigFile ? nullptr : MakeIcon(small);
        for (HICON icon : {bigIcon, smallIcon})
            if (icon != nullptr)
                Icons.push_back(icon);
        SetFormIcons(bigIcon, smallIcon);
    }

    int RunLoop() override {
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            RunMessage(message);
        return static_cast<int>(message.wParam);
    }
    void Quit() override { PostQuitMessage(0); }

    void CancelHint() override { Hint::Cancel(); }
    // Every retrieved message passes RunMessage, which runs the waiting steps.
    void AwaitFirstFrame() override {}

    void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override {
        ShowMessageBox(kind == bkError ? ErrorBoxName : HelpMessageBoxName, caption, text,
                       kind == bkError);
    }

private:
    std::vector<HICON> Icons;
};

} // namespace

std::unique_ptr<TApplicationPeer> MakeApplicationPeer(int&, char**) {
    return std::make_unique<TWin32ApplicationPeer>();
}

} // namespace tk
