// The Qt backend's drawn controls: string grid, paint box and status bar, each on a backing store.
#include "toolkit/Guard.h"
#include "toolkit/PaintBox.h"
#include "toolkit/StatusBar.h"
#include "toolkit/StringGrid.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtPeer.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace tk {

namespace {

// A widget whose look is drawn into a backing store by `Redraw`, with the owner's mouse and
// key events handed on by the peer.
class TStoreWidget : public QWidget {
public:
    // The hooks below start empty and are filled in by the constructor of the peer that owns the
    // look. The mouse, key and focus hooks are tested before each call, so a control may leave out
    // those it has no use for.
    TStoreWidget(QWidget* parent, bool pixelScaled) : QWidget(parent), Store(*this, pixelScaled) {}

    TQtBackingStore Store;
    std::function<void(const QRegion&)> Redraw;
    std::function<void(QMouseEvent*)> MousePress;
    std::function<void(QMouseEvent*)> MouseRelease;
    std::function<void(QMouseEvent*)> MouseMoved;
    std::function<bool(QKeyEvent*)> KeyPressed; // true when the key was used
    std::function<void()> FocusMoved;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPoint offset;
        // `redirected` names the device Qt is sending this paint to, as when the widget is
        // rendered into an image.
        Store.Paint(event, redirected(&offset), Redraw);
    }
    // The three mouse handlers leave out the QWidget versions on purpose to be kept in mind: those
    // ignore the event, which would send it on to the parent widget. Here it stays accepted, with
    // or without a hook.
    void mousePressEvent(QMouseEvent* event) override {
        if (MousePress)
            MousePress(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (MouseRelease)
            MouseRelease(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (MouseMoved)
            MouseMoved(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (KeyPressed && KeyPressed(event)) {
            event->accept();
            return;
        }
        // QWidget ignores a key it has no use for, so the key travels on to the parent and a form
        // can still act on it.
        QWidget::keyPressEvent(event);
    }
    // Gaining and losing focus run the same hook without saying which; whoever needs the state
    // asks hasFocus(), as the grid's redraw does.
    void focusInEvent(QFocusEvent* event) override {
        if (FocusMoved)
            FocusMoved();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        if (FocusMoved)
            FocusMoved();
        QWidget::focusOutEvent(event);
    }
};

class TQtStorePeer : public TQtPeer<> {
public:
    TQtStorePeer(TControl& owner, bool pixelScaled)
        : TQtPeer(owner, new TStoreWidget(ParentWidgetOf(owner), pixelScaled)) {}

    // The cast holds because the constructor above makes the widget as a TStoreWidget.
    TStoreWidget& Widget() const { return *static_cast<TStoreWidget*>(W()); }
    TCanvas* Canvas() override { return &Widget().Store.Canvas(); }
    void Invalidate(const TRect& rect) override {
        Widget().Store.Invalidate(QRegion(ToQRect(rect)));
    }
};

// Mouse events in client coordinates: the control's less `inset` on each side.
template <class Handler> void WithButton(QMouseEvent* event, int inset, Handler&& handler) {
    // A button the program does not know gives an empty optional, and the handler is then not
    // called. With an inset of 2, a click at (12, 30) is reported as (10, 28), and one on the
    // border at (1, 1) as (-1, -1), so handlers must accept negative positions.
    const auto button = FromQtButton(event->button());
    const QPoint at = event->position().toPoint() - QPoint(inset, inset);
    if (button)
        handler(*button, at.x(), at.y());
}

// ---- string grid ----

class TQtStringGridPeer : public TQtStorePeer {
public:
    explicit TQtStringGridPeer(TStringGrid& grid) : TQtStorePeer(grid, true) {
        TStoreWidget& w = Widget();
        w.setMouseTracking(true);
        w.setFocusPolicy(Qt::StrongFocus);
        w.setAttribute(Qt::WA_OpaquePaintEvent);
        constexpr int border = TStringGrid::BorderWidth;
        w.Redraw = [&grid, &w](const QRegion& region) {
            // A grid's redraw is many small drawings (edges, lines, each cell and its
            // picture): one painter serves them all.
            const TQtCanvas::TSharedPainter shared(w.Store.Canvas());
            for (const QRect& rect : region)
                grid.Paint(w.Store.Canvas(), FromQRect(rect), w.hasFocus());
        };
        w.MousePress = [&grid](QMouseEvent* e) {
            WithButton(e, border, [&](TMouseButton b, int x, int y) { grid.MouseDown(b, x, y); });
        };
        w.MouseRelease = [&grid](QMouseEvent* e) {
            WithButton(e, border, [&](TMouseButton b, int x, int y) { grid.MouseUp(b, x, y); });
        };
        w.MouseMoved = [&grid](QMouseEvent* e) {
            const QPoint at = e->position().toPoint() - QPoint(border, border);
            grid.MouseMove(at.x(), at.y(), (e->buttons() & Qt::LeftButton) != 0);
        };
        w.KeyPressed = [&grid](QKeyEvent* e) { return grid.KeyDown(FromQtKey(e->key())); };
        w.FocusMoved = [&grid] { grid.FocusChanged(); };
    }
};

// ---- paint box ----

class TQtPaintBoxPeer : public TQtStorePeer {
public:
    explicit TQtPaintBoxPeer(TPaintBox& box) : TQtStorePeer(box, false) {
        TStoreWidget& w = Widget();
        w.setMouseTracking(true);
        // The region is ignored because OnPaint is not told which part changed: the whole image is
        // cleared and drawn again, however small the exposed part.
        w.Redraw = [&box, &w](const QRegion&) {
            // The box has no background of its own: clear it and let the program draw it all.
            w.Store.Image().fill(Qt::transparent);
            TCanvas& canvas = w.Store.Canvas();
            // The canvas outlives a single paint, so the origin, clip, brush colour and font left
            // by the last OnPaint are set afresh before the handler runs.
            canvas.SetOrigin(TPoint{});
            canvas.SetClipRect(TRect{});
            canvas.Brush.Color = box.Color();
            canvas.Font = box.Font();
            Fire(box.OnPaint);
        };
        w.MousePress = [&box](QMouseEvent* e) {
            WithButton(e, 0, [&](TMouseButton b, int x, int y) { Fire(box.OnMouseDown, b, x, y); });
        };
        w.MouseRelease = [&box](QMouseEvent* e) {
            WithButton(e, 0, [&](TMouseButton b, int x, int y) { Fire(box.OnMouseUp, b, x, y); });
        };
        w.MouseMoved = [&box](QMouseEvent* e) {
            const QPoint at = e->position().toPoint();
            Fire(box.OnMouseMove, at.x(), at.y());
        };
    }
};

// ---- status bar ----

class TStatusBarWidget : public TStoreWidget {
public:
    TStatusBarWidget(TStatusBar& bar, QWidget* parent) : TStoreWidget(parent, false), Bar(bar) {
        if (parent != nullptr)
            parent->installEventFilter(this);
    }

    // The bar decides where it stands in its parent (along its bottom, as wide as it).
    void FollowParent() {
        if (parentWidget() != nullptr)
            setGeometry(ToQRect(Bar.BoundsRect()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show))
            FollowParent();
        // The base filter returns false, so the parent still handles its own resize and show.
        return QWidget::eventFilter(watched, event);
    }

private:
    TStatusBar& Bar;
};

class TQtStatusBarPeer : public TQtPeer<> {
public:
    explicit TQtStatusBarPeer(TStatusBar& bar)
        : TQtPeer(bar, new TStatusBarWidget(bar, ParentWidgetOf(bar))) {
        TStatusBarWidget& w = Widget();
        w.FollowParent();
        w.Redraw = [&bar, &w](const QRegion& region) {
            std::vector<TRect> areas;
            for (const QRect& rect : region)
                areas.push_back(FromQRect(rect));
            TCanvas& canvas = w.Store.Canvas();
            {
                const TQtCanvas::TSharedPainter once(w.Store.Canvas());
                for (const TRect& area : areas)
                    bar.PaintPanels(canvas, area);
            }
            bar.DrawOwnerPanels(canvas, areas);
        };
    }

    TStatusBarWidget& Widget() const { return *static_cast<TStatusBarWidget*>(W()); }
    TCanvas* Canvas() override { return &Widget().Store.Canvas(); }
    void Invalidate(const TRect& rect) override {
        Widget().Store.Invalidate(QRegion(ToQRect(rect)));
    }

    void SetBounds(const TRect&) override { Widget().FollowParent(); }
};

} // namespace

// The peer and its widget's hooks keep references to the control, so the control must outlive the
// peer returned here; the same goes for the two functions below.
std::unique_ptr<TControlPeer> MakeStringGridPeer(TStringGrid& grid) {
    return std::make_unique<TQtStringGridPeer>(grid);
}
std::unique_ptr<TControlPeer> MakePaintBoxPeer(TPaintBox& box) {
    return std::make_unique<TQtPaintBoxPeer>(box);
}
std::unique_ptr<TControlPeer> MakeStatusBarPeer(TStatusBar& bar) {
    return std::make_unique<TQtStatusBarPeer>(bar);
}

} // namespace tk
