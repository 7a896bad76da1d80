// TComponent: what a form owns: its controls and timers, destroyed with it.
#pragma once

#include <memory>
#include <vector>

namespace tk {

// A component made with an owner belongs to it: `new TTimer(form)` hands the timer to the
// form, which destroys it (last made first) before it goes itself.
class TComponent {
public:
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    virtual ~TComponent();

    TComponent* Owner() const { return OwnerPtr; }

protected:
    explicit TComponent(TComponent* owner);
    // Destroys the owned components now, last made first (a control does this before its
    // own window goes, so child windows never outlive their parent's).
    void DestroyComponents();

private:
    TComponent* OwnerPtr;
    std::vector<std::unique_ptr<TComponent>> Components;
};

} // namespace tk
