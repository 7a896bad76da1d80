// TRadioGroup: a captioned group of radio buttons, one per item, exactly one chosen.
#pragma once

#include "toolkit/GroupBox.h"

#include <QStringList>

#include <vector>

class QRadioButton;

// Items are laid out in one column, spread evenly over the client area. The arrow keys move
// the choice; the player cannot clear it. Tab reaches the group once (its chosen button).
class TRadioGroup : public TGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent);

    void SetBounds(int left, int top, int width, int height);
    // Replaces the items (no item is chosen afterwards).
    void SetItems(const QStringList& items);
    QStringList Items() const { return ItemTexts; }
    // The chosen item, or -1 for none. Setting -1 clears the choice; an index outside
    // -1 .. count-1 throws TListIndexError.
    int ItemIndex() const;
    void SetItemIndex(int index);
    // The button of item i (for tests and focus).
    QRadioButton* Button(int index) const;

signals:
    // The player or the program changed the chosen item.
    void Click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ArrangeButtons();
    void UpdateFocusPolicies();
    QStringList ItemTexts;
    std::vector<QRadioButton*> Buttons; // children of this group (Qt-owned)
};
