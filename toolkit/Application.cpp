// The application object: its forms, the first-frame steps, the error box, the help window.
#include "toolkit/Application.h"

#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Help.h"
#include "toolkit/Peers.h"

#include <cassert>
#include <cstdio>
#include <utility>

namespace tk {

namespace {

TApplication* TheApplication = nullptr;

std::string MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown exception";
    }
}

} // namespace

void HandleCurrentException() noexcept {
    std::exception_ptr error = std::current_exception();
    if (TheApplication) {
        TheApplication->HandleException(error);
        return;
    }
    try {
        std::fprintf(stderr, "%s\n", MessageOf(error).c_str());
    } catch (...) {
    }
}

TApplication& Application() {
    assert(TheApplication && "no TApplication exists");
    return *TheApplication;
}

bool ApplicationExists() {
    return TheApplication != nullptr;
}

TApplication::TApplication(int& argc, char** argv) : PeerPtr(MakeApplicationPeer(argc, argv)) {
    assert(!TheApplication && "only one TApplication may exist");
    TheApplication = this;
}

TApplication::~TApplication() {
    DestroyForms();
    TheApplication = nullptr;
}

void TApplication::DestroyForms() {
    FirstFrameSteps.clear();
    Viewer.reset();
    // Last made first, as the forms may refer to those made before them.
    while (!Forms.empty())
        Forms.pop_back();
}

void TApplication::SetTitle(const std::string& title) {
    TitleText = title;
    PeerPtr->SetTitle(title);
}

void TApplication::SetDesktopName(const std::string& name) {
    PeerPtr->SetDesktopName(name);
}

void TApplication::SetIcon(const std::vector<std::string>& pictureFiles) {
    PeerPtr->SetIcon(pictureFiles);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!MainFormPtr)
        MainFormPtr = form.get();
    Forms.push_back(std::move(form));
}

void TApplication::AfterFirstFrame(std::function<void()> step) {
    FirstFrameSteps.push_back(std::move(step));
    if (FirstFrameSteps.size() == 1)
        PeerPtr->AwaitFirstFrame();
}

void TApplication::RunFirstFrameSteps() {
    // Taken out first: a step that shows a window (an error box) lets events run, and input
    // among them must not start the same steps again.
    std::vector<std::function<void()>> steps;
    steps.swap(FirstFrameSteps);
    for (const std::function<void()>& step : steps)
        Guarded(step);
}

bool TApplication::AwaitsFrameOf(const TForm& form) const {
    return FirstFrameStepsWaiting() && &form == MainFormPtr && form.Visible();
}

void TApplication::InputArriving() {
    if (FirstFrameStepsWaiting())
        RunFirstFrameSteps();
}

int TApplication::Run() {
    if (TerminatedFlag)
        return 0;
    if (MainFormPtr && !MainFormPtr->Visible())
        MainFormPtr->Show();
    if (TerminatedFlag) // the main form may have closed while it was being shown
        return 0;
    struct TLoopScope {
        bool& Running;
        ~TLoopScope() { Running = false; }
    } scope{LoopRunning};
    LoopRunning = true;
    return PeerPtr->RunLoop();
}

void TApplication::Terminate() {
    TerminatedFlag = true;
    if (Viewer)
        Viewer->Close();
    // Only a running loop is told to end: outside Run, the platform would keep the request
    // and make every later nested loop (a modal box) return at once.
    if (LoopRunning)
        PeerPtr->Quit();
}

void TApplication::FormClosed(TForm* form) {
    if (form == MainFormPtr)
        Terminate();
}

void TApplication::CancelHint() {
    PeerPtr->CancelHint();
}

bool TApplication::HelpContext(int context) {
    try {
        if (HelpFileName.empty())
            throw THelpError("No help file is set.");
        THelpFile file = THelpFile::Load(HelpFileName, HelpFileName);
        if (!file.Find(context))
            throw THelpError("The help file \"" + HelpFileName + "\" has no topic " +
                             std::to_string(context) + ".");
        if (!Viewer)
            Viewer = std::make_unique<THelpViewer>();
        Viewer->ShowTopic(std::move(file), context);
        return true;
    } catch (const std::exception& e) {
        // The engine reports its own failures; they never reach the program's error box.
        PeerPtr->ShowBox(TApplicationPeer::bkHelp, TitleText, e.what());
    }
    return false;
}

std::string TApplication::MessageWithFullStop(const std::string& message) {
    std::string text = message;
    if (!text.empty() && text.back() != '.')
        text += '.';
    return text;
}

void TApplication::ShowException(const std::string& message) {
    PeerPtr->ShowBox(TApplicationPeer::bkError, TitleText, MessageWithFullStop(message));
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        ShowException(MessageOf(error));
    } catch (...) {
        // Showing the error failed too (no memory, no display): the program goes on.
    }
}

} // namespace tk
