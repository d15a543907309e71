#include <functional>

#include "platform/minimap.h"
#include "shooter_world.h"

namespace {

using shooter::ShooterEnemy;

class EnemyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
                sftest::Use("ShooterEnemySoldier", "Near", {0, 0, 6}),
                sftest::Use("ShooterEnemySoldier", "Far", {0, 0, 10})});
    near = level.Get<ShooterEnemy>("/Near");
    far = level.Get<ShooterEnemy>("/Far");
    for (auto* e : {near, far}) e->GetComponent<shooter::ShooterEnemyAI>()->SetEnabled(false);
    set = level.Get<shooter::ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
    level.Seconds(0.5);
  }
  shooter::ShooterWeapon* Steady() {
    shooter::ShooterWeapon* w = set->CurrentWeapon();
    w->spread = w->aimSpread = 0;
    return w;
  }
  sftest::ShooterWorld level;
  ShooterEnemy* near = nullptr;
  ShooterEnemy* far = nullptr;
  shooter::ShooterWeaponSet* set = nullptr;
};

TEST_F(EnemyTest, AShotHitsTheNearestEnemyInLine) {
  // Look a little down, at the chest of the nearer soldier.
  level.Object("/Player")->transform().SetEulerAngles({4, 0, 0});
  shooter::ShooterWeapon* w = Steady();
  ASSERT_TRUE(w->PullTrigger());
  EXPECT_FLOAT_EQ(near->hitPoints, 100 - w->damage);
  EXPECT_FLOAT_EQ(far->hitPoints, 100);
}

TEST_F(EnemyTest, AHitAboveTheNeckCountsDouble) {
  shooter::ShooterWeapon* w = Steady();  // level with the eyes: the head
  ASSERT_TRUE(w->PullTrigger());
  EXPECT_FLOAT_EQ(near->hitPoints, 100 - w->damage * near->headshotFactor);
}

TEST_F(EnemyTest, DeathRunsTheHookOnceAndLeavesTheDeadBody) {
  std::vector<ShooterEnemy*> removed;
  shooter::GetHooks().enemyRemoved = [&](ShooterEnemy& e) { removed.push_back(&e); };
  auto* icon = level.Object("/Near/Body")->GetComponent<minimap::MinimapIcon>();
  size_t iconsBefore = minimap::MinimapIcon::All().size();
  near->ApplyDamage(150);
  near->ApplyDamage(150);  // already dead: nothing more
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0], near);
  EXPECT_TRUE(icon->removed);  // off the map at once, before the object goes
  EXPECT_EQ(minimap::MinimapIcon::All().size(), iconsBefore - 1);
  level.Frames(1);
  EXPECT_EQ(level.Object("/Near"), nullptr);
  eng::GameObject* body = level.Object("/DeadBody(Clone)");
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->activeInHierarchy());
  EXPECT_NEAR(body->transform().position().z, 6, 0.05);
  EXPECT_EQ(removed.size(), 1u);
}

TEST_F(EnemyTest, TwoDeathsInOneFrameAreTwoHookCalls) {
  int calls = 0;
  shooter::GetHooks().enemyRemoved = [&](ShooterEnemy&) { ++calls; };
  near->ApplyDamage(500);
  far->ApplyDamage(500);
  EXPECT_EQ(calls, 2);
}

TEST_F(EnemyTest, WithoutADeadBodyTheEnemyStaysAndIsNotCounted) {
  int calls = 0;
  shooter::GetHooks().enemyRemoved = [&](ShooterEnemy&) { ++calls; };
  near->deadBody = nullptr;
  near->ApplyDamage(500);
  level.Frames(2);
  EXPECT_TRUE(near->dead);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(level.Object("/Near"), nullptr);
}

TEST(EnemyBehaviourTest, NoticesThePlayerClosesInAndShoots) {
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(80), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterEnemySoldier", "Guard", {0, 0, 30})});
  auto* guard = level.Object("/Guard");
  auto* ai = guard->GetComponent<shooter::ShooterEnemyAI>();
  auto* player = level.Get<shooter::ShooterPlayer>("/Player");
  guard->transform().SetEulerAngles({0, 180, 0});  // facing the player
  ai->accuracy = 1;
  level.Seconds(1);
  EXPECT_GE(ai->state, 2);  // noticed
  float start = 30;
  level.Seconds(3);
  EXPECT_LT(guard->transform().position().z, start - 3);  // closed in
  level.Seconds(4);
  EXPECT_EQ(ai->state, 4);
  EXPECT_LT(player->hitPoints, 100);  // and hit
}

TEST(EnemyBehaviourTest, GunfireAlertsAnEnemyThatCannotSeeThePlayer) {
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterEnemySoldier", "Guard", {0, 0, -12})});
  // Behind the player and facing away from him.
  level.Object("/Guard")->transform().SetEulerAngles({0, 180, 0});
  auto* ai = level.Get<shooter::ShooterEnemyAI>("/Guard");
  level.Seconds(1);
  EXPECT_LT(ai->state, 2);
  auto* set = level.Get<shooter::ShooterWeaponSet>("/Player/CameraRig/MainCamera/WeaponView");
  ASSERT_TRUE(set->CurrentWeapon()->PullTrigger());
  level.Frames(2);
  EXPECT_GE(ai->state, 2);
}

TEST(EnemyBehaviourTest, TakesCoverBehindAnObstacleWhenHit) {
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterEnemySoldier", "Guard", {0, 0, 15}),
              sftest::Wall("Crate", {3, 0.9, 15}, {1.5, 1.8, 1.5})});
  auto* guard = level.Object("/Guard");
  auto* ai = guard->GetComponent<shooter::ShooterEnemyAI>();
  auto* enemy = guard->GetComponent<ShooterEnemy>();
  guard->transform().SetEulerAngles({0, 180, 0});
  ai->reactionDelay = 0;
  level.Seconds(1);
  ASSERT_EQ(ai->state, 4);
  enemy->ApplyDamage(10, eng::Vec3(0, 1.6f, 0));
  level.Frames(3);
  EXPECT_EQ(ai->state, 3);
  level.Seconds(1.5);
  // Behind the crate: the player's eye no longer sees the soldier's chest.
  eng::Vec3 chest = guard->transform().position() + eng::Vec3(0, 1, 0);
  EXPECT_FALSE(eng::physics::LineOfSight({0, 1.6f, 0}, chest));
}

TEST_F(EnemyTest, TheGunComesUpWithTheArmsToAim) {
  // The gun hangs from the right arm, not from the body.
  eng::GameObject* gun = level.Object("/Near/Body/ArmR/Gun");
  ASSERT_NE(gun, nullptr);
  auto* ai = near->GetComponent<shooter::ShooterEnemyAI>();
  ai->aiming = false;
  level.Frames(2);
  EXPECT_NEAR(gun->transform().localEulerAngles().x, 30, 0.5f);
  ai->aiming = true;
  level.Frames(2);
  EXPECT_NEAR(gun->transform().localEulerAngles().x, 0, 0.5f);
}

}  // namespace

// The passes over a crowd reach a soldier's behaviour through his enemy
// component; it must always be the one a look-up would find, and never one
// that has been freed.
TEST(EnemyBehaviourLinkTest, FollowsTheBehaviourAsComponentsComeAndGo) {
  using shooter::ShooterEnemyAI;
  sftest::ShooterWorld level;
  level.Load({sftest::Floor(), sftest::Use("ShooterPlayerRig", "Player", {0, 0, 0}),
              sftest::Use("ShooterEnemySoldier", "Guard", {0, 0, 12})});
  auto found = [](ShooterEnemy* e) { return e->GetComponent<ShooterEnemyAI>(); };

  auto* guard = level.Get<ShooterEnemy>("/Guard");
  ASSERT_NE(found(guard), nullptr);
  EXPECT_EQ(guard->ai(), found(guard));
  // A copy's enemy points at the copy's behaviour, not the original's.
  eng::GameObject* copy = eng::Instantiate(guard->gameObject());
  auto* copied = copy->GetComponent<ShooterEnemy>();
  EXPECT_EQ(copied->ai(), found(copied));
  EXPECT_NE(copied->ai(), guard->ai());

  // Inactive, as a template is: no hook of the soldier runs, the link is kept all the same.
  struct Step {
    const char* what;
    std::function<void(eng::GameObject*)> apply;
    int frames;
  };
  eng::GameObject* bare = eng::CreateObject("Bare");
  bare->SetActive(false);
  auto* first = bare->AddComponent<ShooterEnemyAI>();
  auto* enemy = bare->AddComponent<ShooterEnemy>();
  ShooterEnemyAI* second = nullptr;
  EXPECT_EQ(enemy->ai(), first) << "behaviour added before the enemy";
  const std::vector<Step> steps = {
      {"a second behaviour added",
       [&](eng::GameObject* o) { second = o->AddComponent<ShooterEnemyAI>(); }, 0},
      {"the first destroyed, not yet gone", [&](eng::GameObject*) { eng::Destroy(first); }, 0},
      {"the first gone", [](eng::GameObject*) {}, 1},
      {"the second gone", [&](eng::GameObject*) { eng::Destroy(second); }, 1},
      {"a behaviour added after the enemy",
       [](eng::GameObject* o) { o->AddComponent<ShooterEnemyAI>(); }, 0},
  };
  for (const Step& s : steps) {
    s.apply(bare);
    level.Frames(s.frames);
    EXPECT_EQ(enemy->ai(), found(enemy)) << s.what;
  }

  // A live soldier whose behaviour is taken away still hears gunfire and takes hits.
  eng::Destroy(found(guard));
  level.Frames(1);
  EXPECT_EQ(guard->ai(), nullptr);
  ShooterEnemyAI::NoiseAt(guard->transform().position());
  guard->ApplyDamage(500);
  EXPECT_TRUE(guard->dead);
  level.Frames(1);
  // His copy, whole, is alerted by gunfire as before.
  ShooterEnemyAI::NoiseAt(copy->transform().position());
  EXPECT_GE(copied->ai()->state, 2);
}
