// TForm: a top-level window with fixed borders, caption, client size, modal runs and close hooks.
#pragma once

#include "toolkit/Control.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tk {

enum TBorderStyle {
    bsSingle, // fixed size; system menu, minimise and close; no maximise
    bsDialog  // fixed size; system menu and close only
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// What closing does, as decided by the OnClose handler.
enum TCloseAction {
    caNone, // refuse: the form stays as it is
    caHide  // close: the form is hidden (its owner destroys it; the main form ends the program)
};

// Where the form appears when shown.
enum TPosition {
    poDesigned,    // at the position given by SetPosition(left, top)
    poScreenCenter // centred on the screen each time it is shown
};

class TFormPeer;

// A form is a top-level window whose layout is in client coordinates (logical pixels).
// The program derives its windows from it and sets the events below; each runs through the
// handler guard, so an exception in it is shown and the program carries on.
//
// Life cycle: construct (controls are made in the derived constructor), then RunCreate()
// runs OnCreate (TApplication::CreateForm and MakeForm do both). OnShow runs each time the
// form becomes visible. Close(), the window's close box and the end of a modal run all pass
// through OnClose(action), which may refuse by setting caNone; an exception thrown by
// OnClose also refuses the close.
class TForm : public TWinControl {
public:
    TForm();
    ~TForm() override;

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void(TCloseAction&)> OnClose;

    // Runs OnCreate through the guard. Called once, right after construction.
    void RunCreate();

    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return Border; }
    void SetCaption(const std::string& caption);
    const std::string& Caption() const { return CaptionText; }

    // The frame's top-left corner on the screen (also sets poDesigned); Left() and Top()
    // read the corner set so (a centred form's place is the platform's to find).
    void SetPosition(int left, int top);
    void SetPosition(TPosition position);
    TPosition Position() const { return PositionMode; }

    // The window's size is set from its client area, which is fixed (not resizable); a
    // form not sized yet is 640 by 480.
    static constexpr int DefaultClientWidth = 640;
    static constexpr int DefaultClientHeight = 480;
    void SetClientSize(int width, int height);
    // Places the frame's corner (as SetPosition) and sizes the client area.
    void SetBounds(int left, int top, int width, int height) override;
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }

    // Background colour of the client area (default: the button face).
    void SetColor(TColor color);
    TColor Color() const { return BackColor; }

    void Show();
    // Hides the form; a modal run ends with mrCancel unless a result was set.
    void Hide();
    // Asks the form to close (through OnClose). Returns true when it closed.
    bool Close();

    // Shows the form application-modal and runs a nested message loop until the form
    // closes or a modal result is set; returns that result (mrCancel for the close box).
    TModalResult ShowModal();
    // Sets the modal result; during ShowModal a result other than mrNone closes the form
    // (through OnClose; if that refuses, the result returns to mrNone).
    void SetModalResult(TModalResult result);
    TModalResult ModalResult() const { return Result; }
    bool Modal() const;

    // The control that gets the focus when the form is shown (default: first in tab order).
    void SetActiveControl(TControl* control) { ActiveControlPtr = control; }
    TControl* ActiveControl() const { return ActiveControlPtr; }
    // Sets the tab order of the given controls: each follows the one before it (default:
    // creation order).
    void SetTabOrder(std::initializer_list<TControl*> controls);
    // The control a new showing gives the focus to: the active control when the player can
    // use it (shown and enabled, on this form), else the first in tab order that Tab reaches
    // and the player can use; null for none.
    TControl* FirstFocus() const;

    // Backend side: an unmodified key pressed on this form, with the control that holds its
    // focus (null for none; the keypad's Enter is Enter). Enter clicks the focused button,
    // else the default button, and Esc the cancel button, when the player can use it. True
    // when a button took the key; the key goes on to the focused control otherwise.
    bool KeyPressed(TKeyCode key, TControl* focused);
    // Backend side: the window's close path (close box, Close, modal end). Returns true
    // when the form closed.
    bool RunClose();
    TFormPeer& FormPeer() const;

private:
    friend class TControl; // reads OnScreen for the controls' Visible
    // Puts the window on screen; a new showing runs OnShow first, while the window is still
    // hidden, and then gives the focus to FirstFocus().
    void ShowWindow();
    // The window goes from the screen (closing, hiding, the end of a modal run).
    void HideWindow();

    TBorderStyle Border = bsSingle;
    TPosition PositionMode = poDesigned;
    TModalResult Result = mrNone;
    std::string CaptionText;
    TColor BackColor = clBtnFace;
    TControl* ActiveControlPtr = nullptr;
    // Each SetTabOrder's controls, in the order the calls came.
    std::vector<std::vector<TControl*>> TabOrders;
    bool Closing = false;
    bool OnScreen = false;    // shown, from Show or ShowModal until hidden or closed
    unsigned Hidings = 0;      // hidings so far: a showing tells its handler hid the form
    bool ModalRunning = false; // inside ShowModal's nested loop
};

// Makes a form of class T and runs its OnCreate (for forms made for one showing and
// destroyed after it: the program owns the result).
template <class T, class... Args> std::unique_ptr<T> MakeForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->RunCreate();
    return form;
}

} // namespace tk
