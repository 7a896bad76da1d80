// TWebPeer: a control's element on the page, and what every control does with it.
#pragma once

#include "toolkit/Control.h"
#include "toolkit/Peers.h"
#include "toolkit/web/WebPage.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

// What the loop asks of every peer: the input that reached its elements, a repaint it asked
// for, and its parent's new size.
class TWebElementPeer {
public:
    virtual ~TWebElementPeer();
    TWebElementPeer(const TWebElementPeer&) = delete;
    TWebElementPeer& operator=(const TWebElementPeer&) = delete;

    // The element the control is; Container the one its child controls are placed in.
    web::TElement Element() const { return El; }
    virtual web::TElement Container() const { return El; }
    virtual void HandleEvent(const web::TEvent&) {}
    virtual void Repaint() {}
    virtual void ParentResized() {}
    // The font the control shows may have changed with its parent's (it has none of its own).
    virtual void FontInherited() {}
    // Its window came on screen (again): what it draws is drawn anew.
    virtual void Exposed() {}
    // Asks for Repaint before the loop next waits: of everything, or (for a drawn control)
    // of the rectangle only, in the control's pixels.
    void RepaintSoon();
    void RepaintSoon(const TRect& area);

    // What a repaint was asked for: everything, or the rectangles.
    struct TDamage {
        bool Whole = false;
        std::vector<TRect> Areas;
    };
    // Taken by the loop just before it calls Repaint, for Repaint to read.
    void TakeDamage() {
        Painting = std::move(Pending);
        Pending = TDamage{};
    }

protected:
    TWebElementPeer(TControl& owner, const char* tag, const char* className);
    const TDamage& Damage() const { return Painting; }
    TControl& Owner;
    web::TElement El;

private:
    void Queue();
    TDamage Pending;
    TDamage Painting;
};

// The peer of a control (the element a peer of the control's kind `Base` is).
template <class Base = TControlPeer> class TWebPeer : public Base, public TWebElementPeer {
public:
    TWebPeer(TControl& owner, const char* tag, const char* className)
        : TWebElementPeer(owner, tag, className) {}

    void SetBounds(const TRect& bounds) override { web::SetBounds(El, bounds); }
    void SetEnabled(bool enabled) override { web::SetEnabled(El, enabled); }
    void SetHint(const std::string& hint) override { web::SetHint(El, hint); }
    void SetCursor(TCursor cursor) override {
        web::SetStyle(El, "cursor", cursor == crHandPoint ? "pointer" : "default");
    }
    void SetFont(const TFont& font) override { web::SetFont(El, font); }
    bool Focused() const override { return web::HasFocus(El); }
    void SetFocus() override { web::Focus(El); }
    // Tab goes through the tab stops in the page's order of their elements.
    void SetTabStop(bool tabStop) override { web::SetTabIndex(El, tabStop ? 0 : -1); }
    void Invalidate(const TRect& rect) override { RepaintSoon(rect); }
};

// The frame of the page's windows (forms and the help window): a title bar with the caption
// and a close box over the client area, all inside a one-pixel border.
struct TWebWindowFrame {
    static constexpr int Border = 1;
    static constexpr int TitleHeight = 22;
    // The frame's outer size around a client area of this size.
    static TPoint OuterSize(int clientWidth, int clientHeight) {
        return TPoint{clientWidth + 2 * Border, clientHeight + TitleHeight + 2 * Border};
    }

    web::TElement Title = 0;
    web::TElement Caption = 0;
    web::TElement CloseBox = 0;
    web::TElement Client = 0;
};
// Makes the title bar and the client area inside a window's element.
TWebWindowFrame MakeWindowFrame(web::TElement window);

// The peer behind a control, as the loop sees it.
TWebElementPeer* WebPeerOf(const TControl& control);
// The element a new control's element is placed in: its parent control's container.
web::TElement ParentElementOf(const TControl& control);
// Runs every repaint asked for.
void RepaintAll();

class TForm;
// The page's loop: one round of the input queued (unless `input` is false: it waits), the
// timers due and the repaints asked for, then a pause until more input, the next timer or
// `maxWaitMs`, whichever comes first.
void RunLoopOnce(int maxWaitMs, bool input = true);
// One modal run on the page: a form's, or a standard window's (a message box, the
// confirmation, the input dialog), with what the window shows, so that the loop keeps input to
// the innermost one and the test driver reads and answers it.
struct TWebModal {
    TForm* Form = nullptr; // null for a standard window
    std::string Name;      // a standard window's name (ConfirmDialogName...); empty for a form
    std::string Caption;
    std::vector<std::string> Texts; // the message or prompt texts, in order
    struct TButton {
        std::string Caption; // as shown, with its mnemonic ("&Yes")
        web::TElement Element = 0;
    };
    std::vector<TButton> Buttons;
    web::TElement Frame = 0; // the window's element (the form's frame, the <dialog>)
    web::TElement Edit = 0;  // the input dialog's <input>
    int EditMaxLength = 0;
    bool Marked = false; // the test driver's tag
};
// Fills the kept folders (toolkit/Storage.h) from the browser's storage, before the program
// reads any of them.
void LoadKeptFiles();

// The modal runs, innermost last. A run registers itself for as long as it lasts.
std::vector<TWebModal*>& ModalRuns();

// Runs `task` from the loop every `ms` of the page's clock (0: every round), whatever clock
// the toolkit has installed, inside modal loops too, until the returned object goes.
std::shared_ptr<void> EveryMs(std::function<void()> task, int ms);
void PushModal(TWebModal& modal);
void PopModal(TWebModal& modal);

// A window of the page that is no control (the help window): the loop hands it the input
// that reached its registered elements, while no modal window holds the input.
class TWebInputSink {
public:
    virtual void HandleEvent(const web::TEvent& event) = 0;

protected:
    ~TWebInputSink() = default;
};
void RegisterSink(web::TElement element, TWebInputSink* sink);
void UnregisterSink(web::TElement element);

// The stacking order of the page's windows: each window brought up goes above the others.
int NextWindowLayer();

// A standard message box (ErrorBoxName, HelpMessageBoxName) with its text and an OK button,
// modal until it is answered.
void ShowMessageBox(const std::string& name, const std::string& caption, const std::string& text,
                    bool critical);

} // namespace tk
