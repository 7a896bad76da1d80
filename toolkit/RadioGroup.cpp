// TRadioGroup: one auto-exclusive radio button per item, spread over the group's client area.
#include "toolkit/RadioGroup.h"

#include "toolkit/Errors.h"
#include "toolkit/Guard.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

#include <algorithm>

TRadioGroup::TRadioGroup(QWidget* parent) : TGroupBox(parent) {}

void TRadioGroup::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    ArrangeButtons();
}

void TRadioGroup::SetItems(const QStringList& items) {
    for (QRadioButton* button : Buttons)
        delete button; // a child of this group
    Buttons.clear();
    ItemTexts = items;
    for (const QString& text : items) {
        auto* button = new QRadioButton(text, this);
        button->setAutoExclusive(true);
        button->show();
        connect(button, &QRadioButton::toggled, this, [this](bool checked) {
            UpdateFocusPolicies();
            if (checked)
                Guarded([this] { emit Click(); });
        });
        Buttons.push_back(button);
    }
    UpdateFocusPolicies();
    ArrangeButtons();
}

void TRadioGroup::UpdateFocusPolicies() {
    // Tab stops at the chosen button only (the first when none is), as on the platform; the
    // arrow keys reach the others.
    const int chosen = std::max(0, ItemIndex());
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        Buttons[i]->setFocusPolicy(static_cast<int>(i) == chosen ? Qt::StrongFocus
                                                                 : Qt::ClickFocus);
}

int TRadioGroup::ItemIndex() const {
    for (std::size_t i = 0; i < Buttons.size(); ++i) {
        if (Buttons[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(Buttons.size()))
        throw TListIndexError(index);
    if (index == ItemIndex())
        return;
    if (index == -1) {
        // Auto-exclusive buttons refuse to uncheck the last one: lift that for a moment.
        for (QRadioButton* button : Buttons) {
            if (!button->isChecked())
                continue;
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        UpdateFocusPolicies();
        return;
    }
    Buttons[static_cast<std::size_t>(index)]->setChecked(true);
}

QRadioButton* TRadioGroup::Button(int index) const {
    if (index < 0 || index >= static_cast<int>(Buttons.size()))
        return nullptr;
    return Buttons[static_cast<std::size_t>(index)];
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
    TGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event) {
    TGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ArrangeButtons();
}

void TRadioGroup::ArrangeButtons() {
    if (Buttons.empty())
        return;
    // Below the caption, the remaining height is shared evenly, the rest split above and
    // below; each button spans the width inside the frame.
    const int captionHeight = QFontMetrics(font()).height();
    const int count = static_cast<int>(Buttons.size());
    const int usable = std::max(0, height() - captionHeight - 5);
    const int rowHeight = std::max(1, usable / count);
    const int topMargin = captionHeight + 1 + (usable % count) / 2;
    for (int i = 0; i < count; ++i)
        Buttons[static_cast<std::size_t>(i)]->setGeometry(8, topMargin + i * rowHeight,
                                                          std::max(0, width() - 10), rowHeight);
}
