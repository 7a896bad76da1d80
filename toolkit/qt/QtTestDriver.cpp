// The test driver on Qt: QTest's input events, the modal widget on top and widget grabs.
#include "toolkit/TestDriver.h"

#include "toolkit/Application.h"
#include "toolkit/Control.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/TestDriverShared.h"
#include "toolkit/qt/QtCommon.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <array>
#include <ctime>

namespace tk {

namespace {

// Where each button's press went, so that its release and the movements meanwhile go
// there too, as Qt's implicit grab sends them.
std::array<QPointer<QWidget>, MouseButtonCount> PressTargets;

// The result is dereferenced unchecked, so the button must be one that ToQtButton can map.
Qt::MouseButton QtButton(TMouseButton button) {
    return *ToQtButton(button);
}

// With several buttons held, the lowest index wins, whichever was pressed first. A target
// destroyed meanwhile reads as null and is passed over.
QWidget* HeldTarget() {
    for (const QPointer<QWidget>& target : PressTargets) {
        if (target)
            return target.data();
    }
    return nullptr;
}

QWidget* Modal() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal->isVisible() ? modal : nullptr;
}

// RGB32 carries no transparency, so grabbed pictures have no alpha to compare.
TBitmap Opaque(const QPixmap& pixmap) {
    return FromQImage(pixmap.toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace

namespace TestDriver {

void PrepareTestDisplay() {
    // Qt's offscreen platform draws every window into memory, exactly as on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallHooks();
}

// The press goes to the innermost child under the point, as a real one would, with the point
// converted to that child's coordinates: (15, 25) over a child placed at (10, 20) arrives as (5,
// 5).
void MousePress(TControl& control, TMouseButton button, int x, int y) {
    QWidget* widget = WidgetOf(control);
    QWidget* target = widget->childAt(x, y);
    if (target == nullptr)
        target = widget;
    // Stored before the press is sent, because its handlers run inside mousePress and may send
    // further input.
    PressTargets[button] = target;
    QTest::mousePress(target, QtButton(button), {}, target->mapFrom(widget, QPoint(x, y)));
}

// Goes to the widget that took the press, even if the point now lies outside it; without one, to
// the control itself. mapFrom() needs an ancestor of the target, so name the control that was
// pressed.
void MouseRelease(TControl& control, TMouseButton button, int x, int y) {
    QWidget* widget = WidgetOf(control);
    QWidget* target = PressTargets[button] ? PressTargets[button].data() : widget;
    // Cleared before the event is sent, so movements made by the release's handlers no longer
    // count as dragging.
    PressTargets[button] = nullptr;
    QTest::mouseRelease(target, QtButton(button), {}, target->mapFrom(widget, QPoint(x, y)));
}

void MouseMove(TControl& control, int x, int y) {
    QWidget* widget = WidgetOf(control);
    // While a button is held, movements stay with the pressed widget and may have coordinates
    // outside it.
    QWidget* target = HeldTarget();
    if (target == nullptr) {
        target = widget->childAt(x, y);
        if (target == nullptr)
            target = widget;
    }
    QTest::mouseMove(target, target->mapFrom(widget, QPoint(x, y)));
}

namespace {

// Sends a press and a release; a null target is ignored, so a key with nowhere to go does nothing.
void KeyTo(QWidget* target, TKey key) {
    if (target == nullptr)
        return;
    Qt::Key code = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    switch (key) {
    case vkReturn:
        code = Qt::Key_Return;
        break;
    case vkKeypadEnter:
        code = Qt::Key_Enter;
        // A real keypad Enter carries this modifier too, so the form's handling of it is put to
        // the test.
        modifiers = Qt::KeypadModifier;
        break;
    case vkEscape:
        code = Qt::Key_Escape;
        break;
    case vkTab:
        code = Qt::Key_Tab;
        break;
    case vkSpace:
        code = Qt::Key_Space;
        break;
    case vkLeft:
        code = Qt::Key_Left;
        break;
    case vkRight:
        code = Qt::Key_Right;
        break;
    case vkUp:
        code = Qt::Key_Up;
        break;
    case vkDown:
        code = Qt::Key_Down;
        break;
    }
    QTest::keyClick(target, code, modifiers);
}

} // namespace

// The focused control of the modal window on top (also while the platform has not
// activated that window yet), else of the active window.
QWidget* FocusWidget() {
    if (QWidget* modal = Modal())
        return modal->focusWidget();
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active->focusWidget() : nullptr;
}

// Where typing goes: the focused control, else the window on top.
QWidget* KeyTarget() {
    if (QWidget* focus = FocusWidget())
        return focus;
    QWidget* modal = Modal();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

void Key(TKey key) {
    KeyTo(KeyTarget(), key);
}

void Key(TControl& control, TKey key) {
    // Goes straight to the control, wherever the focus is.
    KeyTo(WidgetOf(control), key);
}

void TypeText(const std::string& text) {
    // Looked up once, so the whole text goes to this widget even if the focus moves while typing.
    QWidget* target = KeyTarget();
    if (target == nullptr)
        return;
    // By code point, not by QChar: a character outside the basic plane, two QChars long, arrives
    // as one key press. The text does the work, as the key code is unknown.
    for (const char32_t code : ToQString(text).toUcs4()) {
        const QString ch = QString::fromUcs4(&code, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(target, &release);
    }
}

void ProcessEvents() {
    // processEvents() leaves deleteLater() deletions pending when called outside an event loop, so
    // they are carried out first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

double ProcessorTimeMs() {
    // Processor time on POSIX, not elapsed time: waiting adds nothing. With 1,000,000 ticks a
    // second, 250,000 ticks give 250 ms.
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// Calls poll every ms milliseconds until the returned pointer, the timer's sole owner, is
// released. It also fires in nested loops, so it can work a modal window while the caller is
// blocked in it; some event loop has to run.
std::shared_ptr<void> Poll(std::function<void()> poll, int ms) {
    auto timer = std::make_shared<QTimer>();
    timer->setInterval(ms);
    QObject::connect(timer.get(), &QTimer::timeout, std::move(poll));
    timer->start();
    return timer;
}

void CloseWindow(TForm& form) {
    // Takes the close box's path: the form's closeEvent passes it on to Close(), so the form may
    // stay open.
    WidgetOf(form)->close();
}

TControl* FocusedControl() {
    return ControlOf(FocusWidget());
}

bool ModalOpen() {
    return Modal() != nullptr;
}

std::string ModalCaption() {
    QWidget* modal = Modal();
    return modal ? FromQString(modal->windowTitle()) : std::string();
}

std::string ModalName() {
    QWidget* modal = Modal();
    // Only boxes that are not forms are named here; for a form the result is empty, as it is with
    // nothing open.
    if (!modal || ModalForm() != nullptr)
        return std::string();
    return FromQString(modal->objectName());
}

TForm* ModalForm() {
    QWidget* modal = Modal();
    // Null for a modal window that does not belong to a TForm, such as a message box.
    return modal ? dynamic_cast<TForm*>(ControlOf(modal)) : nullptr;
}

std::vector<std::string> ModalTexts() {
    std::vector<std::string> texts;
    if (QWidget* modal = Modal()) {
        // Searches all levels below the window and takes hidden labels too; empty ones are left
        // out.
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                texts.push_back(FromQString(label->text()));
        }
    }
    return texts;
}

std::string ModalEditText() {
    QWidget* modal = Modal();
    const QLineEdit* edit = modal ? modal->findChild<QLineEdit*>() : nullptr;
    // Empty both for an empty field and for a window without one; ModalEditMaxLength gives 0 for
    // the latter.
    return edit ? FromQString(edit->text()) : std::string();
}

int ModalEditMaxLength() {
    QWidget* modal = Modal();
    const QLineEdit* edit = modal ? modal->findChild<QLineEdit*>() : nullptr;
    return edit ? edit->maxLength() : 0;
}

bool PressModalButton(const std::string& caption) {
    QWidget* modal = Modal();
    if (!modal)
        return false;
    // Matched as written, or without mnemonic marks where the platform adds them ("&OK").
    const QString wanted = ToQString(caption);
    // Takes its text by value, so the marks are removed from a copy.
    const auto bare = [](QString text) { return text.remove(QLatin1Char('&')); };
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        const bool match = button->text() == wanted || bare(button->text()) == bare(wanted);
        // A match that is hidden or disabled is passed over and the search goes on. The click's
        // handlers have run by the time true is returned, though the window may still be open.
        if (match && button->isVisible() && button->isEnabled()) {
            QTest::mouseClick(button, Qt::LeftButton);
            return true;
        }
    }
    return false;
}

void CloseModal() {
    if (QWidget* modal = Modal())
        modal->close();
}

namespace {
// Shared by MarkModal and ModalMarked. The mark lives on the widget and goes with it, so a later
// window reads as unmarked: this tells whether the same one is still on top.
const char* const MarkProperty = "tessellonTestMark";
} // namespace

void MarkModal() {
    if (QWidget* modal = Modal())
        modal->setProperty(MarkProperty, true);
}

bool ModalMarked() {
    QWidget* modal = Modal();
    return modal != nullptr && modal->property(MarkProperty).toBool();
}

TBitmap GrabModal() {
    QWidget* modal = Modal();
    return modal ? Opaque(modal->grab()) : TBitmap();
}

TBitmap Grab(const TControl& control) {
    // Only what is on screen: Qt would render a hidden widget too, which no platform shows.
    QWidget* widget = WidgetOf(control);
    return widget->isVisible() ? Opaque(widget->grab()) : TBitmap();
}

bool HintShown() {
    return QToolTip::isVisible();
}

std::string HintText() {
    return FromQString(QToolTip::text());
}

void ShowHint(TControl& control, const std::string& text) {
    QWidget* widget = WidgetOf(control);
    // showText() takes screen coordinates. It shows the hint at once, without the hover delay, and
    // an empty text hides it.
    QToolTip::showText(widget->mapToGlobal(QPoint(0, 0)), ToQString(text), widget);
}

namespace {

QWidget* HelpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // The name must match the one the help viewer's peer gives its window. A hidden help
        // window is found too.
        if (window->objectName() == QLatin1String("HelpViewer"))
            return window;
    }
    return nullptr;
}

QAbstractScrollArea* HelpTextView() {
    QWidget* window = HelpWindow();
    return window ? window->findChild<QAbstractScrollArea*>(QStringLiteral("HelpText")) : nullptr;
}

} // namespace

TBitmap GrabHelp() {
    QWidget* window = HelpWindow();
    return window ? Opaque(window->grab()) : TBitmap();
}

// The titles as listed, not as in the help file: long ones are cut, and a topic 7 without a title
// reads "7".
std::vector<std::string> HelpTopicTitles() {
    std::vector<std::string> titles;
    QWidget* window = HelpWindow();
    const QListWidget* list = window ? window->findChild<QListWidget*>() : nullptr;
    if (list == nullptr)
        return titles;
    for (int i = 0; i < list->count(); ++i)
        titles.push_back(FromQString(list->item(i)->text()));
    return titles;
}

bool ClickHelpLink(int topic) {
    QAbstractScrollArea* view = HelpTextView();
    const THelpRun* link = FirstHelpLinkTo(topic);
    if (view == nullptr || link == nullptr)
        return false;
    // Scrolled into view, then clicked in its middle.
    view->verticalScrollBar()->setValue(link->Box.Top - THelpLayout::Margin);
    const QPoint at((link->Box.Left + link->Box.Right) / 2,
                    (link->Box.Top + link->Box.Bottom) / 2 - view->verticalScrollBar()->value());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

void ScrollHelpToEnd() {
    if (QAbstractScrollArea* view = HelpTextView()) {
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        ProcessEvents();
        view->viewport()->repaint();
    }
}

} // namespace TestDriver

} // namespace tk
