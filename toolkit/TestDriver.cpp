// The test driver's part that is the same on every backend: its hooks in the toolkit, and
// what it reads of the toolkit's own state rather than of the platform's windows.
#include "toolkit/TestDriver.h"

#include "toolkit/Application.h"
#include "toolkit/ClassicColors.h"
#include "toolkit/Control.h"
#include "toolkit/Help.h"
#include "toolkit/HelpView.h"
#include "toolkit/TestDriverShared.h"
#include "toolkit/TestHooks.h"

#include <utility>

namespace tk {

namespace TestDriver {

namespace {

class TDriverHooks final : public TTestHooks {
public:
    std::optional<std::uint32_t> SystemColorRgb(TSystemColor color) const override {
        return ClassicColorRgb(color);
    }

    bool ShellOpen(const std::string& address) override {
        if (!ShellOpenHandler)
            return false;
        ShellOpenHandler(address);
        return true;
    }

    TShellOpenHandler ShellOpenHandler;
};

TDriverHooks Hooks;

} // namespace

void InstallHooks() {
    TestHooks = &Hooks;
}

TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler) {
    InstallHooks();
    return std::exchange(Hooks.ShellOpenHandler, std::move(handler));
}

void Click(TControl& control, TMouseButton button, int x, int y) {
    MousePress(control, button, x, y);
    MouseRelease(control, button, x, y);
}

void Click(TControl& control, TMouseButton button) {
    Click(control, button, control.Width() / 2, control.Height() / 2);
}

void ResetApplication() {
    TApplication& application = Application();
    application.DestroyForms();
    application.MainFormPtr = nullptr;
    application.TerminatedFlag = false;
}

const THelpLayout* ShownHelpLayout() {
    const THelpViewer* viewer = ApplicationExists() ? Application().HelpViewer() : nullptr;
    return viewer != nullptr ? &viewer->Layout() : nullptr;
}

const THelpRun* FirstHelpLinkTo(int topic) {
    if (const THelpLayout* layout = ShownHelpLayout()) {
        for (const THelpRun& run : layout->Runs()) {
            if (run.Link == topic)
                return &run;
        }
    }
    return nullptr;
}

// Pieces that touch on a line are one word (a link's text and the text around it); bullets
// and spaces are no words.
std::vector<THelpWord> HelpWords() {
    std::vector<THelpWord> words;
    const THelpLayout* layout = ShownHelpLayout();
    if (layout == nullptr)
        return words;
    int line = -1;
    int top = 0;
    for (const THelpRun& run : layout->Runs()) {
        if (run.Bullet || run.Text->find_first_not_of(' ') == std::string::npos)
            continue;
        const int right = run.Box.Left + run.Advance;
        const bool sameLine = line >= 0 && run.Box.Top == top;
        if (sameLine && words.back().Right == run.Box.Left) {
            words.back().Text += *run.Text;
            words.back().Right = right;
            continue;
        }
        if (!sameLine)
            ++line;
        top = run.Box.Top;
        words.push_back(THelpWord{*run.Text, line, static_cast<double>(run.Box.Left),
                                  static_cast<double>(right)});
    }
    return words;
}

double HelpSpaceAdvance() {
    const THelpLayout* layout = ShownHelpLayout();
    return layout != nullptr ? layout->SpaceAdvance() : 0;
}

} // namespace TestDriver

} // namespace tk
