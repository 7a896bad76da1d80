// Window tests of the main menu: start-up, loading, starting a game and shutting down.
#include "GameFixture.h"
#include "HeldLock.h"

#include "core/MenuSector.h"
#include "records/ChampionsFile.h"
#include "records/Cp1251.h"
#include "toolkit/Help.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tk;

class TMainMenuTest : public TGameTest {
protected:
    // A game with a changed table whose save at closing fails (a directory stands in the
    // file's place), closed once: the failure is shown and the game stays.
    void FailTheFirstSave() {
        StartProgram();
        StartGame(1);
        ResetChampions(Form1->Champions, Form2->RecordsChanged);
        ASSERT_TRUE(fs::create_directory(WorkFile("tsl.cfg")));
        std::string message;
        Answers->Add(AcceptErrorBox(&message));
        drv::CloseWindow(*Form2);
        Pump();
        EXPECT_EQ(message, "File access denied.");
        EXPECT_FALSE(Application().Terminated());
        EXPECT_TRUE(Form2->Visible());
        EXPECT_FALSE(Form1->Visible());
    }

    // Closes the game window once more after a failed save, answers the question that must
    // come with `answer`, and returns its texts.
    std::vector<std::string> CloseAndAnswerTheQuestion(std::function<void()> answer) {
        std::vector<std::string> question;
        Answers->Add([&question, answer = std::move(answer)] {
            EXPECT_EQ(drv::ModalName(), ConfirmDialogName);
            question = drv::ModalTexts();
            answer();
        });
        drv::CloseWindow(*Form2);
        Pump();
        return question;
    }
    static inline const std::vector<std::string> LeaveQuestion = {
        "Не удалось сохранить таблицу чемпионов. Выйти без сохранения?"};
};

using MainMenu = TMainMenuTest;

// The player's first sight: the menu's geometry, texts, choice and focus must be as designed.
TEST_F(MainMenu, StartsWithItsControlsTheMiddleSizeChosenAndTheStartButtonFocused) {
    StartProgram();
    ASSERT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form1->Caption(), "Tessellon");
    EXPECT_EQ(Form1->ClientWidth(), 257);
    EXPECT_EQ(Form1->ClientHeight(), 217);
    EXPECT_EQ(Form1->Left(), 298);
    EXPECT_EQ(Form1->Top(), 112);
    EXPECT_TRUE(Form1->Font().Bold);

    EXPECT_EQ(Form1->Image1->BoundsRect(), Rect(8, 8, 241, 57));
    EXPECT_EQ(Form1->RadioGroup1->BoundsRect(), Rect(28, 72, 201, 91));
    EXPECT_EQ(Form1->BitBtn1->BoundsRect(), Rect(16, 176, 97, 25));
    EXPECT_EQ(Form1->BitBtn2->BoundsRect(), Rect(144, 176, 97, 25));
    EXPECT_EQ(Form1->RadioGroup1->Caption(), "Выбери размер игрового поля");
    EXPECT_EQ(
        Form1->RadioGroup1->Items(),
        (std::vector<std::string>{"Новичок (8х8)", "Любитель (10х10)", "Профессионал (15х15)"}));
    EXPECT_EQ(Form1->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(Form1->BitBtn1->Caption(), "Поехали");
    EXPECT_EQ(Form1->BitBtn2->Caption(), "Зал Славы");
    EXPECT_EQ(Form1->BitBtn1->Margin(), 8);

    EXPECT_EQ(drv::FocusedControl(), Form1->BitBtn1);
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), Form1->BitBtn2)
        << "the hall of fame button is next in tab order";
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), Form1->RadioGroup1) << "then the size choice";
    EXPECT_EQ(Answers->Opened(), 0) << "no error box at a clean start";
}

// Every image of the set must be loaded, in order, for the field and the menu to show.
TEST_F(MainMenu, LoadsAllThirteenImagesAndTheDefaultChampions) {
    StartProgram();
    for (int i = 0; i < CellImageCount; ++i)
        EXPECT_FALSE(Form1->CellImages[i].Empty()) << i;
    for (int k = 0; k < MenuImageCount; ++k)
        EXPECT_EQ(Form1->MenuImage(k).Width(), MenuSide) << k;
    for (int category = 1; category <= 3; ++category)
        EXPECT_EQ(Form1->Champions[category], DefaultChampion());
}

// Enter and Space on the focused start button begin a game of the size chosen now.
TEST_F(MainMenu, EnterOrSpaceStartsAGameOfTheChosenSize) {
    StartProgram();
    const struct {
        int Choice;
        drv::TKey Key;
        int Size;
    } cases[] = {{1, drv::vkReturn, 10}, {0, drv::vkSpace, 8}, {2, drv::vkReturn, 15}};
    for (const auto& c : cases) {
        Form1->RadioGroup1->SetItemIndex(c.Choice);
        Form1->BitBtn1->SetFocus();
        drv::Key(*Form1->BitBtn1, c.Key);
        Pump();
        EXPECT_TRUE(Form2->Visible()) << c.Size;
        EXPECT_FALSE(Form1->Visible()) << c.Size;
        EXPECT_EQ(Form1->Board.Size, c.Size);
        EXPECT_EQ(Form2->StringGrid1->ColCount(), c.Size);
        ClickSector(1); // back to the main menu
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form2->Visible());
    }
}

// The game window is made only after the main menu's first frame; a player who starts at
// once, before that frame is drawn, must still get the game of the size shown.
TEST_F(MainMenu, StartButtonAtOnceAfterTheStartOpensTheGame) {
    const struct {
        const char* Name;
        void (*Press)();
    } cases[] = {{"click", [] { drv::Click(*Form1->BitBtn1); }},
                 {"Enter", [] { drv::Key(*Form1->BitBtn1, drv::vkReturn); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowMainMenu();
        EXPECT_EQ(Form2, nullptr) << "the main menu's first frame waits for no other window";
        c.Press();
        ASSERT_NE(Form2, nullptr);
        Pump();
        EXPECT_TRUE(Form2->Visible());
        EXPECT_FALSE(Form1->Visible());
        EXPECT_EQ(Form2->StringGrid1->ColCount(), 10);
        drv::ResetApplication();
    }
}

// Without changes the champions file must not appear or be rewritten at exit.
TEST_F(MainMenu, ClosingWithoutChangesWritesNoFile) {
    StartProgram();
    EXPECT_TRUE(Form1->Close());
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(fs::exists(WorkFile("tsl.cfg")));
}

// Closing the game window ends the program and must not lose a new champion.
TEST_F(MainMenu, ClosingTheGameWindowEndsTheProgramAndSavesAChangedTable) {
    StartProgram();
    StartGame(0);
    EnterChampion(Form1->Champions, 1, 42, "Ann", Form2->RecordsChanged);
    drv::CloseWindow(*Form2); // the close box
    Pump();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(Form2->Visible());
    const TChampionsImage expected = FormatChampions(Form1->Champions);
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")), std::string(expected.begin(), expected.end()));
}

// A save that fails must keep the game on screen so the champion is not lost; the next
// close must try again.
TEST_F(MainMenu, AFailedSaveKeepsBothWindowsAndTheNextCloseSaves) {
    FailTheFirstSave();
    EXPECT_EQ(Form2->RecordsChanged, 1);

    ASSERT_TRUE(fs::remove(WorkFile("tsl.cfg")));
    drv::CloseWindow(*Form2);
    Pump();
    EXPECT_TRUE(Application().Terminated());
    EXPECT_EQ(ReadFile(WorkFile("tsl.cfg")).size(), 84u);
}

// A save that keeps failing must not trap the player, nor lose the champion to a key: the
// second failed close asks whether to leave without saving; No, Enter (No is the default)
// and Esc keep the game, only Yes ends it, with the file untouched.
TEST_F(MainMenu, ASaveThatFailsAgainAsksAndOnlyYesEndsWithoutSaving) {
    FailTheFirstSave();

    const std::pair<const char*, std::function<void()>> keeps[] = {
        {"No", Press("&No")},
        {"Enter", [] { drv::Key(drv::vkReturn); }},
        {"Esc", [] { drv::Key(drv::vkEscape); }},
    };
    for (const auto& [name, answer] : keeps) {
        SCOPED_TRACE(name);
        EXPECT_EQ(CloseAndAnswerTheQuestion(answer), LeaveQuestion);
        EXPECT_FALSE(Application().Terminated());
        EXPECT_TRUE(Form2->Visible());
    }

    EXPECT_EQ(CloseAndAnswerTheQuestion(Press("&Yes")), LeaveQuestion);
    EXPECT_TRUE(Application().Terminated());
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(fs::is_directory(WorkFile("tsl.cfg"))) << "nothing was written";
    EXPECT_EQ(Answers->Opened(), 5);
}

// A short champions file is reported, yet the images still load, the records it holds whole
// are the player's (shown in the hall of fame, kept by the save at closing), and the file as
// it was is kept aside beside the new one.
TEST_F(MainMenu, AShortChampionsFileKeepsItsWholeRecordsAndACopyAside) {
    TChampions stored;
    stored[1] = {"Ann", 50};
    stored[2] = {"Bob", 60};
    stored[3] = {"Cid", 70};
    const TChampionsImage full = FormatChampions(stored);
    const TChampion none = DefaultChampion();
    const TChampion newest{"New", 40};
    const struct {
        const char* Label;
        std::size_t Size;
        std::array<TChampion, CategoryCount> Shown;
    } cases[] = {
        {"no whole record", 20, {none, none, none}},
        {"one whole record", 40, {stored[1], none, none}},
        {"two whole records", 60, {stored[1], stored[2], none}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        for (const char* name : {"tsl.cfg", "tsl.cfg.damaged"})
            fs::remove(WorkFile(name));
        const std::string bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.Size));
        WriteFile(WorkFile("tsl.cfg"), bytes);
        std::string message;
        Answers->Add(AcceptErrorBox(&message));
        StartProgram();
        EXPECT_EQ(message, "Read beyond end of file.");
        EXPECT_TRUE(Form1->Visible());
        EXPECT_FALSE(Form1->MenuImage(8).Empty());

        std::vector<std::string> shown;
        Answers->Add([&shown] {
            const auto* dialog = dynamic_cast<TOKBottomDlg*>(drv::ModalForm());
            ASSERT_NE(dialog, nullptr);
            shown = {dialog->Label2->Caption(), dialog->Label3->Caption(),
                     dialog->Label5->Caption(), dialog->Label6->Caption(),
                     dialog->Label8->Caption(), dialog->Label9->Caption()};
            Press("O\xD0\x9A")();
        });
        drv::Click(*Form1->BitBtn2);
        Pump();
        std::vector<std::string> expected;
        for (const TChampion& champion : c.Shown)
            expected.insert(expected.end(),
                            {Cp1251ToUtf8(champion.Name), std::to_string(champion.Time)});
        EXPECT_EQ(shown, expected);

        StartGame(2);
        EnterChampion(Form1->Champions, 3, newest.Time, newest.Name, Form2->RecordsChanged);
        drv::CloseWindow(*Form2);
        Pump();
        EXPECT_TRUE(Application().Terminated());
        TChampions saved;
        LoadChampions(saved, WorkFile("tsl.cfg"));
        EXPECT_EQ(saved[1], c.Shown[0]);
        EXPECT_EQ(saved[2], c.Shown[1]);
        EXPECT_EQ(saved[3], newest);
        EXPECT_EQ(ReadFile(WorkFile("tsl.cfg.damaged")), bytes);
        EXPECT_EQ(Answers->Pending(), 0u);
        drv::ResetApplication();
    }
}

// A lock that another game holds must neither freeze the close nor lose the champion: the
// save gives up within its bound and fails as any failed save does, the second failure asks,
// and once the lock is free the next close saves.
TEST_F(MainMenu, ABusyLockFailsTheSaveWithinItsBoundAndTheNextClosesAskThenSave) {
    StartProgram();
    StartGame(1);
    EnterChampion(Form1->Champions, 2, 42, "Ann", Form2->RecordsChanged);
    Form1->SaveLockWait = std::chrono::milliseconds(300);
    auto held = std::make_unique<THeldLock>(WorkFile("tsl.cfg.lock"));
    ASSERT_TRUE(held->Held());

    std::string message;
    std::chrono::steady_clock::duration shownAfter{};
    const auto start = std::chrono::steady_clock::now();
    const auto accept = AcceptErrorBox(&message);
    Answers->Add([&] {
        shownAfter = std::chrono::steady_clock::now() - start;
        accept();
    });
    drv::CloseWindow(*Form2);
    Pump();
    EXPECT_EQ(message, "File is in use by another program.");
    EXPECT_GE(shownAfter, Form1->SaveLockWait);
    EXPECT_LT(shownAfter, Form1->SaveLockWait + std::chrono::seconds(20));
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(Form2->Visible());

    EXPECT_EQ(CloseAndAnswerTheQuestion([] { drv::Key(drv::vkEscape); }), LeaveQuestion);
    EXPECT_FALSE(Application().Terminated());
    EXPECT_TRUE(Form2->Visible());
    EXPECT_FALSE(fs::exists(WorkFile("tsl.cfg")));

    held.reset();
    drv::CloseWindow(*Form2);
    Pump();
    EXPECT_TRUE(Application().Terminated());
    TChampions saved;
    LoadChampions(saved, WorkFile("tsl.cfg"));
    EXPECT_EQ(saved[2], (TChampion{"Ann", 42}));
    EXPECT_EQ(Answers->Opened(), 2);
}

// A missing image stops the loading at that image, with the platform's message, and the
// later images stay empty.
TEST_F(MainMenu, AMissingImageIsReportedAndTheImagesAfterItAreNotLoaded) {
    ASSERT_TRUE(fs::remove(WorkFile("checked.bmp")));
    std::string message;
    Answers->Add(AcceptErrorBox(&message));
    StartProgram();
    EXPECT_EQ(message, "Cannot open file checked.bmp.");
    EXPECT_TRUE(Form1->Visible());
    EXPECT_FALSE(Form1->CellImages[ciDown].Empty());
    EXPECT_TRUE(Form1->CellImages[ciChecked].Empty());
    EXPECT_TRUE(Form1->CellImages[ciEmpty].Empty());
    EXPECT_TRUE(Form1->MenuImages[0].Empty());
}

// Without its pictures the sector menu still shows its sectors, and a press shows which.
TEST_F(MainMenu, MissingMenuPicturesAreDrawnAsStandInsOfTheSectors) {
    ASSERT_TRUE(fs::remove(WorkFile("menu1_0.bmp")));
    Answers->Add(AcceptErrorBox(nullptr));
    StartProgram();
    ASSERT_TRUE(Form1->MenuImages[0].Empty());
    const TBitmap& idle = Form1->MenuImage(0);
    ASSERT_EQ(idle.Width(), MenuSide);
    ASSERT_EQ(idle.Height(), MenuSide);
    for (int k = 1; k <= 8; ++k) {
        const TBitmap& pressed = Form1->MenuImage(k);
        ASSERT_EQ(pressed.Width(), MenuSide) << k;
        ASSERT_EQ(pressed.Height(), MenuSide) << k;
        // Every changed pixel lies in sector k, and most of the sector changed.
        int changed = 0;
        int inSector = 0;
        for (int y = 0; y < MenuSide; ++y)
            for (int x = 0; x < MenuSide; ++x) {
                const bool differs = pressed.Pixel(x, y) != idle.Pixel(x, y);
                if (SectorAt(x, y, MenuSide, MenuSide) == k) {
                    ++inSector;
                    changed += differs;
                } else {
                    EXPECT_FALSE(differs) << "sector " << k << " at " << x << "," << y;
                }
            }
        EXPECT_GT(changed, inSector * 3 / 4) << k;
    }
}

#ifndef _WIN32
// A FIFO in a data file's place must never block the start (opening it for reading would
// wait for a writer for ever): a bitmap is reported as not valid, the champions file as not
// accessible, a decoration is left out, and the main menu comes up either way.
TEST_F(MainMenu, AFifoInADataFilesPlaceNeitherBlocksNorStopsTheStart) {
    const struct {
        const char* File;
        const char* Message; // empty: no error box
    } cases[] = {
        {"up.bmp", "Bitmap image is not valid."},
        {"menu1_4.bmp", "Bitmap image is not valid."},
        {"tsl.cfg", "File access denied."},
        {"title.png", ""},
        {"glyph_start.png", ""},
        {"glyph_fame.png", ""},
        {"icon.png", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        fs::remove(WorkFile(c.File));
        ASSERT_EQ(mkfifo(WorkFile(c.File).c_str(), 0600), 0);
        std::string message;
        const int opened = Answers->Opened();
        if (*c.Message != '\0')
            Answers->Add(AcceptErrorBox(&message));
        Application().SetIcon({"icon.png"});
        StartProgram();
        EXPECT_TRUE(Form1->Visible());
        EXPECT_EQ(message, c.Message);
        EXPECT_EQ(Answers->Opened() - opened, *c.Message != '\0' ? 1 : 0);
        drv::ResetApplication();
        ASSERT_TRUE(fs::remove(WorkFile(c.File)));
        if (fs::exists(DataDir() / c.File))
            fs::copy_file(DataDir() / c.File, WorkFile(c.File));
    }
}

// A FIFO named like the help file is reported by the help engine instead of freezing the game.
TEST_F(MainMenu, AFifoInTheHelpFilesPlaceIsReportedByTheHelpEngine) {
    ASSERT_TRUE(fs::remove(WorkFile("tsl.hlp")));
    ASSERT_EQ(mkfifo(WorkFile("tsl.hlp").c_str(), 0600), 0);
    StartProgram();
    StartGame(1, 5);
    std::vector<std::string> texts;
    Answers->Add([&texts] {
        EXPECT_EQ(drv::ModalName(), HelpMessageBoxName);
        texts = drv::ModalTexts();
        EXPECT_TRUE(drv::PressModalButton("OK"));
    });
    ClickSector(6);
    EXPECT_EQ(texts, std::vector<std::string>{"The help file \"tsl.hlp\" cannot be read."});
    EXPECT_TRUE(Form2->Visible());
}
#endif

// Help larger than any help file is refused by the engine rather than read into memory; a
// help whose lines are absurdly long still opens.
TEST_F(MainMenu, OversizedHelpIsRefusedAndLongLinesStillOpen) {
    StartProgram();
    StartGame(1, 5);
    const std::string word(THelpFile::MaxFileBytes, 'x');
    WriteFile(WorkFile("tsl.hlp"), "TSLHELP 1\n@topic 10 T\n" + word + "\n");
    std::vector<std::string> texts;
    Answers->Add([&texts] {
        texts = drv::ModalTexts();
        EXPECT_TRUE(drv::PressModalButton("OK"));
    });
    ClickSector(6);
    EXPECT_EQ(texts, std::vector<std::string>{"The help file \"tsl.hlp\" is too large."});

    // A word and a title of 400,000 letters each, within the size allowed.
    const std::string longWord(400000, 'y');
    WriteFile(WorkFile("tsl.hlp"), "TSLHELP 1\n@topic 10 " + longWord + "\n" + longWord + "\n");
    ClickSector(6);
    ASSERT_NE(Application().HelpViewer(), nullptr);
    EXPECT_TRUE(Application().HelpViewer()->Visible());
    EXPECT_EQ(Application().HelpViewer()->CurrentTopic(), 10);
    EXPECT_NE(Application().HelpViewer()->CurrentText().find(longWord), std::string::npos)
        << "the whole word is shown";
}
