// The Qt backend's form: a top-level QWidget with fixed size, the close box, keys and modal loop.
#include "toolkit/Form.h"
#include "toolkit/qt/QtPeer.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>

namespace tk {

namespace {

class TFormWidget : public QWidget {
public:
    explicit TFormWidget(TForm& form) : Form(form) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        // The close box takes the same path as Close(); the form hides itself when it closes.
        event->ignore();
        Form.Close();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (Form.KeyPressed(UnmodifiedKey(*event), ControlOf(focusWidget())))
            return;
        QWidget::keyPressEvent(event);
    }

private:
    TForm& Form;
};

class TQtFormPeer : public TQtPeer<TFormPeer> {
public:
    explicit TQtFormPeer(TForm& form) : TQtPeer(form, new TFormWidget(form)) {
        // The peer owns the widget and deletes it; closing must not.
        W()->setAttribute(Qt::WA_DeleteOnClose, false);
        ApplyWindowFlags(bsSingle);
    }
    // Ends a modal loop still running. The widget is deleted after this body, which is how
    // RunModal learns that the peer is gone.
    ~TQtFormPeer() override {
        if (Loop)
            Loop->exit(0);
    }

    void SetBorderStyle(int style) override { ApplyWindowFlags(style); }

    void SetCaption(const std::string& caption) override {
        W()->setWindowTitle(ToQString(caption));
    }

    void SetClientSize(int width, int height) override { W()->setFixedSize(width, height); }

    void MoveFrameTo(int left, int top) override { W()->move(left, top); }

    void CentreOnScreen() override {
        QScreen* screen = W()->screen() ? W()->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QRect frame = W()->frameGeometry();
        // A 400 by 300 frame on a free area of 1920 by 1040 at (0, 0) goes to (760, 370).
        W()->move(area.left() + (area.width() - frame.width()) / 2,
                  area.top() + (area.height() - frame.height()) / 2);
    }

    void SetColor(TColor color) override {
        QPalette p = W()->palette();
        p.setColor(QPalette::Window, ToQColor(color));
        W()->setPalette(p);
        W()->setAutoFillBackground(true);
    }

    void Show() override {
        W()->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            W()->raise(); // the offscreen platform used by tests has no window stack
        W()->activateWindow();
    }

    void Hide() override { W()->hide(); }

    void BeginModal() override {
        W()->setWindowModality(Qt::ApplicationModal);
        Ending = false;
    }

    bool RunModal() override {
        QPointer<QWidget> self(W());
        QEventLoop loop;
        Loop = &loop;
        if (W()->isVisible() && !Ending)
            loop.exec(QEventLoop::DialogExec);
        if (!self)
            return false;
        Loop = nullptr;
        W()->hide();
        W()->setWindowModality(Qt::NonModal);
        return true;
    }

    void EndModal() override {
        Ending = true;
        if (Loop)
            Loop->exit(0);
    }

    void SetTabOrder(const std::vector<TControl*>& controls) override {
        QWidget* previous = nullptr;
        // Links neighbours in order: A, B, C gives A to B, then B to C. A null entry makes no link
        // on either side.
        for (TControl* control : controls) {
            QWidget* w = control ? WidgetOf(*control) : nullptr;
            if (previous && w)
                QWidget::setTabOrder(previous, w);
            previous = w;
        }
    }

private:
    void ApplyWindowFlags(int style) {
        // CustomizeWindowHint drops Qt's default buttons, so just those named here appear and
        // there is no maximize button.
        Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (style == bsSingle)
            flags |= Qt::Window | Qt::WindowMinimizeButtonHint;
        else
            flags |= Qt::Dialog;
        // setWindowFlags() hides a visible window, so its state is read first and the window shown
        // again afterwards.
        const bool wasVisible = W()->isVisible();
        W()->setWindowFlags(flags);
        if (wasVisible)
            W()->show();
    }

    QEventLoop* Loop = nullptr; // the running nested loop of a modal showing, not owned
    bool Ending = false;        // the modal run was ended (perhaps before its loop began)
};

} // namespace

std::unique_ptr<TFormPeer> MakeFormPeer(TForm& form) {
    return std::make_unique<TQtFormPeer>(form);
}

} // namespace tk
