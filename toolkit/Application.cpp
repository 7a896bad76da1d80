// The application object: wraps QApplication, shows errors, owns the forms and the help window.
#include "toolkit/Application.h"

#include "toolkit/Form.h"
#include "toolkit/Guard.h"
#include "toolkit/Help.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QProxyStyle>
#include <QToolTip>

#include <cassert>
#include <cstdio>

namespace {

TApplication* TheApplication = nullptr;

// The platform's hint pause, applied to every widget's tooltip wake-up.
class THintStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return TApplication::HintPause;
        // Qt shows the next hint after only 20 ms while the last one is "awake"; every hint
        // here, also one that follows a cancelled hint, waits the full pause.
        if (hint == QStyle::SH_ToolTip_FallAsleepDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QString MessageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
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
        std::fprintf(stderr, "%s\n", MessageOf(error).toLocal8Bit().constData());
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

TApplication::TApplication(int& argc, char** argv)
    : Qt(std::make_unique<QApplication>(argc, argv)) {
    assert(!TheApplication && "only one TApplication may exist");
    TheApplication = this;
    // The main form's closing ends the program, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new THintStyle); // Qt owns the style
}

TApplication::~TApplication() {
    Reset();
    TheApplication = nullptr;
}

void TApplication::Reset() {
    delete Viewer.data();
    // Last made first, as the forms may refer to those made before them.
    while (!Forms.empty())
        Forms.pop_back();
    MainFormPtr = nullptr;
    TerminatedFlag = false;
}

void TApplication::SetTitle(const QString& title) {
    TitleText = title;
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationName(title);
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
    if (!MainFormPtr)
        MainFormPtr = form.get();
    Forms.push_back(std::move(form));
}

void TApplication::SetMainForm(TForm* form) {
    MainFormPtr = form;
}

TForm* TApplication::MainForm() const {
    return MainFormPtr.data();
}

int TApplication::Run() {
    if (TerminatedFlag)
        return 0;
    if (MainFormPtr && !MainFormPtr->isVisible())
        MainFormPtr->Show();
    if (TerminatedFlag) // the main form may have closed while it was being shown
        return 0;
    Running = true;
    const int code = QApplication::exec();
    Running = false;
    return code;
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::Terminate() {
    TerminatedFlag = true;
    if (Viewer)
        Viewer->close();
    // Only a running loop is told to end: outside Run, Qt would keep the request and make
    // every later nested loop (a modal box) return at once.
    if (Running)
        QCoreApplication::exit(0);
}

void TApplication::FormClosed(TForm* form) {
    if (form == MainFormPtr)
        Terminate();
}

THelpViewer* TApplication::HelpViewer() const {
    return Viewer.data();
}

void TApplication::CancelHint() {
    QToolTip::hideText();
    // Qt fades a hint out over a moment; the program wants it gone now. Deleting the hint
    // window also clears Qt's pointer to it, so the next hint starts afresh.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->inherits("QTipLabel"))
            delete window;
    }
}

bool TApplication::HelpContext(int context) {
    const QString path = QDir::current().filePath(HelpFileName);
    try {
        if (HelpFileName.isEmpty())
            throw THelpError("No help file is set.");
        THelpFile file = THelpFile::Load(path, HelpFileName);
        if (!file.Find(context))
            throw THelpError(QStringLiteral("The help file \"%1\" has no topic %2.")
                                 .arg(HelpFileName)
                                 .arg(context)
                                 .toStdString());
        if (!Viewer) {
            Viewer = new THelpViewer(MainFormPtr); // owned by the main form (or deleted here)
            Viewer->setWindowTitle(TitleText);
        }
        Viewer->ShowTopic(file, HelpFileName, context);
        return true;
    } catch (const std::exception& e) {
        // The engine reports its own failures; they never reach the program's error box.
        QMessageBox box(QMessageBox::Warning, TitleText, QString::fromUtf8(e.what()),
                        QMessageBox::Ok);
        box.setObjectName(HelpMessageBoxName);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
    return false;
}

QString TApplication::MessageWithFullStop(const QString& message) {
    QString text = message;
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

void TApplication::ShowException(const QString& message) {
    QMessageBox box(QMessageBox::Critical, TitleText, MessageWithFullStop(message),
                    QMessageBox::Ok);
    box.setObjectName(ErrorBoxName);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TApplication::HandleException(std::exception_ptr error) noexcept {
    try {
        ShowException(MessageOf(error));
    } catch (...) {
        // Showing the error failed too (no memory, no display): the program goes on.
    }
}
