// The one application object: message loop, error box, hints, help file and the forms it owns.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tk {

class TForm;
class THelpViewer;
class TApplicationPeer;

namespace TestDriver {
void ResetApplication();
}

// Exactly one exists at a time; it is reached through Application(). Forms made with
// CreateForm belong to it and are destroyed, last made first, before the platform goes.
class TApplication {
public:
    // Starts the platform's user interface (argc and argv must outlive this object) with a
    // hint pause of 500 ms. Where the platform cannot show windows at all (no display to
    // connect to), says so in one line on standard error, named after the program (argv[0]),
    // and ends the process with status 1: nothing could be shown, not even an error box.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The program's title: caption of the error box and of the help engine's messages.
    void SetTitle(const std::string& title);
    const std::string& Title() const { return TitleText; }
    // The name the desktop knows the program by (its desktop entry's, e.g. "org.example.app"):
    // windows are matched to the entry by it, and the icon the entry installs is used.
    void SetDesktopName(const std::string& name);
    // The window icon of every form: the desktop's icon of the desktop name at every size it
    // has, else picture files of one icon read from the working directory (files that are
    // missing or damaged are left out).
    void SetIcon(const std::vector<std::string>& pictureFiles);

    // Creates a form of class T (constructed with no arguments), adopts it and then runs its
    // OnCreate through the guard; an exception there is shown and the form stays. The first
    // form created becomes the main form. Returns the form (owned here).
    template <class T> T* CreateForm() {
        auto form = std::make_unique<T>();
        T* raw = form.get();
        AdoptForm(std::move(form));
        raw->RunCreate();
        return raw;
    }
    // Queues a step to run once the main form's first frame is drawn, so that work the
    // first sight does not need (windows shown only later) does not delay it. The steps run
    // in the order queued, and always before the platform hands any input (a key, a mouse
    // event, a window's close box) to a window, so nothing the player does finds them
    // undone. A step that throws is shown in the error box; the next still runs.
    void AfterFirstFrame(std::function<void()> step);
    // Creates a form of class T as CreateForm does, as such a step.
    template <class T> void CreateFormAfterFirstFrame() {
        AfterFirstFrame([this] { CreateForm<T>(); });
    }
    // Backend side: whether steps wait, and running them (at the first frame, or at once
    // before input). Steps queued while they run wait for the next call.
    bool FirstFrameStepsWaiting() const { return !FirstFrameSteps.empty(); }
    void RunFirstFrameSteps();
    // Backend side: whether a frame of this form, once on screen, is the first frame the
    // steps wait for (the main form's, while it is shown).
    bool AwaitsFrameOf(const TForm& form) const;
    // Backend side: the player's input (a key, the mouse, a close box) is about to reach a
    // window; the waiting steps run first.
    void InputArriving();

    // The main form: closing it ends the message loop and the program.
    void SetMainForm(TForm* form) { MainFormPtr = form; }
    TForm* MainForm() const { return MainFormPtr; }

    // Shows the main form if it is hidden and runs the message loop until the main form
    // closes or Terminate is called. Returns the loop's exit code (0 normally).
    int Run();
    // Ends the message loop; Run returns (at once, if it has not started yet).
    void Terminate();
    bool Terminated() const { return TerminatedFlag; }

    // Withdraws the hint on screen at once.
    void CancelHint();
    // Delay before a hint appears when the mouse rests on a control, in ms.
    static constexpr int HintPause = 500;

    // Help file name (no path: looked up in the working directory when help is opened).
    void SetHelpFile(const std::string& fileName) { HelpFileName = fileName; }
    const std::string& HelpFile() const { return HelpFileName; }
    // Opens the help file at topic `context` in the one help window (non-modal). A missing
    // or damaged file or topic is reported in the engine's own message box. Returns true
    // when the topic is on screen.
    bool HelpContext(int context);
    // The help window, or null while none was opened.
    THelpViewer* HelpViewer() const { return Viewer.get(); }

    // The default exception handler: shows the exception's message in an error box
    // (critical icon, OK button, caption the title), with a full stop added when the
    // message does not end with one. Never throws. Messages are UTF-8.
    void HandleException(std::exception_ptr error) noexcept;
    // Shows one message in the error box as above.
    void ShowException(const std::string& message);
    // The error box's text for a message: the message with a final full stop.
    static std::string MessageWithFullStop(const std::string& message);

    // Backend side: a form closed (the main form's closing ends the program).
    void FormClosed(TForm* form);
    TApplicationPeer& Peer() const { return *PeerPtr; }

private:
    // Restarts the program in one process for the next test: the driver's library alone.
    friend void TestDriver::ResetApplication();

    void AdoptForm(std::unique_ptr<TForm> form);
    // Destroys every form made by CreateForm and the help window, and drops the steps still
    // waiting for the first frame.
    void DestroyForms();

    std::unique_ptr<TApplicationPeer> PeerPtr;
    std::string TitleText;
    std::string HelpFileName;
    std::vector<std::unique_ptr<TForm>> Forms;
    TForm* MainFormPtr = nullptr;
    std::unique_ptr<THelpViewer> Viewer;
    std::vector<std::function<void()>> FirstFrameSteps;
    bool TerminatedFlag = false;
    bool LoopRunning = false; // inside Run's message loop
};

// The folder of the running program's executable file, absolute; empty when the system
// does not tell it. Needs no TApplication.
std::filesystem::path ExecutableFolder();

// The application object; valid while a TApplication exists (asserts otherwise).
TApplication& Application();
// True while a TApplication exists.
bool ApplicationExists();

} // namespace tk
