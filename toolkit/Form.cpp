// TForm: window flags, placement, client size, the close path and the nested modal loop.
#include "toolkit/Form.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Guard.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

TForm::TForm(QWidget* parent) : QWidget(parent) {
    ApplyWindowFlags();
    setAttribute(Qt::WA_DeleteOnClose, false);
}

TForm::~TForm() {
    if (ModalLoop)
        ModalLoop->exit(0);
}

void TForm::RunCreate() {
    Guarded([this] { FormCreate(); });
}

void TForm::ApplyWindowFlags() {
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Border == bsSingle)
        flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
    else
        flags |= Qt::Dialog;
    const bool wasVisible = isVisible();
    setWindowFlags(flags);
    if (wasVisible)
        show();
}

void TForm::SetBorderStyle(TBorderStyle style) {
    Border = style;
    ApplyWindowFlags();
}

void TForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

QString TForm::Caption() const {
    return windowTitle();
}

void TForm::SetPosition(int left, int top) {
    PositionMode = poDesigned;
    move(left, top);
}

void TForm::SetPosition(TPosition position) {
    PositionMode = position;
    if (isVisible())
        PlaceOnScreen();
}

int TForm::Left() const {
    return x();
}

int TForm::Top() const {
    return y();
}

void TForm::SetClientSize(int width, int height) {
    setFixedSize(width, height);
}

void TForm::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

QColor TForm::Color() const {
    return palette().color(QPalette::Window);
}

void TForm::PlaceOnScreen() {
    if (PositionMode != poScreenCenter)
        return;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    move(area.left() + (area.width() - frame.width()) / 2,
         area.top() + (area.height() - frame.height()) / 2);
}

void TForm::Show() {
    PlaceOnScreen();
    show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        raise(); // the offscreen platform used by tests has no window stack
    activateWindow();
}

void TForm::Hide() {
    hide();
    // A hidden modal form could never be answered: hiding it ends its modal run.
    if (ModalLoop) {
        if (Result == mrNone)
            Result = mrCancel;
        ModalLoop->exit(0);
    }
}

bool TForm::RunClose() {
    if (Closing)
        return false; // a close already under way (its handler closing the form again)
    Closing = true;
    TCloseAction action = caHide;
    bool handled = false;
    Guarded([&] {
        FormClose(action);
        handled = true;
    });
    Closing = false;
    // An exception in the handler leaves the form as it was.
    if (!handled || action == caNone)
        return false;
    hide();
    if (ModalLoop)
        ModalLoop->exit(0);
    if (ApplicationExists())
        Application().FormClosed(this);
    return true;
}

bool TForm::Close() {
    if (ModalLoop && Result == mrNone)
        Result = mrCancel;
    const bool closed = RunClose();
    if (!closed && ModalLoop)
        Result = mrNone;
    return closed;
}

void TForm::closeEvent(QCloseEvent* event) {
    // The close box takes the same path as Close(); the form hides itself when it closes.
    event->ignore();
    Close();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // restored from the task bar: not a new showing
    QWidget* focusTarget = ActiveControl;
    if (!focusTarget || !isAncestorOf(focusTarget)) {
        // First control in tab order that can take the focus.
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
            if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                isAncestorOf(w)) {
                focusTarget = w;
                break;
            }
        }
    }
    if (focusTarget)
        focusTarget->setFocus(Qt::TabFocusReason);
    Guarded([this] { FormShow(); });
}

void TForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool escape = key == Qt::Key_Escape;
    // The keypad's Enter carries the keypad modifier; it is Enter all the same.
    const bool unmodified = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if ((enter || escape) && unmodified) {
        for (TBitBtn* button : findChildren<TBitBtn*>()) {
            if (!button->isVisibleTo(this) || !button->isEnabled())
                continue;
            if ((enter && button->Default()) || (escape && button->Cancel())) {
                button->click();
                return;
            }
        }
    }
    QWidget::keyPressEvent(event);
}

TModalResult TForm::ShowModal() {
    if (ModalLoop)
        return mrNone; // already running modally
    Result = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    ModalLoop = &loop;
    QPointer<TForm> self(this);
    Show();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (!self)
        return mrCancel; // destroyed while running
    ModalLoop = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    if (Result == mrNone)
        Result = mrCancel;
    return Result;
}

void TForm::SetModalResult(TModalResult result) {
    Result = result;
    if (ModalLoop && result != mrNone) {
        if (!RunClose())
            Result = mrNone;
    }
}

void TForm::SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (previous && w)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}
