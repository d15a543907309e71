// When the runtime calls each hook of a component, and when it stops.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "runtime/scene/scene_loader.h"
#include "test_world.h"

namespace {

// The recorders of a test all write here, so the order of hooks across objects can be compared. It
// outlives the fixture, which is why SetUp empties it.
std::vector<std::string> g_events;

// Logs its hooks as label.hook. It can also destroy another object from inside Update, and can log
// its own destructor.
class LifeRecorder : public eng::Component {
 public:
  std::string label = "r";
  eng::GameObject* destroyInUpdate = nullptr;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    // The pointer is cleared before Destroy is called, so later updates do not ask for an object
    // that may be gone.
    if (destroyInUpdate) eng::Destroy(std::exchange(destroyInUpdate, nullptr));
  }
  void OnDestroy() override { Note("OnDestroy"); }
  ~LifeRecorder() override {
    // Freeing is logged only on request, so tests that are not about it need not list it among
    // their events.
    if (noteFreed) Note("freed");
  }
  bool noteFreed = false;
  static void Describe(eng::TypeBuilder<LifeRecorder>& t) {
    // Described so that a scene's JSON can set the label; noteFreed is not, and has to be set on
    // the component by hand.
    t.Field("label", &LifeRecorder::label);
  }

 private:
  void Note(const char* hook) { g_events.push_back(label + "." + hook); }
};
SF_COMPONENT(LifeRecorder);

using Events = std::vector<std::string>;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { g_events.clear(); }
  // On an active object Awake and OnEnable run inside AddComponent, before the label is set, and
  // are logged under the default r. Tests that compare those two events use the label r or add to
  // an inactive object.
  LifeRecorder* Add(eng::GameObject* o, const std::string& label) {
    auto* r = o->AddComponent<LifeRecorder>();
    r->label = label;
    return r;
  }
  // Returns the log and leaves it empty, so a check sees only what happened since the last call.
  Events Take() { return std::exchange(g_events, {}); }
  sftest::TestWorld t;
};

TEST_F(Lifecycle, ActiveObjectAwakesAtOnceThenStartsBeforeItsFirstUpdate) {
  eng::GameObject* o = t.world.Create("A", nullptr);
  o->AddComponent<LifeRecorder>();
  EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable"}));
  t.Frames(2);
  EXPECT_EQ(Take(), (Events{"r.Start", "r.Update", "r.Update"}));
}

TEST_F(Lifecycle, InactiveObjectGetsNothingUntilActivatedThenAwakeComesFirst) {
  eng::GameObject* parent = t.world.Create("P", nullptr);
  parent->SetActive(false);
  // The child's own active flag is never touched: it is inactive only through its parent.
  eng::GameObject* child = t.world.Create("C", parent);
  Add(parent, "p");
  Add(child, "c");
  t.Frames(3);
  EXPECT_TRUE(Take().empty());

  parent->SetActive(true);
  // The parent comes before the child, and an object gets both Awake and OnEnable before the next
  // one is woken.
  EXPECT_EQ(Take(), (Events{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  t.Frames(1);
  // Both Starts run before the first Update of the frame, so an Update can count on the other
  // component having started.
  EXPECT_EQ(Take(), (Events{"p.Start", "c.Start", "p.Update", "c.Update"}));

  parent->SetActive(false);
  EXPECT_EQ(Take(), (Events{"p.OnDisable", "c.OnDisable"}));
  t.Frames(2);
  EXPECT_TRUE(Take().empty());
  parent->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(Take(), (Events{"p.OnEnable", "c.OnEnable", "p.Update", "c.Update"}))
      << "Awake and Start run once only";
}

TEST_F(Lifecycle, StartWaitsWhileDisabledAndDisablingStopsUpdates) {
  eng::GameObject* o = t.world.Create("A", nullptr);
  LifeRecorder* r = Add(o, "r");
  // Awake and OnEnable have already run by now, but Start is still due and has to wait for the
  // first frame with the component enabled.
  r->SetEnabled(false);
  t.Frames(2);
  EXPECT_EQ(Take(), (Events{"r.Awake", "r.OnEnable", "r.OnDisable"}));

  r->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(Take(), (Events{"r.OnEnable", "r.Start", "r.Update"}));

  r->SetEnabled(false);
  t.Frames(2);
  EXPECT_EQ(Take(), (Events{"r.OnDisable"}));
}

TEST_F(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndOnDestroyRunsOnce) {
  eng::GameObject* killer = t.world.Create("Killer", nullptr);
  eng::GameObject* victim = t.world.Create("Victim", nullptr);
  eng::GameObject* child = t.world.Create("Child", victim);
  LifeRecorder* k = Add(killer, "k");
  Add(victim, "v")->noteFreed = true;
  Add(child, "c")->noteFreed = true;
  t.Frames(1);
  Take();

  // This request comes from inside the frame: k was created first, so its Update destroys the
  // victim before v's Update has run, and v still gets that update.
  k->destroyInUpdate = victim;
  eng::Destroy(victim);  // twice: still one OnDestroy
  t.Frames(1);
  Events events = Take();
  // Teardown goes from child to parent, unlike waking, which goes from parent to child.
  EXPECT_EQ(events, (Events{"k.Update", "v.Update", "c.Update", "c.OnDisable", "c.OnDestroy",
                            "v.OnDisable", "v.OnDestroy", "c.freed", "v.freed"}))
      << "the victim still runs the frame it was destroyed in, and the whole tree hears "
         "OnDisable and OnDestroy before any of it is freed";
  EXPECT_EQ(t.world.FindByPath("/Victim"), nullptr);
  // Only the killer is left; the child went with its parent.
  EXPECT_EQ(t.ObjectCount(), 1);
  t.Frames(1);
  EXPECT_EQ(Take(), (Events{"k.Update"}));
}

// Switching components off and on closes and reopens gaps in the frame's
// list of updates; each one switched off must be the one that stops,
// whichever gaps came before it.
TEST_F(Lifecycle, SwitchingComponentsOffAndOnStopsAndResumesExactlyThoseInTurn) {
  // The objects stay in the world for the whole test, so these pointers remain valid while their
  // components are switched.
  std::map<std::string, LifeRecorder*> r;
  for (const char* label : {"a", "b", "c", "d", "e", "f"})
    r[label] = Add(t.world.Create(label, nullptr), label);
  // Runs one frame and spells out the order of updates by label: a.Update and c.Update give ac.
  // Other events, such as the first Start, are left out. The size test keeps the substr position
  // from wrapping below zero.
  auto updates = [&] {
    t.Frames(1);
    std::string order;
    for (const std::string& e : Take())
      if (e.size() > 7 && e.substr(e.size() - 7) == ".Update") order += e.substr(0, 1);
    return order;
  };
  EXPECT_EQ(updates(), "abcdef");
  struct Step {
    std::vector<std::string> off, on;
    const char* expected;
  };
  // A component switched on again joins at the end instead of taking its old place: acf with b and
  // e back on gives acfbe. The steps build on each other, so d stays off from the first step until
  // the last.
  const Step steps[] = {
      {{"e", "b", "d"}, {}, "acf"}, {{}, {"b", "e"}, "acfbe"}, {{"f", "a"}, {}, "cbe"},
      {{"e"}, {"a"}, "cba"},        {{"c", "a"}, {"d"}, "bd"},
  };
  for (const Step& step : steps) {
    // Within a step the switching off comes first, so those switched on meet the gaps just made.
    for (const std::string& label : step.off) r[label]->SetEnabled(false);
    for (const std::string& label : step.on) r[label]->SetEnabled(true);
    EXPECT_EQ(updates(), step.expected);
  }
}

// A component may reach one under another root as it goes (the layout
// editor hides the HUD's joystick): at a scene switch the whole scene hears
// OnDisable and OnDestroy before any of it is freed.
TEST_F(Lifecycle, ASceneSwitchLetsTheWholeSceneHearItGoBeforeAnyOfItIsFreed) {
  using nlohmann::json;
  t.world.SetCatalogue({"Two", "Empty"});
  // Two gets two separate roots with a recorder each; the other scene stays without objects.
  t.world.SetSceneBuilder([](eng::World& w, const std::string& name) {
    json scene = {{"objects", json::array()}};
    if (name == "Two")
      for (const char* root : {"a", "b"})
        scene["objects"].push_back(
            {{"name", root}, {"components", {{{"type", "LifeRecorder"}, {"label", root}}}}});
    return eng::SceneLoader::BuildFrom(w, scene, name + ".json");
  });
  t.world.LoadNow("Two");
  for (const char* path : {"/a", "/b"})
    t.world.FindByPath(path)->GetComponent<LifeRecorder>()->noteFreed = true;
  // Drops the events of loading, so that only the switch is compared.
  Take();
  // No frame is run after this: the old scene must be torn down and freed by the time LoadNow
  // returns.
  t.world.LoadNow("Empty");
  EXPECT_EQ(Take(), (Events{"a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy", "a.freed",
                            "b.freed"}));
}

TEST_F(Lifecycle, ComponentThatNeverWokeGetsNoOnDestroy) {
  eng::GameObject* o = t.world.Create("A", nullptr);
  // This has to come before Add, since on an active object AddComponent would run Awake at once.
  o->SetActive(false);
  Add(o, "r");
  eng::Destroy(o);
  t.Frames(1);
  EXPECT_TRUE(Take().empty()) << "a component that never woke gets no OnDestroy";
}

}  // namespace
