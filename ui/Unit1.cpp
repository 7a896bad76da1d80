// The main menu window: size choice, start and hall of fame buttons; owns the board, the
// champions and the images for the whole run.
#include "ui/Unit1.h"

#include "core/MenuSector.h"
#include "core/Puzzle.h"
#include "records/ChampionsFile.h"
#include "toolkit/Application.h"
#include "toolkit/Clock.h"
#include "toolkit/Font.h"
#include "toolkit/Guard.h"
#include "ui/Unit2.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

TForm1* Form1 = nullptr;

namespace {

// Decorations of the window; they are data, so a missing file just leaves them out.
constexpr const char* TitlePictureFile = "title.png";
constexpr const char* StartGlyphFile = "glyph_start.png";
constexpr const char* FameGlyphFile = "glyph_fame.png";

// Stand-ins have the size of the shipped cell pictures, which fill a cell inside its lines.
constexpr int StandInWidth = 16;
constexpr int StandInHeight = 15;

// Plain pictures that still tell undecided, pressed, painted and marked apart.
QImage DrawStandIn(TCellImage image) {
    QImage picture(StandInWidth, StandInHeight, QImage::Format_RGB32);
    const QColor face(0xC0, 0xC0, 0xC0);
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor dark(0x60, 0x60, 0x60);
    const int right = StandInWidth - 1;
    const int bottom = StandInHeight - 1;
    QPainter p(&picture);
    switch (image) {
    case ciUp:
        picture.fill(face);
        p.setPen(light);
        p.drawLine(0, 0, right, 0);
        p.drawLine(0, 0, 0, bottom);
        p.setPen(dark);
        p.drawLine(0, bottom, right, bottom);
        p.drawLine(right, 0, right, bottom);
        break;
    case ciDown:
        picture.fill(QColor(0xA0, 0xA0, 0xA0));
        p.setPen(dark);
        p.drawLine(0, 0, right, 0);
        p.drawLine(0, 0, 0, bottom);
        break;
    case ciChecked:
        picture.fill(QColor(0x20, 0x20, 0x20));
        break;
    case ciEmpty:
        picture.fill(light);
        p.setPen(dark);
        p.drawLine(3, 3, right - 3, bottom - 3);
        p.drawLine(right - 3, 3, 3, bottom - 3);
        break;
    }
    return picture;
}

// A plain sector menu that still shows its eight sectors and which one is pressed; the
// sector areas come from the same hit test as the clicks.
QImage DrawMenuStandIn(int pressedSector) {
    constexpr int side = 69;
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture.setPixelColor(x, y,
                                  SectorAt(x, y, side, side) == pressedSector
                                      ? QColor(0x90, 0x90, 0x90)
                                      : QColor(0xD8, 0xD8, 0xD8));
    QPainter p(&picture);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawRect(0, 0, side - 1, side - 1);
    p.drawLine(0, 0, side - 1, side - 1);
    p.drawLine(side - 1, 0, 0, side - 1);
    p.drawLine(side / 2, 0, side / 2, side - 1);
    p.drawLine(0, side / 2, side - 1, side / 2);
    return picture;
}

// Files of the image set.
const char* CellImageFileName(TCellImage image) {
    switch (image) {
    case ciUp:
        return "up.bmp";
    case ciDown:
        return "down.bmp";
    case ciChecked:
        return "checked.bmp";
    case ciEmpty:
        return "empty.bmp";
    }
    return "";
}

QString MenuImageFileName(int set, int image) {
    return QStringLiteral("menu%1_%2.bmp").arg(set).arg(image);
}

} // namespace

TForm1::TForm1()
    : Image1(new TImage(this)), RadioGroup1(new TRadioGroup(this)), BitBtn1(new TBitBtn(this)),
      BitBtn2(new TBitBtn(this)) {
    Form1 = this;
    SetBorderStyle(bsSingle);
    SetCaption(QStringLiteral("Tessellon"));
    SetFont(MakeFont(QStringLiteral("MS Sans Serif"), -11, true));
    SetClientSize(257, 217);
    SetPosition(298, 112);

    Image1->SetBounds(8, 8, 241, 57);
    Image1->SetTransparent(true);
    Image1->SetPicture(QPixmap(QString::fromLatin1(TitlePictureFile)));

    RadioGroup1->SetBounds(28, 72, 201, 91);
    RadioGroup1->SetCaption(QStringLiteral("Выбери размер игрового поля"));
    RadioGroup1->SetItems({QStringLiteral("Новичок (8х8)"), QStringLiteral("Любитель (10х10)"),
                           QStringLiteral("Профессионал (15х15)")});
    RadioGroup1->SetItemIndex(1);

    BitBtn1->SetBounds(16, 176, 97, 25);
    BitBtn1->SetCaption(QStringLiteral("Поехали"));
    BitBtn1->SetGlyph(QPixmap(QString::fromLatin1(StartGlyphFile)));
    BitBtn1->SetMargin(8);

    BitBtn2->SetBounds(144, 176, 97, 25);
    BitBtn2->SetCaption(QStringLiteral("Зал Славы"));
    BitBtn2->SetGlyph(QPixmap(QString::fromLatin1(FameGlyphFile)));

    SetTabOrder({BitBtn1, BitBtn2, RadioGroup1});
    SetActiveControl(BitBtn1);

    for (int i = 0; i < CellImageCount; ++i)
        StandIns[i].SetImage(DrawStandIn(static_cast<TCellImage>(i)));
    for (int k = 0; k < MenuImageCount; ++k)
        MenuStandIns[k].SetImage(DrawMenuStandIn(k));

    connect(BitBtn1, &TBitBtn::Click, this, &TForm1::BitBtn1Click);
    connect(BitBtn2, &TBitBtn::Click, this, &TForm1::BitBtn2Click);
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate() {
    // A damaged champions file is reported, but the images are still loaded so that the
    // game stays playable with the default champions.
    try {
        LoadChampions(Champions);
    } catch (...) {
        HandleCurrentException();
    }
    LoadImages();
}

void TForm1::LoadImages() {
    // In order; the first failure stops the loading and reaches the error box.
    for (int i = 0; i < CellImageCount; ++i)
        CellImages[i].LoadFromFile(
            QString::fromLatin1(CellImageFileName(static_cast<TCellImage>(i))));
    for (int set = 0; set < MenuSetCount; ++set)
        for (int k = 0; k < MenuImageCount; ++k)
            MenuImages[set][k].LoadFromFile(MenuImageFileName(set + 1, k));
}

const TBitmap& TForm1::CellImage(TCellImage image) const {
    const TBitmap& loaded = CellImages[image];
    return loaded.Empty() ? StandIns[image] : loaded;
}

const TBitmap& TForm1::MenuImage(int image) const {
    const TBitmap& loaded = MenuImages[0][image];
    return loaded.Empty() ? MenuStandIns[image] : loaded;
}

void TForm1::BitBtn1Click() {
    const int choice = RadioGroup1->ItemIndex();
    const TClueDepths depths = NewPuzzle(choice, Board, Form2->Bookmark, Random, TimeOfDayMsUtc());
    Form2->LayOut(depths);
}

void TForm1::BitBtn2Click() {
    Form2->Records();
}

void TForm1::FormClose(TCloseAction& action) {
    (void)action;
    // A failed save throws, which keeps this window (and the game window) open; the flag
    // stays set, so the next close tries again.
    SaveChangedChampions(Champions, Form2 ? Form2->RecordsChanged : 0);
}
