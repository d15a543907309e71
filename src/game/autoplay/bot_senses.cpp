#include "game/autoplay/bot_senses.h"

#include <algorithm>
#include <cmath>

#include "game/mission/health_pickup.h"
#include "game/mission/radar.h"
#include "platform/physics.h"

namespace game {

namespace {
constexpr float kRecheck = 0.1f;       // seconds between line-of-sight checks of one enemy
constexpr float kSupplyLook = 0.5f;    // seconds between looks for supplies
constexpr float kChestHeight = 1.15f;  // above the foot point
constexpr float kSupplyDistance = 45;  // a pickup farther off is too small to notice

// What hides people: the level, not other people.
int SightLayers() {
  static const int mask = eng::physics::kDefaultRaycastLayers &
                          ~(1 << eng::LayerFromName("Enemy")) &
                          ~(1 << eng::LayerFromName("Player"));
  return mask;
}

eng::Vec3 Flat(eng::Vec3 v) {
  return {v.x, 0, v.z};
}
}  // namespace

eng::Vec3 BotSenses::Chest(const shooter::ShooterEnemy& e) {
  return e.transform().position() + eng::Vec3(0, kChestHeight, 0);
}

bool BotSenses::InView(eng::Vec3 point, float farthest) const {
  const eng::Vec3 d = point - eye_;
  const float along = glm::dot(d, forward_);
  if (along <= 0.2f || glm::length(d) > farthest) return false;
  const eng::Vec3 right = glm::normalize(glm::cross(eng::Vec3(0, 1, 0), forward_));
  const eng::Vec3 up = glm::cross(forward_, right);
  return std::abs(glm::dot(d, right)) <= along * tanHalfH_ &&
         std::abs(glm::dot(d, up)) <= along * tanHalfV_;
}

bool BotSenses::Clear(eng::Vec3 to) const {
  return eng::physics::LineOfSight(eye_, to, SightLayers());
}

void BotSenses::Update(eng::Vec3 playerFoot) {
  const double now = eng::time::Time();
  camera_ = eng::Camera::Main();
  float farthest = 150;
  if (camera_) {
    eye_ = camera_->transform().position();
    forward_ = camera_->transform().forward();
    tanHalfV_ = std::tan(glm::radians(camera_->fieldOfView * 0.5f));
    tanHalfH_ = tanHalfV_ * float(eng::app::ScreenWidth()) / float(eng::app::ScreenHeight());
    // Past the end of the fog nothing stands out from it.
    if (camera_->fogEnd > 0) farthest = std::min(farthest, camera_->fogEnd);
  }
  // The radar lives as long as the scene, as the bot does.
  if (!radar_) radar_ = eng::FindObjectOfType<Radar>();
  const Radar* radar = radar_;
  const bool radarOn = radar && radar->isActiveAndEnabled() && radar->startradar;
  const float ring = radarOn ? radar->switchDistance : 0;

  contacts_.clear();
  const auto& all = shooter::ShooterEnemy::All();
  // The table follows the enemies' order, which seldom changes between two
  // looks, so each one's sight is found in its own place; the gone drop out.
  // When nothing changed the order, the table stays where it lies: copying it
  // afresh would write a crowd's worth of lines that left the cache since the
  // last look.
  bool sameOrder = sights_.size() == all.size();
  for (size_t i = 0; sameOrder && i < all.size(); ++i) sameOrder = sights_[i].first == all[i];
  if (!sameOrder) {
    nextSights_.clear();
    std::unordered_map<const shooter::ShooterEnemy*, size_t> lastPlace;
    for (size_t i = 0; i < all.size(); ++i) {
      const shooter::ShooterEnemy* e = all[i];
      Sight kept;
      if (i < sights_.size() && sights_[i].first == e) {
        kept = sights_[i].second;
      } else {
        if (lastPlace.empty())
          for (size_t k = 0; k < sights_.size(); ++k) lastPlace.emplace(sights_[k].first, k);
        if (auto it = lastPlace.find(e); it != lastPlace.end()) kept = sights_[it->second].second;
      }
      nextSights_.emplace_back(e, kept);
    }
    sights_.swap(nextSights_);
  }
  for (size_t i = 0; i < all.size(); ++i) {
    const shooter::ShooterEnemy* e = all[i];
    if (e->dead || !e->isActiveAndEnabled()) continue;
    Contact c;
    c.enemy = e;
    const eng::Vec3 chest = Chest(*e);
    Sight& s = sights_[i].second;
    const bool inView = camera_ && InView(chest, farthest);
    // A ray each, so each enemy is looked at again only every few frames.
    if (inView && now - s.checkedAt >= kRecheck) {
      s.clear = Clear(chest);
      s.checkedAt = now;
    }
    c.seen = inView && s.clear;
    if (c.seen && !s.wasSeen) s.since = now;
    s.wasSeen = c.seen;
    c.seenSince = s.since;
    const eng::Vec3 flat = Flat(e->transform().position() - playerFoot);
    const float distance = glm::length(flat);
    c.bearing = distance > 1e-3f ? flat / distance : eng::Vec3(0, 0, 1);
    c.located = c.seen || (radarOn && distance <= ring);
    if (c.located) c.position = e->transform().position();
    if (radarOn || c.seen) contacts_.push_back(c);

    // Gunfire: the muzzle flash lasts as long as the shot's report. The
    // distance first: in a crowd most are out of hearing, and their soldier's
    // parts stay out of the cache.
    if (distance > hearing) continue;
    if (auto* ai = e->ai())
      if (ai->muzzleFlash && ai->muzzleFlash->activeSelf()) {
        lastHeard_ = e->transform().position();
        lastHeardAt_ = now;
      }
  }
  if (now >= nextSupplyLook_) LookForSupplies(now);
}

void BotSenses::LookForSupplies(double now) {
  nextSupplyLook_ = now + kSupplyLook;
  if (!camera_) return;
  // What the bot remembers is what it has seen and is still there: a pack
  // that was used and went is forgotten, as it is gone from view.
  std::unordered_map<const shooter::ShooterPickup*, Supply> still;
  known_.clear();
  for (shooter::ShooterPickup* p : shooter::ShooterPickup::All()) {
    if (p->gameObject()->pendingDestroy()) continue;
    if (auto it = supplies_.find(p); it != supplies_.end()) {
      still.emplace(p, it->second);
      known_.push_back(it->second);
      continue;
    }
    const eng::Vec3 at = p->transform().position();
    if (!InView(at + eng::Vec3(0, 0.3f, 0), kSupplyDistance) || !Clear(at + eng::Vec3(0, 0.3f, 0)))
      continue;
    const bool health = p->healthToAdd > 0 || p->GetComponent<HealthPickup>();
    if (!health && p->ammoToAdd <= 0) continue;
    const Supply seen{at, health};
    still.emplace(p, seen);
    known_.push_back(seen);
  }
  supplies_.swap(still);
}

}  // namespace game
