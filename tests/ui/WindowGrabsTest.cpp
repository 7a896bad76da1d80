// Grabs of every window in the states a player sees, written for comparing two builds' looks.
#include "WinHelpers.h"

#include "toolkit/Help.h"

#include <cstdlib>
#include <fstream>

using namespace tk;

namespace {

// Writes a grab as "<width>x<height>\n" and its 0xAARRGGBB pixels in the machine's order,
// so that two folders of grabs compare with cmp.
void Save(const TBitmap& picture, const std::string& name) {
    const fs::path file = fs::path(std::getenv("TESSELLON_GRAB_DIR")) / (name + ".raw");
    std::ofstream out(file, std::ios::binary);
    out << picture.Width() << "x" << picture.Height() << "\n";
    out.write(reinterpret_cast<const char*>(picture.Bits()),
              static_cast<std::streamsize>(picture.Width()) * picture.Height() * 4);
    out.close();
    // A grab that was not written must not pass for one that was.
    EXPECT_TRUE(out) << "cannot write " << file;
}

} // namespace

using WindowGrabs = TGameTest;

// Every window's pixels: the main menu, the game window at each size and in play, the
// confirmation box, help, the about box, the hall of fame before and after a win, and the
// name dialog. Runs when TESSELLON_GRAB_DIR names a folder to write them to.
TEST_F(WindowGrabs, EveryWindowIsWritten) {
    if (std::getenv("TESSELLON_GRAB_DIR") == nullptr)
        GTEST_SKIP() << "set TESSELLON_GRAB_DIR to write the grabs";
    // Each test runs in a temporary working directory of its own, which a relative folder
    // would be inside of.
    const fs::path folder = std::getenv("TESSELLON_GRAB_DIR");
    ASSERT_TRUE(folder.is_absolute()) << "TESSELLON_GRAB_DIR must be an absolute path";
    std::error_code error;
    fs::create_directories(folder, error);
    ASSERT_FALSE(error) << "cannot make the folder " << folder;
    StartProgram();
    Save(drv::Grab(*Form1), "form1");
    for (int choice = 0; choice < 3; ++choice) {
        StartGame(choice, 1234 + choice);
        Save(drv::Grab(*Form2), "form2_" + std::to_string(choice));
        if (choice == 1) {
            ClickCell(mbLeft, 1, 1);
            ClickCell(mbRight, 2, 1);
            PressCell(mbLeft, 3, 3);
            Clock->Advance(5000);
            Pump();
            Save(drv::Grab(*Form2), "form2_play");
            ReleaseField(mbLeft, CellPoint(3, 3));
            Pump();
        }
        if (choice < 2)
            ClickSector(1);
    }
    Answers->Add([] {
        Save(drv::GrabModal(), "confirm");
        drv::CloseModal();
    });
    ClickSector(8);
    ClickSector(6);
    Pump();
    ASSERT_NE(Application().HelpViewer(), nullptr);
    Save(drv::GrabHelp(), "help");
    Application().HelpViewer()->Close();
    Answers->Add([] {
        Save(drv::GrabModal(), "about");
        drv::CloseModal();
    });
    ClickSector(7);
    ClickSector(1);
    Answers->Add([] {
        Save(drv::GrabModal(), "fame");
        drv::CloseModal();
    });
    drv::Click(*Form1->BitBtn2);
    Pump();
    StartGame(0, 777);
    Answers->Add([] {
        drv::TypeText("Вася");
        Save(drv::GrabModal(), "name");
        drv::PressModalButton("OK");
    });
    Answers->Add([] {
        Save(drv::GrabModal(), "fame_after");
        drv::CloseModal();
    });
    PaintSolution();
    Pump();
}
