// The look-ups components make every frame: an object by tag, the main
// camera, a component by type, and a nested object's place in the world.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>
#include <vector>

#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "test_world.h"

namespace {

using eng::GameObject;
using eng::Vec3;

GameObject* Tagged(sftest::TestWorld& t, const char* name, GameObject* parent, const char* tag) {
  GameObject* o = t.world.Create(name, parent);
  o->SetTag(tag);
  return o;
}

TEST(Lookups, TheFirstLiveTaggedObjectInSceneOrderIsFound) {
  sftest::TestWorld t;
  GameObject* hidden = t.world.Create("Hidden", nullptr);
  Tagged(t, "UnderHidden", hidden, "Player");
  hidden->SetActive(false);
  GameObject* going = Tagged(t, "Going", nullptr, "Player");
  GameObject* holder = t.world.Create("Holder", nullptr);
  GameObject* nested = Tagged(t, "Nested", holder, "Player");
  Tagged(t, "Later", nullptr, "Player");
  eng::Destroy(going);

  EXPECT_EQ(eng::FindWithTag("Player"), nested)
      << "inactive and departing objects are passed over; a child comes before later roots";
  EXPECT_EQ(eng::FindWithTag("Nobody"), nullptr);
}

// Objects by tag are kept as they are tagged, copied and freed: after every
// kind of change the first one found is the one a walk of the scene finds.
TEST(Lookups, TheObjectFoundByTagFollowsEveryChangeOfTheScene) {
  sftest::TestWorld t;
  auto byWalk = [&](const char* tag) {
    return t.world.FindFirstObject(
        [&](GameObject* o) { return o->CompareTag(tag) && !o->pendingDestroy(); }, false);
  };
  GameObject* holder = t.world.Create("Holder", nullptr);
  GameObject* later = Tagged(t, "Later", nullptr, "Player");
  GameObject* template_ = Tagged(t, "Template", nullptr, "Untagged");
  Tagged(t, "Part", template_, "Player");
  template_->SetActive(false);
  GameObject* nested = nullptr;
  GameObject* copy = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"an earlier object is tagged", [&] { nested = Tagged(t, "Nested", holder, "Player"); }},
      {"its parent is switched off", [&] { holder->SetActive(false); }},
      {"and on again", [&] { holder->SetActive(true); }},
      {"it is tagged otherwise", [&] { nested->SetTag("Enemy"); }},
      {"and back", [&] { nested->SetTag("Player"); }},
      {"it is going", [&] { eng::Destroy(nested); }},
      {"the frame frees it", [&] { t.Frames(1); }},
      {"a copy of an inactive template with a tagged child",
       [&] {
         copy = eng::Instantiate(template_);
         copy->SetActive(true);
       }},
      {"the later object moves under the holder", [&] { later->SetParent(holder); }},
      {"the copy is freed", [&] {
         eng::Destroy(copy);
         t.Frames(1);
       }}};
  EXPECT_EQ(eng::FindWithTag("Player"), later);
  for (const auto& [what, change] : steps) {
    change();
    EXPECT_EQ(eng::FindWithTag("Player"), byWalk("Player")) << "after: " << what;
    EXPECT_EQ(eng::FindWithTag("Enemy"), byWalk("Enemy")) << "after: " << what;
    EXPECT_EQ(eng::FindWithTag("Untagged"), byWalk("Untagged")) << "after: " << what;
  }
  EXPECT_EQ(eng::FindWithTag("Player"), later);
}

TEST(Lookups, TheMainCameraIsTheFirstLiveCameraTaggedSo) {
  sftest::TestWorld t;
  EXPECT_EQ(eng::Camera::Main(), nullptr);
  Tagged(t, "Untagged", nullptr, "Untagged")->AddComponent<eng::Camera>();
  GameObject* off = Tagged(t, "Off", nullptr, "MainCamera");
  off->AddComponent<eng::Camera>()->SetEnabled(false);
  // One object with a switched-off camera and a live one after it.
  GameObject* rig = Tagged(t, "Rig", nullptr, "MainCamera");
  rig->AddComponent<eng::Camera>()->SetEnabled(false);
  auto* live = rig->AddComponent<eng::Camera>();
  Tagged(t, "Spare", nullptr, "MainCamera")->AddComponent<eng::Camera>();

  EXPECT_EQ(eng::Camera::Main(), live);
  rig->SetActive(false);
  EXPECT_EQ(eng::Camera::Main(), t.world.FindByPath("/Spare")->GetComponent<eng::Camera>());
}

// The main camera as a walk of the whole scene finds it.
eng::Camera* MainByWalk(eng::World& w) {
  eng::Camera* found = nullptr;
  w.FindFirstObject(
      [&](GameObject* o) {
        if (o->pendingDestroy() || !o->CompareTag("MainCamera")) return false;
        for (const auto& c : o->components())
          if (c->isActiveAndEnabled())
            if (auto* cam = dynamic_cast<eng::Camera*>(c.get())) return (found = cam) != nullptr;
        return false;
      },
      false);
  return found;
}

// The main camera is not looked for in the scene but among the live cameras:
// after every kind of change that can make another camera the main one, the
// answer is the one a walk of the scene gives.
TEST(Lookups, TheMainCameraFollowsEveryChangeOfTheScenesCameras) {
  sftest::TestWorld t;
  GameObject* player = Tagged(t, "Player", nullptr, "Untagged");
  GameObject* rig = Tagged(t, "Rig", player, "MainCamera");
  GameObject* later = Tagged(t, "Later", nullptr, "MainCamera");
  auto* laterCam = later->AddComponent<eng::Camera>();
  eng::Camera* rigCam = nullptr;
  eng::Camera* spare = nullptr;
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"a camera added to an earlier object", [&] { rigCam = rig->AddComponent<eng::Camera>(); }},
      {"it is disabled", [&] { rigCam->SetEnabled(false); }},
      {"it is enabled again", [&] { rigCam->SetEnabled(true); }},
      {"its parent is switched off", [&] { player->SetActive(false); }},
      {"and on again", [&] { player->SetActive(true); }},
      {"its object loses the tag", [&] { rig->SetTag("Untagged"); }},
      {"and has it again", [&] { rig->SetTag("MainCamera"); }},
      {"a second camera before it on the same object",
       [&] {
         spare = rig->AddComponent<eng::Camera>();
         rigCam->SetEnabled(false);
         rigCam->SetEnabled(true);  // now after the spare in the list of live ones
       }},
      {"the earlier object moves under the later one", [&] { rig->SetParent(later); }},
      {"the later object's camera goes", [&] { eng::Destroy(laterCam); }},
      {"the frame removes it", [&] { t.Frames(1); }},
      {"the object with both is going", [&] { eng::Destroy(rig); }},
      {"a camera on a new object, then the frame", [&] {
         Tagged(t, "New", nullptr, "MainCamera")->AddComponent<eng::Camera>();
         t.Frames(1);
       }}};
  EXPECT_EQ(eng::Camera::Main(), laterCam);
  for (const auto& [what, change] : steps) {
    change();
    EXPECT_EQ(eng::Camera::Main(), MainByWalk(t.world)) << "after: " << what;
  }
  EXPECT_NE(eng::Camera::Main(), nullptr);
}

// A final type is found by its type entry, a base type by a cast: each
// finds the first component that is one, and nothing of another type.
TEST(Lookups, AComponentIsFoundByItsOwnTypeOrByABase) {
  sftest::TestWorld t;
  GameObject* o = t.world.Create("Mixed", nullptr);
  auto* box = o->AddComponent<eng::BoxCollider>();
  auto* rect = o->AddComponent<eng::UIRect>();
  o->AddComponent<eng::UIRect>();
  auto* picture = o->AddComponent<eng::ScreenPicture>();

  EXPECT_EQ(o->GetComponent<eng::UIRect>(), rect) << "the first of two";
  EXPECT_EQ(o->GetComponent<eng::ScreenPicture>(), picture);
  EXPECT_EQ(o->GetComponent<eng::Collider>(), box) << "a base type finds its derived one";
  EXPECT_EQ(o->GetComponent<eng::CharacterController>(), nullptr);
  EXPECT_EQ(t.world.Create("Empty", nullptr)->GetComponent<eng::UIRect>(), nullptr);
}

TEST(Lookups, ANestedPositionFollowsEveryParentsScaleTurnAndPlace) {
  sftest::TestWorld t;
  GameObject* base = t.world.Create("Base", nullptr);
  GameObject* arm = t.world.Create("Arm", base);
  GameObject* hand = t.world.Create("Hand", arm);
  base->transform().SetLocalPosition({3, 1, -2});
  base->transform().SetLocalEulerAngles({0, 90, 0});
  base->transform().SetLocalScale({2, 1, 0.5f});
  arm->transform().SetLocalPosition({0, 1.5f, 1});
  arm->transform().SetLocalEulerAngles({-40, 10, 25});
  arm->transform().SetLocalScale({1, 3, 1});
  hand->transform().SetLocalPosition({0.2f, -0.5f, 0.3f});

  const Vec3 byMatrices =
      Vec3(arm->transform().localToWorld() * eng::Vec4(hand->transform().localPosition(), 1));
  const Vec3 at = hand->transform().position();
  EXPECT_NEAR(at.x, byMatrices.x, 1e-5f);
  EXPECT_NEAR(at.y, byMatrices.y, 1e-5f);
  EXPECT_NEAR(at.z, byMatrices.z, 1e-5f);
  EXPECT_EQ(base->transform().position(), Vec3(3, 1, -2));
}

}  // namespace
