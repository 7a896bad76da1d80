// Processor time of the running game: the 15 x 15 win animation, and an idle game.
// The process measures itself: the closing animation of a 15 x 15 win, and a game whose
// clock only ticks. Real clock, real windows, real mouse events; see cpu.sh for how to run it.
//
//   tessellon_play_bench win         plays a 15 x 15 puzzle and times the winning click
//   tessellon_play_bench idle [S]    starts a game and leaves it alone for S seconds (120)
#include "records/ChampionsFile.h"
#include "toolkit/Application.h"
#include "toolkit/Clock.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TestDriver.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace tk;

namespace {

// A number that tells this process's working folder from another run's.
unsigned long ProcessNumber() {
#ifdef _WIN32
    return static_cast<unsigned long>(_getpid());
#else
    return static_cast<unsigned long>(getpid());
#endif
}

// Lets the windows run for ms of real time.
void Settle(std::uint32_t ms) {
    WaitMs(ms);
}

void ClickCell(int col, int row) {
    TestDriver::Click(*Form2->StringGrid1, mbLeft, TStringGrid::BorderWidth + col * 18 + 8,
                      TStringGrid::BorderWidth + row * 17 + 8);
}

void StartGame(int choice) {
    Form1->RadioGroup1->SetItemIndex(choice);
    TestDriver::Click(*Form1->BitBtn1);
    Settle(500);
}

// Milliseconds of wall time since `start`.
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

int RunWin() {
    StartGame(2);
    const TBoard& board = Form1->Board;
    int lastCol = -1;
    int lastRow = -1;
    for (int col = 0; col < board.Size; ++col)
        for (int row = 0; row < board.Size; ++row)
            if (board.Solution[col][row] == 1) {
                if (lastCol >= 0)
                    ClickCell(lastCol, lastRow);
                lastCol = col;
                lastRow = row;
            }
    Settle(500);
    if (lastCol < 0 || !Form2->Visible()) {
        std::fprintf(stderr, "the game window is not up before the winning click\n");
        return 1;
    }
    // The winning release runs the whole win sequence before it returns.
    const double cpuBefore = TestDriver::ProcessorTimeMs();
    const auto wall = std::chrono::steady_clock::now();
    ClickCell(lastCol, lastRow);
    const double wallMs = MsSince(wall);
    const double cpuMs = TestDriver::ProcessorTimeMs() - cpuBefore;
    if (Form2->Visible() || !Form1->Visible()) {
        std::fprintf(stderr, "the win sequence did not return to the main menu\n");
        return 1;
    }
    std::printf("win 15x15: wall %.0f ms, cpu %.1f ms, %.2f %% of wall\n", wallMs, cpuMs,
                100.0 * cpuMs / wallMs);
    // At once, not at exit: a watcher outside the process (the Windows run) takes the line
    // as the end of the animation.
    std::fflush(stdout);
    return 0;
}

int RunIdle(int seconds) {
    StartGame(1);
    Settle(1000);
    const std::int32_t ticksBefore = Form2->ElapsedSeconds;
    const double cpuBefore = TestDriver::ProcessorTimeMs();
    const auto wall = std::chrono::steady_clock::now();
    Settle(static_cast<std::uint32_t>(seconds) * 1000);
    const double wallMs = MsSince(wall);
    const double cpuMs = TestDriver::ProcessorTimeMs() - cpuBefore;
    std::printf("idle game: wall %.0f ms, clock %d -> %d s, cpu %.1f ms, %.3f %% of wall\n", wallMs,
                ticksBefore, Form2->ElapsedSeconds, cpuMs, 100.0 * cpuMs / wallMs);
    return Form2->Visible() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "win";
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 120;

    // A working directory with the data files. The win gets a champions table no time can
    // beat, so that no name dialog interrupts the measured run; the idle game keeps the
    // default table, whose record of 999 s has the progress bar drawn at every tick.
    namespace fs = std::filesystem;
    const fs::path work =
        fs::temp_directory_path() / ("tessellon-bench-" + std::to_string(ProcessNumber()));
    fs::create_directories(work);
    for (const fs::directory_entry& entry : fs::directory_iterator(TESSELLON_DATA_DIR))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), work / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
    fs::current_path(work);
    if (mode != "idle") {
        TChampions unbeatable;
        for (int category = 1; category <= CategoryCount; ++category)
            unbeatable[category].Time = 0;
        SaveChampions(unbeatable);
    }

    TApplication application(argc, argv);
    application.SetTitle("Tessellon");
    application.SetHelpFile(HelpFileName);
    application.CreateForm<TForm1>();
    application.CreateForm<TForm2>();
    Form1->Show();
    Settle(500);

    const int result = mode == "idle" ? RunIdle(seconds) : RunWin();
    Application().Terminate();
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return result;
}
