// TComponent: ownership of the components a form is made of.
#include "toolkit/Component.h"

namespace tk {

TComponent::TComponent(TComponent* owner) : OwnerPtr(owner) {
    if (owner != nullptr)
        owner->Components.emplace_back(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (OwnerPtr == nullptr)
        return;
    // Taken out of the owner's list unless the owner is destroying it right now.
    auto& list = OwnerPtr->Components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == this) {
            it->release();
            list.erase(it);
            break;
        }
    }
}

void TComponent::DestroyComponents() {
    while (!Components.empty()) {
        std::unique_ptr<TComponent> last = std::move(Components.back());
        Components.pop_back();
        last.reset();
    }
}

} // namespace tk
