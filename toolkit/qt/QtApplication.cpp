// The Qt backend's application: QApplication, hint pause, first-frame steps, boxes and icon.
#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Peers.h"
#include "toolkit/qt/QtCommon.h"
#include "toolkit/qt/QtPeer.h"

#include <QApplication>
#include <QByteArray>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QProxyStyle>
#include <QToolTip>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace tk {

QWidget* WidgetOf(const TControl& control) {
    return dynamic_cast<const TQtWidgetRef&>(control.Peer()).W();
}

namespace {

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

// Reports the two moments the application's first-frame steps wait for: a frame of the form
// the application awaits has been painted (queued, so that the frame is flushed to the screen
// first), or an input event is about to reach a window. Installed only while steps wait.
class TFirstFrameWatch : public QObject {
public:
    void Start() {
        if (Watching)
            return;
        Watching = true;
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (IsInput(event->type())) {
            Stop();
            if (ApplicationExists())
                Application().InputArriving();
        } else if (event->type() == QEvent::Paint && !Queued && IsAwaitedForm(target)) {
            Queued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // The frame has been handed to the window system; waiting until the
                    // system has taken it lets it reach the screen before the steps take the
                    // processor (on one core the display server would wait for them).
                    QGuiApplication::sync();
                    if (!Queued) // input during the wait has run the steps already
                        return;
                    Stop();
                    if (ApplicationExists())
                        Application().RunFirstFrameSteps();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    // What the player does: keys, the mouse's buttons, wheel and movements, touch and pen.
    // Entering and hovering are left out: no program handler sees them.
    static bool IsInput(QEvent::Type type) {
        switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
            return true;
        default:
            return false;
        }
    }

    static bool IsAwaitedForm(QObject* target) {
        const auto* widget = qobject_cast<const QWidget*>(target);
        const auto* form = widget && widget->isWindow() ? dynamic_cast<TForm*>(ControlOf(widget))
                                                        : nullptr;
        return form != nullptr && ApplicationExists() && Application().AwaitsFrameOf(*form);
    }

    // Stops watching before the steps run: they may open windows and let events run.
    void Stop() {
        qApp->removeEventFilter(this);
        Watching = false;
        Queued = false;
    }

    bool Watching = false;
    bool Queued = false;
};

// Whether the desktop may have an icon of this name. A desktop entry's icons are installed
// into the hicolor theme at its usual sizes (or into the pixmaps folder); when no file of
// the name stands in those places (a game run from its build), asking the themes, which
// reads every theme's index first (milliseconds at every start), would find nothing.
bool DesktopMayHaveIcon(const QString& name) {
    static const char* const sizes[] = {"16x16", "22x22", "24x24",   "32x32",   "48x48",
                                        "64x64", "96x96", "128x128", "256x256", "512x512"};
    for (const QString& base : QIcon::themeSearchPaths()) {
        const QString theme = base + QStringLiteral("/hicolor/");
        for (const char* size : sizes) {
            if (QFileInfo::exists(theme + QLatin1String(size) + QStringLiteral("/apps/") + name +
                                  QStringLiteral(".png")))
                return true;
        }
        if (QFileInfo::exists(theme + QStringLiteral("scalable/apps/") + name +
                              QStringLiteral(".svg")))
            return true;
    }
    for (const QString& base : QIcon::fallbackSearchPaths()) {
        for (const char* suffix : {".png", ".svg", ".xpm"}) {
            if (QFileInfo::exists(base + QLatin1Char('/') + name + QLatin1String(suffix)))
                return true;
        }
    }
    return false;
}

// Qt's messages while it connects to the display. When no platform can start, Qt ends the
// program with a fatal message (after warnings about each plugin it tried) and an abort,
// advising to reinstall; the player is told instead, in one line, which display could not be
// opened. The messages of a start that succeeds are passed on unchanged once it has.
class TDisplayStart {
public:
    static std::unique_ptr<QApplication> Open(int& argc, char** argv) {
        std::unique_ptr<QApplication> qt;
        std::vector<THeld> held;
        QtMessageHandler previous = nullptr;
        {
            TDisplayStart start(argc > 0 && argv[0] != nullptr ? argv[0] : "");
            qt = std::make_unique<QApplication>(argc, argv);
            held.swap(start.Held);
            previous = start.Previous;
        }
        for (const THeld& message : held) {
            const QMessageLogContext context(message.File.Get(), message.Line,
                                             message.Function.Get(), message.Category.Get());
            previous(message.Type, context, message.Text);
        }
        return qt;
    }

    // Why no display opened, from the variables that choose it.
    static std::string Problem() {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        std::string displays;
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
            const QByteArray value = qgetenv(name);
            if (value.isEmpty())
                continue;
            displays +=
                (displays.empty() ? "" : " or ") + std::string(name) + "=" + value.toStdString();
        }
        if (!platform.isEmpty())
            return "the platform QT_QPA_PLATFORM=" + platform.toStdString() +
                   " could not be started" + (displays.empty() ? "" : " (" + displays + ")");
        if (displays.empty())
            return "neither DISPLAY nor WAYLAND_DISPLAY is set";
        return "no display server answers at " + displays;
    }

private:
    // A copy of a text of a message's context, null as it was null (the strings may belong
    // to a plugin that did not stay).
    struct TText {
        explicit TText(const char* text) : Null(text == nullptr), Text(text ? text : "") {}
        const char* Get() const { return Null ? nullptr : Text.c_str(); }
        bool Null;
        std::string Text;
    };
    struct THeld {
        QtMsgType Type;
        TText File;
        int Line;
        TText Function;
        TText Category;
        QString Text;
    };

    explicit TDisplayStart(const std::string& path)
        : Program(path.substr(path.find_last_of('/') + 1)) {
        Current = this;
        Previous = qInstallMessageHandler(Handle);
    }
    ~TDisplayStart() {
        qInstallMessageHandler(Previous);
        Current = nullptr;
    }
    TDisplayStart(const TDisplayStart&) = delete;
    TDisplayStart& operator=(const TDisplayStart&) = delete;

    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        TDisplayStart& start = *Current;
        if (type == QtFatalMsg) {
            // Ended here: Qt would abort, and the half-made application must not be unwound.
            const std::string line = (start.Program.empty() ? "" : start.Program + ": ") +
                                     "cannot open the display: " + Problem() + "\n";
            std::fputs(line.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(1);
        }
        start.Held.push_back(THeld{type, TText(context.file), context.line, TText(context.function),
                                   TText(context.category), text});
    }

    static inline TDisplayStart* Current = nullptr;
    std::string Program;
    QtMessageHandler Previous = nullptr;
    std::vector<THeld> Held;
};

class TQtApplicationPeer : public TApplicationPeer {
public:
    TQtApplicationPeer(int& argc, char** argv) : Qt(TDisplayStart::Open(argc, argv)) {
        // The main form's closing ends the program, whatever other windows are open.
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::setStyle(new THintStyle); // Qt owns the style
    }

    void SetTitle(const std::string& title) override {
        QApplication::setApplicationDisplayName(QString());
        QApplication::setApplicationName(ToQString(title));
    }

    void SetDesktopName(const std::string& name) override {
        // Wayland matches windows to the desktop entry by this, the app id.
        QGuiApplication::setDesktopFileName(ToQString(name));
        DesktopName = ToQString(name);
    }

    void SetIcon(const std::vector<std::string>& pictureFiles) override {
        // An installed game's icon theme holds every size of the icon; a game run from its
        // build has only the pictures in its working directory.
        QIcon icon = DesktopName.isEmpty() || !DesktopMayHaveIcon(DesktopName)
                         ? QIcon()
                         : QIcon::fromTheme(DesktopName);
        if (!icon.isNull()) {
            QApplication::setWindowIcon(icon);
            return;
        }
        for (const std::string& file : pictureFiles) {
            TBitmap picture;
            if (picture.LoadPicture(file))
                icon.addPixmap(ToQPixmap(picture));
        }
        QApplication::setWindowIcon(icon);
    }

    int RunLoop() override { return QApplication::exec(); }
    void Quit() override { QCoreApplication::exit(0); }

    void CancelHint() override {
        QToolTip::hideText();
        // Qt fades a hint out over a moment; the program wants it gone now. Closing the hint
        // window at once (it is Qt's own top-level tooltip window) also lets the next hint
        // start afresh after the full pause.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowType() == Qt::ToolTip)
                delete window;
        }
    }

    void AwaitFirstFrame() override { FirstFrame.Start(); }

    void ShowBox(TBoxKind kind, const std::string& caption, const std::string& text) override {
        QMessageBox box(kind == bkError ? QMessageBox::Critical : QMessageBox::Warning,
                        ToQString(caption), ToQString(text), QMessageBox::Ok);
        box.setObjectName(kind == bkError ? ErrorBoxName : HelpMessageBoxName);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

private:
    std::unique_ptr<QApplication> Qt;
    TFirstFrameWatch FirstFrame;
    QString DesktopName;
};

} // namespace

std::unique_ptr<TApplicationPeer> MakeApplicationPeer(int& argc, char** argv) {
    return std::make_unique<TQtApplicationPeer>(argc, argv);
}

} // namespace tk
