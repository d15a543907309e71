// The player's control settings on a real mission: the look turns by every
// pixel of a drag once, at the chosen sensitivity; the settings survive a
// restart; the aim help slows the look and fires only on an enemy in sight.
#include <cmath>
#include <ostream>
#include <tuple>

#include "game/input/aim_help.h"
#include "game/input/bindings.h"
#include "game/input/bindings_page.h"
#include "game/input/camera_rotation.h"
#include "game/input/control_settings.h"
#include "game/input/controls_layout.h"
#include "game/input/controls_page.h"
#include "game/input/desktop_controls.h"
#include "game/input/layout_preview.h"
#include "game/mission/gui_controller.h"
#include "mission_world.h"
#include "param_names.h"
#include "platform/shooter.h"
#include "runtime/core/world.h"

namespace {

using missiontest::MissionWorld;

class Look : public MissionWorld {
 protected:
  void Start() {
    Play("GamePlay1");
    look = Get<game::Camera_Rotation>("/Canvas/TouchLook");
    ASSERT_NE(look, nullptr);
    look->pitch = look->yaw = 0;
  }
  // A finger on the look area, seen by a step, moves by `perFrame` window
  // pixels (y down) in each of `frames` frames, rests, and lifts.
  void Drag(eng::Vec2 perFrame, int frames) {
    eng::Vec2 at{600, 300};
    eng::input::VirtualTouch(900, true, at);
    Frames(3);
    for (int i = 0; i < frames; ++i) {
      at += perFrame;
      eng::input::VirtualTouch(900, true, at);
      Frames(1);
    }
    Frames(2);
    eng::input::VirtualTouch(900, false, at);
    Frames(3);
  }
  game::Camera_Rotation* look = nullptr;
};

// At 60 frames a second one frame in six has no physics step; its movement
// used to be dropped, so a minute-long drag turned by five sixths of it.
TEST_F(Look, EveryPixelOfADragTurnsTheViewOnce) {
  Start();
  Drag({1, 0}, 60);  // 60 pixels at 2 degrees a pixel (0.02 s x 100)
  EXPECT_FLOAT_EQ(look->yaw, 120);
  Drag({3, 0}, 7);
  EXPECT_FLOAT_EQ(look->yaw, 162);
  EXPECT_EQ(look->touch2Watch, 64);
}

// Several steps in one slow frame turn by the frame's movement once.
TEST_F(Look, ASlowFrameWithTwoStepsTurnsOnce) {
  Start();
  eng::input::VirtualTouch(900, true, {600, 300});
  Frames(3);
  eng::input::VirtualTouch(900, true, {610, 300});
  host_->world().SetTimeScale(2.5f);  // a frame of 1/60 s now holds two steps
  Frames(1);
  host_->world().SetTimeScale(1);
  Frames(2);
  eng::input::VirtualTouch(900, false, {610, 300});
  Frames(2);
  EXPECT_FLOAT_EQ(look->yaw, 20);
}

struct Sensitivity {
  int x, y, invert;
  eng::Vec2 drag;  // window pixels, y down, over 10 frames
  float yaw, pitch;
};
void PrintTo(const Sensitivity& c, std::ostream* os) {
  *os << "x" << c.x << " y" << c.y << " invert" << c.invert << " drag" << c.drag.x << " by "
      << c.drag.y;
}

class LookSensitivity : public Look, public ::testing::WithParamInterface<Sensitivity> {};

TEST_P(LookSensitivity, TurnsAsFarAsTheSettingsSay) {
  const Sensitivity& c = GetParam();
  if (c.x) game::SetControl(game::kLookSpeedX, c.x);
  if (c.y) game::SetControl(game::kLookSpeedY, c.y);
  if (c.invert) game::SetControl(game::kInvertLook, c.invert);
  Start();
  Drag(c.drag / 10.f, 10);
  EXPECT_FLOAT_EQ(look->yaw, c.yaw);
  EXPECT_FLOAT_EQ(look->pitch, c.pitch);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, LookSensitivity,
    ::testing::Values(Sensitivity{0, 0, 0, {100, 0}, 200, 0},              // the defaults
                      Sensitivity{200, 0, 0, {100, 0}, 400, 0},            // twice the default
                      Sensitivity{25, 0, 0, {100, -20}, 50, -40},          // horizontal only
                      Sensitivity{0, 50, 0, {0, -20}, 0, -20},             // vertical only
                      Sensitivity{0, 0, game::kOn, {10, -10}, 20, 20},     // inverted: pitch only
                      Sensitivity{0, 400, game::kOff, {0, -20}, 0, -80}),  // still limited
    sftest::PrintedName());

// Settings are saved keys: a new run on the same store plays the same.
TEST_F(Look, SettingsSurviveARestartAndResetToTheDefaults) {
  for (int id = 0; id < game::kControlCount; ++id)
    game::SetControl(id, game::SteppedControl(id, true));
  std::vector<int> chosen;
  for (int id = 0; id < game::kControlCount; ++id) chosen.push_back(game::ControlValue(id));
  host_.reset();
  SetUp();
  for (int id = 0; id < game::kControlCount; ++id)
    EXPECT_EQ(game::ControlValue(id), chosen[id]) << game::kControlSettings[id].key;
  game::ResetControls();
  for (int id = 0; id < game::kControlCount; ++id)
    EXPECT_EQ(game::ControlValue(id), game::kControlSettings[id].initial)
        << game::kControlSettings[id].key;
}

TEST(ControlValues, AStoredValueOutsideTheRangeIsBroughtIntoIt) {
  using game::kControlSettings;
  struct Case {
    int id, stored, read;
  } cases[] = {{game::kLookSpeedX, 5000, 400}, {game::kLookSpeedX, -3, 25},
               {game::kButtonOpacity, 1, 20},  {game::kInvertLook, 7, game::kOff},
               {game::kJoystickStyle, 9, 1},   {game::kJoystickStyle, 2, 2}};
  auto& store = eng::Prefs();
  for (const Case& c : cases) {
    store.SetInt(kControlSettings[c.id].key, c.stored);
    EXPECT_EQ(game::ControlValue(c.id), c.read) << kControlSettings[c.id].key << " " << c.stored;
  }
  store.Clear();
}

class AimHelpTest : public Look {
 protected:
  // The nearest enemy stands 6 m straight ahead of the view.
  void EnemyAhead() {
    eng::Camera* cam = eng::Camera::Main();
    ASSERT_NE(cam, nullptr);
    shooter::ShooterEnemy* enemy = nullptr;
    for (auto* e : shooter::ShooterEnemy::All())
      if (!e->dead) enemy = e;
    ASSERT_NE(enemy, nullptr);
    const eng::Transform& view = cam->transform();
    eng::Vec3 at = view.position() + view.forward() * 6.f;
    enemy->transform().SetPosition(at - eng::Vec3(0, 1, 0));
    Frames(1);
  }
  shooter::ShooterInput* input() { return Get<shooter::ShooterInput>("/Player"); }
};

TEST_F(AimHelpTest, IsIdleWhileBothSettingsAreOff) {
  Start();
  EnemyAhead();
  Frames(2);
  EXPECT_FALSE(game::AimHelp::onEnemy);
  EXPECT_FALSE(input()->fireHold);
}

TEST_F(AimHelpTest, AutoFireHoldsFireOnlyWhileAnEnemyIsInSight) {
  game::SetControl(game::kAutoFire, game::kOn);
  Start();
  Frames(2);
  EXPECT_FALSE(input()->fireHold);
  EnemyAhead();
  Frames(2);
  EXPECT_TRUE(game::AimHelp::onEnemy);
  EXPECT_TRUE(input()->fireHold);
  look->yaw += 90;  // turned away
  look->player->transform().SetEulerAngles({0, look->yaw, 0});
  Frames(2);
  EXPECT_FALSE(game::AimHelp::onEnemy);
  EXPECT_FALSE(input()->fireHold);
}

// Where the crosshair's line passes an enemy: on the body from the shins to
// the top of the head it is on the enemy, just beside, under the feet,
// behind the player or past the aim help's range it is not; always as a ray
// of the physics world finds it.
struct AimPoint {
  const char* name;
  float ahead;        // metres along the view to the enemy
  float side, above;  // where the line passes, from the enemy's feet
  bool onEnemy;
};
void PrintTo(const AimPoint& p, std::ostream* os) {
  *os << p.name;
}

class AimLine : public AimHelpTest, public ::testing::WithParamInterface<AimPoint> {};

TEST_P(AimLine, FindsTheEnemyWhereTheRayAloneWould) {
  const AimPoint& p = GetParam();
  game::SetControl(game::kAimAssist, game::kOn);
  Start();
  eng::Camera* cam = eng::Camera::Main();
  ASSERT_NE(cam, nullptr);
  shooter::ShooterEnemy* enemy = nullptr;
  for (auto* e : shooter::ShooterEnemy::All())
    if (!e->dead) enemy = e;
  ASSERT_NE(enemy, nullptr);
  const eng::Transform& view = cam->transform();
  const eng::Vec3 right = glm::normalize(glm::cross(view.forward(), eng::Vec3(0, 1, 0)));
  const eng::Vec3 feet =
      view.position() + view.forward() * p.ahead - right * p.side - eng::Vec3(0, p.above, 0);
  enemy->transform().SetPosition(feet);
  Frames(1);
  enemy->transform().SetPosition(feet);
  Frames(1);
  auto hit = eng::physics::Raycast({view.position(), view.forward()}, 200);
  const bool rayFinds = hit && hit->gameObject &&
                        hit->gameObject->GetComponentInParent<shooter::ShooterEnemy>() == enemy;
  EXPECT_EQ(rayFinds, p.onEnemy);
  EXPECT_EQ(game::AimHelp::onEnemy, p.onEnemy);
}

INSTANTIATE_TEST_SUITE_P(Cases, AimLine,
                         ::testing::Values(AimPoint{"Chest", 6, 0, 1.2f, true},
                                           AimPoint{"TopOfTheHead", 6, 0, 1.75f, true},
                                           AimPoint{"Shins", 6, 0, 0.15f, true},
                                           AimPoint{"EdgeOfTheBody", 6, 0.3f, 1, true},
                                           AimPoint{"JustBeside", 6, 0.6f, 1, false},
                                           AimPoint{"UnderTheFeet", 6, 0, -0.5f, false},
                                           AimPoint{"FarAway", 30, 0, 1, true},
                                           AimPoint{"BeyondTheRange", 230, 0, 1, false},
                                           AimPoint{"Behind", -6, 0, 1, false}),
                         sftest::PrintedName());

TEST_F(AimHelpTest, AimAssistSlowsTheLookOverAnEnemyAndNeverTurnsByItself) {
  game::SetControl(game::kAimAssist, game::kOn);
  Start();
  EnemyAhead();
  const float yaw = look->yaw, pitch = look->pitch;
  Frames(30);
  EXPECT_EQ(look->yaw, yaw);
  EXPECT_EQ(look->pitch, pitch);
  EXPECT_TRUE(game::AimHelp::onEnemy);
  Drag({1, 0}, 1);  // 1 pixel: half of the 2 degrees
  EXPECT_FLOAT_EQ(look->yaw, yaw + 1);
  EXPECT_FALSE(input()->fireHold);
}

}  // namespace

namespace {

// The opacity and the side of the controls change in the running mission,
// from the next frame on.
TEST_F(Look, OpacityAndHandednessShowInTheNextFrame) {
  Start();
  auto* fire = Get<eng::ScreenPicture>("/Canvas/Controls/Fire");
  auto* knob = Get<eng::ScreenPicture>("/Canvas/Controls/Move_Turn_Joystick/Knob");
  const eng::Rect right = fire->rect()->CanvasRect();
  EXPECT_FLOAT_EQ(fire->color.a, 1);
  game::SetControl(game::kButtonOpacity, 50);
  game::SetControl(game::kLeftHanded, game::kOn);
  Frames(1);
  EXPECT_FLOAT_EQ(fire->color.a, 0.5f);
  EXPECT_FLOAT_EQ(knob->color.a, 0.5f);
  const eng::Rect left = fire->rect()->CanvasRect();
  EXPECT_FLOAT_EQ(left.x, eng::kCanvasWidth - right.x - right.w);
  EXPECT_FLOAT_EQ(left.y, right.y);
  game::ResetControls();
  Frames(1);
  EXPECT_FLOAT_EQ(fire->color.a, 1);
  EXPECT_EQ(fire->rect()->CanvasRect(), right);
}

// Either way round, no button lies on the kill counter, the ammunition or
// the health read-out. The mirror used to put the jump button on the health
// read-out and its figure.
TEST_F(Look, NoButtonLiesOnAReadOutOnEitherSide) {
  Start();
  auto* layout = Get<game::ControlsLayout>("/Canvas/Controls");
  const std::vector<eng::Rect> readouts = Get<game::GUI_Controller>("/HUD")->ReadoutRects();
  for (int left : {game::kOff, game::kOn}) {
    game::SetControl(game::kLeftHanded, left);
    Frames(1);
    for (int c = 0; c < game::kHudControlCount; ++c) {
      if (c == game::kPause) continue;
      const eng::Rect r = layout->PlacedRect(c);
      for (const eng::Rect& k : readouts)
        EXPECT_FALSE(game::Overlap(r, k))
            << (left == game::kOn ? "left" : "right") << "-handed: " << game::kHudControlNames[c]
            << " at " << r.x << "," << r.y << " lies on the read-out at " << k.x << "," << k.y;
      for (int o = 0; o < c; ++o)
        EXPECT_FALSE(game::Overlap(r, layout->PlacedRect(o)))
            << game::kHudControlNames[c] << " on " << game::kHudControlNames[o];
    }
  }
}

}  // namespace

namespace {

class Bindings : public MissionWorld {
 protected:
  void Press(const std::string& key) {
    device_->QueueKey(key, true);
    Frames(1);
    device_->QueueKey(key, false);
    Frames(1);
  }
};

TEST_F(Bindings, TheNextKeyRebindsEscapeKeepsTheOldOneAndConflictsAreFound) {
  Play("GamePlay1");
  eng::GameObject* pageObject = Find("/BindingsPage");
  ASSERT_NE(pageObject, nullptr);
  pageObject->SetActive(true);
  auto* page = pageObject->GetComponent<game::BindingsPage>();
  Frames(1);
  page->waiting = game::kBindJump;
  Press("j");
  EXPECT_EQ(game::Binding(game::kBindJump), "j");
  EXPECT_EQ(page->waiting, -1);
  page->waiting = game::kBindFire;
  Press("escape");
  EXPECT_EQ(game::Binding(game::kBindFire), "mouse left");
  EXPECT_EQ(page->waiting, -1);
  game::SetBinding(game::kBindReload, "j");
  EXPECT_EQ(game::ConflictOf(game::kBindReload), game::kBindJump);
  EXPECT_EQ(game::ConflictOf(game::kPadJump), -1);  // the controller's are apart
  game::ResetBindings();
  EXPECT_EQ(game::Binding(game::kBindJump), "space");
  EXPECT_EQ(game::ConflictOf(game::kBindReload), -1);
}

TEST_F(Bindings, TheDesktopControlsPressWhatTheBindingSays) {
  Play("GamePlay1");
  Get<game::DesktopControls>("/Mission")->inHeadless = true;
  auto* input = Get<shooter::ShooterInput>("/Player");
  Frames(2);
  game::SetBinding(game::kBindJump, "j");
  device_->QueueKey("space", true);
  Frames(3);
  EXPECT_FALSE(input->jumpPress);
  device_->QueueKey("space", false);
  device_->QueueKey("j", true);
  Frames(3);
  EXPECT_TRUE(input->jumpPress);
}

}  // namespace

namespace {

// As before the movement was summed: two fingers moving on the look area in
// one step turn the view by the followed finger's movement twice.
TEST_F(Look, TwoFingersMovingInOneStepTurnByTheFollowedOneTwice) {
  Start();
  host_->world().SetTimeScale(1.2f);  // one step of 0.02 s in every frame of 1/60 s
  eng::input::VirtualTouch(900, true, {600, 300});
  Frames(3);
  eng::input::VirtualTouch(901, true, {700, 300});
  Frames(3);
  ASSERT_EQ(look->touch2Watch, 1);
  eng::input::VirtualTouch(900, true, {605, 300});
  eng::input::VirtualTouch(901, true, {710, 300});
  Frames(1);
  EXPECT_FLOAT_EQ(look->yaw, 40);
  Frames(2);
  EXPECT_FLOAT_EQ(look->yaw, 40);
  eng::input::VirtualTouch(900, false, {605, 300});
  eng::input::VirtualTouch(901, false, {710, 300});
  Frames(2);
  host_->world().SetTimeScale(1);
}

}  // namespace

namespace {

// The back key over the pause panel's Controls page goes back a screen at a
// time; one that gives up a rebinding does only that.
TEST_F(Bindings, TheBackKeyLeavesTheControlsScreensBeforeItResumes) {
  Play("GamePlay1");
  Get<game::DesktopControls>("/Mission")->inHeadless = true;
  auto* hud = Get<game::GUI_Controller>("/HUD");
  auto* page = Get<game::ControlsPage>("/ControlsPage");
  hud->PauseGame();
  page->Open();
  page->OpenBindings();
  Frames(1);
  auto* bindings = Get<game::BindingsPage>("/BindingsPage");
  bindings->waiting = game::kBindJump;
  Press("escape");
  EXPECT_EQ(bindings->waiting, -1);
  EXPECT_TRUE(Find("/BindingsPage")->activeSelf());
  Press("escape");
  EXPECT_FALSE(Find("/BindingsPage")->activeSelf());
  EXPECT_TRUE(page->open);
  Press("escape");
  EXPECT_FALSE(page->Up());
  EXPECT_TRUE(hud->pause);
  Press("escape");
  EXPECT_FALSE(hud->pause);
  EXPECT_TRUE(game::GUI_Controller::resume);
}

}  // namespace

namespace {

struct MouseCase {
  int touchX, mouse;
  float yaw;  // after 100 mouse pixels to the right
};

void PrintTo(const MouseCase& c, std::ostream* os) {
  *os << "touch" << c.touchX << "_mouse" << c.mouse;
}

class MouseSensitivity : public Bindings, public ::testing::WithParamInterface<MouseCase> {};

// The mouse turns by its own sensitivity, whatever the touch sensitivity is.
TEST_P(MouseSensitivity, TheMouseAnswersToItsOwnSetting) {
  const MouseCase& c = GetParam();
  if (c.touchX) game::SetControl(game::kLookSpeedX, c.touchX);
  if (c.mouse) game::SetControl(game::kMouseSpeed, c.mouse);
  Play("GamePlay1");
  Get<game::DesktopControls>("/Mission")->inHeadless = true;
  auto* look = Get<game::Camera_Rotation>("/Canvas/TouchLook");
  Frames(30);  // the desktop controls' finger rests on the look area, followed
  ASSERT_NE(look->touch2Watch, 64);
  look->yaw = 0;
  for (int i = 0; i < 10; ++i) {
    device_->MoveMouse({10, 0});
    Frames(1);
  }
  Frames(3);
  // 0.15 finger pixels per mouse pixel, 2 degrees per finger pixel
  EXPECT_NEAR(look->yaw, c.yaw, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Settings, MouseSensitivity,
                         ::testing::Values(MouseCase{0, 0, 30}, MouseCase{200, 0, 30},
                                           MouseCase{0, 200, 60}, MouseCase{50, 50, 15}));

}  // namespace

namespace {

struct MotionCase {
  const char* name;
  bool pauseFirst;  // resume from the pause panel just before the motion
  int frames;
  float perFrame;  // mouse pixels to the right in each frame
  int unturned;    // frames whose motion is not a turn
};

void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.name;
}

class MouseMotion : public Bindings, public ::testing::WithParamInterface<MotionCase> {};

// Every mouse pixel turns the view. The look finger used to drift with the
// turn onto the buttons drawn over the look area (the switch and jump
// buttons right of the centre), where the touch is the button's and the
// view stood still, and the motion of the frames in which it was put down
// afresh was dropped: turning right stopped after a turn and a half, and one
// fast flick could do nothing. Only the frame that
// captures the pointer after the pause panel does not turn: that motion was
// the pointer's, over the panel.
TEST_P(MouseMotion, EveryPixelTurnsTheView) {
  const MotionCase& c = GetParam();
  Play("GamePlay1");
  Get<game::DesktopControls>("/Mission")->inHeadless = true;
  auto* look = Get<game::Camera_Rotation>("/Canvas/TouchLook");
  auto* hud = Get<game::GUI_Controller>("/HUD");
  Frames(30);
  if (c.pauseFirst) {
    hud->PauseGame();
    Frames(5);
    hud->ResumeGame();
  }
  look->yaw = 0;
  for (int i = 0; i < c.frames; ++i) {
    device_->MoveMouse({c.perFrame, 0});
    Frames(1);
  }
  Frames(15);  // a flick wider than the look area turns over a few frames
  // 0.15 finger pixels per mouse pixel, 2 degrees per finger pixel
  EXPECT_NEAR(look->yaw, 0.3f * c.perFrame * float(c.frames - c.unturned), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseMotion,
    ::testing::Values(MotionCase{"ATurnJustAfterAResume", true, 3, 100, 1},
                      MotionCase{"ALongTurnPastTheLookAreasEdge", false, 40, 300, 0},
                      MotionCase{"OneFlickWiderThanTheLookArea", false, 1, 5000, 0},
                      MotionCase{"ASlowTurnBothWays", false, 30, -40, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Over either editor (the pause panel's, the menu's still of a level) the
// desktop controls stand back: walking keys, the buttons' keys and the
// mouse make no finger, so nothing on the screen moves but what the player
// drags.
TEST_F(Bindings, TheDesktopKeysMakeNoTouchesInTheLayoutEditor) {
  for (const bool fromMenu : {false, true}) {
    if (fromMenu) {
      game::LayoutPreview::requested = true;
      world().LoadNow("GamePlay1");
      Frames(4);
    } else {
      Play("GamePlay1");
      Get<game::GUI_Controller>("/HUD")->PauseGame();
      Get<game::ControlsPage>("/ControlsPage")->Open();
      Get<game::ControlsPage>("/ControlsPage")->OpenEditor();
      Frames(2);
    }
    Get<game::DesktopControls>("/Mission")->inHeadless = true;
    ASSERT_TRUE(Find("/LayoutEditor")->activeSelf()) << fromMenu;
    auto* knob = Get<eng::UIRect>("/Canvas/Controls/Move_Turn_Joystick/Knob");
    for (const char* key : {"w", "d", "up", "left shift", "space", "r", "q"}) {
      device_->QueueKey(key, true);
      device_->MoveMouse({30, 5});
      Frames(3);
      EXPECT_TRUE(eng::input::Touches().empty()) << key << " from the menu " << fromMenu;
      EXPECT_EQ(knob->pos, eng::Vec2(0.f)) << key << " from the menu " << fromMenu;
      device_->QueueKey(key, false);
      Frames(1);
    }
  }
}

}  // namespace
