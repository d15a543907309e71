#include "runtime/core/slots.h"

#include <array>
#include <mutex>
#include <new>

namespace eng::detail {

namespace {

constexpr std::size_t kSizes = 16;  // up to 1 KB; larger ones come from the heap
constexpr std::size_t kBlockBytes = 64 * 1024;

// With the address sanitizer every slot is its own allocation, so that a use
// after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

class SlotRun {
 public:
  void* Take(std::size_t slot) {
    std::lock_guard lock(mutex_);
    if (free_) {
      void* p = free_;
      free_ = *static_cast<void**>(p);
      return p;
    }
    if (next_ + slot > end_) {
      const std::size_t bytes = kBlockBytes / slot * slot;
      next_ = static_cast<std::byte*>(::operator new (bytes, std::align_val_t{kSlotAlign}));
      end_ = next_ + bytes;
    }
    void* p = next_;
    next_ += slot;
    return p;
  }
  void Give(void* p) {
    std::lock_guard lock(mutex_);
    *static_cast<void**>(p) = free_;
    free_ = p;
  }

 private:
  std::mutex mutex_;
  void* free_ = nullptr;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
};

std::array<SlotRun, kSizes>& Runs() {
  // Never destroyed: objects of a world torn down at exit give their slots back after it.
  static auto* runs = new std::array<SlotRun, kSizes>;
  return *runs;
}

std::size_t RunOf(std::size_t size) {
  return (size + kSlotAlign - 1) / kSlotAlign;  // 1-based; 0 only for an empty size
}

}  // namespace

void* TakeSlot(std::size_t size) {
  const std::size_t run = RunOf(size);
  if (!kPooled || run == 0 || run > kSizes)
    return ::operator new (size, std::align_val_t{kSlotAlign});
  return Runs()[run - 1].Take(run * kSlotAlign);
}

void GiveSlot(void* p, std::size_t size) {
  if (!p) return;
  const std::size_t run = RunOf(size);
  if (!kPooled || run == 0 || run > kSizes) {
    ::operator delete (p, std::align_val_t{kSlotAlign});
    return;
  }
  Runs()[run - 1].Give(p);
}

}  // namespace eng::detail
