// Helpers of the win tests: typing into the name dialog and answering it and the hall of fame.
#pragma once

#include "GameFixture.h"

#include "toolkit/Dialogs.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

// Types text into a line edit as key presses that carry the text (also Cyrillic), one per
// character as a keyboard sends them.
inline void TypeText(QLineEdit* edit, const QString& text) {
    for (const char32_t code : text.toUcs4()) {
        const QString ch = QString::fromUcs4(&code, 1);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, ch);
        QApplication::sendEvent(edit, &release);
    }
}

// What a test saw of the name dialog and the hall of fame after a win.
struct TWinDialogs {
    QString Caption;
    QString Prompt;
    QString InitialText;
    int MaxLength = 0;
    QString FameName; // the hall of fame's line of the game's category
    QString FameTime;
};

// Queues the answers for a win that beats the record: the name dialog gets `name` typed
// (when `accept`, then OK, else Cancel), and the hall of fame is read and closed with OK.
inline void AnswerWinDialogs(TModalAnswers& answers, TWinDialogs& seen, const QString& name,
                             bool accept, int category) {
    answers.Add([&seen, name, accept](QWidget* dialog) {
        ASSERT_EQ(dialog->objectName(), InputDialogName);
        seen.Caption = dialog->windowTitle();
        seen.Prompt = dialog->findChild<QLabel*>(InputPromptName)->text();
        auto* edit = dialog->findChild<QLineEdit*>(InputEditName);
        seen.InitialText = edit->text();
        seen.MaxLength = edit->maxLength();
        TypeText(edit, name);
        dialog->findChild<QAbstractButton*>(accept ? InputOkButtonName : InputCancelButtonName)
            ->click();
    });
    answers.Add([&seen, category](QWidget* dialog) {
        auto* fame = qobject_cast<TOKBottomDlg*>(dialog);
        ASSERT_NE(fame, nullptr);
        const TLabel* names[] = {fame->Label2, fame->Label5, fame->Label8};
        const TLabel* times[] = {fame->Label3, fame->Label6, fame->Label9};
        seen.FameName = names[category - 1]->Caption();
        seen.FameTime = times[category - 1]->Caption();
        QTest::mouseClick(fame->OKBtn, Qt::LeftButton);
    });
}
