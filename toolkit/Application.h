// The one application object: message loop, error box, hints, help file and the forms it owns.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

class QApplication;

// Object name of the error box that HandleException shows, for tests.
inline constexpr const char* ErrorBoxName = "ErrorBox";
class TForm;
class THelpViewer;

// Wraps QApplication. Exactly one exists at a time; it is reached through Application().
// Forms made with CreateForm belong to it and are destroyed, last made first, before Qt is.
class TApplication : public QObject {
    Q_OBJECT
public:
    // Creates the QApplication (argc must outlive this object, as Qt requires) and installs
    // the platform hint pause of 500 ms.
    TApplication(int& argc, char** argv);
    ~TApplication() override;
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The program's title: caption of the error box and of the help engine's messages.
    void SetTitle(const QString& title);
    QString Title() const { return TitleText; }

    // Creates a form of class T (constructed with no arguments), adopts it and then runs its
    // FormCreate hook through the guard; an exception there is shown and the form stays.
    // The first form created becomes the main form. Returns the form (owned here).
    template <class T> T* CreateForm() {
        auto form = std::make_unique<T>();
        T* raw = form.get();
        AdoptForm(std::move(form));
        raw->RunCreate();
        return raw;
    }
    // The main form: closing it ends the message loop and the program.
    void SetMainForm(TForm* form);
    TForm* MainForm() const;

    // Destroys every form made by CreateForm and the help window, forgets the main form and
    // clears Terminated, so that one process can start the program more than once (tests).
    void Reset();

    // Shows the main form if it is hidden and runs the message loop until the main form
    // closes or Terminate is called. Returns the loop's exit code (0 normally).
    int Run();
    // Processes every pending event and returns (timers whose time came are included).
    void ProcessMessages();
    // Ends the message loop; Run returns (at once, if it has not started yet).
    void Terminate();
    bool Terminated() const { return TerminatedFlag; }

    // Withdraws the hint (tooltip) on screen at once.
    void CancelHint();
    // Delay before a hint appears when the mouse rests on a control, in ms.
    static constexpr int HintPause = 500;

    // Help file name (no path: looked up in the working directory when help is opened).
    void SetHelpFile(const QString& fileName) { HelpFileName = fileName; }
    QString HelpFile() const { return HelpFileName; }
    // Opens the help file at topic `context` in the one help window (owned by the main
    // form, non-modal). A missing file or topic is reported in the engine's own message box.
    // Returns true when the topic is on screen.
    bool HelpContext(int context);
    // The help window, or null while none was opened (or after it was destroyed).
    THelpViewer* HelpViewer() const;

    // The default exception handler: shows the exception's message in an error box
    // (critical icon, OK button, caption the title), with a full stop added when the
    // message does not end with one. Never throws. Messages are read as UTF-8.
    void HandleException(std::exception_ptr error) noexcept;
    // Shows one message in the error box as above.
    void ShowException(const QString& message);
    // The error box's text for a message: the message with a final full stop.
    static QString MessageWithFullStop(const QString& message);

private:
    void AdoptForm(std::unique_ptr<TForm> form);
    void FormClosed(TForm* form);
    friend class TForm;

    std::unique_ptr<QApplication> Qt;
    QString TitleText;
    QString HelpFileName;
    std::vector<std::unique_ptr<TForm>> Forms;
    QPointer<TForm> MainFormPtr; // cleared by Qt if the form is destroyed elsewhere
    QPointer<THelpViewer> Viewer;
    bool TerminatedFlag = false;
    bool Running = false;
};

// The application object; valid while a TApplication exists (asserts otherwise).
TApplication& Application();
// True while a TApplication exists.
bool ApplicationExists();
