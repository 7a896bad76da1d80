// Tests of ownership: components go with their owner, last made first, and controls before their
// parents.
#include "ToolkitFixture.h"

#include "support/FakeClock.h"
#include "toolkit/Application.h"
#include "toolkit/Component.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tk;

namespace {

using TLog = std::vector<std::string>;

// A component that notes its destruction.
class TProbe : public TComponent {
public:
    TProbe(TComponent* owner, TLog& log, std::string name)
        : TComponent(owner), Log(log), Name(std::move(name)) {}
    ~TProbe() override { Log.push_back(Name); }

private:
    TLog& Log;
    std::string Name;
};

// A label that notes its destruction and what its parent still shows at that moment: a
// child must go while its parent's window is still there.
class TProbeLabel : public TLabel {
public:
    TProbeLabel(TWinControl* parent, TLog& log, std::string name)
        : TLabel(parent), Log(log), Name(std::move(name)) {}
    ~TProbeLabel() override {
        Log.push_back(Name + " in " + std::to_string(Parent()->Width()) + " wide parent of " +
                      std::to_string(Parent()->Controls().size()));
    }

private:
    TLog& Log;
    std::string Name;
};

class TProbePanel : public TPanel {
public:
    TProbePanel(TWinControl* parent, TLog& log) : TPanel(parent), Log(log) {}
    ~TProbePanel() override { Log.push_back("panel"); }

private:
    TLog& Log;
};

// What a form owns goes with it, last made first (later components may use earlier ones),
// and what a component owns goes with that component.
TEST(ComponentOwnership, OwnedComponentsGoWithTheirOwnerLastMadeFirst) {
    TLog log;
    {
        TForm form;
        new TProbe(&form, log, "first");
        new TProbePanel(&form, log);
        auto* owner = new TProbe(&form, log, "owner");
        new TProbe(owner, log, "owned 1");
        new TProbe(owner, log, "owned 2");
        new TProbe(&form, log, "last");
    }
    EXPECT_EQ(log, (TLog{"last", "owner", "owned 2", "owned 1", "panel", "first"}));
}

// A container's controls go before its window does, last made first, each leaving the
// container's list of controls as it goes (the about box's panel holds its labels).
TEST(ComponentOwnership, ControlsOfAContainerGoWhileTheContainerIsWhole) {
    TLog log;
    {
        TForm form;
        auto* panel = new TProbePanel(&form, log);
        panel->SetBounds(0, 0, 120, 40);
        new TProbeLabel(panel, log, "label 1");
        new TProbeLabel(panel, log, "label 2");
    }
    EXPECT_EQ(
        log, (TLog{"panel", "label 2 in 120 wide parent of 2", "label 1 in 120 wide parent of 1"}));
}

// A component destroyed by hand leaves its owner at once, so the owner never destroys it a
// second time; a control destroyed by hand leaves its parent's controls too.
TEST(ComponentOwnership, AComponentDestroyedByHandLeavesItsOwner) {
    TLog log;
    {
        TForm form;
        form.SetClientSize(300, 200);
        auto* kept = new TLabel(&form);
        auto* dropped = new TProbeLabel(&form, log, "dropped");
        auto* probe = new TProbe(&form, log, "probe");
        new TProbe(&form, log, "stays");
        EXPECT_EQ(form.Controls(), (std::vector<TControl*>{kept, dropped}));
        delete dropped;
        delete probe;
        EXPECT_EQ(form.Controls(), std::vector<TControl*>{kept});
        EXPECT_EQ(log, (TLog{"dropped in 300 wide parent of 2", "probe"}));
    }
    EXPECT_EQ(log, (TLog{"dropped in 300 wide parent of 2", "probe", "stays"}));
}

// Parents and owners are the controls they were made on, in the order they were made.
TEST(ComponentOwnership, ControlsKnowTheirParentOwnerAndForm) {
    TForm form;
    auto* label = new TLabel(&form);
    auto* panel = new TPanel(&form);
    auto* inner = new TLabel(panel);
    EXPECT_EQ(form.Controls(), (std::vector<TControl*>{label, panel}));
    EXPECT_EQ(panel->Controls(), std::vector<TControl*>{inner});
    EXPECT_EQ(inner->Parent(), panel);
    EXPECT_EQ(inner->Owner(), panel);
    EXPECT_EQ(inner->ParentForm(), &form);
    EXPECT_EQ(form.Parent(), nullptr);
    EXPECT_EQ(form.ParentForm(), &form);
    EXPECT_EQ(form.Owner(), nullptr);
}

// The game clock is a timer of the game window: when the window goes, its timer stops for
// good, whatever clock it ran on.
TEST(ComponentOwnership, TimerOfADestroyedFormNeverFiresAgain) {
    TFakeClock fake;
    auto form = std::make_unique<TForm>();
    auto* timer = new TTimer(form.get());
    timer->SetInterval(100);
    int fires = 0;
    timer->OnTimer = [&] { ++fires; };
    EXPECT_EQ(timer->Owner(), form.get());
    fake.Advance(100);
    EXPECT_EQ(fires, 1);
    form.reset();
    fake.Advance(1000);
    EXPECT_EQ(fires, 1);
}

// The application's forms go last made first when it resets, as the windows of the game
// refer to the ones made before them.
TEST(ComponentOwnership, ApplicationFormsGoLastMadeFirst) {
    struct TNamedForm : TForm {
        ~TNamedForm() override { (*Log).push_back(Name); }
        TLog* Log = nullptr;
        std::string Name;
    };
    TLog log;
    TApplication& app = Application();
    drv::ResetApplication();
    for (const char* name : {"Form1", "Form2", "AboutBox"}) {
        TNamedForm* form = app.CreateForm<TNamedForm>();
        form->Log = &log;
        form->Name = name;
    }
    drv::ResetApplication();
    EXPECT_EQ(log, (TLog{"AboutBox", "Form2", "Form1"}));
}

} // namespace
