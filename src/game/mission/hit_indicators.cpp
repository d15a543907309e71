#include "game/mission/hit_indicators.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/mission/gui_controller.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
struct Hurt {
  eng::Vec3 from{0};
  double at = -1e9;
};
// The few newest attackers; the oldest gives way to a new one.
std::array<Hurt, 4> hurts_{};
int nextHurt_ = 0;
}  // namespace

float BearingDegrees(eng::Vec3 eye, eng::Vec3 forward, eng::Vec3 target) {
  const eng::Vec2 ahead{forward.x, forward.z}, to{target.x - eye.x, target.z - eye.z};
  if (glm::length(ahead) < 1e-5f || glm::length(to) < 1e-5f) return 0;
  // Looking along +z with y up, the right hand points along +x.
  const eng::Vec2 f = glm::normalize(ahead), right{f.y, -f.x};
  return glm::degrees(std::atan2(glm::dot(to, right), glm::dot(to, f)));
}

void HitIndicators::ReportHurtFrom(eng::Vec3 from) {
  hurts_[size_t(nextHurt_)] = {from, eng::time::Time()};
  nextHurt_ = (nextHurt_ + 1) % int(hurts_.size());
}

void HitIndicators::Start() {
  // Nothing of the last mission carries over.
  enemyHits = seenHits_ = 0;
  hurts_.fill({});
  markerShown = false;
}

void HitIndicators::Update() {
  const double now = eng::time::Time();
  if (enemyHits != seenHits_) {
    seenHits_ = enemyHits;
    markerUntil_ = now + markerSeconds;
    if (SoundFxOn())
      if (auto* audio = GetComponent<eng::AudioSource>())
        audio->PlayOneShot(hitSound, hitSoundVolume);
  }
  markerShown = now < markerUntil_;
}

void HitIndicators::OnGUI() {
  if (!GUI_Controller::resume) return;
  const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
  const eng::Vec2 centre{w / 2, h / 2};
  // Both pictures show at once on a hit; made ahead, that frame does not
  // rasterize them.
  const float size = h * 0.07f;
  const eng::Rect marker{centre.x - size / 2, centre.y - size / 2, size, size};
  if (markerShown)
    eng::gui::DrawTexture(marker, hitMarker);
  else
    eng::gui::DrawTextureAhead(marker, hitMarker);
  const float radius = h * 0.2f, arcW = h * 0.24f, arcH = h * 0.07f;
  // Asked for while the intro's camera stands in for the player's too: made
  // then, it is not made in the frame the play HUD appears in.
  eng::gui::DrawTextureAhead({0, 0, arcW, arcH}, hurtArc);  // turned, it keeps its size
  eng::Camera* camera = eng::Camera::Main();
  if (!camera) return;
  const eng::Vec3 eye = camera->transform().position(), forward = camera->transform().forward();
  const double now = eng::time::Time();
  double newest = -1e9;
  for (const Hurt& hurt : hurts_) {
    if (now - hurt.at > arcSeconds || now < hurt.at) continue;
    const float bearing = BearingDegrees(eye, forward, hurt.from);
    if (hurt.at > newest) {
      newest = hurt.at;
      lastHurtBearing = bearing;
    }
    const eng::Mat4 saved = eng::gui::Matrix();
    eng::gui::RotateAroundPivot(bearing, centre);
    eng::gui::DrawTexture({centre.x - arcW / 2, centre.y - radius - arcH / 2, arcW, arcH}, hurtArc);
    eng::gui::SetMatrix(saved);
  }
}

void HitIndicators::Describe(eng::TypeBuilder<HitIndicators>& t) {
  t.Shared("enemyHits", &HitIndicators::enemyHits)
      .Field("hitMarker", &HitIndicators::hitMarker)
      .Field("hurtArc", &HitIndicators::hurtArc)
      .Field("hitSound", &HitIndicators::hitSound)
      .Field("hitSoundVolume", &HitIndicators::hitSoundVolume)
      .Field("markerSeconds", &HitIndicators::markerSeconds)
      .Field("arcSeconds", &HitIndicators::arcSeconds)
      .Field("markerShown", &HitIndicators::markerShown)
      .Field("lastHurtBearing", &HitIndicators::lastHurtBearing);
}
SF_COMPONENT(HitIndicators);

}  // namespace game
