// The running world: every object and component, the frame loop and its
// lifecycle rules, time, delayed calls and timed sequences, scene switches,
// input state and what the frame draws. One world per process.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/component.h"
#include "platform/gui.h"
#include "platform/input.h"
#include "platform/object.h"
#include "platform/scenes.h"
#include "runtime/core/backend.h"
#include "runtime/core/journal.h"
#include "runtime/render_frame.h"

namespace eng {

class AssetCatalogue;
namespace phys {
class PhysicsWorld;
}

// Builds a scene by name: creates its objects (not yet live) and returns its
// roots, or throws with a message naming the file, the place and the fault.
using SceneBuilder = std::function<std::vector<GameObject*>(World&, const std::string& scene)>;

// Extra work a subsystem hooks onto the frame (physics, audio, scenario).
struct FrameHooks {
  std::function<void(float dt)> physicsStep;  // after each round of FixedUpdate
  std::function<void()> beforeFrame;          // after input, before the physics steps
  std::function<void(RenderFrame&)> draw3D;   // fills the 3D part of the frame
  std::function<void()> sceneChanged;         // after a new scene became live
};

class World {
 public:
  World(Backend& backend, AssetCatalogue& assets);
  ~World();
  static World& Current();
  static World* CurrentOrNull();

  Backend& backend() { return backend_; }
  AssetCatalogue& assets() { return assets_; }
  Journal& journal() { return journal_; }
  FrameHooks& hooks() { return hooks_; }

  // --- Objects -----------------------------------------------------------
  GameObject* Create(std::string name, GameObject* parent);
  // An object built outside the world (scene loading, cloning) joins it.
  void Adopt(const std::vector<GameObject*>& roots);
  // Copies a tree; with `placement` the copy stands there before it becomes live.
  GameObject* Clone(const GameObject* original, GameObject* parent,
                    const std::pair<Vec3, Quat>* placement = nullptr);
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  void Keep(GameObject* object);
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Objects in scene order: a pre-order walk of the roots.
  void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;
  // The first object in scene order for which `match` holds; the walk stops there.
  GameObject* FindFirstObject(const std::function<bool(GameObject*)>& match,
                              bool includeInactive = true) const;
  GameObject* FindByPath(std::string_view path) const;
  // Whether `a` comes before `b` in scene order; both are in the world.
  bool InSceneOrder(const GameObject* a, const GameObject* b) const;
  // The first active object in scene order with the tag and no removal
  // pending, as a walk of the scene would find it.
  GameObject* FirstWithTag(std::string_view tag) const;
  // Gives `o` the tag (null: it is going), keeping the objects by tag.
  void Retag(GameObject* o, const std::string* tag);
  // The objects of a scene under construction are not in the world yet.
  GameObject* NewDetached(std::string name);
  void DeleteDetached(GameObject* root);

  // Called by GameObject and Component.
  void OnActiveChanged(GameObject* object);
  void OnParentChanged(GameObject* object, GameObject* oldParent);
  void OnEnabledChanged(Component* component);
  void OnComponentAdded(Component* component);

  // --- Delayed calls and timed sequences ----------------------------------
  void Invoke(Component* owner, std::string method, double seconds);
  void CancelInvoke(Component* owner, std::string_view method);  // "" = all
  bool IsInvoking(const Component* owner, std::string_view method) const;
  void StartCoroutine(Component* owner, Task task);
  void StopCoroutines(Component* owner);

  // --- Time ----------------------------------------------------------------
  double time() const { return time_; }
  float deltaTime() const { return inFixed_ ? kFixedStep : float(dt_); }
  float unscaledDeltaTime() const { return float(realDt_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double realtime() const { return realtime_; }
  double timeSinceLevelLoad() const { return time_ - levelLoadTime_; }
  long frameCount() const { return frame_; }
  // Fixed physics steps the last frame ran (more than one after a slow frame).
  int fixedStepsLastFrame() const { return fixedSteps_; }
  bool inFixedStep() const { return inFixed_; }
  static constexpr float kFixedStep = 0.02f;

  // --- Scenes ----------------------------------------------------------------
  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  void SetCatalogue(std::vector<std::string> scenes) { catalogue_ = std::move(scenes); }
  const std::vector<std::string>& catalogue() const { return catalogue_; }
  void RequestLoad(std::string scene);
  std::shared_ptr<scenes::AsyncLoad> RequestLoadAsync(std::string scene);
  // Loads at once, outside a frame (start-up, tests). Throws on a bad scene.
  void LoadNow(const std::string& scene);
  const std::string& activeScene() const { return activeScene_; }
  int activeIndex() const;
  // A load that failed at the end of a frame: the message, cleared on read.
  std::string TakeLoadError();

  // --- The frame -----------------------------------------------------------
  void Frame();
  // Builds the frame's drawing even for a backend that draws nothing, so a
  // check can read what the screen shows.
  void KeepRenderFrames(bool keep) { keepRenderFrames_ = keep; }
  const RenderFrame& lastRenderFrame() const { return renderFrame_; }
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }
  void SetPaused(bool paused) { paused_ = paused; }  // an app in the background
  bool paused() const { return paused_; }

  // --- Input -----------------------------------------------------------------
  const std::vector<input::Touch>& touches() const { return touches_; }
  bool Key(std::string_view k) const;
  bool KeyDown(std::string_view k) const;
  const std::vector<std::string>& keysPressed() const { return keysDown_; }
  bool KeyUp(std::string_view k) const;
  Vec2 mouse() const { return mouse_; }
  bool mouseButton(int b) const { return b == 0 ? mouseLeft_ : b == 1 ? mouseRight_ : false; }
  float wheel() const { return wheel_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  bool touchInUse() const {
    return backend_.TouchFirst() || touchInUse_.value_or(backend_.Headless());
  }
  const input::Gamepad& gamepad() const { return pad_; }
  const input::Gyroscope& gyroscope() const { return gyro_; }
  void VirtualGyroscope(bool present, Vec3 rate) {
    virtualGyro_ = present;
    virtualGyroRate_ = rate;
  }
  void VirtualTouch(int id, bool down, Vec2 pixel);
  bool playerActed() const { return playerActed_; }
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  void SetScreenSize(int w, int h) {
    width_ = w;
    height_ = h;
  }

  // --- Immediate GUI state (platform/gui.h works on it) -------------------
  struct GuiState;
  GuiState& guiState() { return *gui_; }

  // --- Busy indicator, sleep, misc -------------------------------------------
  bool busy = false;
  int sleepTimeout = 0;

  std::vector<Component*> ComponentsOfType(const TypeInfo& type, bool includeInactive) const;

 private:
  struct Invocation {
    Component* owner;
    std::string method;
    double due;
    long seq;
  };
  struct Coroutine {
    Component* owner;
    Task::Handle handle;
    double due = 0;
    long frameAfter = 0;
  };
  struct RunningStep {
    Component* owner;
    Task::Handle handle;
    bool stopped;
  };
  enum HookIndex { kUpdate, kFixed, kLate, kGui };

  void Activate(GameObject* o);
  void RefreshLive(Component* c);
  void SetLive(Component* c, bool live);
  void AddHooks(Component* c);
  void RemoveHooks(Component* c);
  void RunHookList(HookIndex which, void (Component::*fn)());
  void CompactHooks();
  void RunStarts();
  void RunScheduled();
  void ResumeCoroutine(Coroutine& co);
  void ProcessInput(const FrameInput& in);
  void ProcessPointers(const FrameInput& in);
  void RunGuiPasses(RenderFrame* frame);
  void BuildOverlay(RenderFrame& frame);
  void FlushDestroyed();
  void DestroyNow(GameObject* o);
  void FreeRetired(GameObject* o);  // a tree whose components have all heard they are going
  void MarkTree(GameObject* o);     // the tree is going: nothing of it is found or started
  void Retire(Component* c);
  void RetireTree(GameObject* o);
  void FreeTree(GameObject* o);
  void Forget(GameObject* o);
  void SwitchScenes();
  void SwitchTo(const std::string& scene);
  // A scene whose load waits for activation (the menu behind the splash) is
  // built while it waits, its objects detached and not yet live, so that the
  // switch only wakes them; meanwhile the renderer is shown what it will
  // draw, to make its pictures ahead.
  void BuildAhead();
  std::vector<GameObject*> TakeAhead(const std::string& scene);
  void DropAhead();
  void AheadOverlay(std::vector<Draw2D>& out) const;
  void Unlink(GameObject* o);

  Backend& backend_;
  AssetCatalogue& assets_;
  Journal journal_;
  FrameHooks hooks_;
  SceneBuilder builder_;

  std::vector<std::unique_ptr<GameObject>> owned_;  // every object, live or detached
  std::unordered_map<const GameObject*, size_t> ownedIndex_;
  std::vector<GameObject*> roots_;
  // Every object with a tag other than "Untagged", live or detached, by the
  // tag's one copy, in no order: the look-up by tag made every frame reads
  // these few instead of walking the scene up to the first match.
  std::unordered_map<const std::string*, std::vector<GameObject*>> tagged_;
  std::vector<Component*> hookLists_[4];
  bool hooksDirty_[4] = {false, false, false, false};
  int iterating_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;

  std::vector<Invocation> invokes_;
  std::vector<Coroutine> coroutines_;
  std::vector<RunningStep> running_;  // steps on the call stack, innermost last
  long invokeSeq_ = 0;

  double time_ = 0, fixedTime_ = 0, realtime_ = 0, levelLoadTime_ = 0;
  double dt_ = 0, realDt_ = 0;
  float timeScale_ = 1;
  bool inFixed_ = false;
  long frame_ = 0;
  int fixedSteps_ = 0;
  bool quit_ = false;
  bool paused_ = false;

  std::vector<std::string> catalogue_;
  std::string activeScene_;
  std::string pendingScene_;
  std::vector<std::shared_ptr<scenes::AsyncLoad>> asyncLoads_;
  std::map<const scenes::AsyncLoad*, long> asyncRequested_;
  std::string aheadScene_;  // built (or tried: a fault is reported by the switch)
  std::vector<GameObject*> aheadRoots_;
  std::string loadError_;

  std::vector<input::Touch> touches_;
  struct PointerState {
    int64_t id;
    int fingerId;
    Vec2 pos;
    Vec2 lastPos;
    bool down;
    bool ended;
    GameObject* hover = nullptr;
    GameObject* pressed = nullptr;
  };
  std::vector<PointerState> pointers_;
  PointerState mouseHover_{-1, -1, {}, {}, false, false};  // the mouse between presses
  std::vector<std::string> keysHeld_, keysDown_, keysUp_;
  Vec2 mouse_{0.f};
  bool mouseLeft_ = false, mouseRight_ = false;
  float wheel_ = 0;
  Vec2 mouseDelta_{0.f};
  // Whether the last of the player's own input was a finger (unset: none yet).
  std::optional<bool> touchInUse_;
  input::Gamepad pad_;
  input::Gyroscope gyro_;
  bool virtualGyro_ = false;
  Vec3 virtualGyroRate_{0.f};
  int width_ = 1280, height_ = 800;
  std::vector<PointerEvent> framePointerEvents_;
  std::vector<PointerEvent> virtualEvents_;
  std::map<int, Vec2> virtualDown_;

  std::unique_ptr<GuiState> gui_;
  FrameInput input_;
  RenderFrame renderFrame_;
  bool keepRenderFrames_ = false;
  bool playerActed_ = false;
};

}  // namespace eng
