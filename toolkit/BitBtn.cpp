// TBitBtn: a push button painted with its glyph at a margin and its caption beside it.
#include "toolkit/BitBtn.h"

#include "toolkit/Guard.h"
#include "toolkit/Transparency.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

TBitBtn::TBitBtn(QWidget* parent) : TControl(parent) {
    setAutoDefault(true); // Enter on the focused button clicks it, as Space does
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QPushButton::clicked, this, &TBitBtn::Clicked);
}

void TBitBtn::SetGlyph(const QPixmap& glyph) {
    GlyphImage = WithTransparentColor(glyph);
    update();
}

void TBitBtn::SetMargin(int margin) {
    MarginPx = margin;
    update();
}

void TBitBtn::SetSpacing(int spacing) {
    SpacingPx = spacing;
    update();
}

void TBitBtn::SetDefault(bool isDefault) {
    setDefault(isDefault);
}

void TBitBtn::Clicked() {
    Guarded([this] { emit Click(); });
    if (Result == mrNone)
        return;
    if (auto* form = qobject_cast<TForm*>(window()))
        form->SetModalResult(Result);
}

void TBitBtn::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // Content: glyph then caption, in one row, centred vertically.
    const QRect area = rect();
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&')));
    const int glyphWidth = GlyphImage.isNull() ? 0 : GlyphImage.width();
    const int glyphHeight = GlyphImage.isNull() ? 0 : GlyphImage.height();
    const int gap = glyphWidth > 0 && !caption.isEmpty() ? std::max(0, SpacingPx) : 0;
    int glyphLeft;
    int textLeft;
    if (MarginPx < 0) {
        glyphLeft = (area.width() - (glyphWidth + gap + textWidth)) / 2;
        textLeft = glyphLeft + glyphWidth + gap;
    } else {
        glyphLeft = MarginPx;
        textLeft = SpacingPx < 0 ? glyphLeft + glyphWidth +
                                       (area.width() - glyphLeft - glyphWidth - textWidth) / 2
                                 : glyphLeft + glyphWidth + gap;
    }
    const int shift = isDown() ? 1 : 0; // the content moves with the pressed face
    if (glyphWidth > 0) {
        QPixmap shown = GlyphImage;
        if (!isEnabled())
            shown = style()->generatedIconPixmap(QIcon::Disabled, GlyphImage, &option);
        painter.drawPixmap(glyphLeft + shift, (area.height() - glyphHeight) / 2 + shift, shown);
    }
    if (!caption.isEmpty()) {
        const QRect textRect(textLeft + shift, shift, textWidth + 2, area.height());
        style()->drawItemText(&painter, textRect,
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                              isEnabled(), caption, QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
