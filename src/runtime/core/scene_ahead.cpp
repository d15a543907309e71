// Building a waiting scene ahead of its switch.
#include <algorithm>
#include <exception>
#include <utility>

#include "platform/app.h"
#include "runtime/core/world.h"

namespace eng {

void World::BuildAhead() {
  for (const auto& op : asyncLoads_) {
    // A frame after the request, as the switch itself would come.
    if (op->allowSceneActivation || frame_ <= asyncRequested_[op.get()]) continue;
    if (op->scene == aheadScene_) return;
    DropAhead();
    aheadScene_ = op->scene;
    if (!builder_ || std::find(catalogue_.begin(), catalogue_.end(), op->scene) == catalogue_.end())
      return;  // the switch reports it
    try {
      aheadRoots_ = builder_(*this, op->scene);
    } catch (const std::exception&) {
      // Built again at the switch, which reports the fault where it did before.
    }
    return;
  }
}

std::vector<GameObject*> World::TakeAhead(const std::string& scene) {
  if (scene != aheadScene_) return {};
  aheadScene_.clear();
  return std::exchange(aheadRoots_, {});
}

void World::DropAhead() {
  for (GameObject* r : aheadRoots_) DeleteDetached(r);
  aheadRoots_.clear();
  aheadScene_.clear();
}

}  // namespace eng
