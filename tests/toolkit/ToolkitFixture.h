// What the toolkit's tests share: answering modal windows, scratch folders, pixels and pumping.
#pragma once

#include "support/Files.h"
#include "toolkit/BitBtn.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Form.h"
#include "toolkit/TestDriver.h"
#include "toolkit/Types.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace drv = tk::TestDriver;
namespace fs = std::filesystem;

// A colour as a grab shows it (0xFFRRGGBB).
inline std::uint32_t Argb(tk::TColor color) {
    return 0xFF000000u | color.Rgb();
}

// An opaque picture in one colour.
inline tk::TBitmap Solid(std::uint32_t rgb, int width = 16, int height = 15) {
    return tk::TBitmap(width, height, tk::TColor(rgb));
}

// Where two pictures first differ ("" when they are the same), for a readable failure.
inline std::string FirstDifference(const tk::TBitmap& actual, const tk::TBitmap& expected) {
    if (actual.Width() != expected.Width() || actual.Height() != expected.Height())
        return "size " + std::to_string(actual.Width()) + "x" + std::to_string(actual.Height()) +
               " instead of " + std::to_string(expected.Width()) + "x" +
               std::to_string(expected.Height());
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (actual.Pixel(x, y) != expected.Pixel(x, y))
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
}

// Lets the pending events run (paints, timers that are due, deferred deletes) a few times.
inline void Pump(int times = 3) {
    for (int i = 0; i < times; ++i)
        drv::ProcessEvents();
}

// Shows a form and lets it become the active window with its focus placed.
inline void ShowActive(tk::TForm& form) {
    form.Show();
    Pump();
}

// Answers the next modal window from a poll that runs inside its own loop, once, by calling
// `answer` (which acts on the window on top through the driver). If no window came within
// `timeoutMs`, every modal window still open is closed, so that a fault fails the test
// instead of hanging it.
class TModalAnswer {
public:
    explicit TModalAnswer(std::function<void()> answer, int timeoutMs = 5000)
        : Answer(std::move(answer)),
          Deadline(std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs)) {
        Poller = drv::Poll([this] { Check(); }, 5);
    }
    TModalAnswer(const TModalAnswer&) = delete;
    TModalAnswer& operator=(const TModalAnswer&) = delete;

    static void CloseAllModal() {
        for (int guard = 0; guard < 20 && drv::ModalOpen(); ++guard) {
            drv::CloseModal();
            drv::ProcessEvents();
        }
    }

    bool Answered = false;
    bool TimedOut = false;

private:
    void Check() {
        if (Done)
            return;
        if (std::chrono::steady_clock::now() > Deadline) {
            Done = true;
            TimedOut = true;
            CloseAllModal();
            return;
        }
        if (!drv::ModalOpen())
            return;
        Done = true;
        Answered = true;
        Answer();
    }

    std::function<void()> Answer;
    std::chrono::steady_clock::time_point Deadline;
    bool Done = false;
    std::shared_ptr<void> Poller;
};

// What a test saw of the error box it answered.
struct TErrorBoxSeen {
    std::string Name;
    std::string Caption;
    std::vector<std::string> Texts;
};

// Reads the error box on top and presses its OK button.
inline TErrorBoxSeen AnswerErrorBox() {
    TErrorBoxSeen seen{drv::ModalName(), drv::ModalCaption(), drv::ModalTexts()};
    EXPECT_TRUE(drv::PressModalButton("OK"));
    return seen;
}

// Shows a form with one button whose click throws `message`, and clicks it (the error box
// that follows is answered by the test).
inline void ClickAButtonThatThrows(const char* message) {
    tk::TForm form;
    auto* button = new tk::TBitBtn(&form); // owned by the form
    button->SetBounds(0, 0, 80, 25);
    button->OnClick = [message] { throw std::runtime_error(message); };
    form.Show();
    drv::Click(*button);
}

// Runs a test inside a fresh temporary working directory, as the game runs in its own.
class TScratchDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        static int made = 0;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        Dir = fs::temp_directory_path() /
              ("tessellon-toolkit-" + std::to_string(stamp) + "-" + std::to_string(++made));
        ASSERT_TRUE(fs::create_directory(Dir));
        Previous = fs::current_path();
        fs::current_path(Dir);
    }
    void TearDown() override {
        fs::current_path(Previous);
        std::error_code ignored;
        fs::remove_all(Dir, ignored);
    }

    fs::path Dir;
    fs::path Previous;
};
