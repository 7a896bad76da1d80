// TStringGrid: a grid of equal cells, each with a text and a bitmap reference, owner-drawn.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

class TBitmap;

// State of a cell as it is drawn (a set of flags).
enum TGridDrawStateFlag : unsigned {
    gdSelected = 1u, // the current cell
    gdFocused = 2u   // the current cell of a grid that has the keyboard focus
};
using TGridDrawState = unsigned;

// A grid with no fixed rows or columns and no scroll bars. The control is its outer size:
// a sunken border of 2 pixels on each side, inside which lies the client area. Cell
// (c, r) has its client rectangle at ((c - LeftCol) * (W + 1), (r - TopRow) * (H + 1)),
// W x H for default column width W and row height H, each cell followed on its right and
// below by a one-pixel silver grid line. Cells that do not fit are cut at the client edge.
//
// Painting: a change asks for a repaint of what it changed only; the repaint draws each
// cell in it: its background in its colour (the current cell in the selection colours when
// DrawSelected is on) and its text 2 pixels in from its left and top, clipped to the cell;
// then OnDrawCell runs for that cell, with Canvas() drawing into the grid clipped to it.
//
// Mouse: every press, release and movement is reported in client coordinates. A left press
// on a cell makes it the current cell, and while the left button is held the current cell
// follows the pointer. Each button's release goes to the control that got its press.
class TStringGrid : public TControl {
public:
    explicit TStringGrid(TWinControl* parent);
    ~TStringGrid() override;

    std::function<void(int col, int row, const TRect& rect, TGridDrawState state)> OnDrawCell;
    std::function<void(TMouseButton button, int x, int y)> OnMouseDown;
    std::function<void(TMouseButton button, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;

    // The client area: the outer size less the border (2 pixels on each side).
    int ClientWidth() const;
    int ClientHeight() const;
    static constexpr int BorderWidth = 2;

    // Counts (at least 1). Shrinking moves the current cell and the view back inside;
    // texts and objects of cells outside stay stored.
    void SetColCount(int count);
    void SetRowCount(int count);
    int ColCount() const { return Cols; }
    int RowCount() const { return Rows; }
    void SetDefaultColWidth(int width);
    void SetDefaultRowHeight(int height);
    int DefaultColWidth() const { return ColWidth; }
    int DefaultRowHeight() const { return RowHeight; }

    // The current cell. Setting it (clamped to the counts) scrolls it fully into view, as
    // a platform grid does: a cell beyond the last fully visible one becomes the last one.
    void SetCol(int col);
    void SetRow(int row);
    int Col() const { return CurCol; }
    int Row() const { return CurRow; }
    // The first visible column and row (clamped to 0 .. count - visible count).
    void SetLeftCol(int col);
    void SetTopRow(int row);
    int LeftCol() const { return FirstCol; }
    int TopRow() const { return FirstRow; }
    // Columns (rows) shown whole from LeftCol (TopRow); a cell counts as whole when only its
    // grid line is cut. At least 1.
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // Background colour of the cells and of the client area beyond them (default clWindow).
    void SetColor(TColor color);
    TColor Color() const { return CellColor; }
    // Draw the current cell in the selection colours (default off).
    void SetDrawSelected(bool drawSelected);
    bool DrawSelected() const { return DrawSelectedFlag; }

    // Cell contents; any column and row >= 0 may be set, also outside the counts. Reading
    // a cell never set gives an empty text and a null object. Negative indices throw
    // TGridError "Grid index out of range".
    void SetCells(int col, int row, const std::string& text);
    std::string Cells(int col, int row) const;
    // The bitmap shown by a cell; not owned (the images live as long as the program).
    void SetObjects(int col, int row, const TBitmap* object);
    const TBitmap* Objects(int col, int row) const;

    // The client rectangle of a cell (empty when it is not in view).
    TRect CellRect(int col, int row) const;
    // The cell under a client point: column LeftCol + x div (W + 1), row TopRow + y div
    // (H + 1); the grid line right of and below a cell counts with that cell. A point
    // outside every cell (outside the client area, or beyond the last column or row) gives
    // col = row = -1.
    void MouseToCell(int x, int y, int& col, int& row) const;

    // The canvas that OnDrawCell handlers draw on (in client coordinates).
    TCanvas& Canvas();
    // Asks for a repaint of the whole grid.
    void Invalidate();

    // Backend side. Draws the part `area` (control coordinates) of the grid on `canvas`,
    // whose origin is the control's top-left corner; `focused` tells whether the grid has
    // the keyboard focus.
    void Paint(TCanvas& canvas, const TRect& area, bool focused);
    // A mouse or key event from the platform (client coordinates for the mouse).
    void MouseDown(TMouseButton button, int x, int y);
    void MouseUp(TMouseButton button, int x, int y);
    void MouseMove(int x, int y, bool leftHeld);
    // A key pressed while the grid has the focus: an arrow moves the current cell one step.
    // Returns whether the grid took the key (the others go on to the platform).
    bool KeyDown(TKeyCode key);
    // The focus came or went: the current cell is drawn anew.
    void FocusChanged();

private:
    struct TCellData {
        std::string Text;
        const TBitmap* Object = nullptr;
    };
    const TCellData* FindCell(int col, int row) const;
    TCellData& CellAt(int col, int row);
    // Asks for a repaint of a client rectangle, or of the whole control.
    void InvalidateClient(const TRect& clientRect);
    void InvalidateCell(int col, int row);
    void ScrollIntoView();
    void ClampView();
    // Moves the current cell; repaints the cells that change, or everything when the view
    // scrolled.
    void MoveCurrent(int col, int row);
    void PaintCell(TCanvas& canvas, int col, int row, bool focused);

    int Cols = 5;
    int Rows = 5;
    int ColWidth = 64;
    int RowHeight = 24;
    int CurCol = 0;
    int CurRow = 0;
    int FirstCol = 0;
    int FirstRow = 0;
    TColor CellColor = clWindow;
    bool DrawSelectedFlag = false;
    std::vector<std::vector<TCellData>> Data; // [col][row], grown on demand
};

} // namespace tk
