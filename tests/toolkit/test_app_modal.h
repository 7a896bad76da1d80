// Test helper: answers the next modal window from a timer, and closes any left open.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>

// Watches for a modal window every few milliseconds and hands the first one to `answer`,
// once. If none is answered within `timeoutMs`, every modal window still open is closed so
// that a fault fails the test instead of hanging it.
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void(QWidget*)> answer, int timeoutMs = 5000)
        : Answer(std::move(answer)) {
        Poll.setInterval(5);
        QObject::connect(&Poll, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            Poll.stop();
            Answered = true;
            Answer(modal);
        });
        Poll.start();
        Fallback.setSingleShot(true);
        QObject::connect(&Fallback, &QTimer::timeout, [this] {
            Poll.stop();
            TimedOut = true;
            CloseAllModal();
        });
        Fallback.start(timeoutMs);
    }
    ~TModalAnswer() {
        Poll.stop();
        Fallback.stop();
    }
    TModalAnswer(const TModalAnswer&) = delete;
    TModalAnswer& operator=(const TModalAnswer&) = delete;

    static void CloseAllModal() {
        for (int guard = 0; guard < 20; ++guard) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal)
                modal->hide();
        }
    }

    bool Answered = false;
    bool TimedOut = false;

private:
    std::function<void(QWidget*)> Answer;
    QTimer Poll;
    QTimer Fallback;
};
