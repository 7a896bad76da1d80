// TBitBtn: a push button with a caption and a glyph placed a margin from its left edge.
#pragma once

#include "toolkit/Control.h"
#include <QPixmap>
#include <QPushButton>

#include "toolkit/Form.h"

// Enter or Space on the focused button clicks it; the default button is also clicked by
// Enter anywhere on its form (unless another button has the focus), the cancel button by
// Esc. A click emits Click (through the guard) and then sets the form's modal result when
// the button has one.
class TBitBtn : public TControl<QPushButton> {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent);

    void SetCaption(const QString& caption) { setText(caption); }
    QString Caption() const { return text(); }
    // The glyph. A glyph without an alpha channel takes its bottom-left pixel's colour as
    // transparent, as bitmap buttons do.
    void SetGlyph(const QPixmap& glyph);
    QPixmap Glyph() const { return GlyphImage; }
    // Distance of the glyph from the left edge; -1 (default) centres glyph and caption.
    void SetMargin(int margin);
    int Margin() const { return MarginPx; }
    // Gap between glyph and caption (default 4).
    void SetSpacing(int spacing);
    void SetDefault(bool isDefault);
    bool Default() const { return isDefault(); }
    void SetCancel(bool isCancel) { CancelFlag = isCancel; }
    bool Cancel() const { return CancelFlag; }
    void SetModalResult(TModalResult result) { Result = result; }
    TModalResult ModalResult() const { return Result; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Clicked();
    QPixmap GlyphImage;
    int MarginPx = -1;
    int SpacingPx = 4;
    bool CancelFlag = false;
    TModalResult Result = mrNone;
};
