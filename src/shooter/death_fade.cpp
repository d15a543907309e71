// The black fade after the player's death. It belongs to the mission it
// darkens: leaving that mission (Retry, Next or Home from the pause panel)
// ends it with the scene, so its end can never fail the next mission.
#include "platform/shooter.h"

namespace shooter {

eng::GameObject* ShooterDeathFade::Begin(eng::Picture picture, float fadeLength) {
  eng::GameObject* o = eng::CreateObject("DeathFade");
  o->SetTag("fadein");
  auto* rect = o->AddComponent<eng::UIRect>();
  rect->stretch = true;
  auto* pic = o->AddComponent<eng::ScreenPicture>();
  pic->picture = picture;
  pic->color = {0, 0, 0, 0};
  pic->order = 10000;
  pic->raycastTarget = false;
  auto* fade = o->AddComponent<ShooterDeathFade>();
  fade->picture = picture;
  fade->fadeLength = fadeLength;
  return o;
}

void ShooterDeathFade::Start() {
  eng::app::Log("fadein");
  StartCoroutine(Run());
}

eng::Task ShooterDeathFade::Run() {
  auto* pic = GetComponent<eng::ScreenPicture>();
  double start = eng::time::Time();
  for (;;) {
    double t = eng::time::Time() - start;
    opacity = fadeLength > 0 ? float(std::min(1.0, t / fadeLength)) : 1.f;
    if (pic) pic->color.a = opacity;
    if (opacity >= 1) break;
    co_await eng::NextFrame{};
  }
  co_await eng::WaitSeconds{1};
  if (const auto& ended = GetHooks().deathFadeEnded) ended();
  if (removePicture && pic) pic->picture = eng::Picture{};
  eng::Destroy(gameObject());
}

void ShooterDeathFade::Describe(eng::TypeBuilder<ShooterDeathFade>& t) {
  t.Field("fadeLength", &ShooterDeathFade::fadeLength)
      .Field("removePicture", &ShooterDeathFade::removePicture)
      .Field("picture", &ShooterDeathFade::picture)
      .Field("opacity", &ShooterDeathFade::opacity);
}
SF_COMPONENT(ShooterDeathFade);

}  // namespace shooter
