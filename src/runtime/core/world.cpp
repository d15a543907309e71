#include "runtime/core/world.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/app.h"
#include "platform/ui.h"
#include "runtime/core/gui_state.h"

namespace eng {

namespace {
World* g_world = nullptr;
constexpr double kTimeEpsilon = 1e-6;
constexpr double kMaxFrameSeconds = 1.0 / 3.0;  // a long stall must not run dozens of physics steps
// A frame runs at most this many physics steps (a third of a second at time
// scale 1 needs 17). At a higher time scale game time is held back to what
// the steps covered, so the game slows down rather than spiralling.
constexpr int kMaxFixedStepsPerFrame = 20;

template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    app::LogWarning(std::string("error in ") + c->type().name + "." + hook + " on " +
                    c->gameObject()->Path() + ": " + e.what());
  }
}
}  // namespace

World::World(Backend& backend, AssetCatalogue& assets)
    : backend_(backend), assets_(assets), gui_(std::make_unique<GuiState>()) {
  g_world = this;
}

World::~World() {
  // Tear down without running game hooks: the process is ending.
  for (auto& co : coroutines_)
    if (co.handle) co.handle.destroy();
  coroutines_.clear();
  owned_.clear();
  if (g_world == this) g_world = nullptr;
}

World& World::Current() {
  if (!g_world) throw std::logic_error("no world is running");
  return *g_world;
}
World* World::CurrentOrNull() {
  return g_world;
}

// ---------------------------------------------------------------- objects

GameObject* World::NewDetached(std::string name) {
  auto obj = std::make_unique<GameObject>(this, std::move(name));
  GameObject* raw = obj.get();
  ownedIndex_[raw] = owned_.size();
  owned_.push_back(std::move(obj));
  return raw;
}

void World::DeleteDetached(GameObject* root) {
  if (!root || root->inWorld_) return;
  for (GameObject* child : std::vector<GameObject*>(root->children_)) DeleteDetached(child);
  Forget(root);
}

// Frees an object the world owns; the last one takes its slot.
void World::Forget(GameObject* o) {
  auto it = ownedIndex_.find(o);
  if (it == ownedIndex_.end()) return;
  size_t idx = it->second;
  ownedIndex_.erase(it);
  if (idx != owned_.size() - 1) {
    std::swap(owned_[idx], owned_.back());
    ownedIndex_[owned_[idx].get()] = idx;
  }
  owned_.pop_back();
}

GameObject* World::Create(std::string name, GameObject* parent) {
  GameObject* o = NewDetached(std::move(name));
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  Adopt({o});
  return o;
}

void World::Adopt(const std::vector<GameObject*>& roots) {
  std::function<void(GameObject*)> mark = [&](GameObject* o) {
    o->inWorld_ = true;
    for (GameObject* c : o->children_) mark(c);
  };
  for (GameObject* r : roots) {
    mark(r);
    if (!r->parent_) roots_.push_back(r);
  }
  for (GameObject* r : roots) Activate(r);
}

void World::Activate(GameObject* o) {
  bool parentActive = o->parent_ ? o->parent_->activeInHierarchy_ : true;
  bool now = o->inWorld_ && !o->pendingDestroy_ && o->activeSelf_ && parentActive;
  if (now != o->activeInHierarchy_) {
    o->activeInHierarchy_ = now;
    // Index loop: a hook may add components to this object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      RefreshLive(o->components_[i].get());
      if (o->activeInHierarchy_ != now) return;  // a hook changed it; that call recursed already
    }
  }
  for (size_t i = 0; i < o->children_.size(); ++i) Activate(o->children_[i]);
}

void World::RefreshLive(Component* c) {
  GameObject* o = c->object_;
  if (c->destroyed_) return;
  if (o->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
  }
  bool live = o->activeInHierarchy_ && c->enabled_ && !c->destroyed_;
  if (live != c->live_) SetLive(c, live);
}

void World::SetLive(Component* c, bool live) {
  c->live_ = live;
  if (live) {
    AddHooks(c);
    if (!c->started_) startQueue_.push_back(c);
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
  } else {
    RemoveHooks(c);
    StopCoroutines(c);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
  }
}

void World::AddHooks(Component* c) {
  uint32_t mask = c->type_->hooks;
  for (int h = 0; h < 4; ++h) {
    if (!(mask & (1u << h)) || c->hookSlot_[h] >= 0) continue;
    c->hookSlot_[h] = int(hookLists_[h].size());
    hookLists_[h].push_back(c);
  }
}

void World::RemoveHooks(Component* c) {
  for (int h = 0; h < 4; ++h) {
    if (c->hookSlot_[h] < 0) continue;
    hookLists_[h][size_t(c->hookSlot_[h])] = nullptr;
    c->hookSlot_[h] = -1;
    hooksDirty_[h] = true;
  }
  if (iterating_ == 0) CompactHooks();
}

void World::CompactHooks() {
  for (int h = 0; h < 4; ++h) {
    if (!hooksDirty_[h]) continue;
    auto& list = hookLists_[h];
    // Those before the first gap keep their slots: only the pointers are
    // read there, not the components, which a crowd's list has long evicted.
    size_t out = size_t(std::find(list.begin(), list.end(), nullptr) - list.begin());
    for (size_t i = out; i < list.size(); ++i) {
      if (!list[i]) continue;
      list[i]->hookSlot_[h] = int(out);
      list[out++] = list[i];
    }
    list.resize(out);
    hooksDirty_[h] = false;
  }
}

void World::OnActiveChanged(GameObject* o) {
  if (o->inWorld_) Activate(o);
}

void World::OnParentChanged(GameObject* o, GameObject* oldParent) {
  if (!o->inWorld_) return;
  if (!oldParent && o->parent_) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  } else if (oldParent && !o->parent_) {
    roots_.push_back(o);
  }
  Activate(o);
}

void World::OnEnabledChanged(Component* c) {
  if (c->object_->inWorld_) RefreshLive(c);
}

void World::OnComponentAdded(Component* c) {
  if (c->object_->inWorld_) RefreshLive(c);
}

GameObject* World::Clone(const GameObject* original, GameObject* parent,
                         const std::pair<Vec3, Quat>* placement) {
  std::unordered_map<const GameObject*, GameObject*> objMap;
  std::unordered_map<const Component*, Component*> compMap;
  std::function<GameObject*(const GameObject*, GameObject*)> copy = [&](const GameObject* src,
                                                                        GameObject* dstParent) {
    GameObject* dst = NewDetached(src->name_);
    Retag(dst, src->tag_);
    dst->layer_ = src->layer_;
    dst->activeSelf_ = src->activeSelf_;
    dst->transform_ = Transform(dst);
    dst->transform_.SetLocalPosition(src->transform_.localPosition());
    dst->transform_.SetLocalRotation(src->transform_.localRotation());
    dst->transform_.SetLocalScale(src->transform_.localScale());
    if (dstParent) {
      dst->parent_ = dstParent;
      dstParent->children_.push_back(dst);
    }
    objMap[src] = dst;
    for (auto& c : src->components_) {
      Component* nc = dst->AddComponent(*c->type_);
      nc->enabled_ = c->enabled_;
      compMap[c.get()] = nc;
    }
    for (GameObject* child : src->children_) copy(child, dst);
    return dst;
  };
  GameObject* root = copy(original, nullptr);
  root->name_ += "(Clone)";

  // Fields are copied after the whole tree exists so that references inside
  // the copied tree can point at the copies.
  std::function<Value(const Value&)> remap = [&](const Value& v) -> Value {
    if (v.Is<GameObject*>()) {
      auto it = objMap.find(v.As<GameObject*>());
      return it != objMap.end() ? Value(it->second) : v;
    }
    if (v.Is<Component*>()) {
      auto it = compMap.find(v.As<Component*>());
      return it != compMap.end() ? Value(it->second) : v;
    }
    if (v.Is<ValueList>()) {
      ValueList out;
      for (const auto& e : v.As<ValueList>()) out.push_back(remap(e));
      return Value(std::move(out));
    }
    return v;
  };
  for (auto& [src, dst] : compMap) {
    for (const TypeInfo* t = src->type_; t; t = t->base) {
      for (const FieldInfo& f : t->fields) {
        if (f.shared) continue;
        f.set(dst, remap(f.get(src)));
      }
    }
  }
  if (parent) {
    root->parent_ = parent;
    parent->children_.push_back(root);
  } else {
    // Same world placement as the original.
    root->transform_.SetLocalPosition(original->transform_.position());
    root->transform_.SetLocalRotation(original->transform_.rotation());
  }
  if (placement) {
    root->transform_.SetPosition(placement->first);
    root->transform_.SetRotation(placement->second);
  }
  Adopt({root});
  return root;
}

void World::Destroy(GameObject* o) {
  if (!o || o->pendingDestroy_) return;
  o->pendingDestroy_ = true;
  destroyQueue_.push_back(o);
}

void World::Destroy(Component* c) {
  if (!c || c->destroyed_) return;
  componentDestroyQueue_.push_back(c);
}

void World::Keep(GameObject* o) {
  // Only whole trees survive a scene change: keep the root.
  while (o->parent_) o = o->parent_;
  o->kept_ = true;
}

namespace {
// Pre-order from `o`; true once `visit` asked to stop. Children are read by
// index because a visit may add to them.
template <class Visit>
bool WalkFrom(GameObject* o, bool includeInactive, const Visit& visit) {
  if (!includeInactive && !o->activeInHierarchy()) return false;
  if (visit(o)) return true;
  const auto& children = o->children();
  for (size_t i = 0; i < children.size(); ++i)
    if (WalkFrom(children[i], includeInactive, visit)) return true;
  return false;
}
}  // namespace

void World::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
  for (size_t i = 0; i < roots_.size(); ++i)
    WalkFrom(roots_[i], includeInactive, [&](GameObject* o) {
      fn(o);
      return false;
    });
}

GameObject* World::FindFirstObject(const std::function<bool(GameObject*)>& match,
                                   bool includeInactive) const {
  GameObject* found = nullptr;
  for (size_t i = 0; i < roots_.size() && !found; ++i)
    WalkFrom(roots_[i], includeInactive, [&](GameObject* o) {
      if (match(o)) found = o;
      return found != nullptr;
    });
  return found;
}

bool World::InSceneOrder(const GameObject* a, const GameObject* b) const {
  // The chains from each root down to the object; where they part, the
  // earlier sibling (or root) comes first, and an object before its children.
  auto chain = [](const GameObject* o) {
    std::vector<const GameObject*> up;
    for (; o; o = o->parent_) up.push_back(o);
    return std::vector<const GameObject*>(up.rbegin(), up.rend());
  };
  const auto ca = chain(a), cb = chain(b);
  size_t k = 0;
  while (k < ca.size() && k < cb.size() && ca[k] == cb[k]) ++k;
  if (k == ca.size() || k == cb.size()) return ca.size() < cb.size();
  const auto& siblings = k == 0 ? roots_ : ca[k - 1]->children_;
  for (const GameObject* s : siblings) {
    if (s == ca[k]) return true;
    if (s == cb[k]) return false;
  }
  return false;
}

void World::Retag(GameObject* o, const std::string* tag) {
  static const std::string* const untagged = &detail::InternTag("Untagged");
  if (o->tag_ == tag) return;
  if (o->tag_ != untagged) {
    auto it = tagged_.find(o->tag_);
    if (it != tagged_.end()) {
      auto& list = it->second;
      auto at = std::find(list.begin(), list.end(), o);
      if (at != list.end()) {
        *at = list.back();
        list.pop_back();
      }
    }
  }
  if (!tag) return;  // the object is going
  o->tag_ = tag;
  if (tag != untagged) tagged_[tag].push_back(o);
}

GameObject* World::FirstWithTag(std::string_view tag) const {
  const std::string* key = detail::FindTag(tag);
  if (!key) return nullptr;  // nothing ever had it
  if (*key == "Untagged")
    return FindFirstObject(
        [](GameObject* o) { return o->CompareTag("Untagged") && !o->pendingDestroy(); }, false);
  auto it = tagged_.find(key);
  if (it == tagged_.end()) return nullptr;
  GameObject* first = nullptr;
  for (GameObject* o : it->second) {
    if (o->pendingDestroy_) continue;
    // What a walk of the scene reaches: it passes over inactive objects and
    // everything under them.
    bool reached = true;
    for (const GameObject* p = o; p && reached; p = p->parent_) reached = p->activeInHierarchy_;
    if (!reached) continue;
    if (!first || InSceneOrder(o, first)) first = o;
  }
  return first;
}

GameObject* World::FindByPath(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    if (r->name_ != first || r->pendingDestroy_) continue;
    if (slash == std::string_view::npos) return r;
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Component*> World::ComponentsOfType(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  ForEachObject(
      [&](GameObject* o) {
        if (o->pendingDestroy_) return;
        for (auto& c : o->components_)
          if (!c->destroyed_ && c->type_->IsA(type)) out.push_back(c.get());
      },
      includeInactive);
  return out;
}

void World::FlushDestroyed() {
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      GameObject* o = c->object_;
      Retire(c);
      startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), c), startQueue_.end());
      auto& list = o->components_;
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == c) {
          list.erase(list.begin() + long(i));
          o->ComponentsChanged();
          break;
        }
      }
    }
    auto objs = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : objs) {
      if (ownedIndex_.count(o)) DestroyNow(o);
    }
  }
}

void World::Retire(Component* c) {
  if (c->destroyed_) return;
  if (c->live_) SetLive(c, false);
  if (c->awoken_) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->destroyed_ = true;
  CancelInvoke(c, "");
  StopCoroutines(c);
}

void World::RetireTree(GameObject* o) {
  // Index loops: a hook may add children or components while we walk.
  for (size_t i = 0; i < o->children_.size(); ++i) RetireTree(o->children_[i]);
  for (size_t i = 0; i < o->components_.size(); ++i) Retire(o->components_[i].get());
}

void World::FreeTree(GameObject* o) {
  for (GameObject* child : std::exchange(o->children_, {})) {
    child->parent_ = nullptr;
    FreeTree(child);
  }
  if (mouseHover_.hover == o) mouseHover_.hover = nullptr;
  if (mouseHover_.pressed == o) mouseHover_.pressed = nullptr;
  for (auto& p : pointers_) {
    if (p.hover == o) p.hover = nullptr;
    if (p.pressed == o) p.pressed = nullptr;
  }
  o->inWorld_ = false;
  o->activeInHierarchy_ = false;
  Forget(o);
}

void World::MarkTree(GameObject* o) {
  o->pendingDestroy_ = true;
  for (GameObject* c : o->children_) MarkTree(c);
}

void World::DestroyNow(GameObject* o) {
  MarkTree(o);
  // Every component of the tree hears OnDisable and OnDestroy while the whole
  // tree still exists: a weapon switching off its muzzle flash child, or a
  // component telling a sibling it is going, must find them alive. Children
  // hear it first, so nothing above them is half-gone yet.
  RetireTree(o);
  if (ownedIndex_.count(o)) FreeRetired(o);  // else a hook freed it already (a scene switch)
}

void World::FreeRetired(GameObject* o) {
  startQueue_.erase(std::remove_if(startQueue_.begin(), startQueue_.end(),
                                   [](Component* c) { return c->destroyed_; }),
                    startQueue_.end());
  Unlink(o);
  FreeTree(o);
}

void World::Unlink(GameObject* o) {
  if (o->parent_) {
    auto& siblings = o->parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    o->parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
  }
}

// ------------------------------------------------- delayed calls, sequences

void World::Invoke(Component* owner, std::string method, double seconds) {
  invokes_.push_back({owner, std::move(method), time_ + seconds, invokeSeq_++});
}

void World::CancelInvoke(Component* owner, std::string_view method) {
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                [&](const Invocation& inv) {
                                  return inv.owner == owner &&
                                         (method.empty() || inv.method == method);
                                }),
                 invokes_.end());
}

bool World::IsInvoking(const Component* owner, std::string_view method) const {
  for (const auto& inv : invokes_)
    if (inv.owner == owner && (method.empty() || inv.method == method)) return true;
  return false;
}

void World::StartCoroutine(Component* owner, Task task) {
  Task::Handle h = task.Release();
  if (!h) return;
  Coroutine co{owner, h};
  ResumeCoroutine(co);
  if (co.handle) coroutines_.push_back(co);
}

void World::ResumeCoroutine(Coroutine& co) {
  // While a step runs, its frame is on the call stack: a stop that comes from
  // inside it (hiding its own object) or from a sequence it started only marks
  // it, and the frame is destroyed here once the step has suspended.
  running_.push_back({co.owner, co.handle, false});
  co.handle.resume();
  bool stopped = running_.back().stopped;
  running_.pop_back();
  auto& promise = co.handle.promise();
  if (stopped || co.handle.done()) {
    if (co.handle.done() && promise.error) {
      try {
        std::rethrow_exception(promise.error);
      } catch (const std::exception& e) {
        app::LogWarning(std::string("error in a timed sequence of ") + co.owner->type().name +
                        ": " + e.what());
      }
    }
    co.handle.destroy();
    co.handle = {};
    return;
  }
  co.frameAfter = frame_;
  switch (promise.wait.kind) {
    case TaskWait::Kind::Seconds:
      co.due = time_ + promise.wait.seconds;
      break;
    case TaskWait::Kind::RealSeconds:
      co.due = realtime_ + promise.wait.seconds;
      break;
    default:
      co.due = 0;
      break;
  }
}

void World::StopCoroutines(Component* owner) {
  auto isRunning = [&](Task::Handle h) {
    for (auto& r : running_)
      if (r.handle == h) return true;
    return false;
  };
  for (auto& r : running_)
    if (r.owner == owner) r.stopped = true;
  for (auto& co : coroutines_) {
    if (co.owner != owner || !co.handle) continue;
    if (!isRunning(co.handle)) co.handle.destroy();
    co.handle = {};
  }
}

void World::RunScheduled() {
  // Delayed calls that are due, in the order they fall due.
  std::vector<Invocation> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (it->due <= time_ + kTimeEpsilon) {
      due.push_back(std::move(*it));
      it = invokes_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& inv : due) {
    Component* c = inv.owner;
    if (c->destroyed_ || c->object_->pendingDestroy_) continue;
    const MethodInfo* m = c->type_->FindMethod(inv.method);
    if (!m) {
      app::LogWarning("delayed call of unknown method " + c->type_->name + "." + inv.method);
      continue;
    }
    Guarded(c, inv.method.c_str(), [&] { m->call(c, Value()); });
  }

  size_t n = coroutines_.size();
  for (size_t i = 0; i < n; ++i) {
    Coroutine co = coroutines_[i];
    if (!co.handle || frame_ <= co.frameAfter) continue;
    const TaskWait& w = co.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case TaskWait::Kind::Seconds:
        ready = time_ + kTimeEpsilon >= co.due;
        break;
      case TaskWait::Kind::RealSeconds:
        ready = realtime_ + kTimeEpsilon >= co.due;
        break;
      case TaskWait::Kind::Until:
        ready = !w.until || w.until();
        break;
      default:
        ready = true;
        break;
    }
    if (!ready) continue;
    ResumeCoroutine(co);
    // The vector may have grown but index i is stable; a stop during the step
    // cleared the slot, and co.handle is clear then too.
    coroutines_[i] = co;
  }
  coroutines_.erase(std::remove_if(coroutines_.begin(), coroutines_.end(),
                                   [](const Coroutine& c) { return !c.handle; }),
                    coroutines_.end());
}

// ------------------------------------------------------------------ scenes

void World::RequestLoad(std::string scene) {
  pendingScene_ = std::move(scene);
}

std::shared_ptr<scenes::AsyncLoad> World::RequestLoadAsync(std::string scene) {
  auto op = std::make_shared<scenes::AsyncLoad>();
  op->scene = std::move(scene);
  asyncLoads_.push_back(op);
  asyncRequested_[op.get()] = frame_;
  return op;
}

int World::activeIndex() const {
  for (size_t i = 0; i < catalogue_.size(); ++i)
    if (catalogue_[i] == activeScene_) return int(i);
  return -1;
}

std::string World::TakeLoadError() {
  return std::exchange(loadError_, {});
}

void World::LoadNow(const std::string& scene) {
  SwitchTo(scene);
}

void World::SwitchScenes() {
  std::string target;
  std::shared_ptr<scenes::AsyncLoad> completing;
  if (!pendingScene_.empty()) {
    target = std::exchange(pendingScene_, {});
  } else {
    for (auto& op : asyncLoads_) {
      if (frame_ <= asyncRequested_[op.get()]) continue;
      op->progress = 0.9f;
      if (op->allowSceneActivation) {
        completing = op;
        target = op->scene;
        break;
      }
    }
  }
  if (target.empty()) {
    BuildAhead();
    return;
  }
  try {
    SwitchTo(target);
  } catch (const std::exception& e) {
    loadError_ = e.what();
    app::LogWarning(std::string("scene \"") + target + "\" not loaded: " + e.what());
  }
  if (completing) {
    completing->isDone = true;
    completing->progress = 1;
  }
  // A scene change abandons the loads of the scene that is gone.
  for (auto& op : asyncLoads_) asyncRequested_.erase(op.get());
  asyncLoads_.clear();
}

void World::SwitchTo(const std::string& scene) {
  if (!builder_) throw std::runtime_error("no scene builder installed");
  if (std::find(catalogue_.begin(), catalogue_.end(), scene) == catalogue_.end())
    throw std::runtime_error("scene \"" + scene + "\" is not in the build");
  // Build first: a refused scene leaves the current one running.
  std::vector<GameObject*> fresh = TakeAhead(scene);
  DropAhead();
  if (fresh.empty()) fresh = builder_(*this, scene);
  // The whole scene hears OnDisable and OnDestroy before any of it is freed:
  // a component may still reach one under another root (an editor hiding the
  // HUD's joystick as it goes).
  std::vector<GameObject*> leaving;
  for (GameObject* r : roots_)
    if (!r->kept_) leaving.push_back(r);
  for (GameObject* r : leaving) MarkTree(r);
  for (GameObject* r : leaving)
    if (ownedIndex_.count(r)) RetireTree(r);
  for (GameObject* r : leaving)
    if (ownedIndex_.count(r)) FreeRetired(r);
  FlushDestroyed();
  activeScene_ = scene;
  levelLoadTime_ = time_;
  Adopt(fresh);
  if (hooks_.sceneChanged) hooks_.sceneChanged();
}

// ------------------------------------------------------------------- input

bool World::Key(std::string_view k) const {
  return std::find(keysHeld_.begin(), keysHeld_.end(), k) != keysHeld_.end();
}
bool World::KeyDown(std::string_view k) const {
  return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end();
}
bool World::KeyUp(std::string_view k) const {
  return std::find(keysUp_.begin(), keysUp_.end(), k) != keysUp_.end();
}

namespace {
constexpr int64_t kVirtualBase = 1'000'000;
}  // namespace

void World::VirtualTouch(int id, bool down, Vec2 pixel) {
  auto it = virtualDown_.find(id);
  using P = PointerEvent::Phase;
  if (down && it == virtualDown_.end()) {
    virtualDown_[id] = pixel;
    virtualEvents_.push_back({P::Down, kVirtualBase + id, pixel.x, pixel.y});
  } else if (down && it->second != pixel) {
    it->second = pixel;
    virtualEvents_.push_back({P::Move, kVirtualBase + id, pixel.x, pixel.y});
  } else if (!down && it != virtualDown_.end()) {
    virtualEvents_.push_back({P::Up, kVirtualBase + id, pixel.x, pixel.y});
    virtualDown_.erase(it);
  }
}

void World::ProcessInput(const FrameInput& in) {
  if (in.width > 0 && in.height > 0) {
    width_ = in.width;
    height_ = in.height;
  }
  keysDown_.clear();
  keysUp_.clear();
  for (const auto& [name, down] : in.keys) {
    bool held = Key(name);
    if (down && !held) {
      keysHeld_.push_back(name);
      keysDown_.push_back(name);
    } else if (!down && held) {
      keysHeld_.erase(std::find(keysHeld_.begin(), keysHeld_.end(), name));
      keysUp_.push_back(name);
    }
  }
  mouse_ = {in.mouse.x, float(height_) - in.mouse.y};
  mouseLeft_ = in.mouseLeft;
  mouseRight_ = in.mouseRight;
  wheel_ = in.wheel;
  mouseDelta_ = {in.mouseDelta.x, -in.mouseDelta.y};
  pad_ = in.pad;
  // The touch controls are for fingers: a key, the mouse or a controller
  // puts them away, a finger on the screen brings them back. The game's own
  // virtual fingers count as neither.
  const bool padUsed = in.pad.connected && (glm::length(in.pad.leftStick) > 0.3f ||
                                            glm::length(in.pad.rightStick) > 0.3f || in.pad.a ||
                                            in.pad.b || in.pad.x || in.pad.y);
  if (!in.keys.empty() || in.wheel != 0 || in.mouseDelta != Vec2(0.f) || padUsed)
    touchInUse_ = false;
  for (const PointerEvent& e : in.pointers)
    if (e.phase == PointerEvent::Phase::Down && e.id < kVirtualBase) touchInUse_ = e.id >= 0;
  gyro_ = virtualGyro_ ? input::Gyroscope{true, virtualGyroRate_} : in.gyro;

  // Touches: a pointer that ended last frame leaves the list now; one that
  // went down and up within one frame still shows as began, then ended.
  pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                 [](const PointerState& p) { return p.ended; }),
                  pointers_.end());
  std::vector<int64_t> began, endedNow, deferredUp;
  for (auto& p : pointers_) p.lastPos = p.pos;
  for (const PointerEvent& e : in.pointers) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.id == e.id; });
    Vec2 pos{e.x, e.y};
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        if (it == pointers_.end()) {
          int finger = 0;
          while (std::any_of(pointers_.begin(), pointers_.end(),
                             [&](const PointerState& p) { return p.fingerId == finger; }))
            ++finger;
          pointers_.push_back({e.id, finger, pos, pos, true, false});
          began.push_back(e.id);
        }
        break;
      case PointerEvent::Phase::Move:
        if (it != pointers_.end()) it->pos = pos;
        break;
      case PointerEvent::Phase::Up:
      case PointerEvent::Phase::Cancel:
        if (it != pointers_.end()) {
          it->pos = pos;
          if (std::find(began.begin(), began.end(), e.id) != began.end())
            deferredUp.push_back(e.id);
          else
            it->ended = true;
        }
        break;
    }
  }
  touches_.clear();
  for (auto& p : pointers_) {
    input::Touch t;
    t.fingerId = p.fingerId;
    t.position = {p.pos.x, float(height_) - p.pos.y};
    Vec2 d = p.pos - p.lastPos;
    t.deltaPosition = {d.x, -d.y};
    bool isNew = std::find(began.begin(), began.end(), p.id) != began.end();
    if (isNew)
      t.phase = input::TouchPhase::Began;
    else if (p.ended)
      t.phase = input::TouchPhase::Ended;
    else if (d.x != 0 || d.y != 0)
      t.phase = input::TouchPhase::Moved;
    else
      t.phase = input::TouchPhase::Stationary;
    touches_.push_back(t);
  }
  // A tap within one frame ends in the next one.
  for (int64_t id : deferredUp) input_.pointers.push_back({PointerEvent::Phase::Up, id, 0, 0});
  for (auto& e : input_.pointers) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const PointerState& p) { return p.id == e.id; });
    if (it != pointers_.end()) {
      e.x = it->pos.x;
      e.y = it->pos.y;
    }
  }
}

// ------------------------------------------------------------------ frame

void World::RunStarts() {
  while (!startQueue_.empty()) {
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (Component* c : queue) {
      if (c->started_ || c->destroyed_ || !c->live_) {
        if (!c->started_ && !c->destroyed_ && !c->live_) continue;  // starts when live again
        continue;
      }
      c->started_ = true;
      Guarded(c, "Start", [&] { c->Start(); });
    }
  }
}

void World::RunHookList(HookIndex which, void (Component::*fn)()) {
  ++iterating_;
  auto& list = hookLists_[which];
  size_t n = list.size();
  static const char* names[] = {"Update", "FixedUpdate", "LateUpdate", "OnGUI"};
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->started_) continue;
    try {
      (c->*fn)();
    } catch (const std::exception& e) {
      app::LogWarning(std::string("error in ") + c->type().name + "." + names[which] + ": " +
                      e.what());
    }
  }
  if (--iterating_ == 0) CompactHooks();
}

namespace {
// What the device reported of a person this frame; the game's own fingers
// (desktop controls, the bot) join the input later and do not count.
bool PlayerActed(const FrameInput& in) {
  const input::Gamepad& pad = in.pad;
  const bool padPressed = pad.a || pad.b || pad.x || pad.y || pad.leftShoulder ||
                          pad.rightShoulder || pad.start || pad.back || pad.leftTrigger > 0.3f ||
                          pad.rightTrigger > 0.3f || glm::length(pad.leftStick) > 0.3f ||
                          glm::length(pad.rightStick) > 0.3f;
  return !in.pointers.empty() || !in.keys.empty() || in.wheel != 0 || in.mouseDelta != Vec2(0.f) ||
         in.mouseLeft || in.mouseRight || (pad.connected && padPressed);
}
}  // namespace

void World::Frame() {
  // Input carried over from the last frame (a deferred tap release) comes first.
  FrameInput carried;
  carried.pointers = std::move(input_.pointers);
  input_ = FrameInput{};
  backend_.Pump(input_);
  playerActed_ = PlayerActed(input_);
  if (!carried.pointers.empty())
    input_.pointers.insert(input_.pointers.begin(), carried.pointers.begin(),
                           carried.pointers.end());
  input_.pointers.insert(input_.pointers.end(), virtualEvents_.begin(), virtualEvents_.end());
  virtualEvents_.clear();
  if (input_.quit) quit_ = true;
  FrameInput frameIn = std::move(input_);
  input_ = FrameInput{};
  ProcessInput(frameIn);
  framePointerEvents_ = frameIn.pointers;

  realDt_ = frame_ == 0 ? 0.0 : std::min(backend_.FrameSeconds(), kMaxFrameSeconds);
  // Under an ad card the game's clocks stand still; the card layer in front
  // of the device lets no input through but the release of what was held.
  if (paused_) realDt_ = 0;
  realtime_ += realDt_;
  dt_ = realDt_ * timeScale_;
  time_ += dt_;
  ++frame_;
  if (hooks_.beforeFrame) hooks_.beforeFrame();

  RunStarts();
  // Fixed physics steps, as many as game time requires; none at time scale 0.
  int steps = 0;
  while (fixedTime_ + kFixedStep <= time_ + kTimeEpsilon) {
    if (steps++ == kMaxFixedStepsPerFrame) {
      dt_ -= time_ - fixedTime_;
      time_ = fixedTime_;
      break;
    }
    fixedTime_ += kFixedStep;
    inFixed_ = true;
    RunHookList(kFixed, &Component::FixedUpdate);
    if (hooks_.physicsStep) hooks_.physicsStep(kFixedStep);
    inFixed_ = false;
    RunStarts();
  }
  fixedSteps_ = std::min(steps, kMaxFixedStepsPerFrame);

  ProcessPointers(frameIn);
  RunStarts();
  RunHookList(kUpdate, &Component::Update);
  RunScheduled();
  RunStarts();
  RunHookList(kLate, &Component::LateUpdate);

  RenderFrame* frame = nullptr;
  if (backend_.WantsRenderFrame() || keepRenderFrames_) {
    renderFrame_ = RenderFrame{};
    renderFrame_.width = width_;
    renderFrame_.height = height_;
    if (hooks_.draw3D) hooks_.draw3D(renderFrame_);
    BuildOverlay(renderFrame_);
    AheadOverlay(renderFrame_.upcoming);
    frame = &renderFrame_;
  }
  RunGuiPasses(frame);
  if (frame && backend_.WantsRenderFrame()) backend_.Present(*frame);

  FlushDestroyed();
  SwitchScenes();
  journal_.Trim();
}

}  // namespace eng
