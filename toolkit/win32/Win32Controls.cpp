// The Win32 backend's simple controls: label, bitmap button, group box, radio group, panel, image.
#include "toolkit/BitBtn.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Guard.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/win32/Win32Canvas.h"
#include "toolkit/win32/Win32Peer.h"

#include <windowsx.h>

#include <algorithm>

namespace tk {

namespace {

// The background a child paints behind its text, answered for WM_CTLCOLOR*.
LRESULT ChildColors(HDC dc, TColor background, TColor text) {
    // The text cells and the returned brush take the same colour; with two colours the caption
    // would stand in a box of its own. The control that asked fills itself with the brush but does
    // not own it, which suits BrushOf, whose brushes are kept for the run.
    const COLORREF back = ToColorRef(background);
    SetBkColor(dc, back);
    SetTextColor(dc, ToColorRef(text));
    return reinterpret_cast<LRESULT>(BrushOf(back));
}

// The height of a line of the control's font.
int LineHeight(const TFont& font) {
    // The measuring context is shared and keeps whatever font was last selected, so the font has
    // to be selected here on each call. The height is ascent plus descent, without the extra
    // leading between lines.
    HDC dc = MeasuringDc();
    SelectObject(dc, FontOf(font));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    return metrics.tmHeight;
}

// ---- label ----

class TWin32LabelPeer : public TWin32Peer<> {
public:
    // SS_NOTIFY is what lets a static control receive mouse messages at all; without it the
    // presses handled in Subclassed would go to the window behind. SS_NOPREFIX shows an ampersand
    // in a caption as it is written.
    explicit TWin32LabelPeer(TLabel& label)
        : TWin32Peer(label,
                     MakeChildWindow(label, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY,
                                     0, SIZE{0, 0}), // no caption yet
                     true),
          Label(label) {
        // Within the constructor this is the label's own ApplyFont, so it also runs FitToText;
        // that is allowed because the Label reference is already bound here.
        ApplyFont();
    }

    void Changed() override {
        HWND w = Handle();
        const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
        const LONG_PTR wanted = (style & ~static_cast<LONG_PTR>(SS_TYPEMASK)) |
                                (Label.WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP);
        if (wanted != style)
            SetWindowLongPtrW(w, GWL_STYLE, wanted);
        SetWindowTextIfChanged(w, Widen(Label.Caption()));
        RepaintIfShown(w);
    }

    bool Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        // The colours are read from the control at each paint, so a colour change needs nothing
        // more than a repaint.
        result = ChildColors(reinterpret_cast<HDC>(wParam), BackgroundOf(Label), Label.FontColor());
        return true;
    }

    LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        HWND w = Handle();
        switch (message) {
        case WM_LBUTTONDOWN:
            // A click is a left press and a release on the label; the release comes back
            // here wherever it happens.
            Pressed = true;
            SetCapture(w);
            return 0;
        case WM_LBUTTONUP: {
            // The press is read and cleared before the capture is released: ReleaseCapture sends
            // WM_CAPTURECHANGED at once, whose case below clears Pressed, and a click read after
            // that would be lost.
            const bool click = Pressed;
            Pressed = false;
            if (GetCapture() == w)
                ReleaseCapture();
            RECT r{};
            GetClientRect(w, &r);
            // Captured coordinates can be negative, left of or above the label, so they must be
            // read as signed; -1 taken as an unsigned word would be 65535. PtInRect leaves out the
            // right and bottom edges: a label 50 wide accepts x from 0 to 49.
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The handler runs last, when press and capture are settled, so one that opens another
            // window does not start with the mouse still held by the label.
            if (click && PtInRect(&r, at))
                Fire(Label.OnClick);
            return 0;
        }
        // Another window took the mouse during the press: the release will not count as a click.
        // The message still goes on to the base class.
        case WM_CAPTURECHANGED:
            Pressed = false;
            break;
        default:
            break;
        }
        return TWin32Peer::Subclassed(message, wParam, lParam);
    }

private:
    TLabel& Label;
    bool Pressed = false;
};

// ---- bitmap button ----

// An image list of one 32-bit picture with its alpha channel.
HIMAGELIST GlyphList(const TBitmap& glyph) {
    // Null stands for no glyph, and PlaceGlyph passes it on as such. Otherwise the caller owns the
    // list and has to destroy it.
    if (glyph.Empty())
        return nullptr;
    const int w = glyph.Width();
    const int h = glyph.Height();
    HIMAGELIST list = ImageList_Create(w, h, ILC_COLOR32, 1, 0);
    HBITMAP picture = MakeDibSection(glyph);
    if (picture == nullptr)
        return list;
    // The image list copies the bitmap, so the DIB section can be deleted right after. There is no
    // mask because the list was made without one; the alpha channel does that work.
    ImageList_Add(list, picture, nullptr);
    DeleteObject(picture);
    return list;
}

// A native push button that lays out glyph and caption itself from an image list and a margin. The
// peer owns the list, works out the margin, and sends both again only when one of them changed.
// Clicks come back through the parent as a reflected WM_COMMAND.
class TWin32BitBtnPeer : public TWin32Peer<> {
public:
    explicit TWin32BitBtnPeer(TBitBtn& button)
        : TWin32Peer(button, MakeChildWindow(button, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP), true),
          Button(button) {
        ApplyFont();
    }
    ~TWin32BitBtnPeer() override {
        // The button only refers to the list it was given and does not free it.
        if (Glyphs != nullptr)
            ImageList_Destroy(Glyphs);
    }

    void Changed() override {
        HWND w = Handle();
        SetWindowTextIfChanged(w, Widen(Button.Caption()));
        // The kind is compared under BS_TYPEMASK because the same style word holds other bits,
        // such as WS_TABSTOP. BM_SETSTYLE makes the button take on the new kind and redraw.
        const LONG_PTR kind = Button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if ((GetWindowLongPtrW(w, GWL_STYLE) & BS_TYPEMASK) != kind)
            SendMessageW(w, BM_SETSTYLE, static_cast<WPARAM>(kind), TRUE);
        if (!(Button.Glyph() == ShownGlyph)) {
            ShownGlyph = Button.Glyph();
            // The old list is destroyed only after the new one is in place, so the button never
            // refers to a dead list. It also means the new handle cannot equal the old one, which
            // PlaceGlyph would take for an unchanged layout and skip.
            HIMAGELIST old = Glyphs;
            Glyphs = GlyphList(ShownGlyph);
            PlaceGlyph();
            if (old != nullptr)
                ImageList_Destroy(old);
        } else {
            // The glyph is the same, but a changed caption or margin can still move it.
            PlaceGlyph();
        }
        RepaintIfShown(w);
    }

    void SetBounds(const TRect& bounds) override {
        TWin32Peer::SetBounds(bounds);
        // A centred glyph depends on the button's width, so its margin is worked out again after a
        // resize.
        PlaceGlyph();
    }

    void ApplyFont() override {
        TWin32Peer::ApplyFont();
        // A centred glyph also depends on the caption's width in the new font.
        PlaceGlyph();
    }

    bool Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        // The high word carries the notification code. BN_CLICKED comes for the keyboard as well
        // as for the mouse, so both reach Click here.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
            Button.Click();
            result = 0;
            return true;
        }
        if (message == WM_CTLCOLORBTN) {
            result = ChildColors(reinterpret_cast<HDC>(wParam), BackgroundOf(Button), clWindowText);
            return true;
        }
        return false;
    }

private:
    // The glyph at the margin from the left edge, or centred with the caption beside it.
    void PlaceGlyph() {
        BUTTON_IMAGELIST images{};
        images.himl = Glyphs;
        images.uAlign = BUTTON_IMAGELIST_ALIGN_LEFT;
        int margin = Button.Margin();
        // A negative Margin asks for centring. For a button 100 wide, a glyph of 16, a caption of
        // 40 and a Spacing of, say, 4, the content is 60 and the margin 20, sent below as 18. An
        // empty caption adds no spacing, and content wider than the button starts at 0.
        if (Glyphs != nullptr && margin < 0) {
            const int text = TextExtent(Button.Font(), Button.Caption()).X;
            const int content = ShownGlyph.Width() + (text > 0 ? TBitBtn::Spacing + text : 0);
            margin = std::max((Button.Width() - content) / 2, 0);
        }
        // The platform's button lays its content out inside its 2-pixel edge; the margin is
        // counted from the button's own edge.
        constexpr int edge = 2;
        // The right margin is the gap between glyph and caption. Margins of 0 and 1 both end up as
        // 0, as the button cannot draw nearer than its edge.
        images.margin = RECT{std::max(margin - edge, 0), 0, TBitBtn::Spacing, 0};
        // The alignment is the same in each call, so list and margins are all that needs
        // comparing.
        if (images.himl == Placed.himl && EqualRect(&images.margin, &Placed.margin))
            return; // the button already lays it out so
        Placed = images;
        SendMessageW(Handle(), BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&images));
    }

    TBitBtn& Button;
    TBitmap ShownGlyph;
    HIMAGELIST Glyphs = nullptr;
    BUTTON_IMAGELIST Placed{}; // what the button was last given
};

// ---- group box ----

template <class Base = TControlPeer> class TWin32GroupBoxPeerT : public TWin32Peer<Base> {
public:
    // The Base parameter lets the radio group reuse this class under its wider peer interface.
    // WS_EX_CONTROLPARENT makes dialog navigation look inside the box; without it Tab would not
    // reach the controls placed there.
    explicit TWin32GroupBoxPeerT(TGroupBox& group)
        : TWin32Peer<Base>(
              group, MakeChildWindow(group, L"BUTTON", BS_GROUPBOX, WS_EX_CONTROLPARENT), true),
          Group(group) {
        this->ApplyFont();
    }

    void Changed() override {
        // The caption is the only property pushed to the window here; the colours are asked for at
        // each paint.
        SetWindowTextIfChanged(this->Handle(), Widen(Group.Caption()));
        RepaintIfShown(this->Handle());
    }

    bool Reflect(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_CTLCOLORSTATIC)
            return false;
        result = ChildColors(reinterpret_cast<HDC>(wParam), BackgroundOf(Group), clWindowText);
        return true;
    }

    // The controls placed in the group report to it; their notifications go on to them.
    LRESULT Subclassed(UINT message, WPARAM wParam, LPARAM lParam) override {
        LRESULT result = 0;
        // The group is at once a child of its parent and the parent of its controls. A colour
        // request that names the group's own window is not reflected, since the lookup would find
        // this peer and not a child's.
        if (message != WM_CTLCOLORSTATIC || reinterpret_cast<HWND>(lParam) != this->Handle()) {
            if (ReflectToChild(message, wParam, lParam, result))
                return result;
        }
        // Requests no child's peer answered get the group's background, so those children blend in
        // with the box.
        if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN)
            return ChildColors(reinterpret_cast<HDC>(wParam), BackgroundOf(Group), clWindowText);
        return TWin32Peer<Base>::Subclassed(message, wParam, lParam);
    }

protected:
    TGroupBox& Group;
};

// ---- radio group ----

class TWin32RadioGroupPeer : public TWin32GroupBoxPeerT<TRadioGroupPeer> {
public:
    // The base constructor's ApplyFont call runs the base version, because this class does not
    // exist yet at that point, so Buttons is not touched before it is constructed. The buttons are
    // made later, by Changed.
    explicit TWin32RadioGroupPeer(TRadioGroup& group) : TWin32GroupBoxPeerT(group), Radio(group) {}
    ~TWin32RadioGroupPeer() override { DestroyButtons(); }

    void Changed() override {
        TWin32GroupBoxPeerT::Changed();
        // The buttons are made again only when the texts differ, so a mere change of choice keeps
        // the windows and the focus in them. New buttons are unchecked and have no size, hence
        // ShowChoice and Arrange after this.
        if (Items != Radio.Items())
            MakeButtons();
        ShowChoice();
        Arrange();
    }

    TRect ItemRect(int index) const override {
        // An index out of range gives an empty rectangle. The negative test comes first because a
        // negative index cast to size_t would turn into a huge one.
        if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size())
            return TRect{};
        RECT r{};
        GetWindowRect(Buttons[static_cast<std::size_t>(index)], &r);
        // Maps both corners from screen coordinates into the group's client area, in which the
        // buttons are placed.
        MapWindowPoints(HWND_DESKTOP, Handle(), reinterpret_cast<POINT*>(&r), 2);
        return TRect{r.left, r.top, r.right, r.bottom};
    }

    void SetBounds(const TRect& bounds) override {
        TWin32GroupBoxPeerT::SetBounds(bounds);
        // Arrange reads the window's client area, so it has to follow the resize.
        Arrange();
    }

    void ApplyFont() override {
        TWin32GroupBoxPeerT::ApplyFont();
        // The group's font does not pass down to its child windows; each button is told of it.
        // Arrange follows because the height kept for the caption depends on the font.
        for (HWND button : Buttons)
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Radio.Font())), TRUE);
        Arrange();
    }

    bool Focused() const override {
        // The focus normally sits in one of the buttons, so comparing with the group's window
        // alone would miss it.
        HWND focus = GetFocus();
        return focus == Handle() ||
               std::find(Buttons.begin(), Buttons.end(), focus) != Buttons.end();
    }

    // The focus goes to the chosen button (the first when none is).
    void SetFocus() override {
        if (Buttons.empty()) {
            ::SetFocus(Handle());
            return;
        }
        ::SetFocus(Buttons[static_cast<std::size_t>(std::max(0, Radio.ItemIndex()))]);
    }

    bool Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
        // Every button is registered with this peer, so its notifications arrive here with its
        // handle in lParam, and its place in Buttons is the item index. Messages about other
        // windows go on to the group box.
        const auto at = std::find(Buttons.begin(), Buttons.end(), reinterpret_cast<HWND>(lParam));
        if (message == WM_COMMAND && at != Buttons.end()) {
            if (HIWORD(wParam) == BN_CLICKED) {
                // The index is taken before SetItemIndex runs: if a handler changes the items,
                // MakeButtons clears the vector and the iterator is no longer valid.
                const int index = static_cast<int>(at - Buttons.begin());
                // An automatic radio button has already changed its check when it reports the
                // click. If it is not checked, the control's index stays as it is and ShowChoice
                // makes the buttons agree with it again.
                if (SendMessageW(*at, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    Guarded([&] { Radio.SetItemIndex(index); });
                else
                    ShowChoice();
            }
            // Other notifications of the buttons also count as answered and go no further.
            result = 0;
            return true;
        }
        return TWin32GroupBoxPeerT::Reflect(message, wParam, lParam, result);
    }

private:
    void DestroyButtons() {
        for (HWND button : Buttons) {
            // Unregistered first, so that messages sent during the destruction no longer find this
            // peer and the registry keeps no handle of a window that is gone.
            UnregisterWindow(button);
            DestroyWindow(button);
        }
        Buttons.clear();
    }

    void MakeButtons() {
        DestroyButtons();
        // This copy is what the next Changed compares with to see whether the buttons still fit.
        Items = Radio.Items();
        for (std::size_t i = 0; i < Items.size(); ++i) {
            // WS_GROUP on the first button opens the group within which the arrow keys move and
            // checking one button clears the others.
            const DWORD style =
                WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
            // For a child window the menu parameter carries the control id. The size stays 0 until
            // Arrange runs.
            HWND button =
                CreateWindowExW(0, L"BUTTON", Widen(Items[i]).c_str(), style, 0, 0, 0, 0, Handle(),
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(NextControlId())),
                                Instance(), nullptr);
            // All the buttons stand for the one radio group, so looking up the control of any of
            // them gives the group.
            RegisterWindow(button, &Radio, this);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(Radio.Font())), FALSE);
            Buttons.push_back(button);
        }
    }

    void ShowChoice() {
        const int chosen = Radio.ItemIndex();
        for (std::size_t i = 0; i < Buttons.size(); ++i) {
            const WPARAM check = static_cast<int>(i) == chosen ? BST_CHECKED : BST_UNCHECKED;
            // BM_SETCHECK raises no BN_CLICKED, so showing the choice does not come back through
            // Reflect as a new one. A check that is already right is not sent again.
            if (static_cast<WPARAM>(SendMessageW(Buttons[i], BM_GETCHECK, 0, 0)) != check)
                SendMessageW(Buttons[i], BM_SETCHECK, check, 0);
            // Tab stops at the chosen button only (the first when none is); the arrow keys
            // reach the others.
            const LONG_PTR style = GetWindowLongPtrW(Buttons[i], GWL_STYLE);
            // With no choice, ItemIndex -1 becomes 0: the first button is the tab stop but stays
            // unchecked. With index 2 only the third button is one.
            const bool stop = static_cast<int>(i) == std::max(0, chosen);
            const LONG_PTR wanted = stop ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
            if (wanted != style)
                SetWindowLongPtrW(Buttons[i], GWL_STYLE, wanted);
        }
    }

    void Arrange() {
        if (Buttons.empty())
            return;
        RECT r{};
        GetClientRect(Handle(), &r);
        // The caption is drawn inside the client area, so its height is handed to ItemPlace along
        // with the area's size.
        const int captionHeight = LineHeight(Radio.Font());
        const int count = static_cast<int>(Buttons.size());
        for (int i = 0; i < count; ++i) {
            const TRect place = TRadioGroup::ItemPlace(i, count, static_cast<int>(r.right),
                                                       static_cast<int>(r.bottom), captionHeight);
            MoveWindowIfChanged(Buttons[static_cast<std::size_t>(i)], place.Left, place.Top,
                                place.Width(), place.Height());
        }
    }

    TRadioGroup& Radio;
    std::vector<std::string> Items;
    std::vector<HWND> Buttons;
};

// ---- panel ----

class TWin32PanelPeer : public TWin32Peer<> {
public:
    explicit TWin32PanelPeer(TPanel& panel)
        : TWin32Peer(panel,
                     MakeChildWindow(
                         panel, OurWindowClass(L"TessellonPanel", PeerWindowProc<TWin32PanelPeer>),
                         0, WS_EX_CONTROLPARENT),
                     false),
          Panel(panel) {}

    // The erase is asked for because painting adds only the bevel lines; without it the lines of
    // an earlier bevel would remain.
    void Changed() override { InvalidateRect(Handle(), nullptr, TRUE); }

    LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam) {
        HWND w = Handle();
        LRESULT result = 0;
        // The common handling comes first, then the children's peers; the cases below see only
        // what neither answered.
        if (HandleCommon(message, wParam, lParam, result) ||
            ReflectToChild(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ERASEBKGND: {
            RECT r{};
            GetClientRect(w, &r);
            // Returning 1 after the fill tells Windows that the background is done.
            FillRect(reinterpret_cast<HDC>(wParam), &r, BrushOf(ToColorRef(clBtnFace)));
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            return ChildColors(reinterpret_cast<HDC>(wParam), clBtnFace, clWindowText);
        case WM_PAINT: {
            // BeginPaint sends any pending WM_ERASEBKGND, so the face is filled before the bevels
            // are drawn over it. It also validates the window; without that WM_PAINT would keep
            // coming.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(w, &ps);
            DrawBevels(dc);
            EndPaint(w, &ps);
            return 0;
        }
        default:
            return DefWindowProcW(w, message, wParam, lParam);
        }
    }

private:
    void DrawBevels(HDC dc) {
        RECT r{};
        GetClientRect(Handle(), &r);
        TGdiCanvas canvas;
        canvas.Attach(dc);
        Panel.PaintBevels(canvas, r.right - r.left, r.bottom - r.top, clBtnHighlight, clBtnShadow);
    }

    TPanel& Panel;
};

// ---- image ----

class TWin32ImagePeer : public TWin32Peer<> {
public:
    explicit TWin32ImagePeer(TImage& image)
        : TWin32Peer(
              image,
              MakeChildWindow(image,
                              OurWindowClass(L"TessellonImage", PeerWindowProc<TWin32ImagePeer>,
                                             CS_HREDRAW | CS_VREDRAW),
                              0),
              false),
          Image(image) {}

    // No erase is asked for, since Redraw covers the whole area itself.
    void Changed() override { InvalidateRect(Handle(), nullptr, FALSE); }

    LRESULT Process(UINT message, WPARAM wParam, LPARAM lParam) {
        LRESULT result = 0;
        if (HandleCommon(message, wParam, lParam, result))
            return result;
        switch (message) {
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            // A child window has no transparency: the parent's background is filled in first.
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(Handle(), &ps);
            RECT r{};
            GetClientRect(Handle(), &r);
            TGdiCanvas canvas;
            canvas.Attach(dc);
            canvas.Brush.Color = BackgroundOf(Image);
            canvas.FillRect(TRect{0, 0, r.right, r.bottom});
            Image.Paint(canvas, r.right, r.bottom);
            EndPaint(Handle(), &ps);
            return 0;
        }
        default:
            return DefWindowProcW(Handle(), message, wParam, lParam);
        }
    }

private:
    TImage& Image;
};

} // namespace

// The peer classes are local to this source file, so the rest of the program gets them through
// these functions, and the caller owns the result.
std::unique_ptr<TControlPeer> MakeLabelPeer(TLabel& label) {
    return std::make_unique<TWin32LabelPeer>(label);
}
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TBitBtn& button) {
    return std::make_unique<TWin32BitBtnPeer>(button);
}
std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TGroupBox& group) {
    return std::make_unique<TWin32GroupBoxPeerT<>>(group);
}
// Returns the wider interface, so that the caller can also ask for ItemRect.
std::unique_ptr<TRadioGroupPeer> MakeRadioGroupPeer(TRadioGroup& group) {
    return std::make_unique<TWin32RadioGroupPeer>(group);
}
std::unique_ptr<TControlPeer> MakePanelPeer(TPanel& panel) {
    return std::make_unique<TWin32PanelPeer>(panel);
}
std::unique_ptr<TControlPeer> MakeImagePeer(TImage& image) {
    return std::make_unique<TWin32ImagePeer>(image);
}

} // namespace tk
