// Helpers of the win tests: typing into the name dialog and answering it and the hall of fame.
#pragma once

#include "GameFixture.h"

#include "toolkit/Dialogs.h"

#include <string>
#include <vector>

// What a test saw of the name dialog and the hall of fame after a win.
struct TWinDialogs {
    std::string Caption;
    std::vector<std::string> Prompt;
    std::string InitialText;
    int MaxLength = 0;
    std::string FameName; // the hall of fame's line of the game's category
    std::string FameTime;
};

// Queues the answers for a win that beats the record: the name dialog gets `name` typed
// (when `accept`, then OK, else Cancel), and the hall of fame is read and closed with OK.
inline void AnswerWinDialogs(TModalAnswers& answers, TWinDialogs& seen, const std::string& name,
                             bool accept, int category) {
    answers.Add([&seen, name, accept] {
        ASSERT_EQ(drv::ModalName(), tk::InputDialogName);
        seen.Caption = drv::ModalCaption();
        seen.Prompt = drv::ModalTexts();
        seen.InitialText = drv::ModalEditText();
        seen.MaxLength = drv::ModalEditMaxLength();
        drv::TypeText(name);
        EXPECT_TRUE(drv::PressModalButton(accept ? "OK" : "Cancel"));
    });
    answers.Add([&seen, category] {
        auto* fame = dynamic_cast<TOKBottomDlg*>(drv::ModalForm());
        ASSERT_NE(fame, nullptr);
        const tk::TLabel* names[] = {fame->Label2, fame->Label5, fame->Label8};
        const tk::TLabel* times[] = {fame->Label3, fame->Label6, fame->Label9};
        seen.FameName = names[category - 1]->Caption();
        seen.FameTime = times[category - 1]->Caption();
        drv::Click(*fame->OKBtn);
    });
}
