/*
 * Exercises the on-screen joystick and the minimap in a small level that is stepped by hand with
 * Frames and Seconds. The joystick tests drive the stick from code or through queued pointer
 * events, and check it by its own state and by the events it raises. The minimap tests place
 * soldiers at known distances and count the dots shown, or compare the pictures a hidden map names
 * with those it later draws. Pointer events and map changes are checked only after frames have
 * run.
 */
#include <set>
#include <string>
#include <tuple>

#include "platform/minimap.h"
#include "platform/touch_joystick.h"
#include "shooter_world.h"

namespace {

using touch::JoystickMove;
using touch::VirtualJoystick;

// Listens for as long as it lives. The handlers hold this, so the destructor must unsubscribe each
// id or a later event would call into a dead object; for the same reason a Recorder must not be
// copied or moved.
struct Recorder {
  std::vector<std::string> log;
  std::vector<int> ids;
  Recorder() {
    ids.push_back(VirtualJoystick::OnMoveStart([this](const JoystickMove& m) { Add("start", m); }));
    ids.push_back(VirtualJoystick::OnMove([this](const JoystickMove& m) { Add("move", m); }));
    ids.push_back(VirtualJoystick::OnMoveEnd([this](const JoystickMove& m) { Add("end", m); }));
  }
  ~Recorder() {
    for (int id : ids) VirtualJoystick::Unsubscribe(id);
  }
  void Add(const char* what, const JoystickMove& m) {
    char buf[96];
    // Two decimals let the tests compare whole lines without tripping on float rounding: 0.8f
    // reads "0.80".
    std::snprintf(buf, sizeof buf, "%s %s %.2f %.2f", what, m.name.c_str(), m.axis.x, m.axis.y);
    log.emplace_back(buf);
  }
};

class JoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Load({sftest::Use("ShooterMoveJoystick", "Move_Turn_Joystick", nullptr)});
    stick = level.Get<VirtualJoystick>("/Move_Turn_Joystick");
  }
  sftest::ShooterWorld level;
  VirtualJoystick* stick = nullptr;
};

TEST_F(JoystickTest, DrivingRaisesStartMovesAndEndWithNameAndAxis) {
  Recorder rec;
  stick->Drive({0, 0.8f});
  level.Frames(2);
  stick->Release();
  // One start, one move for each of the two frames and one end. Start and end both carry a zero
  // axis, though the stick was driven to 0.8.
  ASSERT_EQ(rec.log.size(), 4u);
  EXPECT_EQ(rec.log[0], "start Move_Turn_Joystick 0.00 0.00");
  EXPECT_EQ(rec.log[1], "move Move_Turn_Joystick 0.00 0.80");
  EXPECT_EQ(rec.log[2], "move Move_Turn_Joystick 0.00 0.80");
  EXPECT_EQ(rec.log[3], "end Move_Turn_Joystick 0.00 0.00");
}

TEST_F(JoystickTest, AFingerOnThePadDrivesItUntilLifted) {
  Recorder rec;
  // The pad's centre: 190 canvas units from the left and from the bottom.
  eng::PointerEvent down{eng::PointerEvent::Phase::Down, 3, 190, 800 - 190};
  level.backend().QueuePointer(down);
  level.Frames(1);
  // Pointer y grows downward: going from 610 to 510 lifts the finger by 100, which the stick
  // reports as positive y. The pointer id stays 3 from down to up, so the events belong to one
  // finger.
  level.backend().QueuePointer({eng::PointerEvent::Phase::Move, 3, 190, 800 - 190 - 100});
  level.Frames(1);
  EXPECT_TRUE(stick->held());
  EXPECT_NEAR(stick->axis().y, 1, 0.02);  // pushed up by the full radius
  level.backend().QueuePointer({eng::PointerEvent::Phase::Up, 3, 190, 800 - 190 - 100});
  level.Frames(2);
  EXPECT_FALSE(stick->held());
  ASSERT_FALSE(rec.log.empty());
  // Searching back from position 0 can match only there, so this asks whether the line begins with
  // "start".
  EXPECT_EQ(rec.log.front().rfind("start", 0), 0u);
  EXPECT_EQ(rec.log.back(), "end Move_Turn_Joystick 0.00 0.00");
}

TEST_F(JoystickTest, AHandlerMayUnsubscribeItselfDuringTheEvent) {
  int calls = 0;
  // Declared ahead of the subscription because the handler captures it by reference and reads it
  // only when the event runs, by which time OnMove has returned the id.
  int id = 0;
  id = VirtualJoystick::OnMove([&](const JoystickMove&) {
    ++calls;
    VirtualJoystick::Unsubscribe(id);
  });
  stick->Drive({1, 0});
  level.Frames(3);
  stick->Release();
  EXPECT_EQ(calls, 1);
}

TEST(MinimapTest, RemovedIconsLeaveTheMapInTheSameFrame) {
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterMinimap", "Minimap", nullptr),
              sftest::Use("ShooterEnemySoldier", "A", {0, 0, 10}),
              sftest::Use("ShooterEnemySoldier", "B", {5, 0, 10}),
              sftest::Use("ShooterEnemySoldier", "Faraway", {0, 0, 200})});
  // With their behaviour off the soldiers do not walk, so the distances set above hold.
  for (const char* n : {"/A", "/B", "/Faraway"})
    level.Get<shooter::ShooterEnemyAI>(n)->SetEnabled(false);
  auto* view = level.Get<minimap::MinimapView>("/Minimap");
  level.Frames(2);
  EXPECT_EQ(view->shownCount(), 2);  // the far one is off the map
  minimap::RemoveItem(level.Object("/A"), true);
  level.Frames(1);
  EXPECT_EQ(view->shownCount(), 1);
  // Counted between the two removals, so that the drop of one checked at the end is B's.
  const size_t listed = minimap::MinimapIcon::All().size();
  minimap::RemoveItem(level.Object("/B"), false);  // fades out
  level.Frames(1);
  EXPECT_EQ(view->shownCount(), 1);
  level.Seconds(0.6);
  EXPECT_EQ(view->shownCount(), 0);
  EXPECT_EQ(minimap::MinimapIcon::All().size(), listed - 1) << "a faded icon leaves the list";
}

// A round radar shows only what lies inside its ring: an enemy at the
// square's corner, within range along both axes, is off it.
TEST(MinimapTest, ARoundMapKeepsItsDotsInsideTheRing) {
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterMinimap", "Minimap", nullptr),
              sftest::Use("ShooterEnemySoldier", "Ahead", {0, 0, 30}),
              sftest::Use("ShooterEnemySoldier", "Corner", {30, 0, 30})});
  for (const char* n : {"/Ahead", "/Corner"})
    level.Get<shooter::ShooterEnemyAI>(n)->SetEnabled(false);
  auto* view = level.Get<minimap::MinimapView>("/Minimap");
  level.Frames(2);
  EXPECT_EQ(view->shownCount(), 2);  // a square map has room in its corner
  // Both soldiers are within 30 along each axis, but Corner is about 42.4 away in a straight line
  // (30 times the root of 2) and Ahead only 30, so the ring drops Corner alone.
  view->ringRadius = 0.94f;
  level.Frames(1);
  ASSERT_EQ(view->shownCount(), 1);
  const float half = view->GetComponent<eng::UIRect>()->size.x * 0.5f;
  for (eng::GameObject* child : view->gameObject()->children())
    if (child->name() == "MinimapDot" && child->activeSelf()) {
      const auto* r = child->GetComponent<eng::UIRect>();
      // Adding half the dot's width tests its outer edge, not just its centre: on a map of half
      // width 100, a dot 10 wide may sit at most 89 from the middle. The 0.01 allows for rounding.
      EXPECT_LE(glm::length(r->pos) + r->size.x * 0.5f, half * 0.94f + 0.01f);
    }
}

}  // namespace

// The map makes its dots as it runs; hidden until the mission starts, it
// names their pictures ahead, so that the frame it appears in draws only
// pictures made already (the renderer keys them by name and size).
TEST(MinimapTest, AHiddenMapNamesTheDotsItWillDrawAhead) {
  sftest::ShooterWorld level;
  sftest::json map = sftest::Use("ShooterMinimap", "Minimap", nullptr);
  // Set in the description before Load, so the map is hidden from the first frame.
  map["active"] = false;
  map["components"] = {{{"type", "ShownAhead"}}};
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}), map,
              sftest::Use("ShooterEnemySoldier", "A", {0, 0, 10})});
  level.Get<shooter::ShooterEnemyAI>("/A")->SetEnabled(false);
  using Seen = std::tuple<std::string, float, float>;
  // Collects name and size together, as a picture of another size is another picture to the
  // renderer. Being a set, it counts dots that share both once.
  auto seen = [](const std::vector<eng::Draw2D>& list) {
    std::set<Seen> out;
    for (const eng::Draw2D& d : list)
      if (d.kind == eng::Draw2D::Kind::Picture && d.picture)
        if (const std::string& name = eng::Picture{d.picture}.name(); name.rfind("fps_map", 0) == 0)
          out.insert({name, d.w, d.h});
    return out;
  };
  std::set<Seen> ahead, drawn;
  // Each frame overwrites both sets, so after Frames they describe the last frame run.
  level.backend().OnFrame([&](const eng::RenderFrame& f) {
    ahead = seen(f.upcoming);
    drawn = seen(f.overlay);
  });
  level.Frames(2);
  EXPECT_TRUE(drawn.empty());
  // A copy, because the frames run after the map is shown replace what ahead holds.
  const std::set<Seen> named = ahead;
  EXPECT_EQ(named.size(), 3u) << "the disc, the player's dot and the enemy's icon";
  level.Object("/Minimap")->SetActive(true);
  level.Frames(2);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn, named);
}
