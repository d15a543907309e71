// The order the HUD is drawn and touched in: by order, and within one order
// as a walk of the scene meets the elements, whatever order they were made
// or moved in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui.h"
#include "test_world.h"

namespace {

using eng::GameObject;

// Lays pictures out in a small scene and checks that drawing and touch agree on which lies on top.
// Picture() adds one with a fixed pixel rectangle and an order, where a higher order lies over a
// lower one. DrawnNames() turns the draw list into names for comparison, and the touch test asks
// HitTest which picture takes a point.
eng::ScreenPicture* Picture(GameObject* o, eng::Rect pixels, int order = 0) {
  auto* p = o->AddComponent<eng::ScreenPicture>();
  p->SetPixelRect(pixels);
  p->order = order;
  return p;
}

std::vector<std::string> DrawnNames() {
  std::vector<std::string> names;
  for (const eng::ui::Drawn& d : eng::ui::DrawnInOrder()) {
    std::string name = d.component->gameObject()->name();
    // A picture and a text on one object share its name, so the suffix tells them apart.
    if (dynamic_cast<eng::ScreenText*>(d.component)) name += ":text";
    names.push_back(name);
  }
  return names;
}

TEST(ScreenOrder, OneOrderIsDrawnAsTheSceneIsWalkedNotAsItWasMade) {
  sftest::TestWorld t;
  const eng::Rect r{0, 0, 10, 10};
  GameObject* a = t.world.Create("A", nullptr);
  GameObject* b = t.world.Create("B", nullptr);
  Picture(b, r);
  GameObject* moved = t.world.Create("Moved", nullptr);
  Picture(moved, r);
  GameObject* late = t.world.Create("LateChildOfA", a);  // made after B, walked before it
  Picture(late, r);
  Picture(a, r);  // added last, still before its children
  a->AddComponent<eng::ScreenText>()->text = "a";
  moved->SetParent(late);
  GameObject* top = t.world.Create("Top", nullptr);
  GameObject* topFirst = t.world.Create("TopFirst", a);  // walked early, drawn over the rest
  Picture(top, r, 5);
  Picture(topFirst, r, 5);
  GameObject* hidden = t.world.Create("Hidden", nullptr);
  Picture(t.world.Create("UnderHidden", hidden), r);
  hidden->SetActive(false);
  GameObject* going = t.world.Create("Going", nullptr);
  Picture(going, r);
  // No frame runs before the check, so an object marked for destruction must drop out of the list
  // at once.
  eng::Destroy(going);

  // The walk meets A, LateChildOfA, Moved, TopFirst, B and Top. Order 5 then puts TopFirst and Top
  // behind all of order 0, still in walk order although Top was made first.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"A", "A:text", "LateChildOfA", "Moved", "B",
                                                    "TopFirst", "Top"}));
}

TEST(ScreenOrder, ATouchGoesToTheTopmostShownPictureThatTakesIt) {
  sftest::TestWorld t;
  GameObject* panel = t.world.Create("Panel", nullptr);
  eng::ScreenPicture* back = Picture(panel, {0, 0, 100, 100});
  eng::ScreenPicture* button = Picture(t.world.Create("Button", panel), {10, 10, 20, 20});
  eng::ScreenPicture* glass = Picture(t.world.Create("Glass", nullptr), {0, 0, 100, 100}, 9);
  glass->raycastTarget = false;
  GameObject* over = t.world.Create("Over", nullptr);
  Picture(over, {0, 0, 100, 100}, 3);
  over->SetActive(false);

  // Glass has the highest order, 9, but is no raycast target, and Over is inactive. That leaves
  // two pictures of order 0, of which the child is drawn later and so lies on top.
  EXPECT_EQ(eng::ui::HitTest({15, 15}), button) << "a child over its parent; see-through glass and "
                                                   "a hidden cover take nothing";
  EXPECT_EQ(eng::ui::HitTest({50, 50}), back);
  EXPECT_EQ(eng::ui::HitTest({150, 50}), nullptr);
  over->SetActive(true);
  // Once active, Over wins by its order of 3 against the button's 0.
  EXPECT_EQ(eng::ui::HitTest({15, 15})->gameObject(), over);
  eng::Destroy(over);
  t.Frames(1);
  EXPECT_EQ(eng::ui::HitTest({15, 15}), button) << "a removed picture leaves no trace";
}

}  // namespace
