// Tests of the simple controls: radio group, bitmap buttons, labels, panel, image, shell open.
#include "ToolkitFixture.h"

#include "toolkit/BitBtn.h"
#include "toolkit/Canvas.h"
#include "toolkit/Errors.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/Shell.h"
#include "toolkit/StringGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace tk;

namespace {

const std::vector<std::string> SizeItems{"Новичок (8х8)", "Любитель (10х10)",
                                         "Профессионал (15х15)"};
const TFont FormFont{"MS Sans Serif", -11, true, fcRussian};

// A label with `caption` in the form font on a white form of the given size.
TLabel* LabelOnWhiteForm(TForm& form, int width, int height, const std::string& caption) {
    form.SetClientSize(width, height);
    form.SetColor(clWhite);
    form.SetFont(FormFont);
    auto* label = new TLabel(&form); // owned by the form
    label->SetCaption(caption);
    return label;
}

// The main menu's controls in the order the window creates them.
struct TMenuForm {
    TForm Form;
    TBitBtn* Start = new TBitBtn(&Form);
    TBitBtn* Hall = new TBitBtn(&Form);
    TRadioGroup* Sizes = new TRadioGroup(&Form);
    int StartClicks = 0;
    int HallClicks = 0;

    TMenuForm() {
        Form.SetClientSize(257, 217);
        Form.SetFont(FormFont);
        Start->SetBounds(16, 176, 97, 25);
        Start->SetCaption("Поехали");
        Start->SetMargin(8);
        Hall->SetBounds(144, 176, 97, 25);
        Hall->SetCaption("Зал Славы");
        Sizes->SetBounds(28, 72, 201, 91);
        Sizes->SetCaption("Выбери размер игрового поля");
        Sizes->SetItems(SizeItems);
        Sizes->SetItemIndex(1);
        Start->OnClick = [this] { ++StartClicks; };
        Hall->OnClick = [this] { ++HallClicks; };
    }
    void Show() { ShowActive(Form); }
    // Clicks item i's button as the player does (on its round box, left in its rectangle).
    void ClickItem(int index) {
        const TRect r = Sizes->ItemRect(index);
        drv::Click(*Sizes, mbLeft, r.Left + 6, (r.Top + r.Bottom) / 2);
    }
};

// The size choice moves with the arrow keys and can never be left empty by the player; the
// program may clear it, and an index the group does not have is refused.
TEST(RadioGroup, ArrowKeysMoveTheChoiceWhichCannotBeCleared) {
    TMenuForm menu;
    int clicks = 0;
    menu.Sizes->OnClick = [&] { ++clicks; };
    menu.Show();
    EXPECT_EQ(menu.Sizes->ItemIndex(), 1);
    ASSERT_EQ(menu.Sizes->Items(), SizeItems);
    EXPECT_EQ(menu.Sizes->Caption(), "Выбери размер игрового поля");
    menu.ClickItem(1); // the chosen one: it takes the focus, the choice stays
    EXPECT_EQ(drv::FocusedControl(), menu.Sizes);
    EXPECT_EQ(clicks, 0);
    drv::Key(drv::vkDown);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);
    drv::Key(drv::vkUp);
    drv::Key(drv::vkUp);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 0);
    EXPECT_EQ(clicks, 3);

    menu.ClickItem(0); // the chosen one again
    EXPECT_EQ(menu.Sizes->ItemIndex(), 0);
    menu.ClickItem(2);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);
    EXPECT_EQ(clicks, 4);

    try {
        menu.Sizes->SetItemIndex(3);
        FAIL() << "accepted item 3";
    } catch (const TListIndexError& error) {
        EXPECT_STREQ(error.what(), "List index out of bounds (3)");
    }
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);
    menu.Sizes->SetItemIndex(-1);
    EXPECT_EQ(menu.Sizes->ItemIndex(), -1);
    EXPECT_EQ(clicks, 4);
}

// The items are spread over the group's client area below its caption, one under the other,
// each inside the group: a click on an item's text must choose that item.
TEST(RadioGroup, ItemsStandInOneColumnInsideTheGroup) {
    TMenuForm menu;
    menu.Show();
    int previousBottom = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TRect r = menu.Sizes->ItemRect(i);
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_GE(r.Top, previousBottom);
        EXPECT_GE(r.Left, 0);
        EXPECT_LE(r.Right, menu.Sizes->Width());
        EXPECT_LE(r.Bottom, menu.Sizes->Height());
        previousBottom = r.Bottom;
    }
    EXPECT_GT(menu.Sizes->ItemRect(0).Top, TextExtent(FormFont, "В").Y / 2);
    EXPECT_TRUE(menu.Sizes->ItemRect(3).IsEmpty());
    menu.Sizes->SetItems({"один", "два"});
    EXPECT_EQ(menu.Sizes->ItemIndex(), -1); // new items: nothing chosen
    EXPECT_TRUE(menu.Sizes->ItemRect(2).IsEmpty());
    // Items made while the group is on screen are shown and answer a click.
    const TRect second = menu.Sizes->ItemRect(1);
    drv::Click(*menu.Sizes, mbLeft, second.Left + 6, (second.Top + second.Bottom) / 2);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 1);
}

// The start button has the focus at first, so Enter or Space starts a game; Tab follows the
// creation order and visits the radio group once.
TEST(BitBtn, FirstButtonHasFocusAndEnterOrSpaceClicksIt) {
    TMenuForm menu;
    menu.Show();
    ASSERT_EQ(drv::FocusedControl(), menu.Start);
    EXPECT_TRUE(menu.Start->Focused());
    drv::Key(drv::vkReturn);
    drv::Key(drv::vkKeypadEnter);
    drv::Key(drv::vkSpace);
    EXPECT_EQ(menu.StartClicks, 3);

    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), menu.Hall);
    drv::Key(drv::vkSpace);
    EXPECT_EQ(menu.HallClicks, 1);
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), menu.Sizes);
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), menu.Start);
    EXPECT_EQ(menu.StartClicks, 3);
}

// The hall of fame's Tab order is the program's, not the creation order, and its active
// control takes the focus when it is shown.
TEST(BitBtn, TabOrderAndActiveControlAreTheProgramsChoice) {
    TMenuForm menu;
    menu.Form.SetTabOrder({menu.Hall, menu.Start, menu.Sizes});
    menu.Form.SetActiveControl(menu.Hall);
    EXPECT_EQ(menu.Form.ActiveControl(), menu.Hall);
    menu.Show();
    EXPECT_EQ(drv::FocusedControl(), menu.Hall);
    drv::Key(drv::vkTab);
    EXPECT_EQ(drv::FocusedControl(), menu.Start);
}

// A showing's focus goes where the player can use it: past an active control or buttons
// that are disabled, along the program's tab order, to the radio group's chosen button.
TEST(BitBtn, FirstFocusSkipsWhatThePlayerCannotUse) {
    struct TFocusCase {
        const char* Name;
        std::function<void(TMenuForm&)> Prepare;
        std::function<TControl*(TMenuForm&)> Expected;
    };
    const TFocusCase cases[] = {
        {"disabled active control",
         [](TMenuForm& m) {
             m.Form.SetActiveControl(m.Hall);
             m.Hall->SetEnabled(false);
         },
         [](TMenuForm& m) -> TControl* { return m.Start; }},
        {"first button disabled", [](TMenuForm& m) { m.Start->SetEnabled(false); },
         [](TMenuForm& m) -> TControl* { return m.Hall; }},
        {"only the radio group usable",
         [](TMenuForm& m) {
             m.Start->SetEnabled(false);
             m.Hall->SetEnabled(false);
         },
         [](TMenuForm& m) -> TControl* { return m.Sizes; }},
        {"tab order puts the group first",
         [](TMenuForm& m) {
             m.Form.SetTabOrder({m.Sizes, m.Hall});
             m.Start->SetEnabled(false);
         },
         [](TMenuForm& m) -> TControl* { return m.Sizes; }},
    };
    for (const TFocusCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMenuForm menu;
        c.Prepare(menu);
        menu.Show();
        EXPECT_EQ(drv::FocusedControl(), c.Expected(menu));
        EXPECT_EQ(menu.Form.FirstFocus(), c.Expected(menu));
    }
}

// Enter clicks the focused button before the default one; a default or cancel button the
// player cannot use takes no key.
TEST(BitBtn, EnterPrefersTheFocusedButtonAndDisabledButtonsTakeNoKey) {
    TMenuForm menu;
    menu.Hall->SetDefault(true);
    menu.Hall->SetCancel(true);
    menu.Show();
    ASSERT_EQ(drv::FocusedControl(), menu.Start);
    drv::Key(drv::vkReturn);
    EXPECT_EQ(menu.StartClicks, 1);
    EXPECT_EQ(menu.HallClicks, 0);
    menu.Sizes->SetFocus();
    drv::Key(drv::vkReturn);
    drv::Key(drv::vkEscape);
    EXPECT_EQ(menu.HallClicks, 2);
    menu.Hall->SetEnabled(false);
    drv::Key(drv::vkReturn);
    drv::Key(drv::vkEscape);
    EXPECT_EQ(menu.HallClicks, 2);
    EXPECT_EQ(menu.StartClicks, 1);
}

// A disabled button takes no click, from the mouse or the keys.
TEST(BitBtn, DisabledButtonIsNotClicked) {
    TMenuForm menu;
    menu.Show();
    menu.Hall->SetEnabled(false);
    EXPECT_FALSE(menu.Hall->Enabled());
    drv::Click(*menu.Hall);
    EXPECT_EQ(menu.HallClicks, 0);
    menu.Hall->SetEnabled(true);
    drv::Click(*menu.Hall);
    EXPECT_EQ(menu.HallClicks, 1);
}

// Enter anywhere on a dialog presses its default button, Esc its cancel button, and a
// button's modal result ends the modal run.
TEST(BitBtn, DefaultAndCancelButtonsAnswerEnterAndEsc) {
    TForm dialog;
    dialog.SetClientSize(313, 176);
    auto* reset = new TBitBtn(&dialog);
    auto* ok = new TBitBtn(&dialog);
    auto* other = new TStringGrid(&dialog); // a focused control that is no button
    other->SetBounds(8, 8, 60, 60);
    reset->SetBounds(63, 140, 114, 25);
    ok->SetBounds(192, 140, 114, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    reset->SetCancel(true);
    EXPECT_TRUE(ok->Default());
    EXPECT_TRUE(reset->Cancel());
    int okClicks = 0;
    int resetClicks = 0;
    ok->OnClick = [&] { ++okClicks; };
    reset->OnClick = [&] { ++resetClicks; };
    dialog.SetActiveControl(other);
    ShowActive(dialog);
    ASSERT_EQ(drv::FocusedControl(), other);
    drv::Key(drv::vkReturn);
    drv::Key(drv::vkKeypadEnter); // the keypad's Enter
    drv::Key(drv::vkEscape);
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(resetClicks, 1);
    EXPECT_EQ(dialog.ModalResult(), mrOk); // not modal: kept, nothing closes
    EXPECT_TRUE(dialog.Visible());

    dialog.Hide(); // a window is made modal when it is shown
    TModalAnswer answer([] { drv::Key(drv::vkReturn); });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(answer.TimedOut);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(okClicks, 3);
}

// A glyph without alpha takes its bottom-left colour as transparent and sits at the margin.
TEST(BitBtn, GlyphIsTransparentAndPlacedAtTheMargin) {
    TBitmap glyph = Solid(0x008080, 10, 10);
    for (int i = 0; i < 10; ++i)
        glyph.SetPixel(i, i, 0xFFC80000u);
    TForm form;
    form.SetClientSize(120, 40);
    auto* button = new TBitBtn(&form);
    button->SetBounds(0, 0, 97, 25);
    button->SetGlyph(glyph);
    button->SetMargin(8);
    EXPECT_TRUE(button->Glyph().HasAlpha());
    EXPECT_EQ(button->Margin(), 8);
    form.Show();
    const TBitmap shot = drv::Grab(*button);
    const int top = (25 - 10) / 2;
    EXPECT_EQ(shot.Pixel(8 + 5, top + 5), 0xFFC80000u);
    EXPECT_NE(shot.Pixel(8 + 6, top + 5), 0xFF008080u);
}

// Labels show names from outside as plain text, size themselves to the text unless fixed,
// and a wrapping label keeps its width and grows downwards.
TEST(Label, PlainTextAutoSizeAndFixedSize) {
    TForm form;
    form.SetFont(FormFont);
    auto* time = new TLabel(&form);
    time->SetPosition(216, 24);
    time->SetCaption("999");
    EXPECT_TRUE(time->AutoSize());
    const auto fitsTightly = [&](const std::string& text) {
        const TPoint extent = TextExtent(time->Font(), text);
        return time->Width() >= extent.X && time->Width() <= extent.X + 1 &&
               time->Height() == extent.Y;
    };
    EXPECT_TRUE(fitsTightly("999"));
    time->SetCaption("12");
    EXPECT_TRUE(fitsTightly("12"));
    EXPECT_EQ(time->Left(), 216);
    EXPECT_EQ(time->Top(), 24);
    // Markup is text: the label is as wide as the tags written out.
    time->SetCaption("<b>9</b>");
    EXPECT_TRUE(fitsTightly("<b>9</b>"));

    auto* name = new TLabel(&form);
    name->SetAutoSize(false);
    name->SetBounds(128, 24, 81, 13);
    name->SetCaption("<b>Очень длинное имя чемпиона</b>");
    EXPECT_EQ(name->BoundsRect(), (TRect{128, 24, 209, 37}));
    EXPECT_EQ(name->Caption(), "<b>Очень длинное имя чемпиона</b>");

    auto* wrapped = new TLabel(&form);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(0, 0, 40, 13);
    wrapped->SetCaption("E-mail: one two three");
    EXPECT_EQ(wrapped->Width(), 40);
    EXPECT_GT(wrapped->Height(), TextExtent(wrapped->Font(), "E").Y);

    form.SetFont(TFont{"MS Sans Serif", -16, true, fcRussian}); // the labels follow the form
    EXPECT_EQ(time->Font().Height, -16);
    EXPECT_TRUE(fitsTightly("<b>9</b>"));
}

// A label may be measured late, when its window is first shown (a window never shown then
// costs no text measuring), but it must end as large as one measured at every change,
// whatever the order of the changes: a wrapping label without a width takes the width of
// its first text, and turning the automatic size off keeps the size of the text it had.
TEST(Label, SizeIsTheSameWhenMeasuredOnlyAtTheFirstShowing) {
    const struct {
        const char* Name;
        void (*Change)(TLabel& label);
    } cases[] = {
        {"text, then automatic size off, then a shorter text",
         [](TLabel& l) {
             l.SetCaption("Профессионал (15х15)");
             l.SetAutoSize(false);
             l.SetCaption("x");
         }},
        {"wrapping without a width, then two texts",
         [](TLabel& l) {
             l.SetWordWrap(true);
             l.SetCaption("E-mail: one two");
             l.SetCaption("x");
         }},
        {"text, then wrapping, then a shorter text",
         [](TLabel& l) {
             l.SetCaption("one two three");
             l.SetWordWrap(true);
             l.SetCaption("x");
         }},
        {"text, then a larger font",
         [](TLabel& l) {
             l.SetCaption("Любитель");
             l.SetFont(TFont{"MS Sans Serif", -16, false, fcRussian});
         }},
        {"text, then a place and size",
         [](TLabel& l) {
             l.SetCaption("abc");
             l.SetBounds(5, 6, 100, 30);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TForm early; // measured at every change: shown before the changes
        early.SetFont(FormFont);
        auto* measured = new TLabel(&early);
        ShowActive(early);
        c.Change(*measured);
        TForm late; // changed while never shown, then shown
        late.SetFont(FormFont);
        auto* waited = new TLabel(&late);
        c.Change(*waited);
        ShowActive(late);
        EXPECT_EQ(waited->BoundsRect(), measured->BoundsRect());
        // The windows have the size the labels report, the late one's set while hidden.
        for (const TLabel* label : {measured, waited}) {
            const TBitmap shown = drv::Grab(*label);
            EXPECT_EQ((TPoint{shown.Width(), shown.Height()}), (TPoint{label->Width(), label->Height()}));
        }
    }
}

// A control with no font of its own anywhere reports the font it shows its text in.
TEST(Label, ControlWithoutAnyFontSetShowsTheFontItReports) {
    TForm form;
    auto* label = new TLabel(&form);
    label->SetCaption("Зал Славы");
    EXPECT_EQ(label->Font(), TFont{});
    EXPECT_EQ(label->Width(), TextExtent(label->Font(), "Зал Славы").X);
    EXPECT_EQ(label->Height(), TextExtent(label->Font(), "Зал Славы").Y);
}

// A label's colour can be set and set back: the about box's address is blue, its other
// texts the window text.
TEST(Label, FontColourCanBeSetBackToTheWindowText) {
    TForm form;
    TLabel* label = LabelOnWhiteForm(form, 100, 30, "ЖЖЖ");
    label->SetFontColor(clBlue);
    label->SetFontColor(clWindowText);
    form.Show();
    const TBitmap shot = drv::Grab(*label);
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) {
            const std::uint32_t p = shot.Pixel(x, y);
            ASSERT_LE(int(p & 0xFF) - int((p >> 16) & 0xFF), 16) << "blue at " << x << "," << y;
        }
}

// The e-mail label is clicked with the mouse, and the address reaches the shell's open
// unchanged; a right click is no click.
TEST(Shell, LabelClickHandsMailtoAddressToTheShell) {
    std::vector<std::string> opened;
    const drv::TShellOpenHandler before =
        drv::SetShellOpenHandler([&](const std::string& address) { opened.push_back(address); });
    TForm form;
    form.SetFont(FormFont);
    auto* panel = new TPanel(&form); // the about box puts it on a panel
    panel->SetBounds(0, 0, 200, 40);
    auto* mail = new TLabel(panel);
    mail->SetCaption("author@example.org");
    mail->SetFontColor(clBlue);
    mail->SetCursor(crHandPoint);
    mail->OnClick = [&] { ShellOpen("mailto:" + mail->Caption()); };
    form.Show();
    const TBitmap shot = drv::Grab(*mail);
    bool blue = false;
    for (int y = 0; y < shot.Height() && !blue; ++y)
        for (int x = 0; x < shot.Width() && !blue; ++x) {
            const std::uint32_t p = shot.Pixel(x, y);
            blue = int(p & 0xFF) > int((p >> 16) & 0xFF) + 100;
        }
    EXPECT_TRUE(blue) << "the address is not drawn in its colour";
    drv::Click(*mail, mbLeft, 2, 2);
    drv::Click(*mail, mbRight, 2, 2); // not a click
    drv::SetShellOpenHandler(before);
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:author@example.org"});
    EXPECT_EQ(mail->Cursor(), crHandPoint);
}

// A press on the label that is released elsewhere is no click either.
TEST(Shell, PressReleasedOutsideTheLabelIsNoClick) {
    TForm form;
    form.SetClientSize(200, 60);
    auto* mail = new TLabel(&form);
    mail->SetCaption("author@example.org");
    int clicks = 0;
    mail->OnClick = [&] { ++clicks; };
    form.Show();
    drv::MousePress(*mail, mbLeft, 2, 2);
    drv::MouseRelease(*mail, mbLeft, 2, mail->Height() + 20);
    EXPECT_EQ(clicks, 0);
}

// The form font must cover Cyrillic at the platform's pixel height: Russian captions are
// drawn, not left as empty boxes of one width.
TEST(Font, FormFontDrawsCyrillicAtItsPixelHeight) {
    EXPECT_GE(TextExtent(FormFont, "Ж").Y, 11);
    EXPECT_NE(TextExtent(FormFont, "Ж").X, TextExtent(FormFont, "і").X);
    TForm form;
    TLabel* label = LabelOnWhiteForm(form, 60, 30, "Ж");
    form.Show();
    const TBitmap shot = drv::Grab(*label);
    int dark = 0;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x)
            dark += (shot.Pixel(x, y) & 0xFF) < 0x60 ? 1 : 0;
    EXPECT_GE(dark, 8);
}

// The about box's panel: a lowered outer ring and a raised inner ring, one pixel each: the
// outer ring's shadow is where the inner ring is light, and the other way round.
TEST(Panel, DrawsLoweredOuterAndRaisedInnerBevels) {
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetBounds(8, 8, 40, 30);
    EXPECT_EQ(panel->BevelOuter(), bvRaised);
    EXPECT_EQ(panel->BevelInner(), bvNone);
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvRaised);
    form.Show();
    const TBitmap image = drv::Grab(*panel);
    const std::uint32_t shadow = image.Pixel(0, 0);  // outer top-left
    const std::uint32_t light = image.Pixel(39, 29); // outer bottom-right
    EXPECT_NE(shadow, light);
    EXPECT_LT(shadow & 0xFF, light & 0xFF);
    EXPECT_EQ(image.Pixel(1, 1), light);    // inner top-left
    EXPECT_EQ(image.Pixel(38, 28), shadow); // inner bottom-right
    EXPECT_EQ(image.Pixel(39, 0), light);   // the outer ring's top-right corner is its light
    const std::uint32_t face = image.Pixel(20, 15);
    EXPECT_NE(face, shadow);
    EXPECT_NE(face, light);
}

// A transparent picture lets the background through where its bottom-left colour is, an
// auto-sized image takes the picture's size, and a stretched one scales without blur.
TEST(Image, TransparentColourAutoSizeAndStretch) {
    TBitmap picture = Solid(0xFF00FF, 6, 4);
    picture.SetPixel(2, 1, 0xFF000000u);
    TForm form;
    form.SetColor(TColor(0x0AC80A));
    auto* image = new TImage(&form);
    image->SetBounds(0, 0, 1, 1);
    image->SetAutoSize(true);
    image->SetTransparent(true);
    image->SetPicture(picture);
    EXPECT_EQ(image->BoundsRect(), (TRect{0, 0, 6, 4}));
    EXPECT_EQ(image->Picture(), picture);
    EXPECT_TRUE(image->Shown().HasAlpha());
    form.SetClientSize(20, 20);
    form.Show();
    const TBitmap shot = drv::Grab(form);
    EXPECT_EQ(shot.Pixel(2, 1), 0xFF000000u);
    EXPECT_EQ(shot.Pixel(0, 0), 0xFF0AC80Au);

    image->SetAutoSize(false);
    image->SetStretch(true);
    image->SetBounds(0, 0, 12, 8);
    Pump();
    const TBitmap stretched = drv::Grab(form);
    EXPECT_EQ(stretched.Pixel(4, 2), 0xFF000000u); // no blur at the edges
    EXPECT_EQ(stretched.Pixel(5, 3), 0xFF000000u);
    EXPECT_EQ(stretched.Pixel(4, 2 + 2), 0xFF0AC80Au);
    EXPECT_EQ(stretched.Pixel(6, 2), 0xFF0AC80Au);

    image->SetTransparent(false); // the background colour shows again
    Pump();
    EXPECT_EQ(drv::Grab(form).Pixel(0, 0), 0xFFFF00FFu);
}

// The group box shows its caption on the frame's top line and holds controls in its own
// coordinates.
TEST(GroupBox, CaptionAndChildrenInItsCoordinates) {
    TForm form;
    form.SetClientSize(200, 120);
    form.SetFont(FormFont);
    auto* group = new TGroupBox(&form);
    group->SetBounds(20, 30, 150, 80);
    group->SetCaption("Выбери");
    auto* inner = new TLabel(group);
    inner->SetPosition(10, 20);
    EXPECT_EQ(group->Caption(), "Выбери");
    EXPECT_EQ(inner->Parent(), group);
    EXPECT_EQ(inner->ParentForm(), &form);
    form.Show();
    const TBitmap shot = drv::Grab(*group);
    // The caption's ink starts 8 pixels in, on the top line; the frame's left edge is below.
    int firstInk = shot.Width();
    for (int y = 0; y < TextExtent(FormFont, "В").Y; ++y)
        for (int x = 0; x < shot.Width(); ++x)
            if ((shot.Pixel(x, y) & 0xFF) < 0x60)
                firstInk = std::min(firstInk, x);
    EXPECT_GE(firstInk, 8);
    EXPECT_LE(firstInk, 10);
}

} // namespace
