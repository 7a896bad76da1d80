// The folder the game works in: a start from another folder works beside the executable
// when the game's files are there, and a start among the game's files stays put.
#include "WindowFixture.h"

#include "ui/GameFolder.h"

using namespace tk;

using GameFolder = TWindowTest;

// The working directory holds the data files here; the cases start in it or in folders
// beside it and name it or another folder as the executable's.
TEST_F(GameFolder, TheExecutablesFolderIsEnteredOnlyWhenItAloneHoldsTheFiles) {
    const fs::path data = WorkDir;
    const fs::path empty = WorkDir / "empty";
    const fs::path copy = WorkDir / "copy";         // a second set of the files
    const fs::path directory = WorkDir / "notfile"; // "up.bmp" there is a folder
    for (const fs::path& folder : {empty, copy, directory / "up.bmp"})
        ASSERT_TRUE(fs::create_directories(folder));
    fs::copy_file(data / "up.bmp", copy / "up.bmp");

    struct TCase {
        const char* What;
        fs::path Start;
        fs::path Program;
        fs::path Expected;
    };
    const TCase cases[] = {
        {"started elsewhere, files beside the executable", empty, data, data},
        {"started among the files", copy, data, copy},
        {"started among the files, none beside the executable", data, empty, data},
        {"no files anywhere", empty, directory, empty},
        {"no executable's folder known", empty, fs::path(), empty},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        fs::current_path(c.Start);
        EXPECT_EQ(EnterGameFolder(c.Program), c.Expected != c.Start);
        EXPECT_TRUE(fs::equivalent(fs::current_path(), c.Expected)) << fs::current_path();
    }
}
