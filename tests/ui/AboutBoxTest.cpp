// Window tests of the about box: layout, texts, pictures, the e-mail link and closing.
#include "WindowFixture.h"

#include "toolkit/Canvas.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <functional>
#include <memory>
#include <vector>

using namespace tk;

namespace {

// Receives the addresses the desktop would open, in place of a mail program.
class TMailCatcher {
public:
    TMailCatcher() {
        Previous = drv::SetShellOpenHandler(
            [this](const std::string& address) { Opened.push_back(address); });
    }
    ~TMailCatcher() { drv::SetShellOpenHandler(Previous); }
    std::vector<std::string> Opened;

private:
    drv::TShellOpenHandler Previous;
};

using AboutBox = TWindowTest;

// The box must look as designed, with both pictures and the address in their places.
TEST_F(AboutBox, BoxHasItsLayoutTextsAndPictures) {
    auto box = MakeForm<TAboutBox>();
    box->Show();
    Pump();

    EXPECT_EQ(box->Caption(), "О Программе");
    EXPECT_EQ(box->BorderStyle(), bsDialog);
    EXPECT_EQ(box->Position(), poScreenCenter);
    EXPECT_EQ(box->ClientWidth(), 329);
    EXPECT_EQ(box->ClientHeight(), 183);
    EXPECT_EQ(box->Font(), FormFont());

    TBitmap title;
    ASSERT_TRUE(title.LoadPicture((DataDir() / TitlePictureFileName).string()));
    TAboutBox& b = *box;
    const std::vector<TControlPlace> places{
        {"Panel1", b.Panel1, &b, Rect(8, 8, 313, 129)},
        {"ProgramIcon", b.ProgramIcon, b.Panel1, Rect(8, 8, 50, 68)},
        {"Image1", b.Image1, b.Panel1, Rect(64, 8, title.Width(), title.Height())},
        {"credit", b.Label2, b.Panel1, Rect(8, 80, 0, 0)},
        {"Comments", b.Comments, b.Panel1, Rect(72, 96, 0, 0)},
        {"Label1", b.Label1, b.Panel1, Rect(112, 96, 0, 0)},
        {"OKButton", b.OKButton, &b, Rect(127, 148, 75, 25)},
    };
    ExpectPlaces(places);
    const TRect insideBevels = Rect(2, 2, b.Panel1->Width() - 4, b.Panel1->Height() - 4);
    for (const TControlPlace& place : places) {
        SCOPED_TRACE(place.Control);
        // Everything inside the panel stays within its bevels.
        if (place.Parent == b.Panel1) {
            const TRect r = place.Placed->BoundsRect();
            EXPECT_TRUE(r.Left >= insideBevels.Left && r.Top >= insideBevels.Top &&
                        r.Right <= insideBevels.Right && r.Bottom <= insideBevels.Bottom);
        }
    }
    EXPECT_EQ(b.Panel1->BevelInner(), bvRaised);
    EXPECT_EQ(b.Panel1->BevelOuter(), bvLowered);
    EXPECT_TRUE(b.ProgramIcon->Stretch());
    EXPECT_TRUE(b.ProgramIcon->Transparent());
    EXPECT_FALSE(b.ProgramIcon->Picture().Empty());
    EXPECT_TRUE(b.Image1->Transparent());

    EXPECT_TRUE(b.Label2->Caption().starts_with("Tessellon"));
    EXPECT_EQ(b.Comments->Caption(), "E-mail:");
    EXPECT_LE(b.Comments->Left() + b.Comments->Width() - 1, b.Label1->Left())
        << "the caption runs into the address";
    EXPECT_EQ(b.Comments->Height(), TextExtent(b.Comments->Font(), "E-mail:").Y)
        << "wrapped onto a second line";
    EXPECT_TRUE(b.Label1->Caption().ends_with("@example.org"));
    EXPECT_EQ(b.Label1->FontColor(), clBlue);
    EXPECT_EQ(b.Label1->Cursor(), crHandPoint);
    EXPECT_EQ(b.OKButton->Caption(), "OK");
    EXPECT_TRUE(b.OKButton->Default());
    EXPECT_EQ(drv::FocusedControl(), b.OKButton);
}

// Clicking the address must hand exactly "mailto:" and the address to the desktop, and
// leave the box open.
TEST_F(AboutBox, ClickOnAddressOpensMailto) {
    TMailCatcher mail;
    auto box = MakeForm<TAboutBox>();
    Answers->Add([&] {
        drv::Click(*box->Label1, mbLeft, 5, 5);
        Pump();
        EXPECT_TRUE(box->Visible());
        drv::Click(*box->Comments);
        EXPECT_TRUE(drv::PressModalButton("OK"));
    });
    EXPECT_EQ(box->ShowModal(), mrOk);
    ASSERT_EQ(mail.Opened.size(), 1u) << "only the address is a link";
    EXPECT_EQ(mail.Opened.front(), "mailto:" + box->Label1->Caption());
    EXPECT_EQ(mail.Opened.front(), "mailto:tessellon@example.org");
}

// Enter, the OK button and the close box each end the modal showing.
TEST_F(AboutBox, EnterOkAndCloseBoxCloseTheBox) {
    struct TCase {
        const char* Name;
        std::function<void(TAboutBox&)> Close;
        TModalResult Result;
    };
    const std::vector<TCase> cases{
        {"Enter", [](TAboutBox&) { drv::Key(drv::vkReturn); }, mrOk},
        {"OK clicked", [](TAboutBox& b) { drv::Click(*b.OKButton); }, mrOk},
        {"close box", [](TAboutBox&) { drv::CloseModal(); }, mrCancel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto box = MakeForm<TAboutBox>();
        Answers->Add([&] { c.Close(*box); });
        EXPECT_EQ(box->ShowModal(), c.Result);
        EXPECT_FALSE(box->Visible());
    }
}

} // namespace
