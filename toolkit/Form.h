// TForm: a top-level window with fixed borders, caption, client size, modal runs and close hooks.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

class QEventLoop;

enum TBorderStyle {
    bsSingle, // fixed size; system menu, minimise and close; no maximise
    bsDialog  // fixed size; system menu and close only
};

enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7
};

// What closing does, as decided by FormClose.
enum TCloseAction {
    caNone, // refuse: the form stays as it is
    caHide  // close: the form is hidden (its owner destroys it; the main form ends the program)
};

// Where the form appears when shown.
enum TPosition {
    poDesigned,    // at the position given by SetPosition(left, top)
    poScreenCenter // centred on the screen each time it is shown
};

// A form is a top-level window whose layout is in client coordinates (logical pixels).
// The program derives its windows from it and overrides the hooks below; each hook runs
// through the handler guard, so an exception in it is shown and the program carries on.
//
// Life cycle: construct (controls are made in the derived constructor), then RunCreate()
// runs FormCreate() (TApplication::CreateForm and MakeForm do both). FormShow() runs each
// time the form becomes visible. Close(), the window's close box and the end of a modal run
// all pass through FormClose(action), which may refuse by setting caNone; an exception
// thrown by FormClose also refuses the close.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Runs FormCreate through the guard. Called once, right after construction.
    void RunCreate();

    void SetBorderStyle(TBorderStyle style);
    TBorderStyle BorderStyle() const { return Border; }
    void SetCaption(const QString& caption);
    QString Caption() const;

    // The frame's top-left corner on the screen (also sets poDesigned).
    void SetPosition(int left, int top);
    void SetPosition(TPosition position);
    TPosition Position() const { return PositionMode; }
    int Left() const;
    int Top() const;

    // The window's size is set from its client area, which is fixed (not resizable).
    void SetClientSize(int width, int height);
    int ClientWidth() const { return width(); }
    int ClientHeight() const { return height(); }

    // Background colour of the client area.
    void SetColor(const QColor& color);
    QColor Color() const;
    void SetFont(const QFont& font) { setFont(font); }

    void Show();
    // Hides the form; a modal run ends with mrCancel unless a result was set.
    void Hide();
    bool Visible() const { return isVisible(); }
    // Asks the form to close (through FormClose). Returns true when it closed.
    bool Close();

    // Shows the form application-modal and runs a nested message loop until the form
    // closes or a modal result is set; returns that result (mrCancel for the close box).
    TModalResult ShowModal();
    // Sets the modal result; during ShowModal a result other than mrNone closes the form
    // (through FormClose; if that refuses, the result returns to mrNone).
    void SetModalResult(TModalResult result);
    TModalResult ModalResult() const { return Result; }
    bool Modal() const { return ModalLoop != nullptr; }

    // The control that gets the focus when the form is shown (default: first in tab order).
    void SetActiveControl(QWidget* control) { ActiveControl = control; }
    // Sets the tab order of the given controls, in this order (default: creation order).
    static void SetTabOrder(std::initializer_list<QWidget*> controls);

protected:
    virtual void FormCreate() {}
    virtual void FormShow() {}
    virtual void FormClose(TCloseAction& action) { (void)action; }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyWindowFlags();
    void PlaceOnScreen();
    bool RunClose();

    TBorderStyle Border = bsSingle;
    TPosition PositionMode = poDesigned;
    TModalResult Result = mrNone;
    QEventLoop* ModalLoop = nullptr; // the running nested loop of ShowModal, not owned
    QWidget* ActiveControl = nullptr;
    bool Closing = false;
};

// Makes a form of class T and runs its FormCreate (for forms made for one showing and
// destroyed after it: the program owns the result).
template <class T, class... Args> std::unique_ptr<T> MakeForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    form->RunCreate();
    return form;
}
