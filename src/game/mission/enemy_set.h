// A set of enemies by address, asked once for every enemy of a crowd every
// frame: one look in an open table instead of a search of a sorted list,
// whose steps grow with the number known.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/shooter.h"

namespace game {

class EnemySet {
 public:
  size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  const std::vector<const shooter::ShooterEnemy*>& members() const { return members_; }

  bool Holds(const shooter::ShooterEnemy* e) const {
    if (slots_.empty()) return false;
    const size_t mask = slots_.size() - 1;
    for (size_t i = SlotOf(e);; i = (i + 1) & mask) {
      if (slots_[i] == e) return true;
      if (!slots_[i]) return false;
    }
  }
  // Becomes exactly `members` (which holds no enemy twice). The set changes
  // only when an enemy is learnt or lost, so it is built afresh each time.
  void Assign(const std::vector<const shooter::ShooterEnemy*>& members) {
    members_ = members;
    // At most half full, so that a look ends after a slot or two.
    shift_ = 64;
    while ((size_t(1) << (64 - shift_)) < 2 * members_.size()) --shift_;
    slots_.assign(members_.empty() ? 0 : size_t(1) << (64 - shift_), nullptr);
    const size_t mask = slots_.size() - 1;
    for (const shooter::ShooterEnemy* e : members_) {
      size_t i = SlotOf(e);
      while (slots_[i]) i = (i + 1) & mask;
      slots_[i] = e;
    }
  }

 private:
  size_t SlotOf(const shooter::ShooterEnemy* e) const {
    // Fibonacci hashing: the high bits of the product mix every bit of the
    // address, whose low ones are the same for slots of one size.
    return shift_ >= 64
               ? 0
               : size_t((uint64_t(reinterpret_cast<uintptr_t>(e)) * 0x9E3779B97F4A7C15ull) >>
                        shift_);
  }

  std::vector<const shooter::ShooterEnemy*> members_;
  std::vector<const shooter::ShooterEnemy*> slots_;
  int shift_ = 64;
};

}  // namespace game
