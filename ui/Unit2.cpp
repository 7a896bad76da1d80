// The game window: clue grids, play field, sector menu, clock and the win sequence.
#include "ui/Unit2.h"

#include "core/MenuSector.h"
#include "core/Moves.h"
#include "records/Champions.h"
#include "records/Cp1251.h"
#include "toolkit/Application.h"
#include "toolkit/Bitmap.h"
#include "toolkit/Canvas.h"
#include "toolkit/Clock.h"
#include "toolkit/Dialogs.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"

#include <array>
#include <cmath>
#include <string>

using namespace tk;

TForm2* Form2 = nullptr;

namespace {

constexpr int Margin = 3;        // left and top margin of the layout
constexpr int StatusHeight = 19; // the status bar
constexpr int HelpTopic = 10;    // the help file's topic of the game
constexpr std::uint32_t AnimationStepMs = 30;

// The outer sizes of the layout assume a frame of 3 pixels on each side and a caption of 19
// pixels; the window is sized from its client area, which is what remains inside them.
constexpr int FrameWidth = 2 * 3;
constexpr int FrameHeight = 2 * 3 + 19;

// Panels of the status bar: the clock, the progress bar, the champion's time.
constexpr int ClockPanel = 0;
constexpr int BarPanel = 1;
constexpr int ChampionPanel = 2;

const std::array<const char*, 9> SectorHints = {
    "",
    "Возврат в главное меню",
    "Очистить поле",
    "Сделать закладку",
    "Вернуться к закладке",
    "Подсказка",
    "Помощь",
    "О программе",
    "Выход",
};

// The hint text of sector 1..8.
std::string SectorHint(int sector) {
    if (sector < 1 || sector > 8)
        return std::string();
    return SectorHints[sector];
}

} // namespace

TForm2::TForm2()
    : StringGrid1(new TStringGrid(this)), StringGrid2(new TStringGrid(this)),
      StringGrid3(new TStringGrid(this)), PaintBox1(new TPaintBox(this)),
      StatusBar1(new TStatusBar(this)), Timer1(new TTimer(this)) {
    Form2 = this;
    SetBorderStyle(bsSingle);
    SetCaption("Tessellon");
    const TFont font = FormFont();
    SetFont(font);
    SetColor(clBtnFace);
    SetPosition(320, 169);

    StringGrid1->SetColor(clBlack);
    StringGrid1->SetDefaultColWidth(17);
    StringGrid1->SetDefaultRowHeight(16);

    for (TStringGrid* clues : {StringGrid2, StringGrid3}) {
        clues->SetEnabled(false);
        clues->SetDefaultColWidth(17);
        clues->SetDefaultRowHeight(16);
        clues->SetDrawSelected(true);
        clues->SetFont(font);
    }
    StringGrid2->SetTabStop(false);
    StringGrid3->SetTabStop(true);

    PaintBox1->SetBounds(0, 0, MenuSide, MenuSide);
    PaintBox1->SetColor(clBlack);

    StatusBar1->SetHeight(StatusHeight);
    StatusBar1->SetPanelCount(3);
    for (int panel = 0; panel < 3; ++panel)
        StatusBar1->SetPanelAlignment(panel, taCenter);
    StatusBar1->SetPanelWidth(ClockPanel, 100);
    StatusBar1->SetPanelWidth(BarPanel, 100);
    StatusBar1->SetPanelBevel(BarPanel, pbNone);
    StatusBar1->SetPanelStyle(BarPanel, psOwnerDraw);
    StatusBar1->SetPanelWidth(ChampionPanel, 50);

    Timer1->SetInterval(1000);
    Timer1->SetEnabled(true);

    SetTabOrder({StringGrid1, StringGrid3});
    SetActiveControl(StringGrid1);

    OnShow = [this] { FormShow(); };
    OnClose = [this](TCloseAction& action) { FormClose(action); };
    StringGrid1->OnDrawCell = [this](int col, int row, const TRect& rect, TGridDrawState state) {
        StringGrid1DrawCell(col, row, rect, state);
    };
    StringGrid1->OnMouseDown = [this](TMouseButton b, int x, int y) {
        StringGrid1MouseDown(b, x, y);
    };
    StringGrid1->OnMouseUp = [this](TMouseButton b, int x, int y) { StringGrid1MouseUp(b, x, y); };
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    PaintBox1->OnMouseDown = [this](TMouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
    PaintBox1->OnMouseUp = [this](TMouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };
    PaintBox1->OnMouseMove = [this](int x, int y) { PaintBox1MouseMove(x, y); };
    Timer1->OnTimer = [this] { Timer1Timer(); };
}

TForm2::~TForm2() {
    if (Form2 == this)
        Form2 = nullptr;
}

int TForm2::Category() const {
    return CategoryOfChoice(Form1->RadioGroup1->ItemIndex());
}

void TForm2::LayOut(TClueDepths depths) {
    const TBoard& board = Form1->Board;
    const int n = board.Size;
    const int q = depths.RowClueDepth;
    const int r = depths.ColClueDepth;
    const int w = StringGrid1->DefaultColWidth();
    const int h = StringGrid1->DefaultRowHeight();

    // The clue grids have one line more than they show and keep their current cell there,
    // so that no visible clue cell is drawn selected.
    StringGrid3->SetColCount(q);
    StringGrid3->SetRowCount(n + 1);
    StringGrid3->SetRow(n);
    StringGrid3->SetWidth((w + 1) * q + 3);
    StringGrid3->SetHeight(n * (h + 1) + 3);
    StringGrid3->SetDefaultColWidth(w);
    StringGrid3->SetDefaultRowHeight(h);

    StringGrid2->SetTop(Margin);
    StringGrid2->SetLeft(StringGrid3->Width() + Margin + 3);
    StringGrid2->SetColCount(n + 1);
    StringGrid2->SetRowCount(r);
    StringGrid2->SetCol(n);
    StringGrid2->SetWidth(n * (w + 1) + 1);
    StringGrid2->SetHeight((h + 1) * r + 1);
    StringGrid2->SetDefaultColWidth(w);
    StringGrid2->SetDefaultRowHeight(h);

    StringGrid3->SetTop(StringGrid2->Height() + Margin + 3);
    StringGrid3->SetLeft(Margin);

    StringGrid1->SetLeft(StringGrid2->Left());
    StringGrid1->SetTop(StringGrid3->Top());
    StringGrid1->SetWidth(StringGrid2->Width() + 2);
    StringGrid1->SetHeight(StringGrid3->Height());
    StringGrid1->SetColCount(n);
    StringGrid1->SetRowCount(n);

    const int outerWidth = StringGrid3->Width() + Margin + StringGrid2->Width() + 12;
    const int outerHeight =
        StringGrid2->Height() + Margin + StringGrid1->Height() + 30 + StatusBar1->Height();
    SetClientSize(outerWidth - FrameWidth, outerHeight - FrameHeight);

    // The status bar spans the client width (read from the window: a hidden bar learns its
    // new width only when it is next shown).
    for (int panel = 0; panel < 3; ++panel)
        StatusBar1->SetPanelWidth(panel, ClientWidth() / 3);

    // Moving the current cells may have scrolled the clue grids.
    StringGrid2->SetLeftCol(0);
    StringGrid2->SetTopRow(0);
    StringGrid3->SetLeftCol(0);
    StringGrid3->SetTopRow(0);

    PaintBox1->SetBounds((StringGrid3->Width() - MenuSide) / 2 + Margin,
                         (StringGrid2->Height() - MenuSide) / 2 + Margin, MenuSide, MenuSide);

    for (int col = 0; col <= n; ++col)
        for (int row = 0; row <= n; ++row) {
            StringGrid2->SetCells(col, row, std::string());
            StringGrid3->SetCells(col, row, std::string());
        }

    const TBitmap* up = &Form1->CellImage(ciUp);
    for (int col = 0; col < n; ++col)
        for (int row = 0; row < n; ++row)
            StringGrid1->SetObjects(col, row, up);

    // Row clues stand right-aligned against the field, column clues bottom-aligned.
    for (int y = 0; y < n; ++y) {
        int u = 0;
        while (u < GridDim && board.RowClues[u][y] != 0)
            ++u;
        for (int j = 0; j < u; ++j)
            StringGrid3->SetCells(q - u + j, y, std::to_string(board.RowClues[j][y]));
    }
    for (int x = 0; x < n; ++x) {
        int u = 0;
        while (u < GridDim && board.ColClues[x][u] != 0)
            ++u;
        for (int j = 0; j < u; ++j)
            StringGrid2->SetCells(x, r - u + j, std::to_string(board.ColClues[x][j]));
    }

    Show();
    Form1->Hide();
}

void TForm2::FormShow() {
    ProgressActive = 1;
    StartTick = GetTickCount();
    ElapsedSeconds = 0;
    StatusBar1->SetPanelText(ClockPanel, "0");
    StatusBar1->SetPanelText(ChampionPanel, std::to_string(Form1->Champions[Category()].Time));
    Timer1->SetEnabled(true);
}

void TForm2::FormClose(TCloseAction& action) {
    // The game window's closing ends the program through the main menu window, which saves
    // changed champions first; when that save fails both windows stay.
    if (!Form1->Close()) {
        action = caNone;
        return;
    }
    Closed = true;
}

// ---- play field ----

const TBitmap* TForm2::ImageOf(TCellState state) const {
    switch (state) {
    case csFilled:
        return &Form1->CellImage(ciChecked);
    case csEmpty:
        return &Form1->CellImage(ciEmpty);
    case csUndecided:
        break;
    }
    return &Form1->CellImage(ciUp);
}

void TForm2::PutImage(int col, int row, const TBitmap* image) {
    StringGrid1->SetObjects(col, row, image);
}

void TForm2::ShowFieldStates() {
    const TBoard& board = Form1->Board;
    for (int col = 0; col < board.Size; ++col)
        for (int row = 0; row < board.Size; ++row)
            PutImage(col, row, ImageOf(board.Cells[col][row]));
}

void TForm2::StringGrid1DrawCell(int col, int row, const TRect& rect, TGridDrawState state) {
    (void)state;
    if (const TBitmap* image = StringGrid1->Objects(col, row))
        StringGrid1->Canvas().Draw(rect.Left + 1, rect.Top + 1, *image);
}

void TForm2::StringGrid1MouseDown(TMouseButton button, int x, int y) {
    int col = -1;
    int row = -1;
    StringGrid1->MouseToCell(x, y, col, row);
    // A press beside every cell (on the border, or outside the field while another button
    // holds the mouse) changes nothing, not even which cell is held.
    PressMissed[button] = col < 0 || row < 0;
    // The middle button changes nothing on the field, so it does not take over a held cell
    // either: otherwise the left or right release would set the cell under the middle press.
    if (PressMissed[button] || button == mbMiddle)
        return;
    // A second button taking over from the first: the cell it leaves is no longer held, so
    // it shows its state again instead of staying pressed.
    const TBitmap* down = &Form1->CellImage(ciDown);
    if ((col != PressedCol || row != PressedRow) &&
        StringGrid1->Objects(PressedCol, PressedRow) == down)
        PutImage(PressedCol, PressedRow, ImageOf(Form1->Board.Cells[PressedCol][PressedRow]));
    PressedCol = col;
    PressedRow = row;
    const TBitmap* shown = StringGrid1->Objects(col, row);
    const TBitmap* mark = &Form1->CellImage(button == mbLeft ? ciChecked : ciEmpty);
    PressedWasSet = shown == mark ? 1 : 0;
    PutImage(col, row, down);
}

void TForm2::StringGrid1MouseUp(TMouseButton button, int x, int y) {
    (void)x;
    (void)y;
    if (PressMissed[button]) {
        PressMissed[button] = false;
        return;
    }
    // The release applies to the pressed cell wherever the pointer is now, for every
    // button: each button's release comes back to the field that got its press.
    TBoard& board = Form1->Board;
    bool solved = false;
    if (button == mbLeft || button == mbRight) {
        const TMarkButton mark = button == mbLeft ? mbPaint : mbMark;
        solved = ApplyMove(board, PressedCol, PressedRow, mark, PressedWasSet != 0, Solved);
        PutImage(PressedCol, PressedRow, ImageOf(board.Cells[PressedCol][PressedRow]));
    } else {
        solved = RunCheck(board, Solved);
    }
    if (solved)
        WinShow();
}

// ---- sector menu ----

int TForm2::MenuSector(int x, int y) const {
    return SectorAt(x, y, PaintBox1->Width(), PaintBox1->Height());
}

void TForm2::PaintBox1Paint() {
    PaintBox1->Canvas().Draw(0, 0, Form1->MenuImage(0));
}

void TForm2::PaintBox1MouseDown(TMouseButton button, int x, int y) {
    (void)button;
    PaintBox1->Canvas().Draw(0, 0, Form1->MenuImage(MenuSector(x, y)));
}

void TForm2::PaintBox1MouseUp(TMouseButton button, int x, int y) {
    (void)button;
    PaintBox1->Canvas().Draw(0, 0, Form1->MenuImage(0));
    // Dragging off the menu is how a player changes their mind: no command then.
    if (x < 0 || y < 0 || x >= PaintBox1->Width() || y >= PaintBox1->Height())
        return;
    RunMenuCommand(MenuSector(x, y));
}

void TForm2::PaintBox1MouseMove(int x, int y) {
    const int sector = MenuSector(x, y);
    if (sector != LastSector) {
        Application().CancelHint();
        PaintBox1->SetHint(SectorHint(sector));
    }
    LastSector = static_cast<std::uint8_t>(sector);
}

void TForm2::RunMenuCommand(int sector) {
    TBoard& board = Form1->Board;
    switch (sector) {
    case 1: // back to the main menu: the game is abandoned
        Solved = 0;
        Hide();
        Form1->Show();
        break;
    case 2:
        ClearField(board);
        ShowFieldStates();
        break;
    case 3:
        SetBookmark(board, Bookmark);
        break;
    case 4:
        ReturnToBookmark(board, Bookmark);
        ShowFieldStates();
        break;
    case 5: {
        const THintResult hint = GiveHint(board, Form1->Random, StartTick, Solved);
        if (hint.Given)
            PutImage(hint.Column, hint.Row, ImageOf(board.Cells[hint.Column][hint.Row]));
        if (hint.Solved)
            WinShow();
        break;
    }
    case 6:
        Application().SetHelpFile(HelpFileName);
        Application().HelpContext(HelpTopic);
        break;
    case 7:
        ShowAbout();
        break;
    case 8:
        if (MessageDlgConfirm("Вы действительно хотите закончить игру?") == mrYes)
            Close();
        break;
    default:
        break;
    }
}

// ---- clock and progress bar ----

void TForm2::Timer1Timer() {
    const auto elapsedMs = static_cast<std::int32_t>(GetTickCount() - StartTick);
    ElapsedSeconds = static_cast<std::int32_t>(std::trunc(elapsedMs / 1000.0));
    StatusBar1->SetPanelText(ClockPanel, std::to_string(ElapsedSeconds));
    if (ProgressActive == 1)
        DrawProgress();
}

void TForm2::DrawProgress() {
    TCanvas& canvas = StatusBar1->Canvas();
    const std::int32_t record = Form1->Champions[Category()].Time;
    // A record of 0 or less (only from a damaged file) counts as exceeded at once.
    const double fraction = record > 0 ? static_cast<double>(ElapsedSeconds) / record : 2.0;
    if (fraction > 1) {
        canvas.Brush.Color = clBtnFace;
        canvas.FillRect(TRect{0, 0, StatusBar1->ClientWidth(), StatusBar1->ClientHeight()});
        ProgressActive = 0;
        return;
    }
    const int left = StatusBar1->PanelWidth(ClockPanel) + 1;
    const int right =
        left + static_cast<int>(std::trunc(StatusBar1->PanelWidth(BarPanel) * fraction));
    canvas.Brush.Color = clBtnShadow;
    canvas.FillRect(TRect{left, 3, right, StatusBar1->ClientHeight() - 2});
}

// ---- win sequence and dialogs ----

void TForm2::Delay(std::uint32_t ms) {
    WaitMs(ms);
}

void TForm2::WinShow() {
    Timer1->SetEnabled(false);
    PaintBox1->SetEnabled(false);
    StringGrid1->SetEnabled(false);

    // Rings from the outside in, each walked clockwise from its top-left corner, one cell
    // per step. Closing the window meanwhile ends the program: nothing more is touched then.
    const int n = Form1->Board.Size;
    const TBitmap* up = &Form1->CellImage(ciUp);
    const auto step = [this, up](int col, int row) {
        PutImage(col, row, up);
        Delay(AnimationStepMs);
        return !Closed;
    };
    for (int i = 0, a = n - 2; i < n / 2; ++i, a -= 2) {
        const int b = i + a + 1;
        for (int e = 0; e <= a; ++e)
            if (!step(i + e, i))
                return;
        for (int e = 0; e <= a; ++e)
            if (!step(b, i + e))
                return;
        for (int e = 0; e <= a; ++e)
            if (!step(b - e, b))
                return;
        for (int e = 0; e <= a; ++e)
            if (!step(i, b - e))
                return;
    }

    const int category = Category();
    if (BeatsChampion(Form1->Champions, category, ElapsedSeconds)) {
        std::string name;
        if (InputQuery("Вы сделали это!", "Введите ваше имя для доски почета:", name)) {
            EnterChampion(Form1->Champions, category, ElapsedSeconds, Utf8ToCp1251(name),
                          RecordsChanged);
            Form1->KeepChampions();
        }
        Records();
    }

    PaintBox1->SetEnabled(true);
    StringGrid1->SetEnabled(true);
    Hide();
    Form1->Show();
}

void TForm2::Records() {
    auto dialog = MakeForm<TOKBottomDlg>();
    dialog->Bind(Form1->Champions, RecordsChanged);
    dialog->ShowModal();
    Form1->KeepChampions(); // a reset in the table
}

void TForm2::ShowAbout() {
    auto box = MakeForm<TAboutBox>();
    box->ShowModal();
}
