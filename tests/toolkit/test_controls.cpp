// Tests of the simple controls: radio group, bitmap buttons, labels, panel, image, fonts, shell.
#include "toolkit/BitBtn.h"
#include "toolkit/Errors.h"
#include "toolkit/Font.h"
#include "toolkit/Form.h"
#include "toolkit/GroupBox.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Panel.h"
#include "toolkit/RadioGroup.h"
#include "toolkit/Shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QPainter>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QStringList SizeItems{QStringLiteral("Новичок (8х8)"), QStringLiteral("Любитель (10х10)"),
                            QStringLiteral("Профессионал (15х15)")};

// Shows a form as the active window, so that it has the keyboard focus.
void ShowActive(TForm& form) {
    form.Show();
    QApplication::setActiveWindow(&form);
    (void)QTest::qWaitForWindowActive(&form);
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
        Form.SetFont(MakeFont(QStringLiteral("MS Sans Serif"), -11, true));
        Start->SetBounds(16, 176, 97, 25);
        Start->SetCaption(QStringLiteral("Поехали"));
        Start->SetMargin(8);
        Hall->SetBounds(144, 176, 97, 25);
        Hall->SetCaption(QStringLiteral("Зал Славы"));
        Sizes->SetBounds(28, 72, 201, 91);
        Sizes->SetCaption(QStringLiteral("Выбери размер игрового поля"));
        Sizes->SetItems(SizeItems);
        Sizes->SetItemIndex(1);
        QObject::connect(Start, &TBitBtn::Click, [this] { ++StartClicks; });
        QObject::connect(Hall, &TBitBtn::Click, [this] { ++HallClicks; });
    }
    void Show() { ShowActive(Form); }
};

// The size choice moves with the arrow keys and can never be left empty by the player.
TEST(RadioGroup, ArrowKeysMoveTheChoiceWhichCannotBeCleared) {
    TMenuForm menu;
    int clicks = 0;
    QObject::connect(menu.Sizes, &TRadioGroup::Click, [&] { ++clicks; });
    menu.Show();
    EXPECT_EQ(menu.Sizes->ItemIndex(), 1);
    ASSERT_EQ(menu.Sizes->Items(), SizeItems);
    menu.Sizes->Button(1)->setFocus();
    QTest::keyClick(menu.Sizes->Button(1), Qt::Key_Down);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 0);
    EXPECT_EQ(clicks, 3);

    QTest::mouseClick(menu.Sizes->Button(0), Qt::LeftButton); // the chosen one again
    EXPECT_EQ(menu.Sizes->ItemIndex(), 0);
    QTest::mouseClick(menu.Sizes->Button(2), Qt::LeftButton);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);

    EXPECT_THROW(menu.Sizes->SetItemIndex(3), TListIndexError);
    EXPECT_EQ(menu.Sizes->ItemIndex(), 2);
    menu.Sizes->SetItemIndex(-1);
    EXPECT_EQ(menu.Sizes->ItemIndex(), -1);
}

// The start button has the focus at first, so Enter or Space starts a game; Tab follows the
// creation order and visits the radio group once.
TEST(BitBtn, FirstButtonHasFocusAndEnterOrSpaceClicksIt) {
    TMenuForm menu;
    menu.Show();
    ASSERT_EQ(QApplication::focusWidget(), menu.Start);
    QTest::keyClick(menu.Start, Qt::Key_Return);
    QTest::keyClick(menu.Start, Qt::Key_Enter);
    QTest::keyClick(menu.Start, Qt::Key_Space);
    EXPECT_EQ(menu.StartClicks, 3);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), menu.Hall);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(menu.HallClicks, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), menu.Sizes->Button(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), menu.Start);
    EXPECT_EQ(menu.StartClicks, 3);
}

// Enter anywhere on a dialog presses its default button, Esc its cancel button, and a
// button's modal result ends the modal run.
TEST(BitBtn, DefaultAndCancelButtonsAnswerEnterAndEsc) {
    TForm dialog;
    dialog.SetClientSize(313, 176);
    auto* reset = new TBitBtn(&dialog);
    auto* ok = new TBitBtn(&dialog);
    auto* edit = new QWidget(&dialog);
    edit->setFocusPolicy(Qt::StrongFocus);
    reset->SetBounds(63, 140, 114, 25);
    ok->SetBounds(192, 140, 114, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    reset->SetCancel(true);
    int okClicks = 0;
    int resetClicks = 0;
    QObject::connect(ok, &TBitBtn::Click, [&] { ++okClicks; });
    QObject::connect(reset, &TBitBtn::Click, [&] { ++resetClicks; });
    dialog.SetActiveControl(edit);
    ShowActive(dialog);
    ASSERT_EQ(QApplication::focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier); // the keypad's Enter
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(okClicks, 2);
    EXPECT_EQ(resetClicks, 1);
    EXPECT_EQ(dialog.ModalResult(), mrOk); // not modal: kept, nothing closes

    QTimer::singleShot(0, [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    QTimer fallback;
    fallback.setSingleShot(true);
    QObject::connect(&fallback, &QTimer::timeout, [&] { dialog.Close(); });
    fallback.start(5000);
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

// Labels show names from outside as plain text, size themselves to the text unless fixed,
// and clip a fixed one.
TEST(Label, PlainTextAutoSizeAndFixedSizeClipping) {
    TForm form;
    TLabel time(&form);
    time.SetPosition(216, 24);
    time.SetCaption(QStringLiteral("999"));
    EXPECT_EQ(time.textFormat(), Qt::PlainText);
    const QFontMetrics metrics(time.font());
    auto fitsTightly = [&](const QString& text) {
        const int advance = metrics.horizontalAdvance(text);
        return time.Width() >= advance && time.Width() <= advance + 1 &&
               time.Height() == metrics.height();
    };
    EXPECT_TRUE(fitsTightly(QStringLiteral("999")));
    time.SetCaption(QStringLiteral("12"));
    EXPECT_TRUE(fitsTightly(QStringLiteral("12")));

    TLabel name(&form);
    name.SetAutoSize(false);
    name.SetBounds(128, 24, 81, 13);
    name.SetCaption(QStringLiteral("<b>Очень длинное имя чемпиона</b>"));
    EXPECT_EQ(name.size(), QSize(81, 13));
    EXPECT_EQ(name.text(), QStringLiteral("<b>Очень длинное имя чемпиона</b>"));

    TLabel wrapped(&form);
    wrapped.SetWordWrap(true);
    wrapped.SetBounds(0, 0, 40, 13);
    wrapped.SetCaption(QStringLiteral("E-mail: one two three"));
    EXPECT_EQ(wrapped.Width(), 40);
    EXPECT_GT(wrapped.Height(), metrics.height());
}

// Stands in for the desktop's handler of "mailto:" addresses.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// The e-mail label is clicked with the mouse, and the address reaches the desktop's
// handler for "mailto:" unchanged.
TEST(Shell, LabelClickHandsMailtoAddressToTheDesktop) {
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    TForm form;
    TPanel panel(&form); // the about box puts it on a panel, whose text colour differs
    TLabel mail(&panel);
    mail.SetCaption(QStringLiteral("author@example.org"));
    mail.SetFontColor(Qt::blue);
    mail.SetCursorShape(Qt::PointingHandCursor);
    QObject::connect(&mail, &TLabel::Click,
                     [&] { ShellOpen(QStringLiteral("mailto:") + mail.Caption()); });
    form.Show();
    const QImage shot = mail.grab().toImage();
    bool blue = false;
    for (int y = 0; y < shot.height() && !blue; ++y)
        for (int x = 0; x < shot.width() && !blue; ++x)
            blue = shot.pixelColor(x, y).blue() > shot.pixelColor(x, y).red() + 100;
    EXPECT_TRUE(blue) << "the address is not drawn in its colour";
    QTest::mouseClick(&mail, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseClick(&mail, Qt::RightButton, {}, QPoint(2, 2)); // not a click
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls[0].toString(), QStringLiteral("mailto:author@example.org"));
    EXPECT_EQ(mail.cursor().shape(), Qt::PointingHandCursor);
}

// The form font must exist here, with Cyrillic, at the platform's pixel height.
TEST(Font, ClassicFaceMapsToInstalledSansAtPixelHeight) {
    const QFont font = MakeFont(QStringLiteral("MS Sans Serif"), -11, true);
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    const QFontInfo info(font);
    EXPECT_EQ(info.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416))); // Ж
}

QImage Grab(QWidget& w) {
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The about box's panel: a lowered outer ring and a raised inner ring, one pixel each.
TEST(Panel, DrawsLoweredOuterAndRaisedInnerBevels) {
    TForm form;
    TPanel panel(&form);
    panel.SetBounds(8, 8, 40, 30);
    panel.SetBevelOuter(bvLowered);
    panel.SetBevelInner(bvRaised);
    form.Show();
    const QImage image = Grab(panel);
    const QColor light = panel.palette().color(QPalette::Light);
    const QColor dark = panel.palette().color(QPalette::Dark);
    EXPECT_EQ(image.pixel(0, 0), dark.rgb());    // outer top-left: shadow
    EXPECT_EQ(image.pixel(39, 29), light.rgb()); // outer bottom-right: light
    EXPECT_EQ(image.pixel(1, 1), light.rgb());   // inner top-left: light
    EXPECT_EQ(image.pixel(38, 28), dark.rgb());  // inner bottom-right: shadow
    EXPECT_EQ(image.pixel(20, 15), panel.palette().color(QPalette::Button).rgb());
}

// A transparent picture lets the background through where its bottom-left colour is, and an
// auto-sized image takes the picture's size.
TEST(Image, TransparentColourAndAutoSize) {
    QImage picture(6, 4, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 255));
    picture.setPixelColor(2, 1, Qt::black);
    TForm form;
    form.SetColor(QColor(10, 200, 10));
    TImage image(&form);
    image.move(0, 0);
    image.SetAutoSize(true);
    image.SetTransparent(true);
    image.SetPicture(QPixmap::fromImage(picture));
    EXPECT_EQ(image.size(), QSize(6, 4));
    form.SetClientSize(20, 20);
    form.Show();
    const QImage shot = Grab(form);
    EXPECT_EQ(shot.pixelColor(2, 1), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(10, 200, 10));

    image.SetAutoSize(false);
    image.SetStretch(true);
    image.resize(12, 8);
    const QImage stretched = Grab(form);
    EXPECT_EQ(stretched.pixelColor(4, 2), QColor(Qt::black)); // no blur at the edges
    EXPECT_EQ(stretched.pixelColor(4, 2 + 2), QColor(10, 200, 10));
}

// A glyph without alpha takes its bottom-left colour as transparent and sits at the margin.
TEST(BitBtn, GlyphIsTransparentAndPlacedAtTheMargin) {
    QImage glyph(10, 10, QImage::Format_RGB32);
    glyph.fill(QColor(0, 128, 128));
    for (int i = 0; i < 10; ++i)
        glyph.setPixelColor(i, i, QColor(200, 0, 0));
    TForm form;
    form.SetClientSize(120, 40);
    TBitBtn button(&form);
    button.SetBounds(0, 0, 97, 25);
    button.SetGlyph(QPixmap::fromImage(glyph));
    button.SetMargin(8);
    form.Show();
    const QImage shot = Grab(button);
    const int top = (25 - 10) / 2;
    EXPECT_EQ(shot.pixelColor(8 + 5, top + 5), QColor(200, 0, 0));
    EXPECT_NE(shot.pixelColor(8 + 6, top + 5), QColor(0, 128, 128));
}

} // namespace

#include "test_controls.moc"
