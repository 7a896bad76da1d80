// TPaintBox: a rectangle the program draws on, with mouse events and a hint.
#pragma once

#include "toolkit/BackingStore.h"
#include "toolkit/Canvas.h"
#include "toolkit/Control.h"
#include "toolkit/MouseButton.h"

#include <QString>
#include <QWidget>

// What the program draws on Canvas() shows at once and stays until the box is next
// repainted for real (shown, resized, exposed, Invalidate): such a repaint clears the
// box (the parent shows through) and emits Paint so the program draws it again. A grab
// shows what is on screen and is no such repaint.
//
// Mouse events are in the box's coordinates, also outside it while a button is held (Qt
// gives each button's release to the control that got the press). Movements are
// reported with or without a button held.
class TPaintBox : public TControl<QWidget> {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent);
    ~TPaintBox() override;

    // The colour the canvas brush starts with at each repaint (the box itself paints no
    // background).
    void SetColor(TColor color) { BoxColor = color; }
    TColor Color() const { return BoxColor; }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    bool Enabled() const { return isEnabled(); }
    // The hint text shown by the application's hint display (a tooltip) when the pointer
    // rests on the box; an empty text shows none. Application().CancelHint() withdraws the
    // one on screen.
    void SetHint(const QString& hint) { setToolTip(hint); }
    QString Hint() const { return toolTip(); }

    TCanvas& Canvas() { return Store.Canvas(); }
    // Asks for a real repaint (the Paint handler runs before the box is shown again).
    void Invalidate();

signals:
    // The box is being repainted: draw all of it on Canvas().
    void Paint();
    void MouseDown(TMouseButton button, int x, int y);
    void MouseUp(TMouseButton button, int x, int y);
    void MouseMove(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TColor BoxColor = clBtnFace;
    TBackingStore Store;
};
