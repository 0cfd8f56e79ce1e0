// Byte buffers that are always written over in full right after they grow.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A byte vector whose growth leaves the new bytes as they come (std::vector would clear
// them first): the filtered rows and the deflated data are written over in full right
// after, and clearing them cost as much as a tenth of a small picture's PNG writing.
template <class T> struct TUnclearedAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = TUnclearedAllocator<U>; };
    TUnclearedAllocator() = default;
    template <class U> TUnclearedAllocator(const TUnclearedAllocator<U>&) noexcept {}
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using TUnclearedBytes = std::vector<uint8_t, TUnclearedAllocator<uint8_t>>;
