// TByteBuffer: a byte vector that grows without zero-filling, for buffers written in full next.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace tk {

// Leaves an element made without a value uninitialised instead of zeroing it, so that growing
// a vector costs nothing per element. Only for buffers whose every new element is written
// before anything reads it (a file's bytes read into them, a decoder's output).
template <class T> struct TNoFillAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = TNoFillAllocator<U>; };
    TNoFillAllocator() = default;
    template <class U> TNoFillAllocator(const TNoFillAllocator<U>&) noexcept {}

    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... TArgs> void construct(U* at, TArgs&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<TArgs>(args)...);
    }
};

using TByteBuffer = std::vector<std::uint8_t, TNoFillAllocator<std::uint8_t>>;

} // namespace tk
