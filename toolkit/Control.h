// TControl and TWinControl: the placement, state and font every control of a form shares.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Types.h"

#include <memory>
#include <optional>
#include <string>

namespace tk {

class TControlPeer; // the backend's window behind a control
class TForm;
class TWinControl;

// A control lies in its parent's client area, at left, top, width and height in logical
// pixels; one placed nowhere yet stands at 0, 0 and is 100 by 30. Its parent owns it. The
// control keeps its properties and tells its backend peer, made by the control's
// constructor, which shows them and reports the player's input back.
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return ParentPtr; }
    // The form the control stands on (the form itself for a form).
    TForm* ParentForm() const;

    // A control that must do more when it is placed (measure its text, lay out its items)
    // does it in its own SetBounds; SetLeft and the like go through it too.
    virtual void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    int Left() const { return BoundsRect().Left; }
    int Top() const { return BoundsRect().Top; }
    int Width() const { return BoundsRect().Width(); }
    int Height() const { return BoundsRect().Height(); }
    // The control's rectangle in its parent's client coordinates. A control whose place
    // follows a rule of its own (its text's size, its parent's width) answers by that rule.
    virtual TRect BoundsRect() const { return Placed; }

    // Disabled controls get no mouse or key input.
    void SetEnabled(bool enabled);
    bool Enabled() const { return EnabledFlag; }
    // Shown on screen: the form the control stands on is shown.
    bool Visible() const;

    // The hint shown by the application's hint display when the pointer rests on the
    // control; an empty text shows none.
    void SetHint(const std::string& hint);
    const std::string& Hint() const { return HintText; }
    void SetCursor(TCursor cursor);
    TCursor Cursor() const { return CursorShape; }

    // The font of the control's texts: its own when one was set, else its parent's.
    void SetFont(const TFont& font);
    TFont Font() const;

    bool Focused() const;
    void SetFocus();
    // A tab stop takes the focus with Tab as well as with a click.
    void SetTabStop(bool tabStop);
    bool TabStop() const { return TabStopFlag; }
    // Whether Tab stops at the control (a tab stop, or a control whose parts are).
    virtual bool ReachedByTab() const { return TabStopFlag; }

    // Backend side: the peer behind the control.
    TControlPeer& Peer() const { return *PeerPtr; }

protected:
    // A control with no parent is a form.
    explicit TControl(TWinControl* parent);
    void SetPeer(std::unique_ptr<TControlPeer> peer);
    // Records the rectangle the peer's new window already has, without placing it again.
    void KeepBounds(const TRect& bounds) { Placed = bounds; }
    // Called after SetFont changed the font (own or inherited) of this control.
    virtual void FontChanged() {}
    // Called for every control of a form about to be shown, before its window appears.
    virtual void Showing() {}
    // Runs Showing for this control and every control inside it.
    void NotifyShowing();

private:
    friend class TWinControl;
    void NotifyFontChanged();

    TWinControl* ParentPtr;
    std::unique_ptr<TControlPeer> PeerPtr;
    TRect Placed = TRect::FromSize(0, 0, 100, 30);
    std::optional<TFont> OwnFont;
    std::string HintText;
    TCursor CursorShape = crDefault;
    bool EnabledFlag = true;
    bool TabStopFlag = false;
};

// A control that holds controls of its own (a form, a panel, a group box).
class TWinControl : public TControl {
public:
    ~TWinControl() override;
    // The controls placed on this one, in the order they were made.
    const std::vector<TControl*>& Controls() const { return Children; }

protected:
    using TControl::TControl;

private:
    friend class TControl;
    std::vector<TControl*> Children; // owned as components
};

} // namespace tk
