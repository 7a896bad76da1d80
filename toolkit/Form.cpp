// TForm: the close path, modal results and placement, kept here and shown by the form's peer.
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Guard.h"
#include "toolkit/Peers.h"

#include <algorithm>
#include <vector>

namespace tk {

namespace {

// The player can use a control on screen that is enabled, as are the containers it is in
// (a disabled container takes no input for its controls either).
bool Usable(const TControl& control) {
    for (const TControl* c = &control; c != nullptr; c = c->Parent()) {
        if (!c->Enabled())
            return false;
    }
    return control.Visible();
}

// The controls on a container at any depth, each followed by its own controls.
void CollectControls(const TWinControl& container, std::vector<TControl*>& chain) {
    for (TControl* control : container.Controls()) {
        chain.push_back(control);
        if (const auto* inner = dynamic_cast<const TWinControl*>(control))
            CollectControls(*inner, chain);
    }
}

} // namespace

TForm::TForm() : TWinControl(nullptr) {
    SetPeer(MakeFormPeer(*this));
    SetClientSize(DefaultClientWidth, DefaultClientHeight);
    // A form that never sets a font shows the one Font() reports, not the platform's.
    Peer().SetFont(Font());
}

TForm::~TForm() {
    if (ModalRunning)
        FormPeer().EndModal();
    if (ApplicationExists() && Application().MainForm() == this)
        Application().SetMainForm(nullptr);
    // The controls go before the window (TControl's destructor), while this is still a form.
    DestroyComponents();
}

TFormPeer& TForm::FormPeer() const {
    return static_cast<TFormPeer&>(Peer());
}

void TForm::RunCreate() {
    Fire(OnCreate);
}

void TForm::SetBorderStyle(TBorderStyle style) {
    Border = style;
    FormPeer().SetBorderStyle(style);
}

void TForm::SetCaption(const std::string& caption) {
    CaptionText = caption;
    FormPeer().SetCaption(caption);
}

void TForm::SetPosition(int left, int top) {
    PositionMode = poDesigned;
    KeepBounds(TRect::FromSize(left, top, Width(), Height()));
    FormPeer().MoveFrameTo(left, top);
}

void TForm::SetPosition(TPosition position) {
    PositionMode = position;
    if (position == poScreenCenter && Visible())
        FormPeer().CentreOnScreen();
}

void TForm::SetClientSize(int width, int height) {
    KeepBounds(TRect::FromSize(Left(), Top(), width, height));
    FormPeer().SetClientSize(width, height);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    SetPosition(left, top);
    SetClientSize(width, height);
}

void TForm::SetColor(TColor color) {
    BackColor = color;
    FormPeer().SetColor(color);
}

void TForm::Show() {
    if (PositionMode == poScreenCenter)
        FormPeer().CentreOnScreen();
    ShowWindow();
}

void TForm::ShowWindow() {
    const bool showing = !OnScreen;
    NotifyShowing();
    // The handler runs while the window is still hidden, so that its first frame already
    // shows what the handler set (a clock's "0", not what it held before).
    if (showing) {
        const unsigned hidings = Hidings;
        Fire(OnShow);
        // The handler closed or hid the form (or ended its modal run): it stays off screen.
        if (Hidings != hidings)
            return;
    }
    OnScreen = true;
    FormPeer().Show();
    if (!showing)
        return;
    if (TControl* first = FirstFocus())
        first->SetFocus();
}

TControl* TForm::FirstFocus() const {
    if (ActiveControlPtr != nullptr && ActiveControlPtr->ParentForm() == this &&
        Usable(*ActiveControlPtr))
        return ActiveControlPtr;
    std::vector<TControl*> chain;
    CollectControls(*this, chain);
    const auto place = [&chain](const TControl* c) {
        return std::find(chain.begin(), chain.end(), c);
    };
    // Each SetTabOrder's controls follow one another, from the place of its first.
    for (const std::vector<TControl*>& order : TabOrders) {
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (order[i] == order[i - 1] || place(order[i - 1]) == chain.end() ||
                place(order[i]) == chain.end())
                continue;
            chain.erase(place(order[i]));
            chain.insert(place(order[i - 1]) + 1, order[i]);
        }
    }
    for (TControl* control : chain) {
        if (control->ReachedByTab() && Usable(*control))
            return control;
    }
    return nullptr;
}

bool TForm::KeyPressed(TKeyCode key, TControl* focused) {
    if (key != TKeyCode::Enter && key != TKeyCode::Escape)
        return false;
    bool taken = false;
    Guarded([&] {
        TBitBtn* chosen = nullptr;
        if (auto* button = dynamic_cast<TBitBtn*>(focused);
            button != nullptr && key == TKeyCode::Enter && button->ParentForm() == this &&
            Usable(*button))
            chosen = button;
        const std::vector<TBitBtn*> buttons = chosen ? std::vector<TBitBtn*>() : ButtonsOf(*this);
        for (TBitBtn* button : buttons) {
            const bool named = key == TKeyCode::Enter ? button->Default() : button->Cancel();
            if (named && Usable(*button)) {
                chosen = button;
                break;
            }
        }
        if (chosen == nullptr)
            return;
        taken = true;
        chosen->Click();
    });
    return taken;
}

void TForm::HideWindow() {
    ++Hidings;
    OnScreen = false;
    FormPeer().Hide();
}

void TForm::Hide() {
    HideWindow();
    // A hidden modal form could never be answered: hiding it ends its modal run.
    if (ModalRunning) {
        if (Result == mrNone)
            Result = mrCancel;
        FormPeer().EndModal();
    }
}

bool TForm::RunClose() {
    if (Closing)
        return false; // a close already under way (its handler closing the form again)
    // Closing is the player's input too (the close box at once after the start): the steps
    // waiting for the first frame run before it, on every platform.
    if (ApplicationExists())
        Application().InputArriving();
    Closing = true;
    TCloseAction action = caHide;
    bool handled = false;
    Guarded([&] {
        if (OnClose)
            OnClose(action);
        handled = true;
    });
    Closing = false;
    // An exception in the handler leaves the form as it was.
    if (!handled || action == caNone)
        return false;
    HideWindow();
    if (ModalRunning)
        FormPeer().EndModal();
    if (ApplicationExists())
        Application().FormClosed(this);
    return true;
}

bool TForm::Close() {
    const bool modal = Modal();
    if (modal && Result == mrNone)
        Result = mrCancel;
    const bool closed = RunClose();
    if (!closed && modal)
        Result = mrNone;
    return closed;
}

bool TForm::Modal() const {
    return ModalRunning;
}

TModalResult TForm::ShowModal() {
    if (Modal())
        return mrNone; // already running modally
    Result = mrNone;
    if (PositionMode == poScreenCenter)
        FormPeer().CentreOnScreen();
    // Modal already while it is being shown: its OnShow may set a result that ends the run.
    ModalRunning = true;
    FormPeer().BeginModal();
    ShowWindow();
    if (!FormPeer().RunModal())
        return mrCancel; // destroyed while running
    ModalRunning = false;
    HideWindow();
    if (Result == mrNone)
        Result = mrCancel;
    return Result;
}

void TForm::SetModalResult(TModalResult result) {
    Result = result;
    if (Modal() && result != mrNone) {
        if (!RunClose())
            Result = mrNone;
    }
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls) {
    TabOrders.emplace_back(controls);
    FormPeer().SetTabOrder(TabOrders.back());
}

} // namespace tk
