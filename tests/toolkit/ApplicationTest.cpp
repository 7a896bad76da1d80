// Tests of the application object: the error box, the handler boundary, the hint pause and
// the program's own folder.
#include "ToolkitFixture.h"

#include "toolkit/Application.h"
#include "toolkit/Clock.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/StringGrid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

using namespace tk;

namespace {

struct TFullStopCase {
    const char* Message;
    const char* Shown;
};

class FullStopRule : public ::testing::TestWithParam<TFullStopCase> {};

// The error box must show the player's message exactly, ending in one full stop.
TEST_P(FullStopRule, AddsAFullStopOnlyWhenMissing) {
    EXPECT_EQ(TApplication::MessageWithFullStop(GetParam().Message), GetParam().Shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FullStopRule,
    ::testing::Values(TFullStopCase{"Read beyond end of file", "Read beyond end of file."},
                      TFullStopCase{"Bitmap image is not valid.", "Bitmap image is not valid."},
                      TFullStopCase{"Cannot open file up.bmp", "Cannot open file up.bmp."},
                      TFullStopCase{"Ошибка записи", "Ошибка записи."},
                      TFullStopCase{"Wait...", "Wait..."}, TFullStopCase{"", ""}));

// An exception in a handler of a real control must reach the error box, not the platform's
// event dispatch, and the program must keep handling events afterwards.
TEST(HandlerBoundary, ExceptionFromAClickHandlerIsShownAndTheProgramGoesOn) {
    TForm form;
    form.SetClientSize(200, 100);
    auto* label = new TLabel(&form);
    label->SetCaption("Кликни");
    label->SetPosition(10, 10);
    int clicks = 0;
    label->OnClick = [&] {
        ++clicks;
        if (clicks == 1)
            throw std::runtime_error("Read beyond end of file");
    };
    form.Show();

    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    drv::Click(*label, mbLeft, 3, 3);
    ASSERT_TRUE(answer.Answered);
    EXPECT_FALSE(answer.TimedOut);
    EXPECT_EQ(seen.Name, ErrorBoxName);
    EXPECT_EQ(seen.Caption, "Tessellon");
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Read beyond end of file."});

    // Still running: the next click is handled normally and shows nothing.
    drv::Click(*label, mbLeft, 3, 3);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(drv::ModalOpen());
}

// One mouse event of a control, with a way to send it.
struct TControlHandlerCase {
    const char* Name;
    // On the first call places a control on the form with `handler` set as one of its mouse
    // events; every call sends the control that event once (attempt 0, 1, ...).
    std::function<void(TForm& form, const std::function<void()>& handler, int attempt)> Send;
};

void PrintTo(const TControlHandlerCase& c, std::ostream* out) {
    *out << c.Name;
}

class ControlHandlerBoundary : public ::testing::TestWithParam<TControlHandlerCase> {};

// The field's and the sector menu's handlers run from their controls' own mouse events;
// each of those events must stop an exception at the handler, whichever control it is.
TEST_P(ControlHandlerBoundary, ExceptionFromAControlsMouseEventIsShownAndProgramGoesOn) {
    TForm form;
    form.SetClientSize(100, 100);
    int calls = 0;
    const std::function<void()> handler = [&] {
        if (++calls == 1)
            throw std::runtime_error("Read beyond end of file");
    };
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    GetParam().Send(form, handler, 0);
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(seen.Name, ErrorBoxName);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Read beyond end of file."});
    GetParam().Send(form, handler, 1); // handled normally now, no box
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(drv::ModalOpen());
}

enum TMouseEvent { meDown, meUp, meMove };

// A control of kind T whose mouse event `event` runs the handler.
template <class T> TControlHandlerCase EventCase(const char* name, TMouseEvent event) {
    auto send = [event](TForm& form, const std::function<void()>& handler, int attempt) {
        if (form.Controls().empty()) {
            auto* control = new T(&form); // owned by the form
            control->SetBounds(10, 10, 60, 60);
            const auto button = [handler](TMouseButton, int, int) { handler(); };
            if (event == meDown)
                control->OnMouseDown = button;
            else if (event == meUp)
                control->OnMouseUp = button;
            else
                control->OnMouseMove = [handler](int, int) { handler(); };
            form.Show();
        }
        TControl& control = *form.Controls().front();
        // Each attempt at another point: a platform drops a movement to where the pointer is.
        const int x = 20 + 5 * attempt;
        if (event == meMove)
            drv::MouseMove(control, x, 20);
        else
            drv::Click(control, mbRight, x, 20);
    };
    return TControlHandlerCase{name, send};
}

INSTANTIATE_TEST_SUITE_P(Events, ControlHandlerBoundary,
                         ::testing::Values(EventCase<TStringGrid>("GridMouseDown", meDown),
                                           EventCase<TStringGrid>("GridMouseUp", meUp),
                                           EventCase<TStringGrid>("GridMouseMove", meMove),
                                           EventCase<TPaintBox>("PaintBoxMouseDown", meDown),
                                           EventCase<TPaintBox>("PaintBoxMouseUp", meUp),
                                           EventCase<TPaintBox>("PaintBoxMouseMove", meMove)),
                         [](const auto& info) { return std::string(info.param.Name); });

// Messages are UTF-8 and shown as they are, so a message never turns into markup.
TEST(HandlerBoundary, MessageIsShownAsPlainUtf8Text) {
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    ClickAButtonThatThrows("Файл <b>tsl.cfg</b> занят");
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Файл <b>tsl.cfg</b> занят."});
}

// A failure that is no std::exception still reaches the box, and the guard itself never
// lets anything through.
TEST(HandlerBoundary, GuardShowsEveryKindOfException) {
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    Guarded([] { throw 42; });
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Unknown exception."});
}

// The hint on screen must go away at once when the program cancels it.
TEST(Hints, CancelHintWithdrawsTheHintAtOnce) {
    TForm form;
    form.SetClientSize(100, 50);
    auto* spot = new TPaintBox(&form);
    spot->SetBounds(10, 10, 60, 30);
    form.Show();
    drv::ShowHint(*spot, "Очистить поле");
    ASSERT_TRUE(drv::HintShown());
    EXPECT_EQ(drv::HintText(), "Очистить поле");
    Application().CancelHint();
    EXPECT_FALSE(drv::HintShown());
}

// Rests the mouse on a control and measures, on the real clock, how long its hint takes to
// appear: it must not show within 300 ms, and must show after about the pause.
void ExpectHintAfterThePause(TControl& spot, int x, int y, const std::string& text) {
    drv::MouseMove(spot, x, y);
    drv::MouseMove(spot, x + 1, y + 1);
    const std::uint32_t start = GetTickCount();
    WaitMs(300);
    EXPECT_FALSE(drv::HintShown());
    while (!drv::HintShown() && GetTickCount() - start < 3000)
        WaitMs(10);
    ASSERT_TRUE(drv::HintShown());
    EXPECT_GE(GetTickCount() - start, 450u);
    EXPECT_EQ(drv::HintText(), text);
}

// The pause must really govern the hints: resting the mouse shows the control's hint after
// about half a second, never before; and the sector menu's next hint, after it cancelled
// the last one, waits the same pause.
TEST(Hints, HintAppearsAfterThePauseNotBefore) {
    ASSERT_EQ(&CurrentClock(), &SystemClock());
    EXPECT_EQ(TApplication::HintPause, 500);
    TForm form;
    form.SetClientSize(120, 60);
    auto* spot = new TPaintBox(&form);
    spot->SetBounds(10, 10, 60, 30);
    spot->SetHint("Подсказка");
    EXPECT_EQ(spot->Hint(), "Подсказка");
    form.Show();
    Pump();
    Application().CancelHint();
    {
        SCOPED_TRACE("first hint");
        ExpectHintAfterThePause(*spot, 20, 10, "Подсказка");
    }
    Application().CancelHint();
    spot->SetHint("Помощь");
    {
        SCOPED_TRACE("hint after a cancelled one");
        ExpectHintAfterThePause(*spot, 40, 20, "Помощь");
    }
    Application().CancelHint();
}

// The executable's folder is where the running program's file is, whatever the working
// directory: CTest starts the program in its own folder, so the test moves away first.
TEST(ProgramFolder, IsTheFolderOfTheRunningExecutableWhateverTheWorkingDirectory) {
    namespace fs = std::filesystem;
    const fs::path started = fs::current_path();
    fs::current_path(fs::temp_directory_path());
    const fs::path folder = ExecutableFolder();
    fs::current_path(started);
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(fs::is_regular_file(folder / TESSELLON_TEST_PROGRAM)) << folder;
}

} // namespace
