// TStatusBar: the panels line at the bottom of a form, with an owner-drawn panel and a canvas.
#pragma once

#include "toolkit/BackingStore.h"
#include "toolkit/Canvas.h"

#include <QString>
#include <QWidget>

#include <vector>

enum TStatusPanelBevel { pbNone, pbLowered, pbRaised };
enum TStatusPanelStyle { psText, psOwnerDraw };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Height 19 by default, kept at the bottom of its parent and as wide as the parent's client
// area. Panels follow each other from the left, each as wide as given (the last one too);
// a panel's rectangle is its width less a 2-pixel gap on its right, from 2 pixels below the
// top edge to the bottom. Beyond the last panel the bar shows its face colour.
//
// The bar paints into an image, which it shows; Canvas() draws on the same image, so what
// the program draws shows at once and stays until that part of the bar is repainted for
// real (an expose, a panel change, a resize, Invalidate), which redraws the bar there and
// so blanks the drawing. Owner-drawn panels are repainted through DrawPanel. A grab
// shows what is on screen and is no such repaint.
class TStatusBar : public QWidget {
    Q_OBJECT
public:
    explicit TStatusBar(QWidget* parent);
    ~TStatusBar() override;

    // Only the height is the program's; position and width follow the parent.
    void SetHeight(int height);
    // Read from the parent, so a hidden form's new size counts at once (Qt delivers the
    // resize of a hidden widget only when it is shown).
    int Left() const { return 0; }
    int Top() const;
    int Width() const;
    int Height() const { return height(); }
    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return height(); }

    // Panels, numbered from 0. Adding returns the new panel's index (width 50, text
    // empty, left-justified, lowered bevel, text style).
    int AddPanel();
    void SetPanelCount(int count);
    int PanelCount() const { return static_cast<int>(Panels.size()); }
    void SetPanelWidth(int index, int width);
    int PanelWidth(int index) const;
    void SetPanelText(int index, const QString& text);
    QString PanelText(int index) const;
    void SetPanelAlignment(int index, TAlignment alignment);
    TAlignment PanelAlignment(int index) const { return PanelAt(index).Alignment; }
    void SetPanelBevel(int index, TStatusPanelBevel bevel);
    TStatusPanelBevel PanelBevel(int index) const { return PanelAt(index).Bevel; }
    void SetPanelStyle(int index, TStatusPanelStyle style);
    TStatusPanelStyle PanelStyle(int index) const { return PanelAt(index).Style; }
    // The panel's client rectangle (see above).
    TRect PanelRect(int index) const;

    TCanvas& Canvas() { return Store.Canvas(); }
    // Asks for a real repaint of the whole bar.
    void Invalidate();

signals:
    // An owner-drawn panel is being repainted; draw it on Canvas() within rect.
    void DrawPanel(int index, const TRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TPanel {
        int Width = 50;
        QString Text;
        TAlignment Alignment = taLeftJustify;
        TStatusPanelBevel Bevel = pbLowered;
        TStatusPanelStyle Style = psText;
    };
    TPanel& PanelAt(int index);
    const TPanel& PanelAt(int index) const;
    void InvalidatePanel(int index);
    void FollowParent();
    void Redraw(const QRegion& region);

    std::vector<TPanel> Panels;
    TBackingStore Store;
};
