// Tests of TForm: the close path and its refusal, the hooks, modal runs and the main form.
#include "test_app_modal.h"

#include "toolkit/Application.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A form that records its hooks and lets a test decide its close.
class TProbeForm : public TForm {
public:
    TCloseAction Answer = caHide;
    bool ThrowOnClose = false;
    bool ThrowOnCreate = false;
    int Creates = 0;
    int Shows = 0;
    int Closes = 0;

protected:
    void FormCreate() override {
        ++Creates;
        if (ThrowOnCreate)
            throw std::runtime_error("Cannot open file up.bmp");
    }
    void FormShow() override { ++Shows; }
    void FormClose(TCloseAction& action) override {
        ++Closes;
        if (ThrowOnClose)
            throw std::runtime_error("Cannot create file tsl.cfg");
        action = Answer;
    }
};

class TThrowingCreateForm : public TProbeForm {
public:
    TThrowingCreateForm() { ThrowOnCreate = true; }
};

void ClickOk(QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        box->button(QMessageBox::Ok)->click();
    else
        modal->close();
}

// A close handler must be able to keep the window open (a failed save), both for Close()
// and for the window's close box, and let it close when it agrees.
TEST(FormClose, HandlerCanRefuseCloseFromCodeAndFromCloseBox) {
    TProbeForm form;
    form.SetClientSize(100, 80);
    form.Show();
    form.Answer = caNone;
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close()); // what the close box does
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Closes, 2);

    form.Answer = caHide;
    EXPECT_TRUE(form.Close());
    EXPECT_FALSE(form.isVisible());
    form.Show();
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.Closes, 4);
}

// An exception while closing (the champions file cannot be written) is shown and keeps
// the form open, so the next close can try again.
TEST(FormClose, ExceptionInHandlerIsShownAndRefusesTheClose) {
    TProbeForm form;
    form.Show();
    form.ThrowOnClose = true;
    QString text;
    TModalAnswer answer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        ClickOk(modal);
    });
    EXPECT_FALSE(form.Close());
    EXPECT_TRUE(answer.Answered);
    EXPECT_EQ(text, QStringLiteral("Cannot create file tsl.cfg."));
    EXPECT_TRUE(form.isVisible());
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

// An exception in the create handler is shown, and the form exists all the same.
TEST(FormLifeCycle, CreateHandlerExceptionLeavesTheFormCreated) {
    std::unique_ptr<TThrowingCreateForm> form;
    QString text;
    TModalAnswer answer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            text = box->text();
        ClickOk(modal);
    });
    form = MakeForm<TThrowingCreateForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Creates, 1);
    EXPECT_EQ(text, QStringLiteral("Cannot open file up.bmp."));
    form->Show();
    EXPECT_TRUE(form->isVisible());
}

// The show hook runs every time the form is shown, not once.
TEST(FormLifeCycle, ShowHookRunsEachTimeTheFormIsShown) {
    TProbeForm form;
    form.Show();
    form.Hide();
    form.Show();
    EXPECT_EQ(form.Shows, 2);
}

// Window geometry follows the client area given, fixed, and the frame's screen position.
TEST(FormLifeCycle, ClientSizeIsFixedAndPositionIsTheFrames) {
    TProbeForm form;
    form.SetBorderStyle(bsSingle);
    form.SetCaption(QStringLiteral("Tessellon"));
    form.SetClientSize(257, 217);
    form.SetPosition(298, 112);
    form.Show();
    EXPECT_EQ(form.ClientWidth(), 257);
    EXPECT_EQ(form.ClientHeight(), 217);
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.Left(), 298);
    EXPECT_EQ(form.Top(), 112);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Tessellon"));
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    form.SetBorderStyle(bsDialog);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
}

// A modal run ends with the result of the button that ended it; the close box gives
// mrCancel; a refusing close handler keeps the run going.
TEST(FormModal, ShowModalReturnsTheResultThatEndedIt) {
    TProbeForm form;
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetClientSize(120, 60);
    TBitBtn ok(&form);
    ok.SetBounds(10, 10, 75, 25);
    ok.SetCaption(QStringLiteral("OK"));
    ok.SetModalResult(mrOk);

    {
        TModalAnswer answer([&](QWidget* modal) {
            EXPECT_EQ(modal, &form);
            EXPECT_TRUE(form.Modal());
            QTest::mouseClick(&ok, Qt::LeftButton);
        });
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_FALSE(answer.TimedOut);
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Modal());

    {
        TModalAnswer answer([&](QWidget* modal) { modal->close(); });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(answer.TimedOut);
    }

    {
        // Hiding a modal form must end its run rather than leave an invisible modal loop.
        TModalAnswer answer([&](QWidget*) { form.Hide(); });
        EXPECT_EQ(form.ShowModal(), mrCancel);
        EXPECT_FALSE(answer.TimedOut);
    }

    {
        form.Answer = caNone;
        int tries = 0;
        TModalAnswer answer([&](QWidget*) {
            form.SetModalResult(mrOk); // refused: still open
            ++tries;
            EXPECT_EQ(form.ModalResult(), mrNone);
            EXPECT_TRUE(form.isVisible());
            form.Answer = caHide;
            form.SetModalResult(mrYes);
        });
        EXPECT_EQ(form.ShowModal(), mrYes);
        EXPECT_EQ(tries, 1);
    }
}

// Closing the main form ends the message loop, whatever other window is open.
TEST(MainForm, ClosingTheMainFormEndsTheMessageLoop) {
    TApplication& app = Application();
    app.Reset();
    TProbeForm* main = app.CreateForm<TProbeForm>();
    TProbeForm* other = app.CreateForm<TProbeForm>();
    EXPECT_EQ(app.MainForm(), main);
    EXPECT_EQ(main->Creates, 1);
    QTimer::singleShot(0, [&] {
        other->Show();
        main->Hide();
        other->Close();
        EXPECT_FALSE(app.Terminated());
        main->Close();
    });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    fallback.start(5000);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_TRUE(app.Terminated());
    EXPECT_EQ(main->Closes, 1);
    app.Reset();
    EXPECT_EQ(app.MainForm(), nullptr);
    EXPECT_FALSE(app.Terminated());
}

} // namespace
