// The web backend's form: a framed element on the page with a title bar, its close box and
// the client area its controls stand in; a modal run is a nested loop paused by Asyncify.
#include "toolkit/Form.h"
#include "toolkit/web/WebPeer.h"

#include <memory>

namespace tk {

namespace {

constexpr int FrameBorder = 1;
constexpr int TitleHeight = 22;

class TWebFormPeer : public TWebPeer<TFormPeer> {
public:
    explicit TWebFormPeer(TForm& form)
        : TWebPeer(form, "div", "tk-form"), Form(form),
          Title(web::CreateElement("div", El, "tk-title")),
          Caption(web::CreateElement("span", Title, "tk-caption")),
          CloseBox(web::CreateElement("button", Title, "tk-close")),
          Client(web::CreateElement("div", El, "tk-client")) {
        web::SetShown(El, false);
        web::SetStyles(El, {{"border", std::to_string(FrameBorder) + "px solid #7a7a7a"},
                            {"background", "#ffffff"},
                            {"box-shadow", "0 2px 8px rgba(0,0,0,.35)"}});
        web::SetBounds(Title, TRect{0, 0, 0, TitleHeight});
        web::SetStyle(Title, "width", "100%");
        web::SetStyle(Title, "font", "12px \"Liberation Sans\", Arial, sans-serif");
        web::SetStyles(Caption, {{"left", "8px"}, {"top", "4px"}, {"white-space", "pre"}});
        web::SetText(CloseBox, "\u2715");
        web::SetStyles(CloseBox, {{"right", "0"},
                                  {"top", "0"},
                                  {"width", "40px"},
                                  {"height", std::to_string(TitleHeight) + "px"},
                                  {"border", "none"},
                                  {"background", "transparent"}});
        web::SetTabIndex(CloseBox, -1);
        web::Register(CloseBox, &form);
        web::Register(Client, &form);
        web::SetStyles(Client, {{"left", "0"},
                                {"top", std::to_string(TitleHeight) + "px"},
                                {"background", web::Css(clBtnFace)}});
        web::SetFont(Client, form.Font());
    }
    ~TWebFormPeer() override {
        *Alive = false;
        web::Unregister(CloseBox);
        web::Unregister(Client);
        if (Modal)
            PopModal(Run);
    }

    web::TElement Container() const override { return Client; }

    void SetBounds(const TRect& bounds) override { SetClientSize(bounds.Width(), bounds.Height()); }
    void SetFont(const TFont& font) override { web::SetFont(Client, font); }
    void SetCaption(const std::string& caption) override { web::SetText(Caption, caption); }
    void SetBorderStyle(int) override {}
    void SetClientSize(int width, int height) override {
        Width = width;
        Height = height;
        web::SetStyle(Client, "width", std::to_string(width) + "px");
        web::SetStyle(Client, "height", std::to_string(height) + "px");
        web::SetStyle(El, "width", std::to_string(width + 2 * FrameBorder) + "px");
        web::SetStyle(El, "height", std::to_string(height + TitleHeight + 2 * FrameBorder) + "px");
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
        const int w = Width + 2 * FrameBorder;
        const int h = Height + TitleHeight + 2 * FrameBorder;
        MoveFrameTo(std::max(0, (page.X - w) / 2), std::max(0, (page.Y - h) / 2));
    }
    void SetColor(TColor color) override { web::SetStyle(Client, "background", web::Css(color)); }

    void Show() override {
        static int topmost = 1;
        web::SetStyle(El, "z-index", std::to_string(++topmost));
        web::SetShown(El, true);
        Visible = true;
        RepaintSoon();
    }
    void Hide() override {
        web::SetShown(El, false);
        Visible = false;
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
    void SetTabOrder(const std::vector<TControl*>&) override {}

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind == web::evClick && event.Element == CloseBox)
            Form.Close();
    }

private:
    TForm& Form;
    web::TElement Title;
    web::TElement Caption;
    web::TElement CloseBox;
    web::TElement Client;
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
    int Width = 0;
    int Height = 0;
    bool Visible = false;
    bool Modal = false;
    bool Ending = false;
    TWebModal Run;
};

} // namespace

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form) {
    return std::make_unique<TWebFormPeer>(form);
}

} // namespace tk
