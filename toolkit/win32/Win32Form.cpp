// The Win32 backend's form: a top-level window of our class, its frame, focus and modal run.
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/win32/Win32Peer.h"

#include <memory>

namespace tk {

namespace {

// A dialog is a popup with a caption and close box; other borders give an overlapped window that
// can also be minimised. Neither has a sizing frame, so the user cannot stretch a form. Creation,
// a border change and ApplyFrame's measuring take their styles from here and from ExStyleOf, which
// keeps the measured frame equal to the real one.
DWORD StyleOf(int border) {
    const DWORD common = WS_CAPTION | WS_SYSMENU;
    return border == bsDialog ? (WS_POPUP | common) : (WS_OVERLAPPED | common | WS_MINIMIZEBOX);
}

// WS_EX_CONTROLPARENT lets the dialog manager's Tab search go down into nested child windows.
DWORD ExStyleOf(int border) {
    return WS_EX_CONTROLPARENT | (border == bsDialog ? WS_EX_DLGMODALFRAME : WS_EX_APPWINDOW);
}

// Declared ahead because the peer's constructor calls it, while its body needs the finished class
// for the window procedure.
HWND MakeFormWindow();

class TWin32FormPeer : public TWin32Peer<TFormPeer> {
public:
    explicit TWin32FormPeer(TForm& form) : TWin32Peer(form, MakeFormWindow(), false), Form(form) {}

    // The peer may be destroyed while its own modal loop runs. The shared flag outlives the object
    // and tells RunModal not to touch members afterwards; the wake-up makes a waiting loop look
    // again.
    ~TWin32FormPeer() override {
        *Alive = false;
        Ending = true;
        WakeMessageLoop();
    }

    // A message is offered to the common handling first, then to the child control it concerns,
    // and reaches the form's own cases when both decline it. What falls out of the switch goes to
    // the default procedure.
    LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam) {
        HWND window = Handle();
        LRESULT result = 0;
        if (HandleCommon(message, wParam, lParam, result))
            return result;
        if (ReflectToChild(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_CLOSE:
            // The close box takes the same path as Close(); the form hides itself.
            Guarded([this] { Form.Close(); });
            // The default procedure would destroy the window on WM_CLOSE, so the message ends
            // here.
            return 0;
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(window, &r);
            FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(ToColorRef(Form.Color())));
            return 1;
        }
        // The brush returned fills the control's background and SetBkColor fills the cells behind
        // its letters. Both take the form's colour, or the text would stand in a box of another
        // shade.
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            const COLORREF back = ToColorRef(Form.Color());
            SetBkColor(reinterpret_cast<HDC>(wParam), back);
            return reinterpret_cast<LRESULT>(BrushOf(back));
        }
        case WM_SIZE:
            for (TControl* child : Form.Controls()) {
                if (auto* peer = dynamic_cast<TWin32PeerBase*>(&child->Peer()))
                    peer->ParentResized();
            }
            return 0;
        // With lParam set, wParam is itself the window to focus; otherwise a nonzero wParam asks
        // for the previous control.
        case WM_NEXTDLGCTL: {
            // The dialog manager's Tab: the next (or previous, or given) control.
            HWND next = lParam != 0 ? reinterpret_cast<HWND>(wParam)
                                    : GetNextDlgTabItem(window, GetFocus(), wParam != 0);
            if (next != nullptr)
                ::SetFocus(next);
            return 0;
        }
        // The focused child is remembered on deactivation and gets the focus back on return. It
        // may have been destroyed, hidden or disabled meanwhile, hence the tests. Returning 0
        // after a restore matters: the default handling would move the focus to the form itself.
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focus = GetFocus();
                if (focus != nullptr && IsChild(window, focus))
                    SavedFocus = focus;
            } else if (SavedFocus != nullptr && IsWindow(SavedFocus) &&
                       IsChild(window, SavedFocus) && IsWindowVisible(SavedFocus) &&
                       IsWindowEnabled(SavedFocus)) {
                ::SetFocus(SavedFocus);
                return 0;
            }
            break;
        default:
            break;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    }

    void SetCaption(const std::string& caption) override {
        SetWindowTextIfChanged(Handle(), Widen(caption));
    }

    void SetBorderStyle(int style) override {
        if (style == Border)
            return; // the frame already has it
        // Stored before ApplyFrame, which measures the frame with this value.
        Border = style;
        // WS_VISIBLE is carried over, since StyleOf never includes it and a shown window would
        // otherwise be marked hidden.
        SetWindowLongPtrW(
            Handle(), GWL_STYLE,
            static_cast<LONG_PTR>(StyleOf(style) |
                                  (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_VISIBLE)));
        SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyleOf(style)));
        ApplyFrame(true);
    }

    void SetClientSize(int width, int height) override {
        ClientW = width;
        ClientH = height;
        ApplyFrame(false);
    }

    void MoveFrameTo(int left, int top) override {
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        if (frame.left == left && frame.top == top)
            return;
        SetWindowPos(Handle(), nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Centres the whole frame, not the client area, in the primary screen without its taskbar. A
    // 400 by 300 frame in a 1920 by 1040 area goes to 760, 370.
    void CentreOnScreen() override {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        const int w = frame.right - frame.left;
        const int h = frame.bottom - frame.top;
        MoveFrameTo(area.left + (area.right - area.left - w) / 2,
                    area.top + (area.bottom - area.top - h) / 2);
    }

    // The colour is not kept here: erasing the background asks the form for it again.
    void SetColor(TColor) override { InvalidateRect(Handle(), nullptr, TRUE); }

    void Show() override {
        HWND window = Handle();
        ShowWindow(window, SW_SHOW);
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetForegroundWindow(window);
        SetActiveWindow(window);
    }

    void Hide() override {
        // The windows a modal run disabled come back first, so that one of them is
        // activated when this one goes.
        if (Running)
            EndModalDisabling(Handle());
        ShowWindow(Handle(), SW_HIDE);
    }

    void BeginModal() override {
        Ending = false;
        Running = true;
    }

    bool RunModal() override {
        const std::shared_ptr<bool> alive = Alive;
        if (IsWindowVisible(Handle()) && !Ending)
            RunModalLoop(
                TModalWindow{Handle(), std::string(), &Form}, [this] { return Ending; }, alive);
        if (!*alive)
            return false;
        Running = false;
        return true;
    }

    void EndModal() override {
        Ending = true;
        WakeMessageLoop();
    }

    void SetTabOrder(const std::vector<TControl*>& controls) override {
        // The dialog manager's Tab follows the windows' order among their siblings.
        HWND previous = nullptr;
        // The first control goes to the top and a following sibling right behind the one before
        // it: A, B, C become A on top, B under A, C under B. A control with another parent starts
        // at the top of its own siblings.
        for (TControl* control : controls) {
            if (control == nullptr)
                continue;
            HWND w = WindowOf(*control);
            const bool siblings = previous != nullptr && GetParent(w) == GetParent(previous);
            SetWindowPos(w, siblings ? previous : HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            previous = w;
        }
    }

private:
    // Sizes the frame around the client size; a new border style makes the platform measure
    // the frame again even when its size stays.
    void ApplyFrame(bool styleChanged) {
        // The rectangle grows outwards from the client area, so its left and top turn negative and
        // the differences give the outer size. With 3 pixels of border and 19 of caption, 300 by
        // 200 becomes -3, -22, 303, 203: a window of 306 by 225.
        RECT r{0, 0, ClientW, ClientH};
        AdjustWindowRectEx(&r, StyleOf(Border), FALSE, ExStyleOf(Border));
        const int w = r.right - r.left;
        const int h = r.bottom - r.top;
        RECT frame{};
        GetWindowRect(Handle(), &frame);
        if (!styleChanged && frame.right - frame.left == w && frame.bottom - frame.top == h)
            return;
        // Windows keeps its old frame measurements after a style change until SWP_FRAMECHANGED is
        // passed.
        SetWindowPos(Handle(), nullptr, 0, 0, w, h,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                         (styleChanged ? SWP_FRAMECHANGED : 0));
    }

    TForm& Form;
    int Border = bsSingle;
    // The client size last asked for, which Bounds reports without measuring the window; zero
    // until SetClientSize is first called.
    int ClientW = 0;
    int ClientH = 0;
    HWND SavedFocus = nullptr;
    bool Running = false;
    bool Ending = false;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};

HWND MakeFormWindow() {
    const wchar_t* name = OurWindowClass(FormClassName, PeerWindowProc<TWin32FormPeer>);
    // Made at the frame of the client size a new form has, which the form then sets.
    RECT frame{0, 0, TForm::DefaultClientWidth, TForm::DefaultClientHeight};
    AdjustWindowRectEx(&frame, StyleOf(bsSingle), FALSE, ExStyleOf(bsSingle));
    HWND window = CreateWindowExW(ExStyleOf(bsSingle), name, L"", StyleOf(bsSingle), 0, 0,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, Instance(), nullptr);
    ApplyFormIcons(window);
    return window;
}

} // namespace

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form) {
    return std::make_unique<TWin32FormPeer>(form);
}

} // namespace tk
