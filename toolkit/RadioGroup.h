// TRadioGroup: a captioned group of radio buttons, one per item, exactly one chosen.
#pragma once

#include "toolkit/GroupBox.h"

#include <functional>
#include <string>
#include <vector>

namespace tk {

// Items are laid out in one column, spread evenly over the client area. The arrow keys move
// the choice; the player cannot clear it. Tab reaches the group once (its chosen button).
class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TWinControl* parent);

    // The player or the program changed the chosen item.
    std::function<void()> OnClick;

    void SetBounds(int left, int top, int width, int height) override;
    // Replaces the items (no item is chosen afterwards).
    void SetItems(const std::vector<std::string>& items);
    const std::vector<std::string>& Items() const { return ItemTexts; }
    // The chosen item, or -1 for none. Setting -1 clears the choice; an index outside
    // -1 .. count-1 throws TListIndexError.
    int ItemIndex() const { return Index; }
    void SetItemIndex(int index);
    // The rectangle of item i's button in the group's coordinates (empty for none).
    TRect ItemRect(int index) const;
    // Tab stops at the chosen button (the first while none is chosen).
    bool ReachedByTab() const override { return !ItemTexts.empty(); }

    // Backend side: where item `index` of `count` stands in a group of the given size whose
    // caption line is `captionHeight` high. Below the caption the remaining height is shared
    // evenly, the rest split above and below; each button spans the width inside the frame.
    static TRect ItemPlace(int index, int count, int width, int height, int captionHeight);

private:
    std::vector<std::string> ItemTexts;
    int Index = -1;
};

} // namespace tk
