// TLabel: a plain-text label, sized to its text or fixed with clipping, with a click signal.
#pragma once

#include "toolkit/Control.h"
#include <QColor>
#include <QLabel>
#include <QString>

// Shows its caption as plain text only (never markup), on the parent's background.
class TLabel : public TControl<QLabel> {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    void SetPosition(int left, int top) { move(left, top); }

    void SetCaption(const QString& caption);
    QString Caption() const { return text(); }
    // Automatic size (the default): the label takes the size of its text (with word wrap:
    // keeps its width and takes the height of the wrapped text). Off: fixed size, clipped.
    void SetAutoSize(bool autoSize);
    bool AutoSize() const { return Auto; }
    void SetWordWrap(bool wrap);
    // Colour of the text.
    void SetFontColor(const QColor& color);
    void SetLabelFont(const QFont& font);
    void SetCursorShape(Qt::CursorShape shape) { setCursor(shape); }

signals:
    // A left-button press and release on the label.
    void Click();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FitToText();
    bool Auto = true;
    bool Pressed = false;
};
