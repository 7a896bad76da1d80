// The web backend's own tests: its grabs are the browser's picture of the page, where the
// page's own controls (a button, a label's text) show as the browser draws them.
#include "toolkit/BitBtn.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/TestDriver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

using namespace tk;
namespace drv = tk::TestDriver;

namespace {

// The grab of a control is the same picture as its place in its window's grab: one screen,
// cut at the control's box, border included.
TEST(PageGrab, AControlsGrabIsItsPlaceInItsWindowsGrabAndShowsThePagesOwnDrawing) {
    TForm form;
    form.SetClientSize(220, 120);
    auto* button = new TBitBtn(&form);
    button->SetBounds(10, 10, 110, 30);
    button->SetCaption("Поехали");
    auto* label = new TLabel(&form);
    label->SetPosition(10, 60);
    label->SetCaption("Доска почета");
    auto* box = new TPaintBox(&form);
    box->SetBounds(150, 60, 40, 30);
    box->OnPaint = [box] {
        box->Canvas().Brush.Color = TColor(0x0000FF);
        box->Canvas().FillRect(TRect{0, 0, 40, 30});
    };
    form.Show();
    drv::ProcessEvents();

    const TBitmap window = drv::Grab(form);
    ASSERT_EQ(window.Width(), 220);
    ASSERT_EQ(window.Height(), 120);
    for (const TControl* control : {static_cast<TControl*>(button), static_cast<TControl*>(label),
                                    static_cast<TControl*>(box)}) {
        const TBitmap alone = drv::Grab(*control);
        ASSERT_EQ(alone.Width(), control->Width());
        ASSERT_EQ(alone.Height(), control->Height());
        int differing = 0;
        for (int y = 0; y < alone.Height(); ++y)
            for (int x = 0; x < alone.Width(); ++x)
                differing += alone.Pixel(x, y) != window.Pixel(control->Left() + x, control->Top() + y);
        EXPECT_EQ(differing, 0) << "control at " << control->Left() << "," << control->Top();
    }
    // The canvas shows its drawing exactly where the box stands, to the pixel; the button and
    // the label show text the browser set (more than two colours: the face, the ink and its
    // smoothing).
    constexpr std::uint32_t blue = 0xFF0000FFu;
    EXPECT_EQ(window.Pixel(150, 60), blue);
    EXPECT_EQ(window.Pixel(189, 89), blue);
    EXPECT_NE(window.Pixel(149, 60), blue);
    EXPECT_NE(window.Pixel(150, 59), blue);
    EXPECT_NE(window.Pixel(190, 89), blue);
    EXPECT_NE(window.Pixel(189, 90), blue);
    for (const TControl* control : {static_cast<TControl*>(button), static_cast<TControl*>(label)}) {
        std::set<std::uint32_t> colours;
        for (int y = control->Top(); y < control->Top() + control->Height(); ++y)
            for (int x = control->Left(); x < control->Left() + control->Width(); ++x)
                colours.insert(window.Pixel(x, y));
        EXPECT_GT(colours.size(), 2u) << "control at " << control->Left() << "," << control->Top();
    }

    form.Hide();
    EXPECT_TRUE(drv::Grab(*button).Empty());
}

} // namespace
