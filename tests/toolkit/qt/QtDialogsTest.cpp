// The Qt backend's standard windows and hints: message boxes, the input dialog, tooltips.
#include "QtPrint.h"
#include "ToolkitFixture.h"

#include "toolkit/Application.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/PaintBox.h"
#include "toolkit/qt/QtCommon.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace tk;

namespace {

// What a test saw of a message box.
struct TBoxSeen {
    QString Name;
    QString Title;
    QString Text;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    Qt::TextFormat Format = Qt::AutoText;
    QStringList Buttons;
    QString DefaultButton;
};

TBoxSeen SeeBox() {
    TBoxSeen seen;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    EXPECT_NE(box, nullptr);
    if (box == nullptr)
        return seen;
    seen.Name = box->objectName();
    seen.Title = box->windowTitle();
    seen.Text = box->text();
    seen.Icon = box->icon();
    seen.Format = box->textFormat();
    for (QAbstractButton* button : box->buttons())
        seen.Buttons << button->text();
    if (box->defaultButton() != nullptr)
        seen.DefaultButton = box->defaultButton()->text();
    return seen;
}

// The exit question is a question box with Yes first and default, No second, its text plain.
TEST(QtConfirmDialog, IsAQuestionBoxWithYesAsTheDefault) {
    TBoxSeen seen;
    TModalAnswer answer([&] {
        seen = SeeBox();
        drv::PressModalButton("&No");
    });
    EXPECT_EQ(MessageDlgConfirm("Выйти <b>из</b> игры?"), mrNo);
    EXPECT_EQ(seen.Name, QString::fromLatin1(ConfirmDialogName));
    EXPECT_EQ(seen.Title, QStringLiteral("Confirm"));
    EXPECT_EQ(seen.Text, QStringLiteral("Выйти <b>из</b> игры?"));
    EXPECT_EQ(seen.Icon, QMessageBox::Question);
    EXPECT_EQ(seen.Format, Qt::PlainText);
    EXPECT_EQ(seen.Buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    EXPECT_EQ(seen.DefaultButton, QStringLiteral("&Yes"));

    // Asked for, No is the default instead, and Yes stays first.
    TModalAnswer noAnswer([&] {
        seen = SeeBox();
        drv::PressModalButton("&No");
    });
    EXPECT_EQ(MessageDlgConfirm("Выйти?", mrNo), mrNo);
    EXPECT_EQ(seen.Buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    EXPECT_EQ(seen.DefaultButton, QStringLiteral("&No"));
}

// The error box is a critical box with one OK button, and the message is plain text.
TEST(QtErrorBox, IsACriticalBoxWithOneButtonAndPlainText) {
    TBoxSeen seen;
    TModalAnswer answer([&] {
        seen = SeeBox();
        drv::PressModalButton("OK");
    });
    ClickAButtonThatThrows("Файл <b>tsl.cfg</b> занят");
    ASSERT_TRUE(answer.Answered);
    EXPECT_EQ(seen.Name, QString::fromLatin1(ErrorBoxName));
    EXPECT_EQ(seen.Title, QStringLiteral("Tessellon"));
    EXPECT_EQ(seen.Text, QStringLiteral("Файл <b>tsl.cfg</b> занят."));
    EXPECT_EQ(seen.Icon, QMessageBox::Critical);
    EXPECT_EQ(seen.Format, Qt::PlainText);
    EXPECT_EQ(seen.Buttons.size(), 1);
}

// The help engine's own messages come in a warning box, not the program's error box.
TEST(QtErrorBox, HelpMessagesComeInAWarningBox) {
    Application().SetHelpFile("no such help file.hlp");
    TBoxSeen seen;
    TModalAnswer answer([&] {
        seen = SeeBox();
        drv::PressModalButton("OK");
    });
    EXPECT_FALSE(Application().HelpContext(10));
    Application().SetHelpFile("");
    EXPECT_EQ(seen.Name, QString::fromLatin1(HelpMessageBoxName));
    EXPECT_EQ(seen.Icon, QMessageBox::Warning);
    EXPECT_EQ(seen.Format, Qt::PlainText);
}

// The name input has OK as its default button, plain-text prompt and a 255-character edit.
TEST(QtInputDialog, OkIsTheDefaultAndThePromptIsPlainText) {
    bool okDefault = false;
    QString okText, cancelText, prompt;
    Qt::TextFormat format = Qt::AutoText;
    int maxLength = 0;
    TModalAnswer answer([&] {
        QWidget* dialog = QApplication::activeModalWidget();
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                okDefault = true;
                okText = button->text();
            } else {
                cancelText = button->text();
            }
        }
        auto* label = dialog->findChild<QLabel*>();
        prompt = label->text();
        format = label->textFormat();
        maxLength = dialog->findChild<QLineEdit*>()->maxLength();
        drv::Key(drv::vkEscape);
    });
    std::string value = "Неизвестен";
    EXPECT_FALSE(InputQuery("Новый рекорд", "<b>Ваше</b> имя:", value));
    EXPECT_TRUE(okDefault);
    EXPECT_EQ(okText, QStringLiteral("OK"));
    EXPECT_EQ(cancelText, QStringLiteral("Cancel"));
    EXPECT_EQ(prompt, QStringLiteral("<b>Ваше</b> имя:"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(maxLength, 255);
}

// Hints must appear after the platform's ordinary pause of 500 ms, not Qt's own 700 ms, and
// a hint after a cancelled one waits as long (Qt's own rule would show it after 20 ms).
TEST(QtHints, WakeUpDelayIsTheHintPauseAndNoHintFollowsEarly) {
    QWidget widget;
    EXPECT_EQ(widget.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 500);
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay), 0);
}

// A control's hint reaches Qt's hint display when Qt asks for it, and cancelling takes the
// hint window away at once, not after Qt's fade.
TEST(QtHints, ControlHintIsShownByQtsTooltipAndCancelled) {
    TForm form;
    form.SetClientSize(200, 100);
    auto* box = new TPaintBox(&form);
    box->SetBounds(6, 3, 69, 69);
    box->SetHint("Подсказка");
    form.Show();
    Pump();
    QWidget* widget = WidgetOf(*box);
    QHelpEvent help(QEvent::ToolTip, QPoint(60, 40), widget->mapToGlobal(QPoint(60, 40)));
    QApplication::sendEvent(widget, &help);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Подсказка"));
    Application().CancelHint();
    EXPECT_FALSE(QToolTip::isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->windowType(), Qt::ToolTip) << "a hint window stays";
}

} // namespace
