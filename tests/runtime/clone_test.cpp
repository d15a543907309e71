// Cloning a template copies its fields; references inside the copied tree
// point at the copies, references outside it stay.
#include <gtest/gtest.h>

#include "platform/component.h"
#include "test_world.h"

namespace {

// Carries the kinds of field a copy has to treat differently: plain values, references to objects,
// a reference to a component and a list of references.
class CloneProbe : public eng::Component {
 public:
  int hits = 0;
  std::string label;
  eng::GameObject* inside = nullptr;
  eng::GameObject* outside = nullptr;
  CloneProbe* sibling = nullptr;
  std::vector<eng::GameObject*> list;
  static void Describe(eng::TypeBuilder<CloneProbe>& t) {
    t.Field("hits", &CloneProbe::hits)
        .Field("label", &CloneProbe::label)
        .Field("inside", &CloneProbe::inside)
        .Field("outside", &CloneProbe::outside)
        .Field("sibling", &CloneProbe::sibling)
        .Field("list", &CloneProbe::list);
  }
};
SF_COMPONENT(CloneProbe);

TEST(Instantiate, CopiesFieldsAndRemapsReferencesInsideTheCopiedTree) {
  sftest::TestWorld t;
  eng::GameObject* world = t.world.Create("Level", nullptr);
  eng::GameObject* original = t.world.Create("Enemy", nullptr);
  eng::GameObject* gun = t.world.Create("Gun", original);
  auto* root = original->AddComponent<CloneProbe>();
  auto* part = gun->AddComponent<CloneProbe>();
  // The values differ from the defaults, so a field that was not copied shows up as 0, empty or
  // null.
  root->hits = 3;
  root->label = "grunt";
  root->inside = gun;
  root->outside = world;
  root->sibling = part;
  // The list mixes a reference into the tree with one out of it, so the choice to remap has to be
  // made for each element.
  root->list = {gun, world};
  original->transform().SetLocalPosition({1, 2, 3});

  eng::GameObject* copy = eng::Instantiate(original, {5, 0, 0}, eng::Quat{1, 0, 0, 0});
  ASSERT_NE(copy, original);
  EXPECT_EQ(copy->name(), "Enemy(Clone)");
  // Only the copied root gets the (Clone) suffix; the child is still found under its plain name.
  eng::GameObject* copiedGun = copy->Find("Gun");
  ASSERT_NE(copiedGun, nullptr);
  // These checks on copiedGun are ASSERTs because the comparisons below rely on it: a null would
  // be dereferenced, and the original gun would make the remapping checks meaningless.
  ASSERT_NE(copiedGun, gun);
  auto* c = copy->GetComponent<CloneProbe>();
  EXPECT_EQ(c->hits, 3);
  EXPECT_EQ(c->label, "grunt");
  EXPECT_EQ(c->inside, copiedGun);
  EXPECT_EQ(c->outside, world);
  EXPECT_EQ(c->sibling, copiedGun->GetComponent<CloneProbe>());
  EXPECT_EQ(c->list, (std::vector<eng::GameObject*>{copiedGun, world}));
  // The position passed to Instantiate replaces the original's own x of 1.
  EXPECT_FLOAT_EQ(copy->transform().position().x, 5);
  EXPECT_EQ(root->inside, gun) << "the original is untouched";
}

}  // namespace
