// The main menu window: size choice, start and hall of fame buttons; owns the board, the
// champions and the images for the whole run.
#include "ui/Unit1.h"

#include "core/MenuSector.h"
#include "core/Puzzle.h"
#include "records/ChampionsFile.h"
#include "toolkit/Application.h"
#include "toolkit/Clock.h"
#include "toolkit/Dialogs.h"
#include "toolkit/Guard.h"
#include "toolkit/Storage.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <cstdlib>

using namespace tk;

TForm1* Form1 = nullptr;

namespace {

// Decorations of the window; they are data, so a missing file just leaves them out.
constexpr const char* StartGlyphFile = "glyph_start.png";
constexpr const char* FameGlyphFile = "glyph_fame.png";

// Stand-ins have the size of the shipped cell pictures, which fill a cell inside its lines.
constexpr int StandInWidth = 16;
constexpr int StandInHeight = 15;

// A one-pixel line from (x0, y0) to (x1, y1), both ends included (Bresenham's).
void Line(TBitmap& picture, int x0, int y0, int x1, int y1, TColor color) {
    const std::uint32_t argb = 0xFF000000u | color.Rgb();
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        picture.SetPixel(x0, y0, argb);
        if (x0 == x1 && y0 == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Plain pictures that still tell undecided, pressed, painted and marked apart.
TBitmap DrawStandIn(TCellImage image) {
    const TColor face(0xC0C0C0);
    const TColor light(0xFFFFFF);
    const TColor dark(0x606060);
    const int right = StandInWidth - 1;
    const int bottom = StandInHeight - 1;
    switch (image) {
    case ciUp: {
        TBitmap picture(StandInWidth, StandInHeight, face);
        Line(picture, 0, 0, right, 0, light);
        Line(picture, 0, 0, 0, bottom, light);
        Line(picture, 0, bottom, right, bottom, dark);
        Line(picture, right, 0, right, bottom, dark);
        return picture;
    }
    case ciDown: {
        TBitmap picture(StandInWidth, StandInHeight, TColor(0xA0A0A0));
        Line(picture, 0, 0, right, 0, dark);
        Line(picture, 0, 0, 0, bottom, dark);
        return picture;
    }
    case ciChecked:
        return TBitmap(StandInWidth, StandInHeight, TColor(0x202020));
    case ciEmpty:
        break;
    }
    TBitmap picture(StandInWidth, StandInHeight, light);
    Line(picture, 3, 3, right - 3, bottom - 3, dark);
    Line(picture, right - 3, 3, 3, bottom - 3, dark);
    return picture;
}

// A plain sector menu that still shows its eight sectors and which one is pressed; the
// sector areas come from the same hit test as the clicks.
TBitmap DrawMenuStandIn(int pressedSector) {
    constexpr int side = MenuSide;
    TBitmap picture(side, side, TColor(0xD8D8D8));
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            if (SectorAt(x, y, side, side) == pressedSector)
                picture.SetPixel(x, y, 0xFF909090u);
    const TColor lines(0x404040);
    Line(picture, 0, 0, side - 1, 0, lines);
    Line(picture, 0, side - 1, side - 1, side - 1, lines);
    Line(picture, 0, 0, 0, side - 1, lines);
    Line(picture, side - 1, 0, side - 1, side - 1, lines);
    Line(picture, 0, 0, side - 1, side - 1, lines);
    Line(picture, side - 1, 0, 0, side - 1, lines);
    Line(picture, side / 2, 0, side / 2, side - 1, lines);
    Line(picture, 0, side / 2, side - 1, side / 2, lines);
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

// The loaded picture, or when it is empty the stand-in, drawn by `draw` the first time.
template <class TDraw>
const TBitmap& LoadedOrStandIn(const TBitmap& loaded, TBitmap& standIn, TDraw draw) {
    if (!loaded.Empty())
        return loaded;
    if (standIn.Empty())
        standIn = draw();
    return standIn;
}

std::string MenuImageFileName(int image) {
    return "menu1_" + std::to_string(image) + ".bmp";
}

// The platform's part of a save (its lock between games and its storage, where the file
// system has none), its failures told as the file's own.
TSaveGuard KeptFilesGuard(std::chrono::milliseconds wait) {
    return [wait](const std::function<void()>& save) {
        switch (ChangeKeptFiles(static_cast<std::uint32_t>(wait.count()), save)) {
        case srDone:
            return;
        case srBusy:
            throw TRecordsError(FileInUseMessage);
        case srFull:
            throw TRecordsError(DiskFullMessage);
        case srRefused:
            throw TRecordsError(FileAccessDeniedMessage);
        }
    };
}

} // namespace

TBitmap Decoration(const char* fileName) {
    TBitmap picture;
    picture.LoadPicture(fileName);
    return picture;
}

void CreateForms(TApplication& application) {
    application.CreateForm<TForm1>();
    application.CreateFormAfterFirstFrame<TForm2>();
    application.CreateFormAfterFirstFrame<TAboutBox>();
    application.CreateFormAfterFirstFrame<TOKBottomDlg>();
}

TForm1::TForm1()
    : Image1(new TImage(this)), RadioGroup1(new TRadioGroup(this)), BitBtn1(new TBitBtn(this)),
      BitBtn2(new TBitBtn(this)) {
    Form1 = this;
    SetBorderStyle(bsSingle);
    SetCaption("Tessellon");
    SetFont(FormFont(true));
    SetClientSize(257, 217);
    SetPosition(298, 112);

    Image1->SetBounds(8, 8, 241, 57);
    Image1->SetTransparent(true);
    Image1->SetPicture(Decoration(TitlePictureFileName));

    RadioGroup1->SetBounds(28, 72, 201, 91);
    RadioGroup1->SetCaption("Выбери размер игрового поля");
    RadioGroup1->SetItems({"Новичок (8х8)", "Любитель (10х10)", "Профессионал (15х15)"});
    RadioGroup1->SetItemIndex(1);

    BitBtn1->SetBounds(16, 176, 97, 25);
    BitBtn1->SetCaption("Поехали");
    BitBtn1->SetGlyph(Decoration(StartGlyphFile));
    BitBtn1->SetMargin(8);

    BitBtn2->SetBounds(144, 176, 97, 25);
    BitBtn2->SetCaption("Зал Славы");
    BitBtn2->SetGlyph(Decoration(FameGlyphFile));

    SetTabOrder({BitBtn1, BitBtn2, RadioGroup1});
    SetActiveControl(BitBtn1);

    OnCreate = [this] { FormCreate(); };
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    BitBtn1->OnClick = [this] { BitBtn1Click(); };
    BitBtn2->OnClick = [this] { BitBtn2Click(); };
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
        CellImages[i].LoadFromFile(CellImageFileName(static_cast<TCellImage>(i)));
    for (int k = 0; k < MenuImageCount; ++k)
        MenuImages[k].LoadFromFile(MenuImageFileName(k));
}

const TBitmap& TForm1::CellImage(TCellImage image) const {
    return LoadedOrStandIn(CellImages[image], StandIns[image],
                           [image] { return DrawStandIn(image); });
}

const TBitmap& TForm1::MenuImage(int image) const {
    return LoadedOrStandIn(MenuImages[image], MenuStandIns[image],
                           [image] { return DrawMenuStandIn(image); });
}

void TForm1::BitBtn1Click() {
    const int choice = RadioGroup1->ItemIndex();
    const TClueDepths depths = NewPuzzle(choice, Board, Form2->Bookmark, Random, TimeOfDayMsUtc());
    Form2->LayOut(depths);
}

void TForm1::BitBtn2Click() {
    Form2->Records();
}

void TForm1::SaveChampionsNow() {
    Saving = true;
    struct TSaving {
        bool& Flag;
        ~TSaving() { Flag = false; }
    } saving{Saving};
    KeepChangedChampions(
        Champions, Form2 ? Form2->RecordsChanged : 0, ChampionsFileName,
        {SaveLockWait,
         [] { WaitPainting(static_cast<std::uint32_t>(SaveLockRetryPause.count())); }},
        KeptFilesGuard(SaveLockWait));
}

void TForm1::KeepChampions() {
    if (Saving || Champions.Changes().empty() || !MayEndWithoutClose())
        return;
    try {
        SaveChampionsNow();
    } catch (const TRecordsError&) {
        Application().HandleException(std::current_exception());
    }
}

void TForm1::FormClose(TCloseAction& action) {
    // While the save waits for the lock the windows are drawn, and a close the player asks
    // for meanwhile is the same close: the one under way decides.
    if (Saving) {
        action = caNone;
        return;
    }
    try {
        SaveChampionsNow();
    } catch (const TRecordsError&) {
        // The first failure is shown and keeps this window (and the game window) open; the
        // flag stays set, so the next close tries again. A save that fails again may never
        // succeed (the folder is gone, the file is read-only): the player may leave then,
        // but only by choosing to: the question's default keeps the game.
        if (!SaveFailed) {
            SaveFailed = true;
            throw;
        }
        if (MessageDlgConfirm("Не удалось сохранить таблицу чемпионов. Выйти без сохранения?",
                              mrNo) != mrYes)
            action = caNone;
    }
}
