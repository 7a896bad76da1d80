// TStringGrid: cell geometry, scrolling of the current cell, painting and mouse handling.
#include "toolkit/StringGrid.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"
#include "toolkit/Guard.h"
#include "toolkit/Peers.h"

#include <algorithm>

namespace tk {

namespace {

// Cell storage grows on demand; an index this large is a program error, not a grid.
constexpr int MaxIndex = 1 << 16;

// Bounds the storage that CellAt may allocate and keeps negative indices away from the unsigned
// casts. It does not look at the grid's counts, so cells outside them can still be stored and
// read.
void CheckIndex(int col, int row) {
    if (col < 0 || row < 0 || col >= MaxIndex || row >= MaxIndex)
        throw TGridError("Grid index out of range");
}

// Cells that fit whole into an extent: only the last one's grid line may be cut.
int FittingCells(int extent, int cellSize) {
    // n cells need n * (cellSize + 1) - 1 pixels, as the last grid line may be missing. With
    // 64-pixel cells, an extent of 129 gives 130 / 65 = 2 and an extent of 128 gives 1. The result
    // is at least 1 even when a single cell is too large, so the scrolling arithmetic has a cell
    // to work with. The size setters keep cellSize at 0 or more, so the divisor is never 0.
    return std::max((extent + 1) / (cellSize + 1), 1);
}

// Rectangles that do not overlap give reversed edges, which IsEmpty reports as empty; callers test
// that before they draw.
TRect Intersection(const TRect& a, const TRect& b) {
    return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                 std::min(a.Bottom, b.Bottom)};
}

} // namespace

TStringGrid::TStringGrid(TWinControl* parent) : TControl(parent) {
    SetPeer(MakeStringGridPeer(*this));
    SetTabStop(true);
}

TStringGrid::~TStringGrid() = default;

int TStringGrid::ClientWidth() const {
    return std::max(Width() - 2 * BorderWidth, 0);
}
int TStringGrid::ClientHeight() const {
    return std::max(Height() - 2 * BorderWidth, 0);
}

int TStringGrid::VisibleColCount() const {
    // Near the end of the grid, or with few columns, fewer may remain than fit: 2 columns where 3
    // fit give 2.
    return std::max(std::min(FittingCells(ClientWidth(), ColWidth), Cols - FirstCol), 1);
}

int TStringGrid::VisibleRowCount() const {
    return std::max(std::min(FittingCells(ClientHeight(), RowHeight), Rows - FirstRow), 1);
}

// Keeps the view from running past the last column or row while whole cells could still fill it:
// with 5 columns and 3 fitting, FirstCol is at most 2. When everything fits, the view starts at 0.
// FirstCol therefore stays below Cols, which Paint needs for the upper bounds of its clamps.
void TStringGrid::ClampView() {
    const int maxLeft = std::max(Cols - FittingCells(ClientWidth(), ColWidth), 0);
    const int maxTop = std::max(Rows - FittingCells(ClientHeight(), RowHeight), 0);
    FirstCol = std::clamp(FirstCol, 0, maxLeft);
    FirstRow = std::clamp(FirstRow, 0, maxTop);
}

// Scrolls by the least amount that shows the current cell whole. With 3 columns fitting and
// FirstCol 0, moving to column 3 sets FirstCol to 3 - 3 + 1 = 1.
void TStringGrid::ScrollIntoView() {
    const int fitCols = FittingCells(ClientWidth(), ColWidth);
    const int fitRows = FittingCells(ClientHeight(), RowHeight);
    if (CurCol < FirstCol)
        FirstCol = CurCol;
    else if (CurCol >= FirstCol + fitCols)
        FirstCol = CurCol - fitCols + 1;
    if (CurRow < FirstRow)
        FirstRow = CurRow;
    else if (CurRow >= FirstRow + fitRows)
        FirstRow = CurRow - fitRows + 1;
    // Clamping cannot push the current cell out again: the largest FirstCol still shows the last
    // column whole.
    ClampView();
}

// Selection changes from the setters, the mouse and the arrow keys all come through here.
// Scrolling is done even if the cell stays the same, so setting the current column again after
// SetLeftCol brings it back into view.
void TStringGrid::MoveCurrent(int col, int row) {
    const int oldCol = CurCol;
    const int oldRow = CurRow;
    const int oldFirstCol = FirstCol;
    const int oldFirstRow = FirstRow;
    CurCol = std::clamp(col, 0, Cols - 1);
    CurRow = std::clamp(row, 0, Rows - 1);
    ScrollIntoView();
    // After a scroll every cell stands somewhere else, so repainting the two changed cells would
    // not be enough.
    if (FirstCol != oldFirstCol || FirstRow != oldFirstRow) {
        Invalidate();
        return;
    }
    // Only the cell left and the cell taken look different.
    if (CurCol != oldCol || CurRow != oldRow) {
        // Either cell may be out of view; its rectangle is then empty and nothing is requested for
        // it.
        InvalidateCell(oldCol, oldRow);
        InvalidateCell(CurCol, CurRow);
    }
}

void TStringGrid::SetColCount(int count) {
    // The new count must be stored first, as both the current column and ClampView are limited by
    // it. At least one column remains, so Cols - 1 is a valid index.
    Cols = std::max(count, 1);
    CurCol = std::min(CurCol, Cols - 1);
    ClampView();
    Invalidate();
}

void TStringGrid::SetRowCount(int count) {
    Rows = std::max(count, 1);
    CurRow = std::min(CurRow, Rows - 1);
    ClampView();
    Invalidate();
}

void TStringGrid::SetDefaultColWidth(int width) {
    ColWidth = std::max(width, 0);
    Invalidate();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    RowHeight = std::max(height, 0);
    Invalidate();
}

void TStringGrid::SetCol(int col) {
    MoveCurrent(col, CurRow);
}
void TStringGrid::SetRow(int row) {
    MoveCurrent(CurCol, row);
}

void TStringGrid::SetLeftCol(int col) {
    // Any value may be stored for a moment, since ClampView corrects it before the repaint is
    // requested. The current cell does not move and may end up out of view.
    FirstCol = col;
    ClampView();
    Invalidate();
}

void TStringGrid::SetTopRow(int row) {
    FirstRow = row;
    ClampView();
    Invalidate();
}

void TStringGrid::SetColor(TColor color) {
    CellColor = color;
    Invalidate();
}

void TStringGrid::SetDrawSelected(bool drawSelected) {
    DrawSelectedFlag = drawSelected;
    Invalidate();
}

// Looks a cell up without growing the storage, so reading and painting cells never set allocates
// nothing for them. Null stands for such a cell. The pointer must not be kept across a call that
// can grow Data.
const TStringGrid::TCellData* TStringGrid::FindCell(int col, int row) const {
    CheckIndex(col, row);
    if (static_cast<std::size_t>(col) >= Data.size())
        return nullptr;
    const auto& column = Data[static_cast<std::size_t>(col)];
    if (static_cast<std::size_t>(row) >= column.size())
        return nullptr;
    return &column[static_cast<std::size_t>(row)];
}

// Each column has its own length: the first use of cell (3, 10) makes columns 0 to 3 but gives
// only column 3 its 11 rows. The reference is for immediate use, as later growth can move the
// cells.
TStringGrid::TCellData& TStringGrid::CellAt(int col, int row) {
    CheckIndex(col, row);
    if (static_cast<std::size_t>(col) >= Data.size())
        Data.resize(static_cast<std::size_t>(col) + 1);
    auto& column = Data[static_cast<std::size_t>(col)];
    if (static_cast<std::size_t>(row) >= column.size())
        column.resize(static_cast<std::size_t>(row) + 1);
    return column[static_cast<std::size_t>(row)];
}

void TStringGrid::InvalidateClient(const TRect& clientRect) {
    // The peer takes control coordinates, so client point (0, 0) becomes (2, 2). Empty rectangles,
    // which CellRect gives for cells out of view, are dropped here.
    if (!clientRect.IsEmpty())
        Peer().Invalidate(clientRect.Translated(BorderWidth, BorderWidth));
}

void TStringGrid::Invalidate() {
    Peer().Invalidate(TRect::FromSize(0, 0, Width(), Height()));
}

void TStringGrid::InvalidateCell(int col, int row) {
    InvalidateClient(CellRect(col, row));
}

void TStringGrid::SetCells(int col, int row, const std::string& text) {
    TCellData& cell = CellAt(col, row);
    if (cell.Text == text)
        return;
    cell.Text = text;
    InvalidateCell(col, row);
}

std::string TStringGrid::Cells(int col, int row) const {
    const TCellData* cell = FindCell(col, row);
    return cell != nullptr ? cell->Text : std::string();
}

void TStringGrid::SetObjects(int col, int row, const TBitmap* object) {
    TCellData& cell = CellAt(col, row);
    // Only the pointer is compared, so setting the same bitmap again after changing its pixels
    // requests no repaint.
    if (cell.Object == object)
        return;
    cell.Object = object;
    InvalidateCell(col, row);
}

const TBitmap* TStringGrid::Objects(int col, int row) const {
    const TCellData* cell = FindCell(col, row);
    return cell != nullptr ? cell->Object : nullptr;
}

TRect TStringGrid::CellRect(int col, int row) const {
    if (col < FirstCol || col >= Cols || row < FirstRow || row >= Rows)
        return TRect{};
    const int left = (col - FirstCol) * (ColWidth + 1);
    const int top = (row - FirstRow) * (RowHeight + 1);
    // Only cells starting beyond the client edge count as out of view. A cut cell keeps its full
    // rectangle: in a client width of 200, the fourth 64-pixel column spans 195 to 259, and Paint
    // intersects it with the client area.
    if (left >= ClientWidth() || top >= ClientHeight())
        return TRect{};
    return TRect{left, top, left + ColWidth, top + RowHeight};
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    // Negative points must go before the division, which rounds toward zero and would put x = -1
    // into the first visible column.
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight())
        return;
    // At width 64, x = 64 lies on the grid line and 64 / 65 = 0 still gives the first visible
    // column; x = 65 gives the next.
    const int c = FirstCol + x / (ColWidth + 1);
    const int r = FirstRow + y / (RowHeight + 1);
    if (c >= Cols || r >= Rows)
        return;
    col = c;
    row = r;
}

TCanvas& TStringGrid::Canvas() {
    return *Peer().Canvas();
}

// Draws from the outside in: border, client background, grid lines, touched cells, then the focus
// rectangle. Later steps paint over earlier ones, so their order matters.
void TStringGrid::Paint(TCanvas& canvas, const TRect& area, bool focused) {
    const int w = Width();
    const int h = Height();
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    const TRect whole = Intersection(area, TRect::FromSize(0, 0, w, h));
    if (whole.IsEmpty())
        return;
    const auto fill = [&canvas](const TRect& r, TColor color) {
        canvas.Brush.Color = color;
        canvas.FillRect(r);
    };
    canvas.SetOrigin(TPoint{});
    canvas.SetClipRect(whole);
    // The sunken edge: shadow and dark shadow above and left, highlight and light below and
    // right.
    fill(TRect::FromSize(0, 0, w, h), clBtnHighlight);
    // Stopping one pixel short leaves the right column and bottom row, with their corners, in the
    // highlight colour filled before.
    fill(TRect::FromSize(0, 0, w - 1, 1), clBtnShadow);
    fill(TRect::FromSize(0, 0, 1, h - 1), clBtnShadow);
    // The inner ring repeats the scheme one pixel further in; the client background later covers
    // what this fill puts inside the ring.
    fill(TRect::FromSize(1, 1, w - 2, h - 2), cl3DLight);
    fill(TRect::FromSize(1, 1, w - 3, 1), cl3DDkShadow);
    fill(TRect::FromSize(1, 1, 1, h - 3), cl3DDkShadow);

    // Everything else is in client coordinates, limited to the client area.
    const TRect client =
        Intersection(whole.Translated(-BorderWidth, -BorderWidth), TRect::FromSize(0, 0, cw, ch));
    if (client.IsEmpty())
        return;
    // The client rectangle is already in client coordinates, so the origin moves before it is used
    // as the clip.
    canvas.SetOrigin(TPoint{BorderWidth, BorderWidth});
    canvas.SetClipRect(client);
    fill(TRect::FromSize(0, 0, cw, ch), CellColor);
    // Columns and rows in view, including a last one that is cut at the client edge.
    const int shownCols = std::clamp((cw + ColWidth) / (ColWidth + 1), 0, Cols - FirstCol);
    // The division rounds up so that a cut row counts: a client height of 110 with 24-pixel rows
    // gives 134 / 25 = 5, though only 4 fit whole.
    const int shownRows = std::clamp((ch + RowHeight) / (RowHeight + 1), 0, Rows - FirstRow);
    const int gridRight = shownCols * (ColWidth + 1);
    const int gridBottom = shownRows * (RowHeight + 1);
    for (int k = 0; k < shownCols; ++k)
        fill(TRect::FromSize(k * (ColWidth + 1) + ColWidth, 0, 1, gridBottom), clSilver);
    for (int k = 0; k < shownRows; ++k)
        fill(TRect::FromSize(0, k * (RowHeight + 1) + RowHeight, gridRight, 1), clSilver);

    // Only the cells the area touches are drawn.
    const int firstCol = FirstCol + client.Left / (ColWidth + 1);
    // Right is exclusive, hence the - 1: with 64-pixel columns, an area from 70 to 130 touches
    // only the second visible column, as 70 / 65 and 129 / 65 are both 1. The second limit matters
    // when the area reaches past the last column.
    const int lastCol =
        std::min(FirstCol + (client.Right - 1) / (ColWidth + 1), FirstCol + shownCols - 1);
    const int firstRow = FirstRow + client.Top / (RowHeight + 1);
    const int lastRow =
        std::min(FirstRow + (client.Bottom - 1) / (RowHeight + 1), FirstRow + shownRows - 1);
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = firstCol; col <= lastCol; ++col) {
            const TRect cell = Intersection(CellRect(col, row), client);
            // An area that touches only a grid line selects a cell but does not overlap its
            // rectangle, so there is nothing to draw.
            if (cell.IsEmpty())
                continue;
            canvas.SetClipRect(cell);
            PaintCell(canvas, col, row, focused);
        }
    // The loop leaves the clip at the last cell painted, so it is widened again. The focus
    // rectangle comes last, on top of whatever the OnDrawCell handlers drew.
    canvas.SetClipRect(client);
    if (focused) {
        const TRect r = CellRect(CurCol, CurRow);
        if (r.Intersects(client))
            canvas.DrawFocusRect(r);
    }
}

void TStringGrid::PaintCell(TCanvas& canvas, int col, int row, bool focused) {
    const TRect r = CellRect(col, row);
    const bool current = col == CurCol && row == CurRow;
    const bool highlighted = current && DrawSelectedFlag;
    // The handler gets gdSelected for the current cell even when DrawSelected is off; that flag
    // only chooses the colours used here.
    TGridDrawState state = 0;
    if (current)
        state |= gdSelected;
    if (current && focused)
        state |= gdFocused;
    // Brush, font and text colour are set anew for each cell, as the handler of the cell before
    // may have changed them.
    canvas.Brush.Color = highlighted ? clHighlight : CellColor;
    canvas.Font = Font();
    canvas.FontColor = highlighted ? clHighlightText : clWindowText;
    canvas.FillRect(r);
    // Only the text is drawn here. The cell's object is left to the OnDrawCell handler, which can
    // fetch it through Objects().
    const TCellData* cell = FindCell(col, row);
    if (cell != nullptr && !cell->Text.empty())
        canvas.TextRect(r, r.Left + 2, r.Top + 2, cell->Text);
    // What the handler draws stays inside the cell (the canvas is clipped to it).
    Fire(OnDrawCell, col, row, r, state);
}

void TStringGrid::MouseDown(TMouseButton button, int x, int y) {
    if (button == mbLeft) {
        int col = -1;
        int row = -1;
        // The current cell moves before OnMouseDown runs, so the handler already sees the new
        // Col() and Row(). Pressing a cut cell also scrolls the view, after which MouseToCell for
        // the same point can give a different cell.
        MouseToCell(x, y, col, row);
        if (col >= 0)
            MoveCurrent(col, row);
    }
    Fire(OnMouseDown, button, x, y);
}

void TStringGrid::MouseUp(TMouseButton button, int x, int y) {
    Fire(OnMouseUp, button, x, y);
}

void TStringGrid::MouseMove(int x, int y, bool leftHeld) {
    // Movements with the left button held reach the grid only when the press was its own.
    if (leftHeld) {
        int col = -1;
        int row = -1;
        MouseToCell(x, y, col, row);
        // Movements within the current cell are ignored, so they cause no scrolling. Outside every
        // cell col is -1 and the selection stays where it was.
        if (col >= 0 && (col != CurCol || row != CurRow))
            MoveCurrent(col, row);
    }
    Fire(OnMouseMove, x, y);
}

bool TStringGrid::KeyDown(TKeyCode key) {
    switch (key) {
    case TKeyCode::Left:
        MoveCurrent(CurCol - 1, CurRow);
        return true;
    case TKeyCode::Right:
        MoveCurrent(CurCol + 1, CurRow);
        return true;
    case TKeyCode::Up:
        MoveCurrent(CurCol, CurRow - 1);
        return true;
    case TKeyCode::Down:
        MoveCurrent(CurCol, CurRow + 1);
        return true;
    case TKeyCode::Enter:
    case TKeyCode::Escape:
    case TKeyCode::Other:
        break;
    }
    return false;
}

void TStringGrid::FocusChanged() {
    InvalidateCell(CurCol, CurRow);
}

} // namespace tk
