// Tests of TForm: the close path and its refusal, the events, modal runs and the main form.
#include "ToolkitFixture.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace tk;

namespace {

// A form that counts its events and lets a test decide its close.
class TProbeForm : public TForm {
public:
    TProbeForm() {
        OnCreate = [this] {
            ++Creates;
            if (ThrowOnCreate)
                throw std::runtime_error("Cannot open file up.bmp");
        };
        OnShow = [this] { ++Shows; };
        OnClose = [this](TCloseAction& action) {
            ++Closes;
            if (ThrowOnClose)
                throw std::runtime_error("Cannot create file tsl.cfg");
            action = Answer;
        };
    }

    TCloseAction Answer = caHide;
    bool ThrowOnClose = false;
    bool ThrowOnCreate = false;
    int Creates = 0;
    int Shows = 0;
    int Closes = 0;
};

class TThrowingCreateForm : public TProbeForm {
public:
    TThrowingCreateForm() { ThrowOnCreate = true; }
};

// A close handler must be able to keep the window open (a failed save), both for Close()
// and for the window's close box, and let it close when it agrees.
TEST(FormClose, HandlerCanRefuseCloseFromCodeAndFromCloseBox) {
    TProbeForm form;
    form.SetClientSize(100, 80);
    form.Show();
    form.Answer = caNone;
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.Visible());
    drv::CloseWindow(form);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Closes, 2);

    form.Answer = caHide;
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.Visible());
    form.Show();
    drv::CloseWindow(form);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Closes, 4);
}

// An exception while closing (the champions file cannot be written) is shown and keeps
// the form open, so the next close can try again.
TEST(FormClose, ExceptionInHandlerIsShownAndRefusesTheClose) {
    TProbeForm form;
    form.Show();
    form.ThrowOnClose = true;
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(answer.Answered);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Cannot create file tsl.cfg."});
    EXPECT_TRUE(form.Visible());
    form.ThrowOnClose = false;
    EXPECT_TRUE(form.Close());
}

// The close handler runs for a hidden main form too (it is hidden during a game and closed
// from the game window).
TEST(FormClose, HiddenFormStillRunsItsCloseHandler) {
    TProbeForm form;
    EXPECT_TRUE(form.Close());
    EXPECT_EQ(form.Closes, 1);
}

// A handler that closes its own form again while closing must not run the close twice.
TEST(FormClose, CloseFromInsideTheCloseHandlerIsIgnored) {
    TProbeForm form;
    bool inner = true;
    form.OnClose = [&](TCloseAction&) {
        ++form.Closes;
        inner = form.Close();
    };
    form.Show();
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(inner);
    EXPECT_EQ(form.Closes, 1);
}

// An exception in the create handler is shown, and the form exists all the same.
TEST(FormLifeCycle, CreateHandlerExceptionLeavesTheFormCreated) {
    TErrorBoxSeen seen;
    TModalAnswer answer([&] { seen = AnswerErrorBox(); });
    std::unique_ptr<TThrowingCreateForm> form = MakeForm<TThrowingCreateForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Creates, 1);
    EXPECT_EQ(seen.Texts, std::vector<std::string>{"Cannot open file up.bmp."});
    form->Show();
    EXPECT_TRUE(form->Visible());
}

// The show event runs every time the form is shown, not once.
TEST(FormLifeCycle, ShowEventRunsEachTimeTheFormIsShown) {
    TProbeForm form;
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.Shows, 2);
    EXPECT_EQ(form.Creates, 0); // constructing is not creating: RunCreate does that
}

// A form and its controls are visible exactly while the form is shown, the same on every
// platform: not yet inside OnShow (which runs before the window appears), nor after a hide,
// a close or the end of a modal run.
TEST(FormLifeCycle, ControlsAreVisibleWhileTheirFormIsShown) {
    TProbeForm form;
    form.SetClientSize(120, 60);
    auto* ok = new TBitBtn(&form);
    ok->SetBounds(10, 10, 75, 25);
    ok->SetModalResult(mrOk);
    std::vector<bool> seenInOnShow;
    form.OnShow = [&] { seenInOnShow.push_back(form.Visible() && ok->Visible()); };
    EXPECT_FALSE(ok->Visible());
    form.Show();
    EXPECT_TRUE(ok->Visible());
    form.Hide();
    EXPECT_FALSE(ok->Visible());
    form.Show();
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(ok->Visible());
    bool visibleInRun = false;
    TModalAnswer answer([&] {
        visibleInRun = ok->Visible();
        drv::Click(*ok);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_TRUE(visibleInRun);
    EXPECT_FALSE(ok->Visible());
    EXPECT_EQ(seenInOnShow, (std::vector<bool>{false, false, false}));
}

// A form and a control never sized or placed are shown, and take clicks, at the size they
// report, whatever size the platform gives a new window of their kind.
TEST(FormLifeCycle, UnplacedFormAndControlShowAtTheSizeTheyReport) {
    TProbeForm form;
    auto* button = new TBitBtn(&form);
    button->SetModalResult(mrOk);
    EXPECT_EQ(form.ClientWidth(), TForm::DefaultClientWidth);
    EXPECT_EQ(form.ClientHeight(), TForm::DefaultClientHeight);
    EXPECT_EQ(button->BoundsRect(), TRect::FromSize(0, 0, 100, 30));
    TModalAnswer answer([&] {
        EXPECT_EQ(drv::Grab(form).Width(), form.ClientWidth());
        EXPECT_EQ(drv::Grab(form).Height(), form.ClientHeight());
        EXPECT_EQ(drv::Grab(*button).Width(), button->Width());
        EXPECT_EQ(drv::Grab(*button).Height(), button->Height());
        drv::Click(*button, mbLeft, button->Width() - 2, button->Height() - 2);
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_FALSE(answer.TimedOut);
}

// Window geometry follows the client area given, and the frame's screen position.
TEST(FormLifeCycle, ClientSizeAndPositionAreWhatTheProgramSet) {
    TProbeForm form;
    form.SetBorderStyle(bsSingle);
    form.SetCaption("Tessellon");
    form.SetClientSize(257, 217);
    form.SetPosition(298, 112);
    form.Show();
    EXPECT_EQ(form.ClientWidth(), 257);
    EXPECT_EQ(form.ClientHeight(), 217);
    EXPECT_EQ(form.Left(), 298);
    EXPECT_EQ(form.Top(), 112);
    EXPECT_EQ(form.Caption(), "Tessellon");
    EXPECT_EQ(form.Position(), poDesigned);
    EXPECT_EQ(drv::Grab(form).Width(), 257);
    EXPECT_EQ(drv::Grab(form).Height(), 217);
    form.SetBorderStyle(bsDialog); // a new border keeps the size and shows the form still
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.ClientWidth(), 257);
    EXPECT_EQ(form.BorderStyle(), bsDialog);
}

// The form's colour fills its client area where no control stands.
TEST(FormLifeCycle, ColourFillsTheClientArea) {
    TForm form;
    form.SetClientSize(30, 20);
    EXPECT_EQ(form.Color(), clBtnFace);
    form.SetColor(TColor(0x3366CC));
    form.Show();
    const TBitmap shot = drv::Grab(form);
    EXPECT_EQ(shot.Pixel(0, 0), 0xFF3366CCu);
    EXPECT_EQ(shot.Pixel(29, 19), 0xFF3366CCu);
}

// A modal run ends with the result of the button that ended it; the close box gives
// mrCancel; hiding ends it; a refusing close handler keeps the run going.
TEST(FormModal, ShowModalReturnsTheResultThatEndedIt) {
    TProbeForm form;
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetClientSize(120, 60);
    auto* ok = new TBitBtn(&form);
    ok->SetBounds(10, 10, 75, 25);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);

    {
        TModalAnswer answer([&] {
            EXPECT_EQ(drv::ModalForm(), &form);
            EXPECT_TRUE(form.Modal());
            drv::Click(*ok);
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_FALSE(answer.TimedOut);
    }
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.Modal());
    EXPECT_EQ(form.ModalResult(), mrOk);

    {
        TModalAnswer answer([] { drv::CloseModal(); });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(answer.TimedOut);
    }

    {
        // Hiding a modal form must end its run rather than leave an invisible modal loop.
        TModalAnswer answer([&] { form.Hide(); });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(answer.TimedOut);
    }

    {
        form.Answer = caNone;
        int tries = 0;
        TModalAnswer answer([&] {
            form.SetModalResult(mrOk); // refused: still open
            ++tries;
            EXPECT_EQ(form.ModalResult(), mrNone);
            EXPECT_TRUE(form.Visible());
            form.Answer = caHide;
            form.SetModalResult(mrYes);
        });
        EXPECT_EQ(form.ShowModal(), mrYes);
        EXPECT_EQ(tries, 1);
    }
    EXPECT_EQ(form.Closes, 4);
}

// A form destroyed while it runs modally (the program ends from a dialog) ends its run
// without anything of it being touched afterwards.
TEST(FormModal, FormDestroyedDuringItsModalRunEndsTheRun) {
    auto form = std::make_unique<TProbeForm>();
    form->SetClientSize(80, 40);
    TModalAnswer answer([&] { form.reset(); });
    TForm* raw = form.get();
    EXPECT_EQ(raw->ShowModal(), mrCancel);
    EXPECT_TRUE(answer.Answered);
    EXPECT_EQ(form, nullptr);
    EXPECT_FALSE(drv::ModalOpen());
}

// Closing the main form ends the message loop, whatever other window is open.
TEST(MainForm, ClosingTheMainFormEndsTheMessageLoop) {
    TApplication& app = Application();
    drv::ResetApplication();
    TProbeForm* main = app.CreateForm<TProbeForm>();
    TProbeForm* other = app.CreateForm<TProbeForm>();
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_EQ(main->Creates, 1);
    EXPECT_EQ(other->Creates, 1);
    bool started = false;
    bool timedOut = false;
    const auto start = std::chrono::steady_clock::now();
    const std::shared_ptr<void> inLoop = drv::Poll(
        [&] {
            if (!started) {
                started = true;
                other->Show();
                main->Hide();
                other->Close();
                EXPECT_FALSE(app.Terminated());
                main->Close();
            } else if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) {
                timedOut = true;
                app.Terminate();
            }
        },
        1);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(main->Closes, 1);
    drv::ResetApplication();
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_FALSE(app.Terminated());
}

// A program that ends before its loop starts (the main form closed while it was made) must
// not start the loop, nor leave a request that ends every later loop at once.
TEST(MainForm, TerminateBeforeRunReturnsAtOnceAndLeavesLaterLoopsAlone) {
    TApplication& app = Application();
    drv::ResetApplication();
    TProbeForm* main = app.CreateForm<TProbeForm>();
    main->SetClientSize(60, 40);
    app.Terminate();
    EXPECT_EQ(app.Run(), 0);
    EXPECT_FALSE(main->Visible());
    drv::ResetApplication();

    // A modal run afterwards still waits for its answer.
    TProbeForm dialog;
    auto* ok = new TBitBtn(&dialog);
    ok->SetModalResult(mrOk);
    TModalAnswer answer([&] { drv::Click(*ok); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_TRUE(answer.Answered);
}

// A showing's handler runs while the window is still hidden, so that the first frame shows
// what it set, and a modal showing is modal in it already; showing a form that is on screen
// is no new showing.
TEST(FormShow, TheHandlerRunsBeforeTheWindowIsOnScreen) {
    TProbeForm form;
    form.SetClientSize(100, 80);
    auto* ok = new TBitBtn(&form); // owned by the form
    ok->SetModalResult(mrOk);
    std::vector<std::pair<bool, bool>> seen; // on screen, modal
    form.OnShow = [&] { seen.emplace_back(form.Visible(), form.Modal()); };
    form.Show();
    Pump();
    form.Show();
    form.Hide();
    TModalAnswer answer([&] { drv::Click(*ok); });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}}));
}

// A showing's handler that closes or hides its form, or answers its modal run, keeps the
// window off the screen: the show does not bring it back.
TEST(FormShow, AHandlerThatClosesTheFormKeepsItOffTheScreen) {
    struct TCase {
        const char* Name;
        std::function<void(TProbeForm&)> Handler;
        bool Modal;
    };
    const TCase cases[] = {
        {"close", [](TProbeForm& f) { f.Close(); }, false},
        {"hide", [](TProbeForm& f) { f.Hide(); }, false},
        {"modal close", [](TProbeForm& f) { f.Close(); }, true},
        {"modal result", [](TProbeForm& f) { f.SetModalResult(mrOk); }, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProbeForm form;
        form.SetClientSize(100, 80);
        form.OnShow = [&] { c.Handler(form); };
        if (c.Modal)
            EXPECT_NE(form.ShowModal(), mrNone);
        else
            form.Show();
        Pump();
        EXPECT_FALSE(form.Visible());
        EXPECT_TRUE(drv::Grab(form).Empty()) << "the window is on screen";
    }
}

// Work put off until the main form's first frame must still come before the player's first
// input, however soon that comes: a click, a key or the close box at once after the start
// finds every step done, in its order, and a step that fails is shown without stopping the
// rest.
TEST(FirstFrameSteps, RunInOrderAfterTheFirstFrameOrAtOnceBeforeTheFirstInput) {
    struct TInputCase {
        const char* Name;
        std::function<void(TProbeForm& main, TBitBtn& button)> Send; // empty: no input
    };
    const TInputCase cases[] = {
        {"first frame", {}},
        {"click", [](TProbeForm&, TBitBtn& button) { drv::Click(button); }},
        {"Enter", [](TProbeForm&, TBitBtn& button) { drv::Key(button, drv::vkReturn); }},
        {"close box", [](TProbeForm& main, TBitBtn&) { drv::CloseWindow(main); }},
    };
    for (const TInputCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TApplication& app = Application();
        drv::ResetApplication();
        TProbeForm* main = app.CreateForm<TProbeForm>();
        main->SetClientSize(120, 60);
        auto* button = new TBitBtn(main); // owned by the form
        button->SetBounds(10, 10, 80, 25);
        std::vector<std::string> done;
        std::vector<std::string> seenByInput;
        button->OnClick = [&] { seenByInput = done; };
        main->Answer = caNone;
        main->OnClose = [&](TCloseAction& action) {
            seenByInput = done;
            action = caNone;
        };
        app.AfterFirstFrame([&] { done.push_back("first"); });
        app.AfterFirstFrame([&] {
            done.push_back("second");
            throw std::runtime_error("Cannot open file up.bmp");
        });
        app.CreateFormAfterFirstFrame<TProbeForm>();
        app.AfterFirstFrame([&] { done.push_back("last"); });
        const std::vector<std::string> all{"first", "second", "last"};

        TErrorBoxSeen seen;
        TModalAnswer answer([&] { seen = AnswerErrorBox(); });
        main->Show();
        EXPECT_TRUE(done.empty()) << "the steps wait for the first frame";
        if (c.Send) {
            c.Send(*main, *button);
            EXPECT_EQ(seenByInput, all);
        }
        Pump();
        EXPECT_EQ(done, all);
        EXPECT_TRUE(answer.Answered);
        EXPECT_EQ(seen.Texts, std::vector<std::string>{"Cannot open file up.bmp."});
        EXPECT_FALSE(app.FirstFrameStepsWaiting());
        main->Hide();
        drv::ResetApplication();
    }
}

} // namespace
