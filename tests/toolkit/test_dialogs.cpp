// Tests of the standard dialogs, answered as a player would, through their real widgets.
#include "test_app_modal.h"

#include "toolkit/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

template <class T> T* Find(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// The exit question must show its texts and buttons, Yes first and default, and only a
// deliberate Yes may answer Yes: Esc and the close box answer No.
TEST(ConfirmDialog, ShowsTextsAndAnswersYesOrNo) {
    struct TCase {
        const char* Name;
        int Key; // 0: click the named button; otherwise press this key
        const char* Button;
        TModalResult Expected;
    };
    const TCase cases[] = {
        {"click Yes", 0, ConfirmYesButtonName, mrYes},
        {"click No", 0, ConfirmNoButtonName, mrNo},
        {"Enter takes the default", Qt::Key_Return, nullptr, mrYes},
        {"Esc answers No", Qt::Key_Escape, nullptr, mrNo},
        {"close box answers No", -1, nullptr, mrNo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString yesText, noText;
        bool yesDefault = false;
        TModalAnswer answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            auto* yes = Find<QPushButton>(box, ConfirmYesButtonName);
            auto* no = Find<QPushButton>(box, ConfirmNoButtonName);
            ASSERT_NE(yes, nullptr);
            ASSERT_NE(no, nullptr);
            yesText = yes->text();
            noText = no->text();
            yesDefault = box->defaultButton() == yes;
            if (c.Key == 0)
                QTest::mouseClick(Find<QPushButton>(box, c.Button), Qt::LeftButton);
            else if (c.Key == -1)
                box->close();
            else
                QTest::keyClick(box, static_cast<Qt::Key>(c.Key));
        });
        EXPECT_EQ(MessageDlgConfirm(QStringLiteral("Выйти из игры?")), c.Expected);
        EXPECT_FALSE(answer.TimedOut);
        EXPECT_EQ(title, QStringLiteral("Confirm"));
        EXPECT_EQ(text, QStringLiteral("Выйти из игры?"));
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(yesText, QStringLiteral("&Yes"));
        EXPECT_EQ(noText, QStringLiteral("&No"));
        EXPECT_TRUE(yesDefault);
    }
}

// The name input must show caption, prompt and initial text, keep the value on Cancel or
// Esc, and return the typed text on OK or Enter.
TEST(InputDialog, ShowsTextsAndReturnsOnlyAcceptedText) {
    struct TCase {
        const char* Name;
        bool Accept;
        bool UseKeys;
        bool Expected;
        const char* Value;
    };
    const TCase cases[] = {
        {"OK button", true, false, true, "Вася"},
        {"Enter", true, true, true, "Вася"},
        {"Cancel button", false, false, false, "Неизвестен"},
        {"Esc", false, true, false, "Неизвестен"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString title, prompt, initial, okText, cancelText;
        bool okDefault = false;
        TModalAnswer answer([&](QWidget* modal) {
            title = modal->windowTitle();
            auto* label = Find<QLabel>(modal, InputPromptName);
            auto* edit = Find<QLineEdit>(modal, InputEditName);
            auto* ok = Find<QPushButton>(modal, InputOkButtonName);
            auto* cancel = Find<QPushButton>(modal, InputCancelButtonName);
            ASSERT_TRUE(label && edit && ok && cancel);
            prompt = label->text();
            initial = edit->text();
            okText = ok->text();
            cancelText = cancel->text();
            okDefault = ok->isDefault();
            edit->clear();
            edit->insert(QStringLiteral("Вася")); // QTest types ASCII only
            if (c.UseKeys)
                QTest::keyClick(edit, c.Accept ? Qt::Key_Return : Qt::Key_Escape);
            else
                QTest::mouseClick(c.Accept ? ok : cancel, Qt::LeftButton);
        });
        QString value = QStringLiteral("Неизвестен");
        EXPECT_EQ(InputQuery(QStringLiteral("Новый рекорд"), QStringLiteral("Ваше имя:"), value),
                  c.Expected);
        EXPECT_FALSE(answer.TimedOut);
        EXPECT_EQ(value, QString::fromUtf8(c.Value));
        EXPECT_EQ(title, QStringLiteral("Новый рекорд"));
        EXPECT_EQ(prompt, QStringLiteral("Ваше имя:"));
        EXPECT_EQ(initial, QStringLiteral("Неизвестен"));
        EXPECT_EQ(okText, QStringLiteral("OK"));
        EXPECT_EQ(cancelText, QStringLiteral("Cancel"));
        EXPECT_TRUE(okDefault);
    }
}

// The name may not grow past 255 characters, however much is typed or pasted.
TEST(InputDialog, TextIsLimitedTo255Characters) {
    int maxLength = 0;
    TModalAnswer answer([&](QWidget* modal) {
        auto* edit = Find<QLineEdit>(modal, InputEditName);
        ASSERT_NE(edit, nullptr);
        maxLength = edit->maxLength();
        edit->clear();
        QTest::keyClicks(edit, QString(300, QLatin1Char('x')));
        edit->insert(QStringLiteral("яяя"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString value = QString(400, QLatin1Char('a')); // an initial text too long is cut too
    ASSERT_TRUE(InputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    EXPECT_EQ(maxLength, 255);
    EXPECT_EQ(value, QString(255, QLatin1Char('x')));
}

} // namespace
