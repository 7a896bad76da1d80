// TStringGrid: cell geometry, scrolling of the current cell, composition and mouse handling.
#include "toolkit/StringGrid.h"

#include "toolkit/Bitmap.h"
#include "toolkit/Errors.h"
#include "toolkit/Guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Cell storage grows on demand; an index this large is a program error, not a grid.
constexpr int MaxIndex = 1 << 16;

void CheckIndex(int col, int row) {
    if (col < 0 || row < 0 || col >= MaxIndex || row >= MaxIndex)
        throw TGridError("Grid index out of range");
}

} // namespace

TStringGrid::TStringGrid(QWidget* parent) : TControl(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::SetLeft(int left) {
    move(left, y());
}
void TStringGrid::SetTop(int top) {
    move(x(), top);
}
void TStringGrid::SetWidth(int width) {
    resize(width, height());
}
void TStringGrid::SetHeight(int height) {
    resize(width(), height);
}

int TStringGrid::ClientWidth() const {
    return std::max(width() - 2 * BorderWidth, 0);
}
int TStringGrid::ClientHeight() const {
    return std::max(height() - 2 * BorderWidth, 0);
}

namespace {

// Cells that fit whole into an extent: only the last one's grid line may be cut.
int FittingCells(int extent, int cellSize) {
    return std::max((extent + 1) / (cellSize + 1), 1);
}

} // namespace

int TStringGrid::VisibleColCount() const {
    return std::max(std::min(FittingCells(ClientWidth(), ColWidth), Cols - FirstCol), 1);
}

int TStringGrid::VisibleRowCount() const {
    return std::max(std::min(FittingCells(ClientHeight(), RowHeight), Rows - FirstRow), 1);
}

void TStringGrid::ClampView() {
    const int maxLeft = std::max(Cols - FittingCells(ClientWidth(), ColWidth), 0);
    const int maxTop = std::max(Rows - FittingCells(ClientHeight(), RowHeight), 0);
    FirstCol = std::clamp(FirstCol, 0, maxLeft);
    FirstRow = std::clamp(FirstRow, 0, maxTop);
}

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
    ClampView();
}

void TStringGrid::MoveCurrent(int col, int row, bool scroll) {
    CurCol = std::clamp(col, 0, Cols - 1);
    CurRow = std::clamp(row, 0, Rows - 1);
    if (scroll)
        ScrollIntoView();
    update();
}

void TStringGrid::SetColCount(int count) {
    Cols = std::max(count, 1);
    CurCol = std::min(CurCol, Cols - 1);
    ClampView();
    update();
}

void TStringGrid::SetRowCount(int count) {
    Rows = std::max(count, 1);
    CurRow = std::min(CurRow, Rows - 1);
    ClampView();
    update();
}

void TStringGrid::SetDefaultColWidth(int width) {
    ColWidth = std::max(width, 0);
    update();
}

void TStringGrid::SetDefaultRowHeight(int height) {
    RowHeight = std::max(height, 0);
    update();
}

void TStringGrid::SetCol(int col) {
    MoveCurrent(col, CurRow, true);
}
void TStringGrid::SetRow(int row) {
    MoveCurrent(CurCol, row, true);
}

void TStringGrid::SetLeftCol(int col) {
    FirstCol = col;
    ClampView();
    update();
}

void TStringGrid::SetTopRow(int row) {
    FirstRow = row;
    ClampView();
    update();
}

void TStringGrid::SetColor(TColor color) {
    CellColor = color;
    update();
}

void TStringGrid::SetFont(const QFont& font) {
    setFont(font);
    update();
}

void TStringGrid::SetDrawSelected(bool drawSelected) {
    DrawSelectedFlag = drawSelected;
    update();
}

void TStringGrid::SetTabStop(bool tabStop) {
    setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool TStringGrid::TabStop() const {
    return (focusPolicy() & Qt::TabFocus) != 0;
}

const TStringGrid::TCellData* TStringGrid::FindCell(int col, int row) const {
    CheckIndex(col, row);
    if (static_cast<std::size_t>(col) >= Data.size())
        return nullptr;
    const auto& column = Data[static_cast<std::size_t>(col)];
    if (static_cast<std::size_t>(row) >= column.size())
        return nullptr;
    return &column[static_cast<std::size_t>(row)];
}

TStringGrid::TCellData* TStringGrid::FindCell(int col, int row) {
    return const_cast<TCellData*>(std::as_const(*this).FindCell(col, row));
}

TStringGrid::TCellData& TStringGrid::CellAt(int col, int row) {
    CheckIndex(col, row);
    if (static_cast<std::size_t>(col) >= Data.size())
        Data.resize(static_cast<std::size_t>(col) + 1);
    auto& column = Data[static_cast<std::size_t>(col)];
    if (static_cast<std::size_t>(row) >= column.size())
        column.resize(static_cast<std::size_t>(row) + 1);
    return column[static_cast<std::size_t>(row)];
}

void TStringGrid::InvalidateCell(int col, int row) {
    const TRect r = CellRect(col, row);
    if (!r.IsEmpty())
        update(r.ToQRect().translated(BorderWidth, BorderWidth));
}

void TStringGrid::SetCells(int col, int row, const QString& text) {
    TCellData& cell = CellAt(col, row);
    if (cell.Text == text)
        return;
    cell.Text = text;
    InvalidateCell(col, row);
}

QString TStringGrid::Cells(int col, int row) const {
    const TCellData* cell = FindCell(col, row);
    return cell != nullptr ? cell->Text : QString();
}

void TStringGrid::SetObjects(int col, int row, const TBitmap* object) {
    TCellData& cell = CellAt(col, row);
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
    if (left >= ClientWidth() || top >= ClientHeight())
        return TRect{};
    return TRect{left, top, left + ColWidth, top + RowHeight};
}

void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    if (x < 0 || y < 0 || x >= ClientWidth() || y >= ClientHeight())
        return;
    const int c = FirstCol + x / (ColWidth + 1);
    const int r = FirstRow + y / (RowHeight + 1);
    if (c >= Cols || r >= Rows)
        return;
    col = c;
    row = r;
}

QImage TStringGrid::Compose() {
    const int w = width();
    const int h = height();
    if (Picture.size() != QSize(w, h))
        Picture = QImage(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
    Picture.setDevicePixelRatio(1.0);
    const int cw = ClientWidth();
    const int ch = ClientHeight();
    const QRect client(BorderWidth, BorderWidth, cw, ch);
    const QColor cellColor = CellColor.ToQColor();
    // Columns and rows in view, including a last one that is cut at the client edge.
    const int shownCols = std::clamp((cw + ColWidth) / (ColWidth + 1), 0, Cols - FirstCol);
    const int shownRows = std::clamp((ch + RowHeight) / (RowHeight + 1), 0, Rows - FirstRow);
    {
        QPainter painter(&Picture);
        // The sunken edge: shadow and dark shadow above and left, highlight and light below
        // and right.
        painter.fillRect(QRect(0, 0, w, h), clBtnHighlight.ToQColor());
        painter.fillRect(QRect(0, 0, w - 1, 1), clBtnShadow.ToQColor());
        painter.fillRect(QRect(0, 0, 1, h - 1), clBtnShadow.ToQColor());
        painter.fillRect(QRect(1, 1, w - 2, h - 2), cl3DLight.ToQColor());
        painter.fillRect(QRect(1, 1, w - 3, 1), cl3DDkShadow.ToQColor());
        painter.fillRect(QRect(1, 1, 1, h - 3), cl3DDkShadow.ToQColor());
        painter.fillRect(client, cellColor);
        painter.setClipRect(client);
        painter.translate(client.topLeft());
        const QColor lineColor = clSilver.ToQColor();
        const int gridRight = shownCols * (ColWidth + 1);
        const int gridBottom = shownRows * (RowHeight + 1);
        for (int k = 0; k < shownCols; ++k)
            painter.fillRect(QRect(k * (ColWidth + 1) + ColWidth, 0, 1, gridBottom), lineColor);
        for (int k = 0; k < shownRows; ++k)
            painter.fillRect(QRect(0, k * (RowHeight + 1) + RowHeight, gridRight, 1), lineColor);
    }
    GridCanvas.Attach(&Picture, client.topLeft());
    GridCanvas.SetClipRect(QRect(0, 0, cw, ch));
    const bool focused = hasFocus();
    for (int row = FirstRow; row < FirstRow + shownRows; ++row) {
        for (int col = FirstCol; col < FirstCol + shownCols; ++col) {
            const TRect r = CellRect(col, row);
            const bool current = col == CurCol && row == CurRow;
            const bool highlighted = current && DrawSelectedFlag;
            TGridDrawState state = 0;
            if (current)
                state |= gdSelected;
            if (current && focused)
                state |= gdFocused;
            GridCanvas.Brush.Color = highlighted ? clHighlight : CellColor;
            GridCanvas.Font = font();
            GridCanvas.FontColor = highlighted ? clHighlightText : clWindowText;
            GridCanvas.FillRect(r);
            const TCellData* cell = FindCell(col, row);
            if (cell != nullptr && !cell->Text.isEmpty())
                GridCanvas.TextRect(r, r.Left + 2, r.Top + 2, cell->Text);
            Guarded([&] { emit DrawCell(col, row, r, state); });
        }
    }
    if (focused) {
        const TRect r = CellRect(CurCol, CurRow);
        if (!r.IsEmpty())
            GridCanvas.DrawFocusRect(r);
    }
    GridCanvas.Detach();
    GridCanvas.SetClipRect(QRect());
    return Picture;
}

void TStringGrid::paintEvent(QPaintEvent*) {
    Compose();
    // One image for the whole control, scaled without smoothing: cells meet without seams
    // at any device pixel ratio.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(0, 0, width(), height()), Picture);
}

QPoint TStringGrid::ToClient(const QPoint& widgetPoint) const {
    return widgetPoint - QPoint(BorderWidth, BorderWidth);
}

void TStringGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint at = ToClient(event->position().toPoint());
    const auto button = ToMouseButton(event->button());
    if (event->button() == Qt::LeftButton) {
        int col = -1;
        int row = -1;
        MouseToCell(at.x(), at.y(), col, row);
        if (col >= 0)
            MoveCurrent(col, row, true);
    }
    if (button)
        Guarded([&] { emit MouseDown(*button, at.x(), at.y()); });
}

void TStringGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = ToClient(event->position().toPoint());
    const auto button = ToMouseButton(event->button());
    if (button)
        Guarded([&] { emit MouseUp(*button, at.x(), at.y()); });
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ToClient(event->position().toPoint());
    // Movements with the left button held reach the grid only when the press was its own.
    if (event->buttons() & Qt::LeftButton) {
        int col = -1;
        int row = -1;
        MouseToCell(at.x(), at.y(), col, row);
        if (col >= 0 && (col != CurCol || row != CurRow))
            MoveCurrent(col, row, true);
    }
    Guarded([&] { emit MouseMove(at.x(), at.y()); });
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        MoveCurrent(CurCol - 1, CurRow, true);
        break;
    case Qt::Key_Right:
        MoveCurrent(CurCol + 1, CurRow, true);
        break;
    case Qt::Key_Up:
        MoveCurrent(CurCol, CurRow - 1, true);
        break;
    case Qt::Key_Down:
        MoveCurrent(CurCol, CurRow + 1, true);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void TStringGrid::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}
