// Tests of the application object: the error box, the handler boundary and the hint pause.
#include "test_app_modal.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/StringGrid.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

struct TFullStopCase {
    const char* Message;
    const char* Shown;
};

class FullStopRule : public ::testing::TestWithParam<TFullStopCase> {};

// The error box must show the player's message exactly, ending in one full stop.
TEST_P(FullStopRule, AddsAFullStopOnlyWhenMissing) {
    const TFullStopCase& c = GetParam();
    EXPECT_EQ(TApplication::MessageWithFullStop(QString::fromUtf8(c.Message)),
              QString::fromUtf8(c.Shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopRule,
    ::testing::Values(TFullStopCase{"Read beyond end of file", "Read beyond end of file."},
                      TFullStopCase{"Bitmap image is not valid.", "Bitmap image is not valid."},
                      TFullStopCase{"Cannot open file up.bmp", "Cannot open file up.bmp."},
                      TFullStopCase{"Ошибка записи", "Ошибка записи."},
                      TFullStopCase{"Wait...", "Wait..."}, TFullStopCase{"", ""}));

struct TErrorBoxSeen {
    QString Title;
    QString Text;
    QString ObjectName;
    bool Critical = false;
    int Buttons = 0;
};

TErrorBoxSeen AnswerErrorBox(QWidget* modal) {
    TErrorBoxSeen seen;
    seen.ObjectName = modal->objectName();
    seen.Title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.Text = box->text();
        seen.Critical = box->icon() == QMessageBox::Critical;
        seen.Buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    } else {
        modal->close();
    }
    return seen;
}

// An exception in a handler of a real control must reach the error box, not Qt's event
// dispatch, and the program must keep handling events afterwards.
TEST(HandlerBoundary, ExceptionFromMouseHandlerIsShownAndProgramGoesOn) {
    TForm form;
    form.SetClientSize(200, 100);
    TLabel label(&form);
    label.SetCaption(QStringLiteral("Кликни"));
    label.move(10, 10);
    int clicks = 0;
    QObject::connect(&label, &TLabel::Click, [&] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("Read beyond end of file");
    });
    form.Show();

    TErrorBoxSeen seen;
    TModalAnswer answer([&](QWidget* modal) { seen = AnswerErrorBox(modal); });
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(answer.Answered);
    EXPECT_FALSE(answer.TimedOut);
    EXPECT_EQ(seen.ObjectName, QString::fromUtf8(ErrorBoxName));
    EXPECT_EQ(seen.Title, QStringLiteral("Tessellon"));
    EXPECT_EQ(seen.Text, QStringLiteral("Read beyond end of file."));
    EXPECT_TRUE(seen.Critical);
    EXPECT_EQ(seen.Buttons, 1);

    // Still running: the next click is handled normally and shows nothing.
    QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// One mouse signal of a control, with a way to send it.
struct TControlHandlerCase {
    const char* Name;
    // On the first call places a control on the form with `handler` connected to one of its
    // mouse signals; every call sends the control that event once (attempt 0, 1, ...).
    std::function<void(TForm& form, const std::function<void()>& handler, int attempt)> Send;
};

void PrintTo(const TControlHandlerCase& c, std::ostream* out) {
    *out << c.Name;
}

class ControlHandlerBoundary : public ::testing::TestWithParam<TControlHandlerCase> {};

// The field's and the sector menu's handlers run from their controls' own mouse events;
// each of those events must stop an exception at the handler, whichever control it is.
TEST_P(ControlHandlerBoundary, ExceptionFromAControlsMouseSignalIsShownAndProgramGoesOn) {
    TForm form;
    form.SetClientSize(100, 100);
    int calls = 0;
    const std::function<void()> handler = [&] {
        if (++calls == 1)
            throw std::runtime_error("Read beyond end of file");
    };
    TErrorBoxSeen seen;
    TModalAnswer answer([&](QWidget* modal) { seen = AnswerErrorBox(modal); });
    GetParam().Send(form, handler, 0);
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(seen.ObjectName, QString::fromUtf8(ErrorBoxName));
    EXPECT_EQ(seen.Text, QStringLiteral("Read beyond end of file."));
    GetParam().Send(form, handler, 1); // handled normally now, no box
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

template <class TWidget, class... TArgs>
TControlHandlerCase SignalCase(const char* name, void (TWidget::*signal)(TArgs...)) {
    auto send = [signal](TForm& form, const std::function<void()>& handler, int attempt) {
        auto* control = form.findChild<TWidget*>();
        if (!control) {
            control = new TWidget(&form); // owned by the form
            control->SetBounds(10, 10, 60, 60);
            QObject::connect(control, signal, [handler](TArgs...) { handler(); });
            form.Show();
        }
        // Each attempt at another point: Qt drops a movement to where the pointer is.
        const QPoint at(20 + 5 * attempt, 20);
        if constexpr (sizeof...(TArgs) == 2) {
            QTest::mouseMove(control, at);
        } else {
            QTest::mousePress(control, Qt::RightButton, {}, at);
            QTest::mouseRelease(control, Qt::RightButton, {}, at);
        }
    };
    return TControlHandlerCase{name, send};
}

INSTANTIATE_TEST_SUITE_P(Signals, ControlHandlerBoundary,
                         ::testing::Values(SignalCase("GridMouseDown", &TStringGrid::MouseDown),
                                           SignalCase("GridMouseUp", &TStringGrid::MouseUp),
                                           SignalCase("GridMouseMove", &TStringGrid::MouseMove),
                                           SignalCase("PaintBoxMouseDown", &TPaintBox::MouseDown),
                                           SignalCase("PaintBoxMouseUp", &TPaintBox::MouseUp),
                                           SignalCase("PaintBoxMouseMove", &TPaintBox::MouseMove)),
                         [](const auto& info) { return std::string(info.param.Name); });

// Messages are UTF-8 and shown as plain text, so a message never turns into markup.
TEST(HandlerBoundary, MessageIsShownAsPlainUtf8Text) {
    TForm form;
    TBitBtn button(&form);
    button.SetBounds(0, 0, 80, 25);
    QObject::connect(&button, &TBitBtn::Click,
                     [] { throw std::runtime_error("Файл <b>tsl.cfg</b> занят"); });
    form.Show();
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    TModalAnswer answer([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(text, QStringLiteral("Файл <b>tsl.cfg</b> занят."));
    EXPECT_EQ(format, Qt::PlainText);
}

// Hints must appear after the platform's ordinary pause of 500 ms, not Qt's own 700 ms.
TEST(Hints, WakeUpDelayIsTheHintPause) {
    QWidget widget;
    EXPECT_EQ(widget.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
}

// The hint on screen must go away at once when the program cancels it.
TEST(Hints, CancelHintWithdrawsTheHintAtOnce) {
    TForm form;
    form.SetClientSize(100, 50);
    form.Show();
    QToolTip::showText(form.mapToGlobal(QPoint(10, 10)), QStringLiteral("Очистить поле"), &form);
    ASSERT_TRUE(QToolTip::isVisible());
    Application().CancelHint();
    EXPECT_FALSE(QToolTip::isVisible());
}

} // namespace

namespace {

// Rests the mouse on a widget and measures how long its hint takes to appear: it must not
// show within 300 ms, and must show after about the pause.
void ExpectHintAfterThePause(QWidget& spot, QPoint at) {
    QTest::mouseMove(&spot, at);
    QTest::mouseMove(&spot, at + QPoint(1, 1));
    QElapsedTimer watch;
    watch.start();
    QTest::qWait(300);
    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_GE(watch.elapsed(), 450);
}

// The pause must really govern Qt's tooltips: resting the mouse shows the hint after about
// half a second, never before; and the sector menu's next hint, after it cancelled the
// last one, waits the same pause (Qt's own rule would show it after 20 ms).
TEST(Hints, HintAppearsAfterThePauseNotBefore) {
    TForm form;
    form.SetClientSize(120, 60);
    QWidget spot(&form);
    spot.setGeometry(10, 10, 60, 30);
    spot.setToolTip(QStringLiteral("Подсказка"));
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    Application().CancelHint();
    {
        SCOPED_TRACE("first hint");
        ExpectHintAfterThePause(spot, QPoint(20, 10));
    }
    Application().CancelHint();
    spot.setToolTip(QStringLiteral("Помощь"));
    {
        SCOPED_TRACE("hint after a cancelled one");
        ExpectHintAfterThePause(spot, QPoint(40, 20));
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Помощь"));
    }
    Application().CancelHint();
}

} // namespace
