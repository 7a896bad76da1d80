// TGroupBox: an etched frame with a caption, holding controls placed in its coordinates.
#pragma once

#include "toolkit/Control.h"
#include <QGroupBox>

// The caption stands on the frame's top line, 8 pixels from the left, as on the platform.
class TGroupBox : public TControl<QGroupBox> {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent);

    void SetCaption(const QString& caption) { setTitle(caption); }
    QString Caption() const { return title(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
