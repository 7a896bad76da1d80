// TRadioGroup: the items and the chosen one, shown as radio buttons by the group's peer.
#include "toolkit/RadioGroup.h"

#include <algorithm>

#include "toolkit/Errors.h"
#include "toolkit/Guard.h"
#include "toolkit/Peers.h"

namespace tk {

// Keeps the item texts and the chosen index here and calls the peer's Changed after updating them,
// so the peer can read the new state back from the group.
TRadioGroup::TRadioGroup(TWinControl* parent) : TGroupBox(parent, TNoPeer{}) {
    SetPeer(MakeRadioGroupPeer(*this));
}

void TRadioGroup::SetBounds(int left, int top, int width, int height) {
    TControl::SetBounds(left, top, width, height);
    Peer().Changed();
}

void TRadioGroup::SetItems(const std::vector<std::string>& items) {
    ItemTexts = items;
    // The old index may not fit the new list; clearing it here does not fire OnClick.
    Index = -1;
    Peer().Changed();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index < -1 || index >= static_cast<int>(ItemTexts.size()))
        throw TListIndexError(index);
    if (index == Index)
        return;
    // Stored before Changed and OnClick, so both see the new choice; clearing to -1 fires nothing.
    Index = index;
    Peer().Changed();
    if (index >= 0)
        Fire(OnClick);
}

TRect TRadioGroup::ItemRect(int index) const {
    if (index < 0 || index >= static_cast<int>(ItemTexts.size()))
        return TRect{};
    // The cast holds because the constructor installs a TRadioGroupPeer.
    return static_cast<TRadioGroupPeer&>(Peer()).ItemRect(index);
}

TRect TRadioGroup::ItemPlace(int index, int count, int width, int height, int captionHeight) {
    // Count must be at least 1. Height 100, caption 15, 3 items: usable 80, rows of 26, first top
    // 17.
    const int usable = std::max(0, height - captionHeight - 5);
    const int rowHeight = std::max(1, usable / count);
    const int topMargin = captionHeight + 1 + (usable % count) / 2;
    return TRect::FromSize(8, topMargin + index * rowHeight, std::max(0, width - 10), rowHeight);
}

} // namespace tk
