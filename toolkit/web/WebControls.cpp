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
            // A click is a press and a release both on the label.
            const bool inside = event.X >= 0 && event.Y >= 0 && event.X < Label.Width() &&
                                event.Y < Label.Height();
            if (event.Button == 0 && inside)
                Fire(Label.OnClick);
        }
    }

private:
    TLabel& Label;
    bool Pressed = false;
};

// ---- bitmap button ----

// A <button> with the glyph (a canvas) and the caption placed in it as the desktop places
// them: one row, centred vertically; from the margin, or centred as a whole without one.
class TWebBitBtnPeer : public TWebPeer<> {
public:
    explicit TWebBitBtnPeer(TBitBtn& button)
        : TWebPeer(button, "button", "tk-button"), Button(button),
          Glyph(web::CreateElement("canvas", El, "tk-glyph")),
          Text(web::CreateElement("span", El, "tk-caption")), Surface(Glyph) {}

    void Changed() override {
        web::SetText(Text, WithoutAccessMarks(Button.Caption()));
        web::SetShown(Text, !Button.Caption().empty());
        const TBitmap& glyph = Button.Glyph();
        web::SetShown(Glyph, !glyph.Empty());
        web::CanvasResize(Glyph, glyph.Width(), glyph.Height());
        web::CanvasClear(Glyph);
        Surface.Draw(0, 0, glyph);
        web::SetClass(El, "tk-default", Button.Default());
        Arrange();
    }
    void SetBounds(const TRect& bounds) override {
        TWebPeer::SetBounds(bounds);
        Arrange();
    }
    void SetFont(const TFont& font) override {
        TWebPeer::SetFont(font);
        Arrange();
    }
    void FontInherited() override { Arrange(); }

    void HandleEvent(const web::TEvent& event) override {
        if (event.Kind == web::evClick)
            Button.Click();
    }

private:
    void Arrange() {
        const std::string caption = WithoutAccessMarks(Button.Caption());
        const TBitmap& glyph = Button.Glyph();
        const int width = Button.Width();
        const int height = Button.Height();
        const int textWidth = caption.empty() ? 0 : TextExtent(Button.Font(), caption).X;
        const int glyphWidth = glyph.Empty() ? 0 : glyph.Width();
        const int gap = glyphWidth > 0 && !caption.empty() ? TBitBtn::Spacing : 0;
        const int glyphLeft =
            Button.Margin() < 0 ? (width - (glyphWidth + gap + textWidth)) / 2 : Button.Margin();
        // The places are the button's own; its children's are inside its border.
        const int border = 1;
        web::SetBounds(Glyph,
                       TRect::FromSize(glyphLeft - border, (height - glyph.Height()) / 2 - border,
                                       glyphWidth, glyph.Height()));
        web::SetBounds(Text, TRect::FromSize(glyphLeft + glyphWidth + gap - border, -border,
                                             textWidth + 2, height));
        web::SetStyle(Text, "line-height", std::to_string(height) + "px");
    }

    TBitBtn& Button;
    web::TElement Glyph;
    web::TElement Text;
    TWebCanvas Surface;
};

// ---- group box and radio group ----

// A <fieldset>: its caption a <legend> over the etched frame, which runs below the
// caption's middle: a shadow line, and a light one a pixel below and right of it.
template <class Base = TControlPeer> class TWebGroupPeer : public TWebPeer<Base> {
public:
    TWebGroupPeer(TGroupBox& group, const char* className)
        : TWebPeer<Base>(group, "fieldset", className), Group(group),
          Shadow(web::CreateElement("div", this->El, "tk-frame")),
          Light(web::CreateElement("div", this->El, "tk-frame")),
          Caption(web::CreateElement("legend", this->El, "tk-legend")) {
        web::SetStyle(Shadow, "border", "1px solid " + web::Css(clBtnShadow));
        web::SetStyle(Light, "border", "1px solid " + web::Css(clBtnHighlight));
    }

    void Changed() override {
        web::SetText(Caption, WithoutAccessMarks(Group.Caption()));
        web::SetShown(Caption, !Group.Caption().empty());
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
    void FontInherited() override { PlaceFrame(); }

protected:
    int CaptionHeight() const { return web::FontHeight(Group.Font()); }

private:
    void PlaceFrame() {
        const int top = CaptionHeight() / 2;
        const int w = Group.Width() - 1;
        const int h = Group.Height() - top - 1;
        web::SetBounds(Shadow, TRect::FromSize(0, top, w, h));
        web::SetBounds(Light, TRect::FromSize(1, top + 1, w, h));
        // The caption's background covers the frame a pixel either side of the text.
        web::SetBounds(Caption, TRect::FromSize(7, 0, Group.Width() - 14, CaptionHeight()));
        web::SetStyle(Caption, "width", "auto");
        web::SetStyle(Caption, "max-width", std::to_string(std::max(0, Group.Width() - 14)) + "px");
        web::SetStyle(Caption, "line-height", std::to_string(CaptionHeight()) + "px");
    }

    TGroupBox& Group;
    web::TElement Shadow;
    web::TElement Light;
    web::TElement Caption;
};

class TWebRadioGroupPeer : public TWebGroupPeer<TRadioGroupPeer> {
public:
    explicit TWebRadioGroupPeer(TRadioGroup& group)
        : TWebGroupPeer(group, "tk-group tk-radiogroup"), Group(group) {}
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
    void SetFont(const TFont& font) override {
        TWebGroupPeer::SetFont(font);
        Arrange();
    }
    void FontInherited() override {
        TWebGroupPeer::FontInherited();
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
    void Exposed() override { this->RepaintSoon(); }

    // The canvas keeps what it shows: a repaint of some rectangles redraws only those, as
    // a desktop platform's update region does; a new size, or a control that draws only
    // whole, redraws it all.
    void Repaint() override {
        const int w = this->Owner.Width();
        const int h = this->Owner.Height();
        Drawing.SetOrigin(TPoint{});
        Drawing.SetClipRect(TRect{});
        const bool sameSize = w == PaintedWidth && h == PaintedHeight;
        if (sameSize && !this->Damage().Whole && DrawAreas(Drawing, this->Damage().Areas))
            return;
        if (Surface != this->El)
            web::SetBounds(Surface, TRect{0, 0, w, h});
        web::CanvasResize(Surface, w, h);
        web::CanvasClear(Surface);
        PaintedWidth = w;
        PaintedHeight = h;
        Draw(Drawing, w, h);
    }

protected:
    virtual void Draw(TWebCanvas& canvas, int width, int height) = 0;
    // Redraws only the areas (each opaque when drawn), or returns false to have it all
    // drawn.
    virtual bool DrawAreas(TWebCanvas&, const std::vector<TRect>&) { return false; }

private:
    web::TElement Surface;
    TWebCanvas Drawing;
    int PaintedWidth = -1;
    int PaintedHeight = -1;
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
        if (e.Kind == web::evFocus) {
            Grid.FocusChanged();
        } else if (e.Kind == web::evMouseDown) {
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
        PaintedFocused = web::HasFocus(El);
        Grid.Paint(canvas, TRect{0, 0, width, height}, PaintedFocused);
    }
    // Nothing tells the grid of its focus here: a focus gained or lost since the last paint
    // has it all drawn again.
    bool DrawAreas(TWebCanvas& canvas, const std::vector<TRect>& areas) override {
        if (web::HasFocus(El) != PaintedFocused)
            return false;
        for (const TRect& area : areas)
            Grid.Paint(canvas, area, PaintedFocused);
        return true;
    }
    TStringGrid& Grid;
    bool PaintedFocused = false;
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
    bool DrawAreas(TWebCanvas& canvas, const std::vector<TRect>& areas) override {
        for (const TRect& area : areas)
            Bar.PaintPanels(canvas, area);
        Bar.DrawOwnerPanels(canvas, areas);
        return true;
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
    return std::make_unique<TWebGroupPeer<>>(group, "tk-group tk-groupbox");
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
