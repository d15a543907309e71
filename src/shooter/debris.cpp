// Short-lived flying things: spent casings, sparks and impact marks.
#include <cmath>

#include "platform/shooter.h"
#include "shooter/random.h"

namespace shooter {

namespace {
// Hit effects are many small objects; past this many alive, new hits make
// none, so a big fire fight costs no more than a small one.
constexpr int kMaxEffects = 120;
int liveEffects = 0;
}  // namespace

ShooterDebris::~ShooterDebris() {
  // Piece() sets effect and raises the count together; the two must stay paired or the cap drifts.
  if (effect) --liveEffects;
}

void ShooterDebris::Start() {
  bornAt_ = eng::time::Time();
}

void ShooterDebris::FixedUpdate() {
  float dt = eng::time::DeltaTime();
  if (eng::time::Time() - bornAt_ >= lifetime) {
    eng::Destroy(gameObject());
    return;
  }
  // Resting pieces skip the ray cast, but the lifetime check above still runs, so they expire too.
  if (velocity == eng::Vec3(0.f) && gravity == 0) return;
  velocity.y -= gravity * dt;
  eng::Vec3 pos = transform().position();
  eng::Vec3 step = velocity * dt;
  float len = glm::length(step);
  // Guards the division by len below.
  if (len < 1e-6f) return;
  // The ray covers exactly this step's path, so a fast piece cannot jump through a thin surface
  // between two steps.
  if (auto hit = eng::physics::Raycast({pos, step / len}, len)) {
    if (!hit_ && !impactSounds.empty()) {
      // The modulo keeps the index in range even if the random value reaches 1: with 3 sounds, 3
      // wraps to 0.
      size_t i = size_t(Random01() * float(impactSounds.size())) % impactSounds.size();
      PlayGated(impactSounds[i], hit->point, 0.6f);
    }
    hit_ = true;
    // A bouncing piece reflects on hits 1 to 3, keeping 35% of its speed each time, and stops on
    // the 4th. Zeroing both velocity and gravity is what makes later steps return early.
    if (!bounce || ++bounces_ > 3) {
      velocity = eng::Vec3(0.f);
      gravity = 0;
      transform().SetPosition(hit->point + hit->normal * 0.01f);
      return;
    }
    velocity = glm::reflect(velocity, hit->normal) * 0.35f;
    transform().SetPosition(hit->point + hit->normal * 0.01f);
    return;
  }
  transform().SetPosition(pos + step);
  transform().Rotate({dt * 900, dt * 400, 0});
}

void ShooterDebris::Describe(eng::TypeBuilder<ShooterDebris>& t) {
  t.Field("velocity", &ShooterDebris::velocity)
      .Field("lifetime", &ShooterDebris::lifetime)
      .Field("gravity", &ShooterDebris::gravity)
      .Field("bounce", &ShooterDebris::bounce)
      .Field("impactSounds", &ShooterDebris::impactSounds);
}
SF_COMPONENT(ShooterDebris);

namespace fx {

namespace {
eng::GameObject* Piece(const char* name, eng::Vec3 at, const char* mesh, eng::Vec3 size,
                       eng::Rgba color, float emissive, float lifetime) {
  eng::GameObject* o = eng::CreateObject(name);
  o->SetLayer(2);  // rays pass through effects
  o->transform().SetPosition(at);
  auto* m = o->AddComponent<eng::MeshRenderer>();
  m->mesh = mesh;
  m->size = size;
  m->color = color;
  m->emissive = emissive;
  auto* d = o->AddComponent<ShooterDebris>();
  d->effect = true;
  ++liveEffects;
  d->lifetime = lifetime;
  d->gravity = 0;
  d->bounce = false;
  return o;
}
}  // namespace

void Impact(eng::Vec3 point, eng::Vec3 normal, bool flesh) {
  // Checked once per hit, not per piece: a flesh hit makes 3 pieces and any other 5, so starting
  // from 119 the count can reach 124.
  if (liveEffects >= kMaxEffects) return;
  eng::Rgba sparkColor = flesh ? eng::Rgba{0.7f, 0.05f, 0.05f, 1} : eng::Rgba{1, 0.85f, 0.4f, 1};
  Piece("HitSpark", point + normal * 0.03f, "sphere", eng::Vec3(flesh ? 0.18f : 0.1f), sparkColor,
        flesh ? 0.2f : 1.5f, 0.08f);
  for (int i = 0; i < (flesh ? 2 : 3); ++i) {
    eng::GameObject* s = Piece("HitSpark", point + normal * 0.03f, "sphere", eng::Vec3(0.03f),
                               sparkColor, flesh ? 0.1f : 2.f, 0.25f);
    auto* d = s->GetComponent<ShooterDebris>();
    d->gravity = 9.81f;
    // The vertical scatter is never negative, so sparks lean upwards; off a flat floor they rise
    // at 3 to 5.4 units per second.
    d->velocity = (normal + eng::Vec3(RandomRange(-0.6f, 0.6f), RandomRange(0, 0.8f),
                                      RandomRange(-0.6f, 0.6f))) *
                  3.f;
  }
  if (flesh) return;
  eng::GameObject* mark = Piece("ImpactMark", point + normal * 0.005f, "box",
                                {0.09f, 0.09f, 0.005f}, {0.08f, 0.07f, 0.06f, 1}, 0, 8);
  // The box is thinnest along z, so facing it along the normal lays the mark flat on the surface.
  mark->transform().LookAt(point + normal);
}

}  // namespace fx

}  // namespace shooter
