// The web backend's form: a framed element on the page with a title bar, its close box and
// the client area its controls stand in; a modal run is a nested loop paused by Asyncify.
#include "toolkit/Form.h"
#include "toolkit/web/WebPeer.h"

#include <memory>

namespace tk {

namespace {

// A window shown (again) has every control it holds drawn anew.
void ExposeAll(const TWinControl& parent) {
    for (TControl* control : parent.Controls()) {
        if (TWebElementPeer* peer = WebPeerOf(*control))
            peer->Exposed();
        if (const auto* container = dynamic_cast<const TWinControl*>(control))
            ExposeAll(*container);
    }
}

class TWebFormPeer : public TWebPeer<TFormPeer> {
public:
    explicit TWebFormPeer(TForm& form)
        : TWebPeer(form, "div", "tk-form"), Form(form), Frame(MakeWindowFrame(El)) {
        web::SetShown(El, false);
        web::Register(Frame.CloseBox, &form);
        web::Register(Frame.Client, &form);
        web::SetStyles(Frame.Client, {{"left", "0"},
                                      {"top", std::to_string(TWebWindowFrame::TitleHeight) + "px"},
                                      {"background", web::Css(clBtnFace)}});
        web::SetStyle(El, "background", web::Css(clBtnFace));
        web::SetFont(Frame.Client, form.Font());
    }
    ~TWebFormPeer() override {
        *Alive = false;
        web::Unregister(Frame.CloseBox);
        web::Unregister(Frame.Client);
        if (Modal)
            PopModal(Run);
        DropBackdrop();
    }

    web::TElement Container() const override { return Frame.Client; }

    void SetBounds(const TRect& bounds) override { SetClientSize(bounds.Width(), bounds.Height()); }
    void SetFont(const TFont& font) override {
        web::SetFont(Frame.Client, font);
        TellFontInherited(Form);
    }
    void SetCaption(const std::string& caption) override { web::SetText(Frame.Caption, caption); }
    void SetBorderStyle(int) override {}
    void SetClientSize(int width, int height) override {
        Width = width;
        Height = height;
        web::SetStyle(Frame.Client, "width", std::to_string(width) + "px");
        web::SetStyle(Frame.Client, "height", std::to_string(height) + "px");
        const TPoint outer = TWebWindowFrame::OuterSize(width, height);
        web::SetStyle(El, "width", std::to_string(outer.X) + "px");
        web::SetStyle(El, "height", std::to_string(outer.Y) + "px");
        for (TControl* control : Form.Controls()) {
            if (TWebElementPeer* peer = WebPeerOf(*control))
                peer->ParentResized();
        }
    }
    void MoveFrameTo(int left, int top) override {
        web::SetStyle(El, "left", std::to_string(left) + "px");
        web::SetStyle(El, "top", std::to_string(top) + "px");
    }
    void CentreOnScreen() override {
        const TPoint page = web::ViewportSize();
        const TPoint outer = TWebWindowFrame::OuterSize(Width, Height);
        MoveFrameTo(std::max(0, (page.X - outer.X) / 2), std::max(0, (page.Y - outer.Y) / 2));
    }
    void SetColor(TColor color) override {
        web::SetStyle(Frame.Client, "background", web::Css(color));
    }

    void Show() override {
        // A modal form stands above a backdrop over everything else on the page.
        if (Modal && Backdrop == 0) {
            Backdrop = web::CreateElement("div", 0, "tk-backdrop");
            web::SetStyle(Backdrop, "position", "fixed");
            web::SetStyle(Backdrop, "z-index", std::to_string(NextWindowLayer()));
        }
        web::SetStyle(El, "z-index", std::to_string(NextWindowLayer()));
        web::SetShown(El, true);
        Visible = true;
        RepaintSoon();
        ExposeAll(Form);
    }
    void Hide() override {
        web::SetShown(El, false);
        Visible = false;
        DropBackdrop();
    }

    void BeginModal() override {
        Ending = false;
        Modal = true;
        Run = TWebModal{};
        Run.Form = &Form;
        Run.Frame = El;
        PushModal(Run);
    }
    bool RunModal() override {
        const std::shared_ptr<bool> alive = Alive;
        while (*alive && Visible && !Ending)
            RunLoopOnce(50);
        if (!*alive)
            return false;
        Modal = false;
        PopModal(Run);
        Hide();
        return true;
    }
    void EndModal() override { Ending = true; }
    // Tab follows the elements' order among their siblings (the page's Tab, within the
    // form): each control's element goes right after the one before it.
    void SetTabOrder(const std::vector<TControl*>& controls) override {
        const TWebElementPeer* previous = nullptr;
        for (TControl* control : controls) {
            const TWebElementPeer* peer = control ? WebPeerOf(*control) : nullptr;
            if (peer == nullptr)
                continue;
            if (previous != nullptr)
                web::MoveAfter(peer->Element(), previous->Element());
            previous = peer;
        }
    }

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind == web::evClick && event.Element == Frame.CloseBox)
            Form.Close();
    }

private:
    // Every control below lays its texts out again, in case it shows the form's font (one
    // with a font of its own lays them out as before).
    static void TellFontInherited(const TWinControl& parent) {
        for (TControl* control : parent.Controls()) {
            if (TWebElementPeer* peer = WebPeerOf(*control))
                peer->FontInherited();
            if (const auto* container = dynamic_cast<const TWinControl*>(control))
                TellFontInherited(*container);
        }
    }

    void DropBackdrop() {
        if (Backdrop != 0)
            web::DestroyElement(Backdrop);
        Backdrop = 0;
    }

    TForm& Form;
    TWebWindowFrame Frame;
    web::TElement Backdrop = 0;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    bool Modal = false;
    bool Ending = false;
    TWebModal Run;
};

} // namespace

TWebWindowFrame MakeWindowFrame(web::TElement window) {
    TWebWindowFrame frame;
    frame.Title = web::CreateElement("div", window, "tk-title");
    frame.Caption = web::CreateElement("span", frame.Title, "tk-caption");
    frame.CloseBox = web::CreateElement("button", frame.Title, "tk-close");
    frame.Client = web::CreateElement("div", window, "tk-client");
    web::SetBounds(frame.Title, TRect{0, 0, 0, TWebWindowFrame::TitleHeight});
    web::SetStyle(frame.Title, "width", "100%");
    web::SetText(frame.CloseBox, "\u00d7"); // in the page's face, whatever the browser has
    web::SetTabIndex(frame.CloseBox, -1);
    return frame;
}

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form) {
    return std::make_unique<TWebFormPeer>(form);
}

} // namespace tk
