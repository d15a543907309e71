// The player's hit points, pain, healing, death and slow motion.
#include <algorithm>

#include "platform/shooter.h"

namespace shooter {

// A weapon set assigned beforehand is kept. If none is found here, ShooterWeaponSet::Start can
// still fill the field in.
void ShooterPlayer::Awake() {
  if (!weaponSet) weaponSet = gameObject()->GetComponentInChildren<ShooterWeaponSet>(true);
}

void ShooterPlayer::ApplyDamage(float amount) {
  // Written as !(amount > 0) so that NaN is turned away along with zero and negative amounts.
  if (dead || !(amount > 0)) return;
  hitPoints -= amount;
  eng::Vec3 pos = transform().position();
  // Less than one whole point counts as dead: 10 points minus 9.4 leaves 0.6, and the player dies.
  if (hitPoints < 1) {
    Die();
    return;
  }
  // Drowning picks the sound before the size of the hit is looked at.
  PlayGated(drowning ? painDrown : amount >= bigPainDamage ? painBig : painLittle, pos);
  if (painFlash) {
    painFlash->SetActive(true);
    // Each further hit moves the end of the flash on, so quick hits keep it lit until 0.25 after
    // the last one.
    flashUntil_ = eng::time::Time() + 0.25;
  }
}

void ShooterPlayer::ApplyDamageFrom(float amount, eng::Vec3 from) {
  if (dead || !(amount > 0)) return;
  ApplyDamage(amount);
  // Runs after the damage is applied, so a handler called for the killing hit already sees dead
  // set.
  if (const auto& hurt = GetHooks().playerHurtFrom) hurt(amount, from);
}

void ShooterPlayer::HealPlayer(float amount) {
  if (dead || !(amount > 0)) return;
  hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void ShooterPlayer::Die() {
  // Set first: from here on damage, healing and switching slow motion on are all refused.
  dead = true;
  hitPoints = std::max(hitPoints, 0.f);
  PlayGated(drowning ? dieDrown : die, transform().position());
  // The walker goes on stepping after death. With its input off its wanted velocity is zero, so it
  // brakes to a stop instead of running on with the last stick values.
  if (auto* walker = GetComponent<ShooterWalker>()) {
    walker->inputEnabled = false;
    walker->moving = false;
    walker->inputX = walker->inputY = 0;
    walker->sprintActive = false;
  }
  if (auto* in = GetComponent<ShooterInput>()) {
    in->fireHold = in->zoomHold = in->jumpPress = in->reloadPress = in->sprintHold = false;
    in->mouseWheel = 0;
  }
  // Switching off still works while dead, since SetSlowMotion only refuses to switch on. Without
  // this call the time scale would stay at slowMoScale.
  if (slowMotion_) SetSlowMotion(false);
  ShooterDeathFade::Begin(fadePicture);
}

void ShooterPlayer::SetSlowMotion(bool on) {
  if (on == slowMotion_ || (on && dead)) return;
  slowMotion_ = on;
  eng::time::SetTimeScale(on ? slowMoScale : 1.f);
  PlayGated(on ? slowMoOnSnd : slowMoOffSnd, transform().position());
}

eng::Vec3 ShooterPlayer::aimPoint() const {
  auto* walker = GetComponent<ShooterWalker>();
  // Slightly below the eyes: an eyeHeight of 1.6 gives 1.3, the same height as used without a
  // walker.
  return transform().position() + eng::Vec3(0, walker ? walker->eyeHeight - 0.3f : 1.3f, 0);
}

void ShooterPlayer::Update() {
  // A flashUntil_ of zero means that no flash is waiting to be switched off.
  if (painFlash && flashUntil_ > 0 && eng::time::Time() >= flashUntil_) {
    painFlash->SetActive(false);
    flashUntil_ = 0;
  }
}

void ShooterPlayer::Describe(eng::TypeBuilder<ShooterPlayer>& t) {
  t.Field("hitPoints", &ShooterPlayer::hitPoints)
      .Field("maximumHitPoints", &ShooterPlayer::maximumHitPoints)
      .Field("zoomed", &ShooterPlayer::zoomed)
      .Field("dead", &ShooterPlayer::dead)
      .Field("drowning", &ShooterPlayer::drowning)
      .Field("bigPainDamage", &ShooterPlayer::bigPainDamage)
      .Field("weaponSet", &ShooterPlayer::weaponSet)
      .Field("painLittle", &ShooterPlayer::painLittle)
      .Field("painBig", &ShooterPlayer::painBig)
      .Field("painDrown", &ShooterPlayer::painDrown)
      .Field("die", &ShooterPlayer::die)
      .Field("dieDrown", &ShooterPlayer::dieDrown)
      .Field("slowMoOnSnd", &ShooterPlayer::slowMoOnSnd)
      .Field("slowMoOffSnd", &ShooterPlayer::slowMoOffSnd)
      .Field("slowMoScale", &ShooterPlayer::slowMoScale)
      .Field("fadePicture", &ShooterPlayer::fadePicture)
      .Field("painFlash", &ShooterPlayer::painFlash)
      .Method("ApplyDamage", &ShooterPlayer::ApplyDamage)
      .Method("HealPlayer", &ShooterPlayer::HealPlayer)
      .Method("SetSlowMotion", &ShooterPlayer::SetSlowMotion);
}
SF_COMPONENT(ShooterPlayer);

}  // namespace shooter
