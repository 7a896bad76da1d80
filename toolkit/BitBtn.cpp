// TBitBtn: caption, glyph and the click with its modal result.
#include "toolkit/BitBtn.h"

#include "toolkit/Guard.h"
#include "toolkit/Peers.h"

namespace tk {

TBitBtn::TBitBtn(TWinControl* parent) : TControl(parent) {
    SetPeer(MakeBitBtnPeer(*this));
    SetTabStop(true);
}

void TBitBtn::SetCaption(const std::string& caption) {
    CaptionText = caption;
    Peer().Changed();
}

void TBitBtn::SetGlyph(const TBitmap& glyph) {
    GlyphImage = glyph.WithTransparentColor();
    Peer().Changed();
}

void TBitBtn::SetMargin(int margin) {
    MarginPx = margin;
    Peer().Changed();
}

void TBitBtn::SetDefault(bool isDefault) {
    DefaultFlag = isDefault;
    Peer().Changed();
}

void TBitBtn::Click() {
    // Result is read only after the handler returns, so a handler can change what this click hands
    // to the form.
    Fire(OnClick);
    if (Result == mrNone)
        return;
    if (TForm* form = ParentForm())
        form->SetModalResult(Result);
}

namespace {

void CollectButtons(const TWinControl& container, std::vector<TBitBtn*>& buttons) {
    for (TControl* control : container.Controls()) {
        if (auto* button = dynamic_cast<TBitBtn*>(control))
            buttons.push_back(button);
        // Tested separately from the button cast, so nested buttons land in the list where their
        // container stands.
        if (auto* inner = dynamic_cast<TWinControl*>(control))
            CollectButtons(*inner, buttons);
    }
}

} // namespace

std::vector<TBitBtn*> ButtonsOf(const TWinControl& container) {
    std::vector<TBitBtn*> buttons;
    CollectButtons(container, buttons);
    return buttons;
}

} // namespace tk
