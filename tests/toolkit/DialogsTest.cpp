// Tests of the standard dialogs, answered as a player would, through the driver.
#include "ToolkitFixture.h"

#include "toolkit/Dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace tk;

namespace {

// What a test saw of the standard window on top.
struct TDialogSeen {
    std::string Name;
    std::string Caption;
    std::vector<std::string> Texts;
    std::string EditText;
};

TDialogSeen SeeDialog() {
    return TDialogSeen{drv::ModalName(), drv::ModalCaption(), drv::ModalTexts(),
                       drv::ModalEditText()};
}

// The question must show its texts, and only a deliberate answer may take the side that is
// not the default: Enter takes the default button (Yes unless No is asked for), Esc and the
// close box answer No whichever is the default.
TEST(ConfirmDialog, ShowsItsQuestionAndAnswersYesOrNo) {
    const std::function<void()> clickYes = [] { EXPECT_TRUE(drv::PressModalButton("&Yes")); };
    const std::function<void()> clickNo = [] { EXPECT_TRUE(drv::PressModalButton("&No")); };
    const std::function<void()> enter = [] { drv::Key(drv::vkReturn); };
    const std::function<void()> escape = [] { drv::Key(drv::vkEscape); };
    const std::function<void()> closeBox = [] { drv::CloseModal(); };
    const struct {
        const char* Name;
        TModalResult Default;
        std::function<void()> Answer;
        TModalResult Expected;
    } cases[] = {
        {"click Yes", mrYes, clickYes, mrYes},
        {"click No", mrYes, clickNo, mrNo},
        {"Enter takes the default", mrYes, enter, mrYes},
        {"Esc answers No", mrYes, escape, mrNo},
        {"close box answers No", mrYes, closeBox, mrNo},
        {"No the default: click Yes", mrNo, clickYes, mrYes},
        {"No the default: click No", mrNo, clickNo, mrNo},
        {"No the default: Enter answers No", mrNo, enter, mrNo},
        {"No the default: Esc answers No", mrNo, escape, mrNo},
        {"No the default: close box answers No", mrNo, closeBox, mrNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogSeen seen;
        TModalAnswer answer([&] {
            seen = SeeDialog();
            EXPECT_EQ(drv::ModalForm(), nullptr);
            c.Answer();
        });
        EXPECT_EQ(MessageDlgConfirm("Выйти из игры?", c.Default), c.Expected);
        EXPECT_FALSE(answer.TimedOut);
        EXPECT_EQ(seen.Name, ConfirmDialogName);
        EXPECT_EQ(seen.Caption, "Confirm");
        EXPECT_EQ(seen.Texts, std::vector<std::string>{"Выйти из игры?"});
        EXPECT_FALSE(drv::ModalOpen());
    }
}

// The name input must show caption, prompt and the initial text (selected, so typing
// replaces it), keep the value on Cancel, Esc or the close box, and return the typed text,
// Cyrillic included, on OK or Enter.
TEST(InputDialog, ShowsTextsAndReturnsOnlyAcceptedText) {
    const struct {
        const char* Name;
        std::function<void()> Answer;
        bool Expected;
        const char* Value;
    } cases[] = {
        {"OK button", [] { EXPECT_TRUE(drv::PressModalButton("OK")); }, true, "Вася"},
        {"Enter", [] { drv::Key(drv::vkReturn); }, true, "Вася"},
        {"keypad Enter", [] { drv::Key(drv::vkKeypadEnter); }, true, "Вася"},
        {"Cancel button", [] { EXPECT_TRUE(drv::PressModalButton("Cancel")); }, false,
         "Неизвестен"},
        {"Esc", [] { drv::Key(drv::vkEscape); }, false, "Неизвестен"},
        {"close box", [] { drv::CloseModal(); }, false, "Неизвестен"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDialogSeen seen;
        TModalAnswer answer([&] {
            seen = SeeDialog();
            drv::TypeText("Вася");
            c.Answer();
        });
        std::string value = "Неизвестен";
        EXPECT_EQ(InputQuery("Новый рекорд", "Ваше имя:", value), c.Expected);
        EXPECT_FALSE(answer.TimedOut);
        EXPECT_EQ(value, c.Value);
        EXPECT_EQ(seen.Name, InputDialogName);
        EXPECT_EQ(seen.Caption, "Новый рекорд");
        EXPECT_EQ(seen.Texts, std::vector<std::string>{"Ваше имя:"});
        EXPECT_EQ(seen.EditText, "Неизвестен");
    }
}

// The name may not grow past 255 characters, however much is typed, and an initial text
// that is too long is cut too.
TEST(InputDialog, TextIsLimitedTo255Characters) {
    int maxLength = 0;
    std::size_t initialLength = 0;
    TModalAnswer answer([&] {
        maxLength = drv::ModalEditMaxLength();
        initialLength = drv::ModalEditText().size();
        drv::TypeText(std::string(300, 'x'));
        drv::TypeText("яяя");
        drv::Key(drv::vkReturn);
    });
    std::string value(400, 'a');
    ASSERT_TRUE(InputQuery("c", "p", value));
    EXPECT_EQ(maxLength, InputQueryMaxLength);
    EXPECT_EQ(InputQueryMaxLength, 255);
    EXPECT_EQ(initialLength, 255u);
    EXPECT_EQ(value, std::string(255, 'x'));
}

} // namespace
