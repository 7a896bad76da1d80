// Processor time of the running game: the 15 x 15 win animation, and an idle game.
// The process measures itself: the closing animation of a 15 x 15 win, and a game whose
// clock only ticks. Real clock, real windows, real mouse events; see cpu.sh for how to run it.
//
//   tessellon_play_bench win         plays a 15 x 15 puzzle and times the winning click
//   tessellon_play_bench idle [S]    starts a game and leaves it alone for S seconds (120)
#include "records/ChampionsFile.h"
#include "toolkit/Application.h"
#include "toolkit/StringGrid.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// User plus system time of the whole process (every thread), in milliseconds.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Settle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QPoint CellPoint(int col, int row) {
    return QPoint(TStringGrid::BorderWidth + col * 18 + 8, TStringGrid::BorderWidth + row * 17 + 8);
}

void ClickCell(int col, int row) {
    QTest::mousePress(Form2->StringGrid1, Qt::LeftButton, {}, CellPoint(col, row));
    QTest::mouseRelease(Form2->StringGrid1, Qt::LeftButton, {}, CellPoint(col, row));
}

void StartGame(int choice) {
    Form1->RadioGroup1->SetItemIndex(choice);
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    Settle(500);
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
    QElapsedTimer wall;
    const double cpuBefore = ProcessCpuMs();
    wall.start();
    ClickCell(lastCol, lastRow);
    const double wallMs = static_cast<double>(wall.elapsed());
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    if (Form2->Visible() || !Form1->Visible()) {
        std::fprintf(stderr, "the win sequence did not return to the main menu\n");
        return 1;
    }
    std::printf("win 15x15: wall %.0f ms, cpu %.1f ms, %.2f %% of wall\n", wallMs, cpuMs,
                100.0 * cpuMs / wallMs);
    return 0;
}

int RunIdle(int seconds) {
    StartGame(1);
    Settle(1000);
    const std::int32_t ticksBefore = Form2->ElapsedSeconds;
    QElapsedTimer wall;
    const double cpuBefore = ProcessCpuMs();
    wall.start();
    Settle(seconds * 1000);
    const double wallMs = static_cast<double>(wall.elapsed());
    const double cpuMs = ProcessCpuMs() - cpuBefore;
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
    QTemporaryDir work;
    const QDir data(QStringLiteral(TESSELLON_DATA_DIR));
    for (const QString& name : data.entryList(QDir::Files))
        QFile::copy(data.filePath(name), work.filePath(name));
    QDir::setCurrent(work.path());
    if (mode != "idle") {
        TChampions unbeatable;
        for (int category = 1; category <= CategoryCount; ++category)
            unbeatable[category].Time = 0;
        SaveChampions(unbeatable);
    }

    TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tessellon"));
    application.SetHelpFile(QStringLiteral("tsl.hlp"));
    application.CreateForm<TForm1>();
    application.CreateForm<TForm2>();
    Form1->Show();
    Settle(500);

    const int result = mode == "idle" ? RunIdle(seconds) : RunWin();
    Application().Terminate();
    return result;
}
