// Memory for the scene's objects and components. Each size (rounded up to
// a cache line) has its own run of slots, handed out in order of creation
// from blocks that are never returned, a freed slot being the next one
// handed out. The objects of one instantiated soldier and the components
// of a kind across a crowd thus lie side by side, and a pass over the crowd
// streams through memory instead of jumping about the heap.
#pragma once

#include <cstddef>

namespace eng::detail {

constexpr std::size_t kSlotAlign = 64;

// Aligned to kSlotAlign whatever the size.
void* TakeSlot(std::size_t size);
void GiveSlot(void* p, std::size_t size);

}  // namespace eng::detail
