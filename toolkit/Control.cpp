// TControl and TWinControl: placement, state and font, kept by the control and shown by its peer.
#include "toolkit/Control.h"

#include "toolkit/Form.h"
#include "toolkit/Peers.h"

#include <algorithm>

namespace tk {

// Keeps each control's parent link, own font, hint and cursor here, while bounds, enabled state,
// visibility and focus are read back from the peer. Nearly every method dereferences the peer, so
// SetPeer must run before them. A parented control is listed twice: in the owner's Components,
// which destroys it, and in the parent's Children, which is only walked. Font() searches up the
// parents, and NotifyFontChanged carries a change back down.
TControl::TControl(TWinControl* parent) : TComponent(parent), ParentPtr(parent) {
    if (parent != nullptr)
        parent->Children.push_back(this);
}

TControl::~TControl() {
    // Child windows go before this control's own window.
    DestroyComponents();
    PeerPtr.reset();
    if (ParentPtr != nullptr) {
        auto& siblings = ParentPtr->Children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

TWinControl::~TWinControl() {
    // The controls on this one go while its list of them still exists (they take themselves
    // out of it).
    DestroyComponents();
}

void TControl::SetPeer(std::unique_ptr<TControlPeer> peer) {
    PeerPtr = std::move(peer);
    // A control placed nowhere yet shows and takes clicks at the size it reports, whatever
    // size the platform would give a window of its kind. (A form is sized by TForm.)
    if (ParentPtr != nullptr)
        PeerPtr->SetBounds(Placed);
    if (OwnFont)
        PeerPtr->SetFont(*OwnFont);
}

TForm* TControl::ParentForm() const {
    const TControl* control = this;
    while (control->ParentPtr != nullptr)
        control = control->ParentPtr;
    // Null when the topmost control is not a TForm, so callers must allow for it.
    return dynamic_cast<TForm*>(const_cast<TControl*>(control));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    Placed = TRect::FromSize(left, top, std::max(width, 0), std::max(height, 0));
    PeerPtr->SetBounds(Placed);
}

void TControl::SetEnabled(bool enabled) {
    EnabledFlag = enabled;
    PeerPtr->SetEnabled(enabled);
}
bool TControl::Visible() const {
    const TForm* form = ParentForm();
    return form != nullptr && form->OnScreen;
}

void TControl::SetHint(const std::string& hint) {
    HintText = hint;
    PeerPtr->SetHint(hint);
}

void TControl::SetCursor(TCursor cursor) {
    CursorShape = cursor;
    PeerPtr->SetCursor(cursor);
}

void TControl::SetFont(const TFont& font) {
    OwnFont = font;
    // The peer gets the font before the notification, so a FontChanged override that measures text
    // finds it in place.
    PeerPtr->SetFont(font);
    NotifyFontChanged();
}

TFont TControl::Font() const {
    for (const TControl* control = this; control != nullptr; control = control->ParentPtr) {
        if (control->OwnFont)
            return *control->OwnFont;
    }
    return TFont{};
}

void TControl::NotifyFontChanged() {
    FontChanged();
    if (const auto* container = dynamic_cast<const TWinControl*>(this)) {
        for (TControl* child : container->Children) {
            // A child with its own font is skipped along with its whole subtree, since its
            // descendants inherit from it and not from here.
            if (!child->OwnFont)
                child->NotifyFontChanged();
        }
    }
}

void TControl::NotifyShowing() {
    Showing();
    if (const auto* container = dynamic_cast<const TWinControl*>(this)) {
        for (TControl* child : container->Children)
            child->NotifyShowing();
    }
}

bool TControl::Focused() const {
    return PeerPtr->Focused();
}
void TControl::SetFocus() {
    PeerPtr->SetFocus();
}
void TControl::SetTabStop(bool tabStop) {
    TabStopFlag = tabStop;
    PeerPtr->SetTabStop(tabStop);
}

} // namespace tk
