// TStringGrid: a grid of equal cells, each with a text and a bitmap reference, owner-drawn.
#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/MouseButton.h"

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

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
// Painting: the grid paints each visible cell's background in its colour (the current cell
// in the selection colours when DrawSelected is on) and the cell's text 2 pixels in from its
// left and top, clipped to the cell; then DrawCell is emitted for that cell, with Canvas()
// drawing into the grid. The whole control is composed into one image at scale 1 and drawn
// at once, without smoothing, so high-DPI scaling shows no seams between cells.
//
// Mouse: every press, release and movement is reported in client coordinates (mouse events
// go through the handler guard). A left press on a cell makes it the current cell, and
// while the left button is held the current cell follows the pointer. Qt gives each
// button's release to the control that got the press; the grid keeps that.
class TStringGrid : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent);
    ~TStringGrid() override;

    // Outer geometry in the parent's client coordinates (SetBounds places all four).
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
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
    // Font of the cell texts (window text colour).
    void SetFont(const QFont& font);
    QFont Font() const { return font(); }
    // Draw the current cell in the selection colours (default off).
    void SetDrawSelected(bool drawSelected);
    bool DrawSelected() const { return DrawSelectedFlag; }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Enabled() const { return isEnabled(); }
    // A tab stop takes the focus with Tab as well as with a click.
    void SetTabStop(bool tabStop);
    bool TabStop() const;

    // Cell contents; any column and row >= 0 may be set, also outside the counts. Reading
    // a cell never set gives an empty text and a null object. Negative indices throw
    // TGridError "Grid index out of range".
    void SetCells(int col, int row, const QString& text);
    QString Cells(int col, int row) const;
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

    // The canvas that DrawCell handlers draw on (in client coordinates); it draws only
    // while the grid paints.
    TCanvas& Canvas() { return GridCanvas; }

    // Composes the control's picture at scale 1, as it is painted (for tests and grabs).
    QImage Compose();

signals:
    // After the grid has painted the cell's background (and text); rect is the cell's
    // client rectangle.
    void DrawCell(int col, int row, const TRect& rect, TGridDrawState state);
    void MouseDown(TMouseButton button, int x, int y);
    void MouseUp(TMouseButton button, int x, int y);
    void MouseMove(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct TCellData {
        QString Text;
        const TBitmap* Object = nullptr;
    };
    TCellData* FindCell(int col, int row);
    const TCellData* FindCell(int col, int row) const;
    TCellData& CellAt(int col, int row);
    void InvalidateCell(int col, int row);
    void ScrollIntoView();
    void ClampView();
    void MoveCurrent(int col, int row, bool scroll);
    QPoint ToClient(const QPoint& widgetPoint) const;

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
    TCanvas GridCanvas;
    QImage Picture; // the composed control at scale 1
};
