// Window tests of the about box: layout, texts, pictures, the e-mail link and closing.
#include "WindowFixture.h"

#include "ui/Unit3.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Receives the addresses the desktop would open, in place of a mail program.
class TMailCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the handler by its name, "Open", through the meta-object system, so the class needs
    // Q_OBJECT, the method must be a slot, and the moc file is included at the end. Renaming the
    // slot means changing this string too.
    TMailCatcher() { QDesktopServices::setUrlHandler("mailto", this, "Open"); }
    // The handler table belongs to the whole process and holds a plain pointer, so the entry must
    // go before this object does.
    ~TMailCatcher() override { QDesktopServices::unsetUrlHandler("mailto"); }
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

using AboutBoxTest = TWindowTest;

// The box must look as designed, with both pictures and the address in their places.
TEST_F(AboutBoxTest, BoxHasItsLayoutTextsAndPictures) {
    auto box = MakeForm<TAboutBox>();
    box->Show();
    Pump();

    EXPECT_EQ(box->Caption(), QString("О Программе"));
    EXPECT_EQ(box->BorderStyle(), bsDialog);
    EXPECT_EQ(box->Position(), poScreenCenter);
    EXPECT_EQ(box->ClientWidth(), 329);
    EXPECT_EQ(box->ClientHeight(), 183);
    EXPECT_EQ(box->font().pixelSize(), 11);

    // The picture's own size gives the expected size of Image1 below, so a picture that failed to
    // load has to stop the test here.
    const QImage title = DataImage(TitlePictureFileName);
    ASSERT_FALSE(title.isNull());
    TAboutBox& b = *box;
    // Positions are relative to the parent in the third field. The three labels give only a
    // corner, with zero width and height, because their extent depends on the font.
    const std::vector<TControlPlace> places{
        {"Panel1", b.Panel1, &b, {8, 8, 313, 129}},
        {"ProgramIcon", b.ProgramIcon, b.Panel1, {8, 8, 50, 68}},
        {"Image1", b.Image1, b.Panel1, QRect(QPoint(64, 8), title.size())},
        {"credit", b.Label2, b.Panel1, {8, 80, 0, 0}},
        {"Comments", b.Comments, b.Panel1, {72, 96, 0, 0}},
        {"Label1", b.Label1, b.Panel1, {112, 96, 0, 0}},
        {"OKButton", b.OKButton, &b, {127, 148, 75, 25}},
    };
    ExpectPlaces(places);
    for (const TControlPlace& place : places) {
        SCOPED_TRACE(place.Control);
        // Everything inside the panel stays within its bevels.
        if (place.Parent == b.Panel1) {
            // A widget's geometry is in its parent's coordinates, so it compares directly with the
            // panel's rect. For the 313 by 129 panel the allowed area runs from 2 to 310 across
            // and from 2 to 126 down.
            EXPECT_TRUE(b.Panel1->rect().adjusted(2, 2, -2, -2).contains(place.Widget->geometry()));
        }
    }
    EXPECT_EQ(b.Panel1->BevelInner(), bvRaised);
    EXPECT_EQ(b.Panel1->BevelOuter(), bvLowered);
    EXPECT_TRUE(b.ProgramIcon->Stretch());
    EXPECT_TRUE(b.ProgramIcon->Transparent());
    EXPECT_FALSE(b.ProgramIcon->Picture().isNull());
    EXPECT_TRUE(b.Image1->Transparent());

    EXPECT_TRUE(b.Label2->Caption().startsWith("Tessellon"));
    EXPECT_EQ(b.Comments->Caption(), QString("E-mail:"));
    EXPECT_LE(b.Comments->geometry().right(), b.Label1->Left())
        << "the caption runs into the address";
    // One line is exactly the font's height, so a wrapped caption would be taller.
    EXPECT_EQ(b.Comments->Height(), QFontMetrics(b.Comments->font()).height())
        << "wrapped onto a second line";
    EXPECT_TRUE(b.Label1->Caption().endsWith("@example.org"));
    EXPECT_EQ(b.Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(b.Label1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(b.OKButton->Caption(), QString("OK"));
    EXPECT_TRUE(b.OKButton->Default());
    EXPECT_EQ(QApplication::focusWidget(), b.OKButton);
}

// Clicking the address must hand exactly "mailto:" and the address to the desktop, and
// leave the box open.
TEST_F(AboutBoxTest, ClickOnAddressOpensMailto) {
    TMailCatcher mail;
    auto box = MakeForm<TAboutBox>();
    // Queued before ShowModal, which does not return until the box closes; the clicks therefore
    // have to run from inside it.
    Answers->Add([&](QWidget*) {
        QTest::mouseClick(box->Label1, Qt::LeftButton, {}, QPoint(5, 5));
        // Lets pending events run first, so that a close posted by the click would show in the
        // next check.
        Pump();
        EXPECT_TRUE(box->isVisible());
        QTest::mouseClick(box->Comments, Qt::LeftButton);
        box->OKButton->click();
    });
    EXPECT_EQ(box->ShowModal(), mrOk);
    // Stops the test on an empty list, where front() would be invalid.
    ASSERT_EQ(mail.Opened.size(), 1) << "only the address is a link";
    EXPECT_EQ(mail.Opened.front(), QUrl("mailto:" + box->Label1->Caption()));
    EXPECT_EQ(mail.Opened.front().toString(), QString("mailto:tessellon@example.org"));
}

// Enter, the OK button and the close box each end the modal showing.
TEST_F(AboutBoxTest, EnterOkAndCloseBoxCloseTheBox) {
    struct TCase {
        const char* Name;
        std::function<void(TAboutBox&)> Close;
        TModalResult Result;
    };
    // Enter is sent to whichever widget has the focus, so that case also depends on where the
    // focus starts.
    const std::vector<TCase> cases{
        {"Enter", [](TAboutBox&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); },
         mrOk},
        {"OK clicked", [](TAboutBox& b) { QTest::mouseClick(b.OKButton, Qt::LeftButton); }, mrOk},
        {"close box", [](TAboutBox& b) { b.close(); }, mrCancel},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto box = MakeForm<TAboutBox>();
        // Capturing by reference works because ShowModal runs the answer while this iteration's
        // box and case still exist.
        Answers->Add([&](QWidget*) { c.Close(*box); });
        EXPECT_EQ(box->ShowModal(), c.Result);
        EXPECT_FALSE(box->isVisible());
    }
}

} // namespace

#include "test_unit3_about_box.moc"
