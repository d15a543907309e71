// The HUD gives way: to an ad banner's strip, which never covers a control
// or read-out, and to the keyboard and mouse, while which the touch controls
// are not drawn yet still take the desktop controls' virtual fingers. The
// minimap shows the level around the player and nothing beyond its edge. An
// edge marker points at the nearest enemy seen or heard.
#include <algorithm>
#include <cmath>
#include <optional>

#include "game/common/banner_room.h"
#include "game/input/camera_rotation.h"
#include "game/input/control_layout.h"
#include "game/input/controls_layout.h"
#include "game/input/desktop_controls.h"
#include "game/input/layout_editor.h"
#include "game/mission/enemy_marker.h"
#include "game/mission/gui_controller.h"
#include "game/mission/minimap_camera.h"
#include "mission_world.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/shooter.h"
#include "platform/ui.h"
#include "runtime/assets/raster.h"
#include "runtime/core/world.h"

namespace {

struct ShiftCase {
  const char* what;
  eng::Rect group;
  std::optional<eng::Rect> strip;
  float shift;
};

TEST(BannerShift, MovesAGroupOutOfTheStripTowardsTheMiddle) {
  const eng::Rect topRight{746.7f, 0, 533.3f, 83.3f}, bottomLeft{0, 716.7f, 533.3f, 83.3f};
  const ShiftCase cases[] = {
      {"no banner", {1040, 20, 220, 220}, std::nullopt, 0},
      {"under a top strip", {1040, 20, 220, 311}, topRight, 63.3f},
      {"beside a top strip", {20, 52, 410, 343}, topRight, 0},
      {"touching its edge only", {1040, 83.3f, 220, 220}, topRight, 0},
      {"over a bottom strip", {80, 560, 240, 240}, bottomLeft, -83.3f},
  };
  for (const ShiftCase& c : cases)
    EXPECT_NEAR(game::BannerShift(c.group, c.strip), c.shift, 1e-3) << c.what;
}

// The Controls and bindings pages fill the canvas's height: below a top
// strip they are squeezed into the room left, above a bottom one likewise,
// and beside a strip or with none they stay as designed.
TEST(FitPage, PutsAFullPageInTheRoomBesideTheStrip) {
  const eng::Rect page{140, 30, 1000, 740};
  struct Case {
    const char* what;
    std::optional<eng::Rect> strip;
    eng::Rect foot;  // the page's last row of buttons, {190, 660, 220, 56} as designed
  };
  const Case cases[] = {
      {"no banner", std::nullopt, {190, 660, 220, 56}},
      {"top right", eng::Rect{746.7f, 0, 533.3f, 83.3f}, {190, 693.46f, 220, 54.24f}},
      {"bottom left", eng::Rect{0, 716.7f, 533.3f, 83.3f}, {190, 610.16f, 220, 54.24f}},
      {"top left, beside the page", eng::Rect{0, 0, 120, 83.3f}, {190, 660, 220, 56}},
      {"a narrow top strip: moved, not squeezed",
       eng::Rect{746.7f, 0, 533.3f, 40},
       {190, 670, 220, 56}},
  };
  for (const Case& c : cases) {
    const game::PageFit fit = game::FitPage(page, c.strip);
    const eng::Rect foot = fit.Place({190, 660, 220, 56}), whole = fit.Place(page);
    EXPECT_NEAR(foot.y, c.foot.y, 0.05) << c.what;
    EXPECT_NEAR(foot.h, c.foot.h, 0.05) << c.what;
    EXPECT_EQ(foot.x, 190) << c.what;
    // The whole page is on the canvas and clear of the strip.
    EXPECT_GE(whole.y, -1e-3) << c.what;
    EXPECT_LE(whole.y + whole.h, eng::kCanvasHeight + 1e-3) << c.what;
    if (c.strip) EXPECT_FALSE(game::Overlap(whole, *c.strip)) << c.what;
  }
}

class TouchControls : public missiontest::MissionWorld {
 protected:
  bool Drawn(const std::string& path) {
    auto* picture = Get<eng::ScreenPicture>(path);
    const auto drawn = eng::ui::DrawnInOrder();
    return std::any_of(drawn.begin(), drawn.end(),
                       [&](const eng::ui::Drawn& d) { return d.component == picture; });
  }
  void Key(const char* name) {
    device_->QueueKey(name, true);
    Frames(2);
    device_->QueueKey(name, false);
    Frames(2);
  }
  void Finger(eng::Vec2 at) {
    device_->QueuePointer({eng::PointerEvent::Phase::Down, 3, at.x, at.y});
    Frames(2);
    device_->QueuePointer({eng::PointerEvent::Phase::Up, 3, at.x, at.y});
    Frames(2);
  }
};

TEST_F(TouchControls, GoWhileTheKeyboardIsUsedAndComeBackAtATouch) {
  Play("GamePlay1");
  Get<game::DesktopControls>("/Mission")->inHeadless = true;
  auto* input = Get<shooter::ShooterInput>("/Player");
  Frames(2);
  // A phone (and a headless run) starts with them shown.
  EXPECT_TRUE(Drawn("/Canvas/Controls/Fire"));
  EXPECT_TRUE(Drawn("/Canvas/Controls/Move_Turn_Joystick/Knob"));
  device_->QueueKey("space", true);
  Frames(3);
  EXPECT_FALSE(Drawn("/Canvas/Controls/Fire"));
  EXPECT_FALSE(Drawn("/Canvas/Controls/Jump"));
  EXPECT_FALSE(Drawn("/Canvas/Controls/Move_Turn_Joystick/Knob"));
  // Not drawn, the jump button still took the desktop controls' finger.
  EXPECT_TRUE(input->jumpPress);
  device_->QueueKey("space", false);
  Frames(2);
  // A finger anywhere brings them back.
  Finger({640, 300});
  EXPECT_TRUE(Drawn("/Canvas/Controls/Fire"));
  EXPECT_TRUE(Drawn("/Canvas/Controls/Jump"));
  // The mouse puts them away again.
  device_->MoveMouse({12, 0});
  Frames(2);
  EXPECT_FALSE(Drawn("/Canvas/Controls/Fire"));
}

// The layout editor works on the controls themselves: they show while it
// is up, whatever the input.
TEST_F(TouchControls, ShowInTheLayoutEditor) {
  Play("GamePlay1");
  Key("w");
  EXPECT_FALSE(Drawn("/Canvas/Controls/Fire"));
  Find("/LayoutEditor")->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Drawn("/Canvas/Controls/Fire"));
  Find("/LayoutEditor")->SetActive(false);
  Frames(2);
  EXPECT_FALSE(Drawn("/Canvas/Controls/Fire"));
}

// Relative luminance of an sRGB colour, and the contrast of two, as the
// usual legibility rule measures them (4.5 reads as body text).
float Luminance(eng::Rgba c) {
  auto lin = [](float v) {
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float Contrast(eng::Rgba a, eng::Rgba b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Every control's name in the layout editor reads, the chosen one's too: it
// stands on a picture of the game's own (not on the level, whose colours
// change from campaign to campaign) that contrasts with it over a black
// and over a white level alike. So does the hint line.
TEST_F(TouchControls, TheEditorsNamesReadWhateverTheLevelBehind) {
  Play("GamePlay1");
  Find("/LayoutEditor")->SetActive(true);
  Get<game::LayoutEditor>("/LayoutEditor")->selected = game::kFire;
  std::vector<eng::Draw2D> drawn;
  device_->OnFrame([&](const eng::RenderFrame& f) { drawn = f.overlay; });
  Frames(2);
  std::vector<std::string_view> texts(game::kHudControlNames.begin(), game::kHudControlNames.end());
  texts.push_back(game::kLayoutHint);
  for (std::string_view name : texts) {
    const auto label = std::find_if(drawn.rbegin(), drawn.rend(), [&](const eng::Draw2D& d) {
      return d.kind == eng::Draw2D::Kind::Text && d.text == name;
    });
    ASSERT_NE(label, drawn.rend()) << name;
    const eng::Vec2 centre = eng::Vec2(
        label->transform * glm::vec3(label->x + label->w / 2, label->y + label->h / 2, 1));
    const auto behind = std::find_if(label, drawn.rend(), [&](const eng::Draw2D& d) {
      if (d.kind != eng::Draw2D::Kind::Picture || !d.picture) return false;
      const eng::Vec2 at = eng::Vec2(d.transform * glm::vec3(d.x, d.y, 1));
      const eng::Vec2 size = eng::Vec2(d.transform * glm::vec3(d.w, d.h, 0));
      return centre.x >= at.x && centre.y >= at.y && centre.x < at.x + size.x &&
             centre.y < at.y + size.y;
    });
    ASSERT_NE(behind, drawn.rend()) << "\"" << name << "\" is written on the level itself";
    const eng::Vec2 at = eng::Vec2(behind->transform * glm::vec3(behind->x, behind->y, 1));
    const eng::Vec2 size = eng::Vec2(behind->transform * glm::vec3(behind->w, behind->h, 0));
    const eng::Image image = eng::RasterizePicture(*behind->picture, int(size.x), int(size.y));
    const int px = std::clamp(int(centre.x - at.x), 0, image.width - 1);
    const int py = std::clamp(int(centre.y - at.y), 0, image.height - 1);
    const uint8_t* p = &image.rgba[size_t(py * image.width + px) * 4];
    const float a = p[3] / 255.f * behind->color.a;
    for (const float level : {0.f, 1.f}) {
      const eng::Rgba under{p[0] / 255.f * behind->color.r * a + level * (1 - a),
                            p[1] / 255.f * behind->color.g * a + level * (1 - a),
                            p[2] / 255.f * behind->color.b * a + level * (1 - a), 1};
      EXPECT_GE(Contrast(label->color, under), 4.5f)
          << "\"" << name << "\" on " << behind->picture->name << " over a level of " << level;
    }
  }
}

// The editor's hint line runs across no control and no control's name (it
// once ran over the fire button's), on a tablet, the canvas's own shape and
// a tall phone, and with the fire button dragged down to the foot of the
// screen, where the hint would stand.
TEST_F(TouchControls, TheEditorsHintCrossesNoControlNorName) {
  struct Case {
    const char* what;
    int width, height;
    bool fireAtFoot;
  };
  const Case cases[] = {
      {"canvas", 1280, 800, false},
      {"tablet", 1024, 768, false},
      {"tall phone", 2340, 1080, false},
      {"fire at the foot", 1280, 800, true},
      {"tall, fire at the foot", 2340, 1080, true},
  };
  Play("GamePlay1");
  for (const Case& c : cases) {
    device_->SetSize(c.width, c.height);
    Frames(1);
    Find("/LayoutEditor")->SetActive(true);
    Frames(1);
    auto* editor = Get<game::LayoutEditor>("/LayoutEditor");
    if (c.fireAtFoot) {
      const eng::Rect fire = editor->controls->CurrentLayout()[game::kFire];
      editor->selected = game::kFire;
      ASSERT_TRUE(editor->Move(game::kFire, {640 - fire.w / 2, 800, fire.w, fire.h})) << c.what;
    }
    std::vector<eng::Draw2D> drawn;
    device_->OnFrame([&](const eng::RenderFrame& f) { drawn = f.overlay; });
    Frames(2);
    device_->OnFrame({});
    const float sx = float(c.width) / 1280, sy = float(c.height) / 800;
    auto onScreen = [](const eng::Draw2D& d) {
      const eng::Vec2 at = eng::Vec2(d.transform * glm::vec3(d.x, d.y, 1));
      const eng::Vec2 size = eng::Vec2(d.transform * glm::vec3(d.w, d.h, 0));
      return eng::Rect{at.x, at.y, size.x, size.y};
    };
    // A text's tag: the last picture drawn before it under its centre.
    auto tagOf = [&](std::string_view text) -> std::optional<eng::Rect> {
      const auto label = std::find_if(drawn.rbegin(), drawn.rend(), [&](const eng::Draw2D& d) {
        return d.kind == eng::Draw2D::Kind::Text && d.text == text;
      });
      if (label == drawn.rend()) return std::nullopt;
      const eng::Vec2 centre = onScreen(*label).Center();
      const auto behind = std::find_if(label, drawn.rend(), [&](const eng::Draw2D& d) {
        return d.kind == eng::Draw2D::Kind::Picture && d.picture && onScreen(d).Contains(centre);
      });
      if (behind == drawn.rend()) return std::nullopt;
      return onScreen(*behind);
    };
    const auto hint = tagOf(game::kLayoutHint);
    ASSERT_TRUE(hint) << c.what << ": the hint is not drawn on a tag";
    const game::Layout layout = editor->controls->CurrentLayout();
    for (int i = 0; i < game::kHudControlCount; ++i) {
      const std::string_view name = game::kHudControlNames[i];
      const eng::Rect& r = layout[i];
      EXPECT_FALSE(game::Overlap(*hint, {r.x * sx, r.y * sy, r.w * sx, r.h * sy}))
          << c.what << ": the hint runs across the " << name << " control";
      const auto tag = tagOf(name);
      ASSERT_TRUE(tag) << c.what << ": " << name;
      EXPECT_FALSE(game::Overlap(*hint, *tag))
          << c.what << ": the hint runs across " << name << "'s name";
    }
    Find("/LayoutEditor")->SetActive(false);
    Frames(1);
  }
}

// The free-play weapon box's own pictures sit side by side: its close
// button once covered the end of the cash badge.
TEST_F(TouchControls, TheWeaponBoxsPicturesDoNotOverlap) {
  eng::Prefs().SetInt("Gun2", 1);
  world().LoadNow("TrainingMode");
  Frames(3);
  std::vector<std::pair<std::string, eng::Rect>> shown;
  for (eng::GameObject* child : Find("/WeaponBox/Box")->children()) {
    if (!child->activeInHierarchy()) continue;
    if (auto* picture = child->GetComponent<eng::ScreenPicture>())
      shown.emplace_back(child->name(), picture->PixelRect());
  }
  ASSERT_GE(shown.size(), 5u);
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j)
      EXPECT_FALSE(game::Overlap(shown[i].second, shown[j].second))
          << shown[i].first << " and " << shown[j].first;
}

class Minimap : public missiontest::MissionWorld {
 protected:
  // Stands the player at (x, z) looking along `yaw` degrees.
  void Stand(float x, float z, float yaw) {
    Get<eng::CharacterController>("/Player")->Teleport({x, 0, z});
    Find("/Player/CameraRig")->transform().SetRotation(eng::EulerToQuat({0, yaw, 0}));
    Frames(1);
  }
  // Where the map camera's view meets the ground, at its four corners.
  std::vector<eng::Vec2> Footprint() {
    auto* camera = Get<eng::Camera>("/Player/Radar/RadarView");
    const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
    const float x0 = camera->viewportPos.x * w, x1 = x0 + camera->viewportSize.x * w;
    const float top = h - camera->viewportPos.y * h, bottom = top - camera->viewportSize.y * h;
    std::vector<eng::Vec2> out;
    for (eng::Vec2 corner :
         {eng::Vec2(x0, top), eng::Vec2(x1, top), eng::Vec2(x0, bottom), eng::Vec2(x1, bottom)}) {
      const eng::Ray ray = camera->ScreenPointToRay(corner);
      const float t = -ray.origin.y / ray.direction.y;
      out.push_back({ray.origin.x + t * ray.direction.x, ray.origin.z + t * ray.direction.z});
    }
    return out;
  }
};

// Beside a wall or in a corner, looking any way, the map shows the level and
// never what lies beyond its edge; the player's arrow stays on the map and
// points the way he looks.
TEST_F(Minimap, ShowsTheLevelAroundThePlayerAndNothingBeyondIt) {
  for (const char* scene : {"GamePlay1", "TrainingMode"}) {
    Play(scene);
    auto* map = Get<game::MinimapCamera>("/Player/Radar/RadarView");
    auto* camera = Get<eng::Camera>("/Player/Radar/RadarView");
    ASSERT_NE(map, nullptr);
    const eng::Vec2 lo = map->levelMin(), hi = map->levelMax();
    for (eng::Vec2 at : {eng::Vec2(0.f), eng::Vec2(lo + 2.f), eng::Vec2(hi.x - 2, lo.y + 3)})
      for (float yaw : {0.f, 30.f, 45.f, 90.f, 200.f}) {
        Stand(at.x, at.y, yaw);
        for (eng::Vec2 corner : Footprint()) {
          EXPECT_GE(corner.x, lo.x - 0.01f) << scene << " at " << at.x << " " << at.y << " " << yaw;
          EXPECT_LE(corner.x, hi.x + 0.01f) << scene << " at " << at.x << " " << at.y << " " << yaw;
          EXPECT_GE(corner.y, lo.y - 0.01f) << scene << " at " << at.x << " " << at.y << " " << yaw;
          EXPECT_LE(corner.y, hi.y + 0.01f) << scene << " at " << at.x << " " << at.y << " " << yaw;
        }
        const eng::Vec3 self = Find("/Player/Radar/Self")->transform().position();
        const eng::Vec3 onScreen = camera->WorldToScreenPoint(self);
        const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
        EXPECT_GT(onScreen.x, camera->viewportPos.x * w) << scene << " " << yaw;
        EXPECT_LT(onScreen.x, (camera->viewportPos.x + camera->viewportSize.x) * w);
        EXPECT_LT(onScreen.y, h - camera->viewportPos.y * h) << scene << " " << yaw;
        EXPECT_GT(onScreen.y, h - (camera->viewportPos.y + camera->viewportSize.y) * h);
        // North is up; the arrow's tip points the way he looks.
        const eng::Vec3 tip =
            Find("/Player/Radar/Self")->transform().rotation() * eng::Vec3(0, 0, 1);
        const eng::Vec3 tipOnScreen = camera->WorldToScreenPoint(self + tip);
        const eng::Vec2 drawn = glm::normalize(eng::Vec2(tipOnScreen) - eng::Vec2(onScreen));
        const float a = glm::radians(yaw);
        EXPECT_GT(glm::dot(drawn, eng::Vec2(std::sin(a), std::cos(a))), 0.99f)
            << scene << " " << yaw;
      }
  }
}

// At the start of level 1 no enemy is in sight or earshot, and the marker
// gives none away; one that comes into view is marked, over him, then from
// the screen's edge once the player turns away; dead, he is marked no more.
class EdgeMarker : public missiontest::MissionWorld {};

TEST_F(EdgeMarker, PointsAtTheNearestEnemySeenAndGivesNoneAway) {
  Play("GamePlay1");
  Frames(10);
  auto* marker = Get<game::EnemyMarker>("/HUD");
  auto* edge = Get<game::ScreenEdgeMarker>("/Canvas/EnemyMarker");
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->marked(), nullptr);
  EXPECT_FALSE(edge->gameObject()->activeSelf());

  const eng::Transform& view = Find("/Player/CameraRig")->transform();
  eng::Vec3 ahead = view.forward();
  ahead.y = 0;
  shooter::ShooterEnemy* enemy = nullptr;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->dead && e->isActiveAndEnabled()) enemy = e;
  ASSERT_NE(enemy, nullptr);
  enemy->transform().SetPosition(Find("/Player")->transform().position() +
                                 glm::normalize(ahead) * 10.f);
  Frames(12);
  EXPECT_EQ(marker->marked(), enemy);
  EXPECT_TRUE(edge->gameObject()->activeSelf());
  Frames(1);
  EXPECT_FALSE(edge->atEdge);

  Get<game::Camera_Rotation>("/Canvas/TouchLook")->yaw += 180;
  Find("/Player/CameraRig")->transform().SetEulerAngles({0, view.eulerAngles().y + 180, 0});
  Frames(3);
  EXPECT_EQ(marker->marked(), enemy);
  EXPECT_TRUE(edge->atEdge);

  enemy->ApplyDamage(10000);
  Frames(3);
  EXPECT_EQ(marker->marked(), nullptr);
  EXPECT_FALSE(edge->gameObject()->activeSelf());
}

// Wherever the enemy is around the player, on the ground or high above him,
// the marker lies on none of the read-outs, the pause button, the minimap,
// its toggle or the map view; it used to sit over the health box whenever
// the enemy stood to the left.
TEST_F(EdgeMarker, LiesOnNoReadOutNorTheMapWhereverTheEnemyIs) {
  Play("GamePlay1");
  Frames(10);
  auto* marker = Get<game::EnemyMarker>("/HUD");
  auto* edge = Get<game::ScreenEdgeMarker>("/Canvas/EnemyMarker");
  auto* rect = Get<eng::UIRect>("/Canvas/EnemyMarker");
  const eng::Vec3 foot = Find("/Player")->transform().position();
  eng::Vec3 ahead = Find("/Player/CameraRig")->transform().forward();
  ahead.y = 0;
  ahead = glm::normalize(ahead);
  shooter::ShooterEnemy* enemy = nullptr;
  for (shooter::ShooterEnemy* e : shooter::ShooterEnemy::All())
    if (!e->dead && e->isActiveAndEnabled()) enemy = e;
  ASSERT_NE(enemy, nullptr);
  enemy->transform().SetPosition(foot + ahead * 10.f);
  Frames(12);
  ASSERT_EQ(marker->marked(), enemy);

  std::vector<eng::Rect> clear = Get<game::GUI_Controller>("/HUD")->ReadoutRects();
  for (const char* part : {"/Canvas/Minimap", "/Canvas/Controls/MinimapToggle"})
    clear.push_back(Get<eng::UIRect>(part)->CanvasRect());
  const auto* view = Get<eng::Camera>("/Player/Radar/RadarView");
  clear.push_back(
      {view->viewportPos.x * eng::kCanvasWidth, view->viewportPos.y * eng::kCanvasHeight,
       view->viewportSize.x * eng::kCanvasWidth, view->viewportSize.y * eng::kCanvasHeight});
  int atEdge = 0, looks = 0;
  for (float height : {0.f, 12.f})
    for (int bearing = 0; bearing < 360; bearing += 5) {
      const float a = glm::radians(float(bearing));
      const eng::Vec3 way = glm::angleAxis(a, eng::Vec3(0, 1, 0)) * ahead;
      enemy->transform().SetPosition(foot + way * 12.f + eng::Vec3(0, height, 0));
      Frames(1);
      ASSERT_EQ(marker->marked(), enemy) << bearing;
      ++looks;
      atEdge += edge->atEdge;
      const eng::Rect m = rect->CanvasRect();
      for (const eng::Rect& r : clear)
        EXPECT_FALSE(game::Overlap(m, r))
            << "bearing " << bearing << ", " << height << " m up: the marker at " << m.x << ","
            << m.y << " lies on " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
  EXPECT_GT(atEdge, looks / 2) << "the sweep hardly reached the screen's edge";
}

}  // namespace

namespace {

using ObjectivePanel = missiontest::MissionWorld;

// The mission objective is drawn over the HUD: its kill counter, ammunition
// and health boxes (drawn by the HUD's own pass, after every picture) used to
// cover the panel's corner and the first word of the objective. Nothing that
// reaches past the panel is drawn after it.
TEST_F(ObjectivePanel, HasNothingOfTheHudDrawnOverIt) {
  eng::Prefs().SetInt("currentLevel", 1);
  world().LoadNow("GamePlay1");
  Frames(2);
  Find("/Briefing/Objective")->SetActive(true);
  std::vector<eng::Draw2D> drawn;
  device_->OnFrame([&](const eng::RenderFrame& f) { drawn = f.overlay; });
  Frames(2);
  const auto title = std::find_if(drawn.begin(), drawn.end(), [](const eng::Draw2D& d) {
    return d.kind == eng::Draw2D::Kind::Text && d.text == "MISSION OBJECTIVE";
  });
  ASSERT_NE(title, drawn.end());
  const auto panel = std::find_if(std::make_reverse_iterator(title), drawn.rend(),
                                  [](auto& d) { return d.kind == eng::Draw2D::Kind::Picture; });
  ASSERT_NE(panel, drawn.rend());
  const eng::Rect box{panel->x, panel->y, panel->w, panel->h};
  for (auto d = title; d != drawn.end(); ++d) {
    const eng::Vec2 at = eng::Vec2(d->transform * glm::vec3(d->x, d->y, 1));
    const eng::Vec2 size = eng::Vec2(d->transform * glm::vec3(d->w, d->h, 0));
    const eng::Rect r{at.x, at.y, size.x, size.y};
    const bool overlaps =
        r.x < box.x + box.w && box.x < r.x + r.w && r.y < box.y + box.h && box.y < r.y + r.h;
    const bool inside = r.x >= box.x - 1 && r.y >= box.y - 1 && r.x + r.w <= box.x + box.w + 1 &&
                        r.y + r.h <= box.y + box.h + 1;
    EXPECT_FALSE(overlaps && !inside) << "drawn over the objective: \"" << d->text << "\" at "
                                      << r.x << "," << r.y << " " << r.w << "x" << r.h;
  }
  Find("/Briefing")->SendMessage("ObjectiveOK");
  Frames(2);
  const bool counterBack = std::any_of(drawn.begin(), drawn.end(), [](const eng::Draw2D& d) {
    return d.text.find(" / 6") != std::string::npos;
  });
  EXPECT_TRUE(counterBack) << "the kill counter is drawn again after OK";
}

}  // namespace

namespace {

// The objective panel lets the level show through it; the intro's band and
// words, drawn under it, used to show through as well, the campaign's name
// across the lines on the touch controls. Nothing but the level is under it.
TEST_F(ObjectivePanel, HasNothingOfTheIntroShowingThroughIt) {
  for (const char* scene : {"GamePlay1", "GamePlay3", "TrainingMode"}) {
    eng::Prefs().SetInt("currentLevel", 1);
    world().LoadNow(scene);
    Frames(2);
    // The range's weapon box holds the objective back while it is open.
    if (eng::GameObject* box = Find("/WeaponBox/Box")) box->SetActive(false);
    Find("/Briefing/Objective")->SetActive(true);
    std::vector<eng::Draw2D> drawn;
    device_->OnFrame([&](const eng::RenderFrame& f) { drawn = f.overlay; });
    Frames(2);
    device_->OnFrame({});
    const auto title = std::find_if(drawn.begin(), drawn.end(), [](const eng::Draw2D& d) {
      return d.kind == eng::Draw2D::Kind::Text && d.text == "MISSION OBJECTIVE";
    });
    ASSERT_NE(title, drawn.end()) << scene;
    const auto panel = std::find_if(std::make_reverse_iterator(title), drawn.rend(),
                                    [](auto& d) { return d.kind == eng::Draw2D::Kind::Picture; });
    ASSERT_NE(panel, drawn.rend()) << scene;
    const eng::Rect box{panel->x, panel->y, panel->w, panel->h};
    for (auto d = std::next(panel); d != drawn.rend(); ++d) {
      const eng::Vec2 at = eng::Vec2(d->transform * glm::vec3(d->x, d->y, 1));
      const eng::Vec2 size = eng::Vec2(d->transform * glm::vec3(d->w, d->h, 0));
      EXPECT_FALSE(game::Overlap({at.x, at.y, size.x, size.y}, box))
          << scene << ": under the objective: \"" << (d->picture ? d->picture->name : d->text)
          << "\"";
    }
  }
}

}  // namespace
