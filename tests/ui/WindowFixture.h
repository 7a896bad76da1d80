// Shared fixture of the window tests: a working directory with the data files, the fake
// clock, answering modal dialogs, and comparing grabbed pixels with the bitmap files.
#pragma once

#include "support/FakeClock.h"
#include "toolkit/Application.h"
#include "toolkit/Clock.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#ifndef TESSELLON_DATA_DIR
#error "TESSELLON_DATA_DIR must name the folder of the game's data files"
#endif

// The game's data files, as shipped in data/.
inline QString DataDir() {
    return QStringLiteral(TESSELLON_DATA_DIR);
}

// Whether `picture` shows `expected` pixel for pixel with its top-left corner at `topLeft`.
inline bool ShowsImageAt(const QImage& picture, QPoint topLeft, const QImage& expected) {
    if (expected.isNull())
        return false;
    const QImage a = picture.convertToFormat(QImage::Format_RGB32);
    const QImage b = expected.convertToFormat(QImage::Format_RGB32);
    if (!a.rect().contains(QRect(topLeft, b.size())))
        return false;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (a.pixel(topLeft.x() + x, topLeft.y() + y) != b.pixel(x, y))
                return false;
    return true;
}

// A data file's picture, read straight from data/ (not through the program's loader).
inline QImage DataImage(const QString& fileName) {
    return QImage(QDir(DataDir()).filePath(fileName));
}

// Whether cell (col, row) of a grid shows the data file's picture 1 pixel inside the cell.
// On the current cell of a focused grid the pixels under the dotted focus rectangle (the
// inside edge of the cell) are not compared.
inline bool CellShows(TStringGrid& grid, int col, int row, const QString& fileName) {
    const QImage expected = DataImage(fileName).convertToFormat(QImage::Format_RGB32);
    const QImage picture = grid.Compose().convertToFormat(QImage::Format_RGB32);
    const TRect cell = grid.CellRect(col, row);
    if (expected.isNull() || cell.IsEmpty())
        return false;
    const bool focusRect = grid.hasFocus() && grid.Col() == col && grid.Row() == row;
    const int left = TStringGrid::BorderWidth + cell.Left;
    const int top = TStringGrid::BorderWidth + cell.Top;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const int cx = x + 1;
            const int cy = y + 1;
            if (focusRect && (cx == cell.Width() - 1 || cy == cell.Height() - 1))
                continue;
            if (!picture.rect().contains(left + cx, top + cy) ||
                picture.pixel(left + cx, top + cy) != expected.pixel(x, y))
                return false;
        }
    return true;
}

// Where a control of a window must stand: its parent and its rectangle in the parent.
struct TControlPlace {
    const char* Control;
    QWidget* Widget;
    QWidget* Parent;
    QRect Bounds; // an empty size: sized to its content, only the corner is fixed
};

// Checks each control's parent, corner and (where fixed) size.
inline void ExpectPlaces(const std::vector<TControlPlace>& places) {
    for (const TControlPlace& place : places) {
        SCOPED_TRACE(place.Control);
        EXPECT_EQ(place.Widget->parentWidget(), place.Parent);
        EXPECT_EQ(place.Widget->pos(), place.Bounds.topLeft());
        if (!place.Bounds.size().isEmpty()) {
            EXPECT_EQ(place.Widget->size(), place.Bounds.size());
        }
    }
}

// Answers modal windows as they open, one queued answer per window, from a timer that
// runs inside the window's own nested loop. A window that opens with no answer queued,
// or that stays open long after its answer, is closed by force and fails the test, so a
// fault never hangs the test program.
class TModalAnswers {
public:
    using TAnswer = std::function<void(QWidget* dialog)>;

    TModalAnswers() {
        Poll.setInterval(5);
        QObject::connect(&Poll, &QTimer::timeout, [this] { Check(); });
        Poll.start();
    }
    ~TModalAnswers() { CloseLeftOpen(); }

    // Queues the answer for the next modal window that opens.
    void Add(TAnswer answer) { Answers.push_back(std::move(answer)); }
    // Answers still waiting for their window.
    std::size_t Pending() const { return Answers.size(); }
    // How many modal windows opened since this object was made.
    int Opened() const { return OpenedCount; }
    // The caption of every modal window seen, in order.
    const QStringList& Captions() const { return Seen; }

    // Closes any modal window still open (and says so in the test's result).
    void CloseLeftOpen() {
        for (int guard = 0; guard < 10; ++guard) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ADD_FAILURE() << "a modal window was left open: " << modal->windowTitle().toStdString();
            modal->close();
            QCoreApplication::processEvents();
        }
    }

private:
    void Check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal != Current.data()) {
            Current = modal;
            Since.start();
            ++OpenedCount;
            Seen << modal->windowTitle();
            if (Answers.empty()) {
                ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
                modal->close();
                return;
            }
            TAnswer answer = std::move(Answers.front());
            Answers.pop_front();
            answer(modal);
            return;
        }
        if (Since.elapsed() > StuckMs) {
            ADD_FAILURE() << "a modal window stayed open after its answer: "
                          << modal->windowTitle().toStdString();
            modal->close();
            Since.start();
        }
    }

    static constexpr int StuckMs = 10000;
    QTimer Poll;
    std::deque<TAnswer> Answers;
    QPointer<QWidget> Current;
    QElapsedTimer Since;
    int OpenedCount = 0;
    QStringList Seen;
};

// Each test runs in a fresh working directory holding copies of the data files, with the
// fake clock in force (tick count and time of day set by the test), and leaves no form of
// the program behind.
class TWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WorkDir.isValid());
        const QDir data(DataDir());
        ASSERT_TRUE(data.exists()) << DataDir().toStdString();
        for (const QString& name : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(name), WorkDir.filePath(name)));
        OldDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(WorkDir.path()));
        Clock = std::make_unique<TFakeClock>(StartTick, 0);
        Answers = std::make_unique<TModalAnswers>();
    }

    void TearDown() override {
        Answers.reset();
        Application().Reset();
        Clock.reset();
        QDir::setCurrent(OldDir);
    }

    // A file of the working directory.
    QString WorkFile(const QString& name) const { return WorkDir.filePath(name); }
    // Lets every pending event run (painting, deferred deletes, the answers' timer).
    static void Pump(int times = 3) {
        for (int i = 0; i < times; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }

    static constexpr std::uint32_t StartTick = 1000000;
    QTemporaryDir WorkDir;
    QString OldDir;
    std::unique_ptr<TFakeClock> Clock;
    std::unique_ptr<TModalAnswers> Answers;
};
