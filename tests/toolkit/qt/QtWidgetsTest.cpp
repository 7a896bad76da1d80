// The Qt backend's widgets: what the peers make of the toolkit's properties, seen in Qt's terms.
#include "QtPrint.h"
#include "ToolkitFixture.h"

#include "toolkit/Application.h"
#include "toolkit/Canvas.h"
#include "toolkit/Form.h"
#include "toolkit/Help.h"
#include "toolkit/Label.h"
#include "toolkit/PaintBox.h"
#include "toolkit/Panel.h"
#include "toolkit/Shell.h"
#include "toolkit/StringGrid.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtCommon.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDesktopServices>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <QtMath>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace tk;

namespace {

QImage Grab(const TControl& control) {
    return WidgetOf(control)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Names from outside are never markup: the label's widget shows plain text.
TEST(QtLabel, ShowsPlainTextInItsOwnColour) {
    TForm form;
    auto* panel = new TPanel(&form);
    auto* label = new TLabel(panel);
    label->SetCaption("<b>Вася</b>");
    auto* widget = qobject_cast<QLabel*>(WidgetOf(*label));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->textFormat(), Qt::PlainText);
    EXPECT_EQ(widget->text(), QStringLiteral("<b>Вася</b>"));
    // On a panel, whose role would make it button text, the label keeps the window text.
    EXPECT_EQ(widget->foregroundRole(), QPalette::WindowText);
    label->SetFontColor(clBlue);
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// The form font must exist here, with Cyrillic, at the platform's pixel height; other
// classic sans faces map to the same installed face, and a positive height is a cell height.
TEST(QtFont, ClassicFacesMapToAnInstalledSansAtTheirPixelHeight) {
    const QFont font = ToQFont(TFont{"MS Sans Serif", -11, true, fcRussian});
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(font.families().contains(QStringLiteral("DejaVu Sans"))); // the fallback
    EXPECT_TRUE(QFontMetrics(font).inFont(QChar(0x0416)));                // Ж
    const struct {
        const char* Face;
        int Height;
        int Pixels;
    } cases[] = {{"Tahoma", -11, 11},
                 {"MS Shell Dlg 2", -13, 13},
                 {"", -8, 8},
                 {"MS Sans Serif", 13, 10},
                 {"MS Sans Serif", 0, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Face);
        const QFont mapped = ToQFont(TFont{c.Face, c.Height, false, fcDefault});
        EXPECT_EQ(mapped.pixelSize(), c.Pixels);
        EXPECT_EQ(QFontInfo(mapped).family(), QStringLiteral("Liberation Sans"));
    }
    EXPECT_EQ(ToQFont(TFont{"Courier New", -11, false, fcDefault}).families().front(),
              QStringLiteral("Courier New"));
}

// Text is hinted to the pixel grid, as the classic faces are on Windows: a glyph's advance is
// a whole number of pixels, so a letter looks the same wherever it falls in a line.
TEST(QtFont, TextLandsOnWholePixels) {
    const QFont font = ToQFont(TFont{"MS Sans Serif", -11, false, fcRussian});
    const QString letter = QStringLiteral("ш");
    const qreal advance = QFontMetricsF(font).horizontalAdvance(letter);
    EXPECT_EQ(advance, std::round(advance));
    constexpr int count = 5;
    QImage line(64, 16, QImage::Format_RGB32);
    line.fill(Qt::white);
    {
        QPainter painter(&line);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPointF(2, 12), letter.repeated(count));
    }
    const int step = qRound(advance);
    const QImage first = line.copy(2, 0, step, line.height());
    for (int k = 1; k < count; ++k)
        EXPECT_TRUE(line.copy(2 + k * step, 0, step, line.height()) == first) << "letter " << k;
}

// The window's size is fixed, and its border style decides the title bar's buttons.
TEST(QtForm, SizeIsFixedAndBorderStyleDecidesTheButtons) {
    TForm form;
    form.SetCaption("Tessellon");
    form.SetClientSize(257, 217);
    form.Show();
    QWidget* widget = WidgetOf(form);
    EXPECT_EQ(widget->minimumSize(), widget->maximumSize());
    EXPECT_EQ(widget->size(), QSize(257, 217));
    EXPECT_EQ(widget->windowTitle(), QStringLiteral("Tessellon"));
    Qt::WindowFlags flags = widget->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    form.SetBorderStyle(bsDialog);
    flags = widget->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(widget->isVisible());
}

// The about box's panel draws its bevels in the palette's light and dark, on the button face.
TEST(QtPanel, BevelsUseThePalettesLightAndDark) {
    TForm form;
    auto* panel = new TPanel(&form);
    panel->SetBounds(8, 8, 40, 30);
    panel->SetBevelOuter(bvLowered);
    panel->SetBevelInner(bvRaised);
    form.Show();
    const QImage image = Grab(*panel);
    const QPalette palette = WidgetOf(*panel)->palette();
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb dark = palette.color(QPalette::Dark).rgb();
    EXPECT_EQ(image.pixel(0, 0), dark);    // outer top-left: shadow
    EXPECT_EQ(image.pixel(39, 29), light); // outer bottom-right: light
    EXPECT_EQ(image.pixel(1, 1), light);   // inner top-left: light
    EXPECT_EQ(image.pixel(38, 28), dark);  // inner bottom-right: shadow
    EXPECT_EQ(image.pixel(20, 15), palette.color(QPalette::Button).rgb());
}

// Stands in for the desktop's handler of "mailto:" addresses.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void Open(const QUrl& url) { Urls << url; }
};

// With no handler of the program's, an address goes to the desktop's own "open", unchanged;
// and the e-mail label shows the pointing hand.
TEST(QtShell, AddressReachesTheDesktopsHandler) {
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    ShellOpen("mailto:author@example.org");
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls[0].toString(), QStringLiteral("mailto:author@example.org"));

    TForm form;
    auto* mail = new TLabel(&form);
    mail->SetCursor(crHandPoint);
    EXPECT_EQ(WidgetOf(*mail)->cursor().shape(), Qt::PointingHandCursor);
}

class QtHelpViewer : public TScratchDirTest {};

// The help window belongs to the main form, is not modal, and draws the topic on a scrolling
// surface of its own: its topic list follows the topic, a click on a link follows it, and
// the keys scroll the text.
TEST_F(QtHelpViewer, BelongsToTheMainFormAndDrawsTopicsOnAScrollingSurface) {
    std::string items;
    for (int i = 0; i < 100; ++i)
        items += "- пункт " + std::to_string(i) + "\n";
    WriteFile("tsl.hlp", "TSLHELP 1\n@topic 1 Содержание\nSee {10|the rules}.\n"
                         "@topic 10 Правила\n" +
                             items + "Back to {1|contents}.\n");
    TForm main;
    Application().SetMainForm(&main);
    Application().SetHelpFile("tsl.hlp");
    ASSERT_TRUE(Application().HelpContext(10));
    THelpViewer* viewer = Application().HelpViewer();
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("HelpViewer"))
            window = top;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), WidgetOf(main));
    EXPECT_FALSE(window->isModal());
    auto* list = window->findChild<QListWidget*>();
    auto* text = window->findChild<QAbstractScrollArea*>(QStringLiteral("HelpText"));
    ASSERT_TRUE(list && text);
    EXPECT_EQ(list->currentRow(), 1);
    list->setCurrentRow(0);
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_EQ(list->currentRow(), 0);
    ASSERT_TRUE(drv::ClickHelpLink(10));
    EXPECT_EQ(viewer->CurrentTopic(), 10);
    EXPECT_EQ(list->currentRow(), 1);

    QScrollBar* bar = text->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_GT(bar->maximum(), 0);
    text->setFocus();
    QTest::keyClick(text, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), bar->pageStep()));
    QTest::keyClick(text, Qt::Key_Up);
    EXPECT_EQ(bar->value(), std::min(bar->maximum(), bar->pageStep()) - bar->singleStep());
    ASSERT_TRUE(drv::ClickHelpLink(1)); // at the end, scrolled to
    EXPECT_EQ(viewer->CurrentTopic(), 1);
    EXPECT_EQ(bar->value(), 0);

    // Its caption is the program's title, or the help's own when it names one.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tessellon"));
    WriteFile("tsl.hlp", "TSLHELP 1\n@title Справка\n@topic 10 Правила\ntext\n");
    ASSERT_TRUE(Application().HelpContext(10));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Справка"));

    drv::ResetApplication();
    Application().SetHelpFile("");
}

// At a fractional device pixel ratio the field must show only its own colours, with every
// image as one unbroken run: no blur at the edges, no seams between cells.
TEST(QtStringGrid, ScaledRenderHasNoSeamsAndNoBlur) {
    TForm form;
    form.SetClientSize(400, 400);
    auto* grid = new TStringGrid(&form);
    grid->SetDefaultColWidth(17);
    grid->SetDefaultRowHeight(16);
    grid->SetColCount(8);
    grid->SetRowCount(8);
    grid->SetColor(clBlack);
    grid->SetBounds(10, 20, 8 * 18 + 3, 8 * 17 + 3);
    const TBitmap images[] = {Solid(0xFF0000), Solid(0x0000FF), Solid(0x00A000), Solid(0xFFFF00)};
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            grid->SetObjects(c, r, &images[(c + 2 * r) % 4]);
    grid->OnDrawCell = [&](int col, int row, const TRect& rect, TGridDrawState) {
        grid->Canvas().Draw(rect.Left + 1, rect.Top + 1, *grid->Objects(col, row));
    };
    const qreal ratio = 1.25;
    QWidget* widget = WidgetOf(*grid);
    QImage scaled(qCeil(widget->width() * ratio), qCeil(widget->height() * ratio),
                  QImage::Format_RGB32);
    scaled.setDevicePixelRatio(ratio);
    scaled.fill(qRgb(1, 2, 3));
    widget->render(&scaled);
    std::set<QRgb> allowed{0xFF000000u, 0xFFC0C0C0u};
    for (const TBitmap& image : images)
        allowed.insert(image.Pixel(0, 0));
    const int b = qCeil(TStringGrid::BorderWidth * ratio);
    const int clientRight = int((TStringGrid::BorderWidth + grid->ClientWidth()) * ratio);
    const int clientBottom = int((TStringGrid::BorderWidth + grid->ClientHeight()) * ratio);
    for (int y = b; y < clientBottom; ++y)
        for (int x = b; x < clientRight; ++x)
            ASSERT_TRUE(allowed.count(scaled.pixel(x, y) | 0xFF000000u))
                << "stray colour at " << x << "," << y;
    // Through the middle of the first cell row, each image is one run of 16 * 1.25 = 20 pixels.
    const int y = int((TStringGrid::BorderWidth + 8) * ratio);
    int run = 0;
    int runs = 0;
    for (int x = b; x <= clientRight; ++x) {
        const QRgb p = x < clientRight ? scaled.pixel(x, y) : 0xFF000000u;
        if (p != 0xFF000000u && p != 0xFFC0C0C0u) {
            ++run;
            continue;
        }
        if (run > 0) {
            EXPECT_EQ(run, 20) << "image run ending at " << x;
            ++runs;
        }
        run = 0;
    }
    EXPECT_EQ(runs, 8);
}

// The canvas tells its control which part of the surface a drawing changed, so that exactly
// that part is shown at once: in surface coordinates, limited to the clip, nothing for
// nothing drawn.
TEST(QtCanvas, ReportsTheSurfaceRectangleEachDrawingChanged) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    std::vector<QRect> changed;
    TQtCanvas canvas;
    canvas.Attach(&image, [&](const QRect& r) { changed.push_back(r); });
    canvas.SetOrigin(TPoint{2, 2});
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(TRect{3, 4, 8, 6});
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], QRect(5, 6, 5, 2));
    EXPECT_EQ(image.pixel(5, 6), qRgb(0xA0, 0xA0, 0xA0));
    canvas.FillRect(TRect{5, 5, 5, 9}); // empty: nothing drawn, nothing reported
    canvas.Draw(0, 0, TBitmap());
    EXPECT_EQ(changed.size(), 1u);
    canvas.SetClipRect(TRect{0, 0, 4, 4});
    canvas.Draw(2, 2, Solid(0xFF0000, 6, 6));
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[1], QRect(4, 4, 2, 2));
    canvas.Detach();
    canvas.FillRect(TRect{0, 0, 5, 5}); // no surface: nothing drawn
    EXPECT_EQ(changed.size(), 2u);
}

// Buttons the program knows nothing of (back, forward) reach none of its handlers.
TEST(QtPaintBox, ExtraMouseButtonsAreNotReported) {
    TForm form;
    form.SetClientSize(100, 100);
    auto* box = new TPaintBox(&form);
    box->SetBounds(0, 0, 69, 69);
    int events = 0;
    box->OnMouseDown = [&](TMouseButton, int, int) { ++events; };
    box->OnMouseUp = [&](TMouseButton, int, int) { ++events; };
    form.Show();
    QTest::mousePress(WidgetOf(*box), Qt::XButton1, {}, QPoint(3, 4));
    QTest::mouseRelease(WidgetOf(*box), Qt::XButton1, {}, QPoint(3, 4));
    EXPECT_EQ(events, 0);
    drv::Click(*box, mbLeft, 3, 4);
    EXPECT_EQ(events, 2);
}

class QtWindowIcon : public TScratchDirTest {};

// An installed game shows the icon its desktop entry installed into the icon theme; a game
// run from its build, whose icon no theme holds, shows the pictures in its working folder.
TEST_F(QtWindowIcon, IsTheDesktopsIconWhereInstalledElseThePictureFiles) {
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QString desktopName = QGuiApplication::desktopFileName();
    fs::create_directories(Dir / "icons/hicolor/48x48/apps");
    WriteFile(Dir / "icons/hicolor/index.theme",
              "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n"
              "[48x48/apps]\nSize=48\nType=Fixed\n");
    QImage installed(48, 48, QImage::Format_ARGB32);
    installed.fill(QColor(0x12, 0x34, 0x56));
    ASSERT_TRUE(installed.save(QString::fromStdString(
        (Dir / "icons/hicolor/48x48/apps/org.example.installed.png").string())));
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(QColor(0xAB, 0xCD, 0xEF));
    ASSERT_TRUE(picture.save(QStringLiteral("icon.png")));
    QIcon::setThemeSearchPaths({QString::fromStdString((Dir / "icons").string())});
    QIcon::setThemeName(QStringLiteral("hicolor"));

    const struct {
        const char* Name;
        QRgb Shown;
    } cases[] = {{"org.example.installed", 0xFF123456u}, {"org.example.absent", 0xFFABCDEFu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Application().SetDesktopName(c.Name);
        Application().SetIcon({"icon.png"});
        const QIcon icon = QApplication::windowIcon();
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixel(16, 16), c.Shown);
    }

    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
    QGuiApplication::setDesktopFileName(desktopName);
    QApplication::setWindowIcon(QIcon());
}

} // namespace

#include "QtWidgetsTest.moc"
