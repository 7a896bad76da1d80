// The web backend's controls: label, bitmap button, group box, radio group, panel, image,
// and the drawn ones (string grid, paint box, status bar) on <canvas> elements.
#include "toolkit/BitBtn.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Guard.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/StatusBar.h"
#include "toolkit/StringGrid.h"
#include "toolkit/web/WebCanvas.h"
#include "toolkit/web/WebPeer.h"

#include <algorithm>

namespace tk {

namespace {

// A caption's text as shown: "&" marks the access key and is not shown ("&&" shows one).
std::string WithoutAccessMarks(const std::string& caption) {
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

TMouseButton ButtonOf(const web::TEvent& event) {
    return event.Button == 1 ? mbRight : event.Button == 2 ? mbMiddle : mbLeft;
}

// ---- label ----

class TWebLabelPeer : public TWebPeer<> {
public:
    explicit TWebLabelPeer(TLabel& label) : TWebPeer(label, "div", "tk-label"), Label(label) {
        web::SetStyle(El, "line-height", "normal");
    }

    void Changed() override {
        web::SetText(El, Label.Caption());
        web::SetStyle(El, "white-space", Label.WordWrap() ? "pre-wrap" : "pre");
        web::SetStyle(El, "color", web::Css(Label.FontColor()));
    }

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind == web::evMouseDown && event.Button == 0)
            Pressed = true;
        else if (event.Kind == web::evMouseUp && Pressed) {
            Pressed = false;
            if (event.Button == 0)
                Fire(Label.OnClick);
        }
    }

private:
    TLabel& Label;
    bool Pressed = false;
};

// ---- bitmap button ----

class TWebBitBtnPeer : public TWebPeer<> {
public:
    explicit TWebBitBtnPeer(TBitBtn& button)
        : TWebPeer(button, "button", "tk-button"), Button(button),
          Glyph(web::CreateElement("canvas", El, "tk-glyph")),
          Text(web::CreateElement("span", El, "tk-caption")), Surface(Glyph) {
        web::SetStyles(El, {{"display", "flex"},
                            {"align-items", "center"},
                            {"gap", std::to_string(TBitBtn::Spacing) + "px"},
                            {"background", web::Css(clBtnFace)},
                            {"border", "1px solid #adadad"},
                            {"color", web::Css(clWindowText)}});
        for (web::TElement part : {Glyph, Text}) {
            web::SetStyle(part, "position", "static");
            web::SetStyle(part, "pointer-events", "none");
        }
        web::SetStyle(Text, "white-space", "pre");
    }

    void Changed() override {
        web::SetText(Text, WithoutAccessMarks(Button.Caption()));
        web::SetShown(Text, !Button.Caption().empty());
        const TBitmap& glyph = Button.Glyph();
        web::SetShown(Glyph, !glyph.Empty());
        web::CanvasResize(Glyph, glyph.Width(), glyph.Height());
        web::CanvasClear(Glyph);
        Surface.Draw(0, 0, glyph);
        const int margin = Button.Margin();
        web::SetStyles(El, {{"justify-content", margin < 0 ? "center" : "flex-start"},
                            {"padding-left", std::to_string(std::max(0, margin)) + "px"},
                            {"border-color", Button.Default() ? "#0078d7" : "#adadad"}});
    }

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind == web::evClick)
            Button.Click();
    }

private:
    TBitBtn& Button;
    web::TElement Glyph;
    web::TElement Text;
    TWebCanvas Surface;
};

// ---- group box and radio group ----

// The etched frame below the caption's middle, and the caption over it.
template <class Base = TControlPeer> class TWebGroupPeer : public TWebPeer<Base> {
public:
    TWebGroupPeer(TGroupBox& group, const char* className)
        : TWebPeer<Base>(group, "div", className), Group(group),
          Frame(web::CreateElement("div", this->El, "tk-frame")),
          Caption(web::CreateElement("span", this->El, "tk-legend")) {
        web::SetStyle(Frame, "border", "2px groove #f0f0f0");
        web::SetStyle(Frame, "pointer-events", "none");
        web::SetStyles(Caption, {{"left", "8px"},
                                 {"top", "0"},
                                 {"padding", "0 1px"},
                                 {"white-space", "pre"},
                                 {"background", web::Css(clBtnFace)}});
    }

    void Changed() override {
        web::SetText(Caption, WithoutAccessMarks(Group.Caption()));
        PlaceFrame();
    }
    void SetBounds(const TRect& bounds) override {
        TWebPeer<Base>::SetBounds(bounds);
        PlaceFrame();
    }
    void SetFont(const TFont& font) override {
        TWebPeer<Base>::SetFont(font);
        PlaceFrame();
    }

protected:
    int CaptionHeight() const { return TextExtent(Group.Font(), "Hg").Y; }

private:
    void PlaceFrame() {
        const int top = CaptionHeight() / 2;
        web::SetBounds(Frame, TRect{0, top, Group.Width(), Group.Height()});
    }

    TGroupBox& Group;
    web::TElement Frame;
    web::TElement Caption;
};

class TWebRadioGroupPeer : public TWebGroupPeer<TRadioGroupPeer> {
public:
    explicit TWebRadioGroupPeer(TRadioGroup& group)
        : TWebGroupPeer(group, "tk-radiogroup"), Group(group) {}
    ~TWebRadioGroupPeer() override { DropButtons(); }

    void Changed() override {
        TWebGroupPeer::Changed();
        if (Items != Group.Items())
            MakeButtons();
        for (std::size_t i = 0; i < Buttons.size(); ++i)
            web::SetChecked(Buttons[i].Input, static_cast<int>(i) == Group.ItemIndex());
        Arrange();
    }
    void SetBounds(const TRect& bounds) override {
        TWebGroupPeer::SetBounds(bounds);
        Arrange();
    }

    TRect ItemRect(int index) const override {
        if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size())
            return TRect{};
        return Place(index);
    }
    bool Focused() const override {
        return std::any_of(Buttons.begin(), Buttons.end(),
                           [](const TItem& b) { return web::HasFocus(b.Input); });
    }
    void SetFocus() override {
        if (Buttons.empty())
            return;
        web::Focus(Buttons[static_cast<std::size_t>(std::max(0, Group.ItemIndex()))].Input);
    }

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind != web::evRadio)
            return;
        for (std::size_t i = 0; i < Buttons.size(); ++i) {
            if (Buttons[i].Input == event.Element)
                Guarded([&] { Group.SetItemIndex(static_cast<int>(i)); });
        }
    }

private:
    struct TItem {
        web::TElement Row;
        web::TElement Input;
        web::TElement Text;
    };

    TRect Place(int index) const {
        return TRadioGroup::ItemPlace(index, static_cast<int>(Buttons.size()), Group.Width(),
                                      Group.Height(), CaptionHeight());
    }

    void MakeButtons() {
        DropButtons();
        Items = Group.Items();
        for (const std::string& item : Items) {
            TItem b{web::CreateElement("label", El, "tk-radio"), 0, 0};
            b.Input = web::CreateElement("input", b.Row, "tk-radio-input");
            web::SetInputType(b.Input, "radio", "tk-radio-" + std::to_string(El));
            b.Text = web::CreateElement("span", b.Row, "tk-radio-text");
            web::SetStyle(b.Row, "display", "flex");
            web::SetStyle(b.Row, "align-items", "center");
            for (web::TElement part : {b.Input, b.Text})
                web::SetStyle(part, "position", "static");
            web::SetStyle(b.Input, "margin", "0 4px 0 0");
            web::SetStyle(b.Text, "white-space", "pre");
            web::SetText(b.Text, WithoutAccessMarks(item));
            web::Register(b.Input, &Group);
            Buttons.push_back(b);
        }
    }

    void DropButtons() {
        for (const TItem& b : Buttons) {
            web::Unregister(b.Input);
            web::DestroyElement(b.Row); // its input and text go with it
            web::ForgetElement(b.Input);
            web::ForgetElement(b.Text);
        }
        Buttons.clear();
    }

    void Arrange() {
        for (std::size_t i = 0; i < Buttons.size(); ++i)
            web::SetBounds(Buttons[i].Row, Place(static_cast<int>(i)));
    }

    TRadioGroup& Group;
    std::vector<std::string> Items;
    std::vector<TItem> Buttons;
};

// ---- drawn controls: a <canvas> repainted whole when asked ----

template <class Base = TControlPeer> class TWebDrawnPeer : public TWebPeer<Base> {
public:
    TWebDrawnPeer(TControl& owner, const char* className, bool container = false)
        : TWebPeer<Base>(owner, container ? "div" : "canvas", className),
          Surface(container ? web::CreateElement("canvas", this->El, "tk-surface") : this->El),
          Drawing(Surface) {
        if (container)
            web::SetStyle(Surface, "pointer-events", "none");
        this->RepaintSoon();
    }

    TCanvas* Canvas() override { return &Drawing; }
    void Changed() override { this->RepaintSoon(); }
    void SetBounds(const TRect& bounds) override {
        TWebPeer<Base>::SetBounds(bounds);
        this->RepaintSoon();
    }

    void Repaint() override {
        const int w = this->Owner.Width();
        const int h = this->Owner.Height();
        if (Surface != this->El)
            web::SetBounds(Surface, TRect{0, 0, w, h});
        web::CanvasResize(Surface, w, h);
        web::CanvasClear(Surface);
        Drawing.SetOrigin(TPoint{});
        Drawing.SetClipRect(TRect{});
        Draw(Drawing, w, h);
    }

protected:
    virtual void Draw(TWebCanvas& canvas, int width, int height) = 0;

private:
    web::TElement Surface;
    TWebCanvas Drawing;
};

class TWebPanelPeer : public TWebDrawnPeer<> {
public:
    explicit TWebPanelPeer(TPanel& panel) : TWebDrawnPeer(panel, "tk-panel", true), Panel(panel) {}

private:
    void Draw(TWebCanvas& canvas, int width, int height) override {
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(TRect{0, 0, width, height});
        Panel.PaintBevels(canvas, width, height, clBtnHighlight, clBtnShadow);
    }
    TPanel& Panel;
};

class TWebImagePeer : public TWebDrawnPeer<> {
public:
    explicit TWebImagePeer(TImage& image) : TWebDrawnPeer(image, "tk-image"), Image(image) {}

private:
    void Draw(TWebCanvas& canvas, int width, int height) override {
        Image.Paint(canvas, width, height);
    }
    TImage& Image;
};

class TWebPaintBoxPeer : public TWebDrawnPeer<> {
public:
    explicit TWebPaintBoxPeer(TPaintBox& box) : TWebDrawnPeer(box, "tk-paintbox"), Box(box) {}

    void HandleEvent(const web::TEvent& e) override {
        if (e.Kind == web::evMouseDown)
            Fire(Box.OnMouseDown, ButtonOf(e), e.X, e.Y);
        else if (e.Kind == web::evMouseUp)
            Fire(Box.OnMouseUp, ButtonOf(e), e.X, e.Y);
        else if (e.Kind == web::evMouseMove)
            Fire(Box.OnMouseMove, e.X, e.Y);
    }

private:
    void Draw(TWebCanvas& canvas, int, int) override {
        canvas.Brush.Color = Box.Color();
        canvas.Font = Box.Font();
        Fire(Box.OnPaint);
    }
    TPaintBox& Box;
};

class TWebStringGridPeer : public TWebDrawnPeer<> {
public:
    explicit TWebStringGridPeer(TStringGrid& grid) : TWebDrawnPeer(grid, "tk-grid"), Grid(grid) {
        web::SetTabIndex(El, 0);
    }

    void HandleEvent(const web::TEvent& e) override {
        constexpr int border = TStringGrid::BorderWidth;
        if (e.Kind == web::evMouseDown) {
            web::Focus(El);
            Grid.MouseDown(ButtonOf(e), e.X - border, e.Y - border);
        } else if (e.Kind == web::evMouseUp) {
            Grid.MouseUp(ButtonOf(e), e.X - border, e.Y - border);
        } else if (e.Kind == web::evMouseMove) {
            Grid.MouseMove(e.X - border, e.Y - border, (e.Held & 1) != 0);
        }
    }

private:
    void Draw(TWebCanvas& canvas, int width, int height) override {
        Grid.Paint(canvas, TRect{0, 0, width, height}, web::HasFocus(El));
    }
    TStringGrid& Grid;
};

class TWebStatusBarPeer : public TWebDrawnPeer<> {
public:
    explicit TWebStatusBarPeer(TStatusBar& bar) : TWebDrawnPeer(bar, "tk-statusbar"), Bar(bar) {}

    // The bar decides where it stands in its parent (along its bottom, as wide as it).
    void SetBounds(const TRect&) override { TWebDrawnPeer::SetBounds(Bar.BoundsRect()); }
    void ParentResized() override { SetBounds(TRect{}); }

private:
    void Draw(TWebCanvas& canvas, int width, int height) override {
        const TRect all{0, 0, width, height};
        Bar.PaintPanels(canvas, all);
        Bar.DrawOwnerPanels(canvas, {all});
    }
    TStatusBar& Bar;
};

} // namespace

std::unique_ptr<TControlPeer> MakeLabelPeer(TLabel& label) {
    return std::make_unique<TWebLabelPeer>(label);
}
std::unique_ptr<TControlPeer> MakeBitBtnPeer(TBitBtn& button) {
    return std::make_unique<TWebBitBtnPeer>(button);
}
std::unique_ptr<TControlPeer> MakeGroupBoxPeer(TGroupBox& group) {
    return std::make_unique<TWebGroupPeer<>>(group, "tk-groupbox");
}
std::unique_ptr<TRadioGroupPeer> MakeRadioGroupPeer(TRadioGroup& group) {
    return std::make_unique<TWebRadioGroupPeer>(group);
}
std::unique_ptr<TControlPeer> MakePanelPeer(TPanel& panel) {
    return std::make_unique<TWebPanelPeer>(panel);
}
std::unique_ptr<TControlPeer> MakeImagePeer(TImage& image) {
    return std::make_unique<TWebImagePeer>(image);
}
std::unique_ptr<TControlPeer> MakeStringGridPeer(TStringGrid& grid) {
    return std::make_unique<TWebStringGridPeer>(grid);
}
std::unique_ptr<TControlPeer> MakePaintBoxPeer(TPaintBox& box) {
    return std::make_unique<TWebPaintBoxPeer>(box);
}
std::unique_ptr<TControlPeer> MakeStatusBarPeer(TStatusBar& bar) {
    return std::make_unique<TWebStatusBarPeer>(bar);
}

} // namespace tk
