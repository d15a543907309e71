/*
 * Builds a pair of markers for each tagged object once, just after Awake, and from two seconds on
 * picks one of each pair to show every frame by switching layers. The two marker lists run in
 * parallel: entry i of both belongs to the same enemy. Each marker links back to the radar, so
 * whichever is destroyed first tells the other.
 */
#include "game/mission/radar.h"

#include <algorithm>

namespace game {

namespace {
// An object queued for destruction still has a non-null pointer, so both are tested.
bool Alive(eng::GameObject* o) {
  return o && !o->pendingDestroy();
}
}  // namespace

void RadarMarkerLink::OnDestroy() {
  if (owner) owner->Forget(gameObject());
}

void Radar::Forget(eng::GameObject* marker) {
  // The entry is nulled, not erased, since erasing would shift later entries and break the pairing
  // by index. The cast gives std::replace two values of one type.
  std::replace(radarobjects.begin(), radarobjects.end(), marker, (eng::GameObject*)nullptr);
  std::replace(borderobjects.begin(), borderobjects.end(), marker, (eng::GameObject*)nullptr);
}

void Radar::OnDestroy() {
  for (auto* list : {&radarobjects, &borderobjects})
    for (eng::GameObject* m : *list)
      if (m)
        if (auto* link = m->GetComponent<RadarMarkerLink>()) link->owner = nullptr;
}

void Radar::Awake() {
  startradar = false;
  StartCoroutine(StartAfterDelay());
  Invoke("callFunction", 0);
}

eng::Task Radar::StartAfterDelay() {
  co_await eng::WaitSeconds{2};
  startradar = true;
}

void Radar::callFunction() {
  trackedobjects = eng::FindGameObjectsWithTag("Flesh");
  createRadarObjects();
}

eng::GameObject* Radar::Marker(eng::GameObject* on) {
  eng::GameObject* m =
      eng::Instantiate(radarprefab, on->transform().position(), eng::Quat(1, 0, 0, 0));
  m->SetParent(on, true);
  m->AddComponent<RadarMarkerLink>()->owner = this;
  // The template waits inactive so that it is never mistaken for a marker.
  m->SetActive(true);
  return m;
}

void Radar::createRadarObjects() {
  radarobjects.clear();
  borderobjects.clear();
  if (!radarprefab) return;
  for (eng::GameObject* tracked : trackedobjects) {
    // Skipping here, before either list grows, keeps both the same length.
    if (!Alive(tracked)) continue;
    eng::GameObject* own = Marker(tracked);
    own->SetName("radarprefab");
    radarobjects.push_back(own);
    borderobjects.push_back(Marker(tracked));
  }
}

void Radar::DestroypreviousRadarPrefabs() {
  radarprefabname = eng::FindGameObjectsWithTag("radarprefab");
  for (eng::GameObject* o : radarprefabname) eng::Destroy(o);
}

void Radar::Update() {
  if (!startradar) return;
  // A marker is gone once its enemy's object has been destroyed.
  static const int kShown = eng::LayerFromName("Radar");
  static const int kHidden = eng::LayerFromName("Invisible");
  const eng::Vec3 centre = transform().position();
  // Both lists are also exposed as fields, so the shorter one bounds the loop.
  const size_t n = std::min(radarobjects.size(), borderobjects.size());
  for (size_t i = 0; i < n; ++i) {
    eng::GameObject* own = radarobjects[i];
    eng::GameObject* border = borderobjects[i];
    if (!Alive(own) || !Alive(border)) continue;
    // Measured from the marker riding on the enemy, as the border one gets moved. Height counts
    // too.
    const float d = glm::distance(own->transform().position(), centre);
    // An enemy at exactly switchDistance counts as within range.
    if (d <= switchDistance) {
      border->SetLayer(kHidden);
      own->SetLayer(kShown);
    } else {
      eng::Vec3 direction = own->transform().position() - centre;
      if (helptransform) {
        // The bearing is taken from where the helper stands, not from the centre.
        helptransform->transform().LookAt(own->transform().position());
        direction = helptransform->transform().forward();
      } else {
        // The distance exceeds switchDistance here, so with a range of zero or more the vector has
        // a length to divide by.
        direction = glm::normalize(direction);
      }
      // The border marker is a child of the enemy and moves along with him, so it is put back each
      // frame. With the centre at x = 10, a range of 30 and an enemy at x = 60, it lands at x =
      // 40.
      border->transform().SetPosition(centre + switchDistance * direction);
      border->SetLayer(kShown);
      own->SetLayer(kHidden);
    }
  }
}

void Radar::Describe(eng::TypeBuilder<Radar>& t) {
  t.Field("trackedobjects", &Radar::trackedobjects)
      .Field("radarobjects", &Radar::radarobjects)
      .Field("borderobjects", &Radar::borderobjects)
      .Field("radarprefab", &Radar::radarprefab)
      .Field("switchDistance", &Radar::switchDistance)
      .Field("helptransform", &Radar::helptransform)
      .Field("radarprefabname", &Radar::radarprefabname)
      .Field("startradar", &Radar::startradar)
      .Method("callFunction", &Radar::callFunction)
      .Method("createRadarObjects", &Radar::createRadarObjects)
      .Method("DestroypreviousRadarPrefabs", &Radar::DestroypreviousRadarPrefabs);
}
SF_COMPONENT(Radar);
SF_COMPONENT(RadarMarkerLink);

}  // namespace game
