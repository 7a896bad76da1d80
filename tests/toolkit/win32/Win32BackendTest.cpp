// Tests of what only the Win32 backend does: its DIB stores and GDI canvas, the platform's
// status bar parts, our boxes' buttons and texts, the font cache and the icons.
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/Peers.h"
#include "toolkit/StatusBar.h"
#include "toolkit/TestDriver.h"
#include "toolkit/win32/Win32Common.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tk;

namespace drv = TestDriver;
namespace fs = std::filesystem;

namespace {

std::uint32_t Opaque(TColor color) {
    return 0xFF000000u | color.Rgb();
}

// A shown form with a paint box filling its client area.
class TBoxForm : public TForm {
public:
    TBoxForm() : Box(new TPaintBox(this)) {
        SetClientSize(60, 40);
        SetPosition(40, 40);
        Box->SetBounds(0, 0, 60, 40);
        Box->SetColor(clBlack);
        Box->OnPaint = [this] {
            ++Paints;
            Box->Canvas().Brush.Color = TColor(0x336699);
            Box->Canvas().FillRect(TRect::FromSize(0, 0, 60, 40));
        };
    }
    TPaintBox* Box;
    int Paints = 0;
};

void Pump() {
    for (int i = 0; i < 3; ++i)
        drv::ProcessEvents();
}

// Answers the next modal window from inside its loop.
class TAnswer {
public:
    explicit TAnswer(std::function<void()> answer)
        : Poller(drv::Poll(
              [this, answer] {
                  if (drv::ModalOpen() && !Done) {
                      Done = true;
                      answer();
                  }
              },
              5)) {}
    bool Done = false;

private:
    std::shared_ptr<void> Poller;
};

// The push buttons of the modal window on top, as (caption, is default).
std::vector<std::pair<std::string, bool>> ModalButtons() {
    std::vector<std::pair<std::string, bool>> buttons;
    HWND top = GetActiveWindow();
    for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        const auto type = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)) & BS_TYPEMASK;
        if (lstrcmpiW(name, L"Button") == 0)
            buttons.emplace_back(WindowText(child), type == BS_DEFPUSHBUTTON);
    }
    return buttons;
}

bool ModalHasIcon() {
    HWND top = GetActiveWindow();
    for (HWND child = GetWindow(top, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON &&
            SendMessageW(child, STM_GETICON, 0, 0) != 0)
            return true;
    }
    return false;
}

} // namespace

// The program's drawing between repaints must show on screen at once and stay until a
// repaint draws the box anew.
TEST(Win32Store, CanvasDrawingShowsAtOnceAndARepaintDrawsTheBoxAnew) {
    TBoxForm form;
    form.Show();
    Pump();
    ASSERT_GE(form.Paints, 1);
    const int paints = form.Paints;
    form.Box->Canvas().Brush.Color = TColor(0xFF0000);
    form.Box->Canvas().FillRect(TRect::FromSize(10, 10, 5, 5));
    EXPECT_EQ(form.Paints, paints) << "drawing is no repaint";
    const TBitmap screen = drv::Grab(*form.Box);
    ASSERT_EQ(screen.Width(), 60);
    ASSERT_EQ(screen.Height(), 40);
    EXPECT_EQ(screen.Pixel(12, 12), 0xFFFF0000u);
    EXPECT_EQ(screen.Pixel(5, 5), 0xFF336699u);

    form.Box->Invalidate();
    Pump();
    EXPECT_GT(form.Paints, paints);
    EXPECT_EQ(drv::Grab(*form.Box).Pixel(12, 12), 0xFF336699u);
}

// The canvas honours its origin and clip rectangle, writes text only inside its rectangle,
// inverts with the focus rectangle (twice: as before) and blends pictures with alpha.
TEST(Win32Store, TheGdiCanvasHonoursOriginClipTextRectFocusAndAlpha) {
    TBoxForm form;
    form.Box->OnPaint = [] {};
    form.Show();
    Pump();
    TCanvas& canvas = form.Box->Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect(TRect::FromSize(0, 0, 60, 40));

    canvas.SetOrigin(TPoint{10, 5});
    canvas.SetClipRect(TRect::FromSize(0, 0, 4, 4));
    canvas.Brush.Color = clBlack;
    canvas.FillRect(TRect::FromSize(0, 0, 20, 20));
    TBitmap shown = drv::Grab(*form.Box);
    EXPECT_EQ(shown.Pixel(10, 5), Opaque(clBlack));
    EXPECT_EQ(shown.Pixel(13, 8), Opaque(clBlack));
    EXPECT_EQ(shown.Pixel(14, 8), Opaque(clWhite)) << "beyond the clip";
    EXPECT_EQ(shown.Pixel(9, 5), Opaque(clWhite)) << "before the origin";

    canvas.SetOrigin(TPoint{});
    canvas.SetClipRect(TRect{});
    canvas.Font = DialogFont();
    canvas.FontColor = clBlack;
    canvas.TextRect(TRect::FromSize(30, 20, 6, 13), 30, 20, "WWWWWW");
    shown = drv::Grab(*form.Box);
    int inside = 0;
    for (int y = 20; y < 33; ++y)
        for (int x = 30; x < 60; ++x)
            if (shown.Pixel(x, y) == Opaque(clBlack)) {
                EXPECT_LT(x, 36) << "text beyond its rectangle at " << x << "," << y;
                ++inside;
            }
    EXPECT_GT(inside, 0) << "no text drawn";

    const TBitmap before = drv::Grab(*form.Box);
    canvas.DrawFocusRect(TRect::FromSize(2, 20, 17, 16));
    shown = drv::Grab(*form.Box);
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown.Pixel(2, 20), 0xFF000000u | (before.Pixel(2, 20) ^ 0xFFFFFFu));
    EXPECT_EQ(shown.Pixel(10, 27), before.Pixel(10, 27)) << "inside stays";
    canvas.DrawFocusRect(TRect::FromSize(2, 20, 17, 16));
    EXPECT_EQ(drv::Grab(*form.Box), before);

    TBitmap half; // black at half opacity, then transparent
    half.Assign(2, 1, {0x80000000u, 0x00000000u}, true);
    canvas.Draw(40, 2, half);
    shown = drv::Grab(*form.Box);
    const std::uint32_t blended = shown.Pixel(40, 2) & 0xFF;
    EXPECT_GE(blended, 0x7Eu);
    EXPECT_LE(blended, 0x81u);
    EXPECT_EQ(shown.Pixel(41, 2), Opaque(clWhite));
}

// The bar's parts are the platform's: each ends 2 pixels before the next panel starts, so
// that its rectangle is the panel's; texts carry their alignment.
TEST(Win32StatusBar, PartsEndWhereThePanelsDoAndTextsAreAligned) {
    TForm form;
    form.SetClientSize(300, 60);
    auto* bar = new TStatusBar(&form);
    bar->SetHeight(19);
    bar->SetPanelCount(3);
    const int widths[] = {100, 80, 50};
    for (int i = 0; i < 3; ++i)
        bar->SetPanelWidth(i, widths[i]);
    bar->SetPanelAlignment(0, taCenter);
    bar->SetPanelAlignment(2, taRightJustify);
    bar->SetPanelText(0, "12");
    bar->SetPanelText(2, "999");
    bar->SetPanelBevel(1, pbNone);
    bar->SetPanelStyle(1, psOwnerDraw);
    std::vector<int> drawn;
    bar->OnDrawPanel = [&drawn](int index, const TRect&) { drawn.push_back(index); };
    form.Show();
    Pump();
    HWND w = WindowOf(*bar);
    EXPECT_EQ(bar->BoundsRect(), TRect::FromSize(0, 41, 300, 19));
    int edges[3] = {};
    ASSERT_EQ(SendMessageW(w, SB_GETPARTS, 3, reinterpret_cast<LPARAM>(edges)), 3);
    EXPECT_EQ(edges[0], 98);
    EXPECT_EQ(edges[1], 178);
    EXPECT_EQ(edges[2], 228);
    for (int i = 0; i < 3; ++i) {
        RECT r{};
        SendMessageW(w, SB_GETRECT, i, reinterpret_cast<LPARAM>(&r));
        EXPECT_EQ((TRect{r.left, r.top, r.right, r.bottom}), bar->PanelRect(i)) << i;
    }
    wchar_t text[16] = {};
    SendMessageW(w, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"\t12");
    SendMessageW(w, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"\t\t999");
    EXPECT_EQ(HIWORD(SendMessageW(w, SB_GETTEXTLENGTHW, 1, 0)) & SBT_OWNERDRAW, SBT_OWNERDRAW);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), 1), drawn.end()) << "the owner-drawn panel";
}

// Our boxes speak the platform's English whatever the system's language: captions, buttons
// with their mnemonics, the default button, the icon; Esc and the close box answer No.
TEST(Win32Boxes, TheConfirmationBoxHasItsCaptionIconAndButtons) {
    std::vector<std::pair<std::string, bool>> buttons;
    bool icon = false;
    std::string caption;
    {
        TAnswer answer([&] {
            buttons = ModalButtons();
            icon = ModalHasIcon();
            caption = drv::ModalCaption();
            EXPECT_TRUE(drv::PressModalButton("&Yes"));
        });
        EXPECT_EQ(MessageDlgConfirm("Закончить?"), mrYes);
    }
    EXPECT_EQ(caption, "Confirm");
    EXPECT_TRUE(icon);
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, bool>>{{"&Yes", true}, {"&No", false}}));

    const std::vector<std::pair<const char*, std::function<void()>>> refusals{
        {"Esc", [] { drv::Key(drv::vkEscape); }},
        {"close box", [] { drv::CloseModal(); }},
        {"No", [] { EXPECT_TRUE(drv::PressModalButton("&No")); }},
    };
    for (const auto& [name, refuse] : refusals) {
        SCOPED_TRACE(name);
        TAnswer answer(refuse);
        EXPECT_EQ(MessageDlgConfirm("Закончить?"), mrNo);
        EXPECT_TRUE(answer.Done);
    }
    TAnswer enter([] { drv::Key(drv::vkReturn); });
    EXPECT_EQ(MessageDlgConfirm("Закончить?"), mrYes) << "Enter takes the default";

    // Asked for, No is the default instead (drawn so), and Yes stays first.
    {
        TAnswer answer([&] {
            buttons = ModalButtons();
            EXPECT_TRUE(drv::PressModalButton("&No"));
        });
        EXPECT_EQ(MessageDlgConfirm("Закончить?", mrNo), mrNo);
    }
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, bool>>{{"&Yes", false}, {"&No", true}}));
}

// The input dialog: its edit takes 255 characters and starts with the old text selected, so
// typing replaces it; OK is the default, Cancel keeps the value.
TEST(Win32Boxes, TheInputDialogSelectsItsTextAndLimitsIt) {
    std::vector<std::pair<std::string, bool>> buttons;
    DWORD start = 1;
    DWORD end = 0;
    int limit = 0;
    std::string value = "Старое";
    {
        TAnswer answer([&] {
            buttons = ModalButtons();
            HWND edit = GetFocus();
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                         reinterpret_cast<LPARAM>(&end));
            limit = drv::ModalEditMaxLength();
            drv::TypeText("Новое");
            drv::Key(drv::vkReturn);
        });
        EXPECT_TRUE(InputQuery("Вопрос", "Имя:", value));
    }
    EXPECT_EQ(buttons,
              (std::vector<std::pair<std::string, bool>>{{"OK", true}, {"Cancel", false}}));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u);
    EXPECT_EQ(limit, 255);
    EXPECT_EQ(value, "Новое");

    TAnswer cancel([] {
        drv::TypeText("x");
        EXPECT_TRUE(drv::PressModalButton("Cancel"));
    });
    EXPECT_FALSE(InputQuery("Вопрос", "Имя:", value));
    EXPECT_EQ(value, "Новое");
}

// The error box: the program's title, the critical icon, one OK button.
TEST(Win32Boxes, TheErrorBoxHasItsTitleIconAndOk) {
    std::vector<std::pair<std::string, bool>> buttons;
    std::string caption;
    std::vector<std::string> texts;
    bool icon = false;
    TAnswer answer([&] {
        buttons = ModalButtons();
        caption = drv::ModalCaption();
        texts = drv::ModalTexts();
        icon = ModalHasIcon();
        EXPECT_EQ(drv::ModalName(), ErrorBoxName);
        EXPECT_TRUE(drv::PressModalButton("OK"));
    });
    Application().ShowException("Cannot open file up.bmp");
    EXPECT_TRUE(answer.Done);
    EXPECT_EQ(caption, "Tessellon");
    EXPECT_EQ(texts, std::vector<std::string>{"Cannot open file up.bmp."});
    EXPECT_TRUE(icon);
    EXPECT_EQ(buttons, (std::vector<std::pair<std::string, bool>>{{"OK", true}}));
}

// One font object per font, made as asked: the classic face, its height, weight and
// character set (the Cyrillic one for Russian texts).
TEST(Win32Fonts, EachFontIsMadeOnceAsAsked) {
    const TFont plain{"MS Sans Serif", -11, false, fcRussian};
    const TFont bold{"MS Sans Serif", -11, true, fcRussian};
    EXPECT_EQ(FontOf(plain), FontOf(TFont(plain)));
    EXPECT_NE(FontOf(plain), FontOf(bold));
    for (const TFont& font : {plain, bold}) {
        LOGFONTW made{};
        ASSERT_EQ(GetObjectW(FontOf(font), sizeof(made), &made), static_cast<int>(sizeof(made)));
        EXPECT_STREQ(made.lfFaceName, L"MS Sans Serif");
        EXPECT_EQ(made.lfHeight, -11);
        EXPECT_EQ(made.lfCharSet, RUSSIAN_CHARSET);
        EXPECT_EQ(made.lfWeight, font.Bold ? FW_BOLD : FW_NORMAL);
        // What the system realises covers Cyrillic at the character height asked for (the
        // classic face itself where the system's has Cyrillic, else its stand-in).
        HDC dc = GetDC(nullptr);
        HGDIOBJ old = SelectObject(dc, FontOf(font));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        EXPECT_EQ(metrics.tmCharSet, RUSSIAN_CHARSET);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11);
    }
}

// A showing's handler runs while the window is still hidden, so that the first frame shows
// what it set; showing a form already on screen is no new showing, and a hidden one shown
// again is.
TEST(Win32Form, AShowingsHandlerRunsBeforeTheWindowIsOnScreen) {
    TBoxForm form;
    std::vector<bool> onScreenInHandler;
    form.OnShow = [&] { onScreenInHandler.push_back(IsWindowVisible(WindowOf(form)) != FALSE); };
    form.Show();
    Pump();
    EXPECT_TRUE(IsWindowVisible(WindowOf(form)));
    form.Show();
    form.Hide();
    form.Show();
    Pump();
    EXPECT_EQ(onScreenInHandler, (std::vector<bool>{false, false}));
}

// Windows are looked up in the process, not on the windows themselves: a window that goes
// (here destroyed under its control, as the system does when its parent goes) must take its
// registration with it, or a later window given the same handle would reach a dead control.
TEST(Win32Registry, AWindowsRegistrationGoesWithTheWindow) {
    TBoxForm form;
    auto* label = new TLabel(&form);
    label->SetCaption("Подпись");
    const HWND formWindow = WindowOf(form);
    for (TControl* control : std::vector<TControl*>{form.Box, label}) {
        const HWND window = WindowOf(*control);
        SCOPED_TRACE(WindowText(window));
        ASSERT_NE(PeerOf(window), nullptr);
        EXPECT_EQ(ControlOf(window), control);
        DestroyWindow(window);
        EXPECT_EQ(PeerOf(window), nullptr);
        EXPECT_EQ(ControlOf(window), nullptr);
    }
    // The form's own registration is untouched, and it still answers for its client area.
    EXPECT_EQ(ControlOf(formWindow), &form);
}

// One picture nearest both sizes makes one icon, from which the system draws the title bar's
// small one (each icon a window is given is converted for the display again); pictures of
// both sizes make one icon each.
TEST(Win32Icons, APictureOfEachSizeMakesItsIconAndOneMakesOne) {
    const std::string data = TESSELLON_DATA_DIR;
    struct TCase {
        std::vector<std::string> Pictures;
        bool OwnSmallIcon;
    };
    const std::vector<TCase> cases{
        {{data + "/icon.png"}, false},
        {{data + "/glyph_start.png", data + "/icon.png"}, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pictures.size());
        Application().SetIcon(c.Pictures);
        TBoxForm form;
        form.Show();
        Pump();
        const HWND window = WindowOf(form);
        const auto icon = [window](WPARAM kind) {
            return reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, kind, 0));
        };
        ASSERT_NE(icon(ICON_BIG), nullptr);
        EXPECT_NE(icon(ICON_SMALL2), nullptr); // what the title bar shows
        EXPECT_EQ(icon(ICON_SMALL) != nullptr, c.OwnSmallIcon);
        if (c.OwnSmallIcon) {
            EXPECT_NE(icon(ICON_SMALL), icon(ICON_BIG));
        }
    }
}
