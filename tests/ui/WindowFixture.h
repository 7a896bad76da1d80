// Shared fixture of the window tests: a working directory with the data files, the fake
// clock, answering modal windows, and comparing grabbed pixels with the bitmap files.
#pragma once

#include "support/FakeClock.h"
#include "support/Files.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Clock.h"
#include "toolkit/Control.h"
#include "toolkit/StringGrid.h"
#include "toolkit/TestDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef TESSELLON_DATA_DIR
#error "TESSELLON_DATA_DIR must name the folder of the game's data files"
#endif

namespace fs = std::filesystem;
namespace drv = tk::TestDriver;

// The game's data files, as shipped in data/.
inline fs::path DataDir() {
    return fs::path(TESSELLON_DATA_DIR);
}

// A data file's picture, read straight from data/.
inline tk::TBitmap DataImage(const std::string& fileName) {
    tk::TBitmap picture;
    picture.LoadFromFile((DataDir() / fileName).string());
    return picture;
}

// A rectangle given by its corner and size.
inline tk::TRect Rect(int left, int top, int width, int height) {
    return tk::TRect::FromSize(left, top, width, height);
}

// Whether `picture` shows `expected` pixel for pixel with its top-left corner at `topLeft`.
inline bool ShowsImageAt(const tk::TBitmap& picture, tk::TPoint topLeft, const tk::TBitmap& expected) {
    if (expected.Empty() || topLeft.X < 0 || topLeft.Y < 0 ||
        topLeft.X + expected.Width() > picture.Width() ||
        topLeft.Y + expected.Height() > picture.Height())
        return false;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (picture.Pixel(topLeft.X + x, topLeft.Y + y) != expected.Pixel(x, y))
                return false;
    return true;
}

// Whether cell (col, row) of a grid shows the picture 1 pixel inside the cell. On the current
// cell of a focused grid the pixels under the dotted focus rectangle (the inside edge of the
// cell) are not compared.
inline bool CellShowsImage(tk::TStringGrid& grid, int col, int row, const tk::TBitmap& expected) {
    const tk::TBitmap picture = drv::Grab(grid);
    const tk::TRect cell = grid.CellRect(col, row);
    if (expected.Empty() || cell.IsEmpty())
        return false;
    const bool focusRect = grid.Focused() && grid.Col() == col && grid.Row() == row;
    const int left = tk::TStringGrid::BorderWidth + cell.Left;
    const int top = tk::TStringGrid::BorderWidth + cell.Top;
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x) {
            const int cx = x + 1;
            const int cy = y + 1;
            if (focusRect && (cx == cell.Width() - 1 || cy == cell.Height() - 1))
                continue;
            if (left + cx >= picture.Width() || top + cy >= picture.Height() ||
                picture.Pixel(left + cx, top + cy) != expected.Pixel(x, y))
                return false;
        }
    return true;
}

// Whether cell (col, row) of a grid shows the data file's picture (as above).
inline bool CellShows(tk::TStringGrid& grid, int col, int row, const std::string& fileName) {
    return CellShowsImage(grid, col, row, DataImage(fileName));
}

// Where a control of a window must stand: its parent and its rectangle in the parent.
struct TControlPlace {
    const char* Control;
    tk::TControl* Placed;
    tk::TControl* Parent;
    tk::TRect Bounds; // an empty size: sized to its content, only the corner is fixed
};

// Checks each control's parent, corner and (where fixed) size.
inline void ExpectPlaces(const std::vector<TControlPlace>& places) {
    for (const TControlPlace& place : places) {
        SCOPED_TRACE(place.Control);
        EXPECT_EQ(place.Placed->Parent(), place.Parent);
        EXPECT_EQ(place.Placed->Left(), place.Bounds.Left);
        EXPECT_EQ(place.Placed->Top(), place.Bounds.Top);
        if (!place.Bounds.IsEmpty()) {
            EXPECT_EQ(place.Placed->Width(), place.Bounds.Width());
            EXPECT_EQ(place.Placed->Height(), place.Bounds.Height());
        }
    }
}

// Answers modal windows as they open, one queued answer per window, from a poll that runs
// inside the window's own nested loop; the answer acts on the window on top through the
// driver. A window that opens with no answer queued, or that stays open long after its
// answer, is closed by force and fails the test, so a fault never hangs the test program.
class TModalAnswers {
public:
    using TAnswer = std::function<void()>;

    TModalAnswers() : Poller(drv::Poll([this] { Check(); }, 5)) {}
    ~TModalAnswers() { CloseLeftOpen(); }

    // Queues the answer for the next modal window that opens.
    void Add(TAnswer answer) { Answers.push_back(std::move(answer)); }
    // Answers still waiting for their window.
    std::size_t Pending() const { return Answers.size(); }
    // How many modal windows opened since this object was made.
    int Opened() const { return OpenedCount; }
    // The caption of every modal window seen, in order.
    const std::vector<std::string>& Captions() const { return Seen; }

    // Closes any modal window still open (and says so in the test's result).
    void CloseLeftOpen() {
        for (int guard = 0; guard < 10 && drv::ModalOpen(); ++guard) {
            ADD_FAILURE() << "a modal window was left open: " << drv::ModalCaption();
            drv::CloseModal();
            drv::ProcessEvents();
        }
    }

private:
    void Check() {
        if (!drv::ModalOpen())
            return;
        if (drv::ModalMarked()) {
            // A window already answered: closed by force if it stays too long.
            if (std::chrono::steady_clock::now() - Since > StuckFor) {
                ADD_FAILURE() << "a modal window stayed open after its answer: "
                              << drv::ModalCaption();
                drv::CloseModal();
                Since = std::chrono::steady_clock::now();
            }
            return;
        }
        drv::MarkModal();
        Since = std::chrono::steady_clock::now();
        ++OpenedCount;
        Seen.push_back(drv::ModalCaption());
        if (Answers.empty()) {
            ADD_FAILURE() << "unexpected modal window: " << drv::ModalCaption();
            drv::CloseModal();
            return;
        }
        TAnswer answer = std::move(Answers.front());
        Answers.pop_front();
        answer();
    }

    static constexpr std::chrono::seconds StuckFor{10};
    std::shared_ptr<void> Poller;
    std::deque<TAnswer> Answers;
    std::chrono::steady_clock::time_point Since;
    int OpenedCount = 0;
    std::vector<std::string> Seen;
};

// Each test runs in a fresh working directory holding copies of the data files, with the
// fake clock in force (tick count and time of day set by the test), and leaves no form of
// the program behind.
class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        WorkDir = fs::temp_directory_path() / ("tessellon-ui-" + std::to_string(stamp));
        ASSERT_TRUE(fs::create_directory(WorkDir));
        ASSERT_TRUE(fs::is_directory(DataDir())) << DataDir();
        for (const fs::directory_entry& entry : fs::directory_iterator(DataDir())) {
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), WorkDir / entry.path().filename());
        }
        OldDir = fs::current_path();
        fs::current_path(WorkDir);
        Clock = std::make_unique<TFakeClock>(StartTick, 0);
        Answers = std::make_unique<TModalAnswers>();
    }

    void TearDown() override {
        Answers.reset();
        drv::ResetApplication();
        Clock.reset();
        fs::current_path(OldDir);
        std::error_code ignored;
        fs::remove_all(WorkDir, ignored);
    }

    // A file of the working directory.
    fs::path WorkFile(const std::string& name) const { return WorkDir / name; }
    // Lets every pending event run (painting, deferred deletes, the answers' poll).
    static void Pump(int times = 3) {
        for (int i = 0; i < times; ++i)
            drv::ProcessEvents();
    }

    static constexpr std::uint32_t StartTick = 1000000;
    fs::path WorkDir;
    fs::path OldDir;
    std::unique_ptr<TFakeClock> Clock;
    std::unique_ptr<TModalAnswers> Answers;
};

// The bytes of a 24-bit BMP of the given size in one colour (0xRRGGBB).
inline std::string SolidBmp(int width, int height, std::uint32_t rgb) {
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    std::string bmp(54 + pixelBytes, '\0');
    const auto put32 = [&bmp](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;  // planes
    bmp[28] = 24; // bits per pixel
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y) * rowBytes + x * 3;
            bmp[at] = static_cast<char>(rgb & 0xFF);
            bmp[at + 1] = static_cast<char>((rgb >> 8) & 0xFF);
            bmp[at + 2] = static_cast<char>((rgb >> 16) & 0xFF);
        }
    return bmp;
}
