/*
 * Switches between menu panels of one scene, or loads another scene for free play. The Mode
 * methods store the chosen mode first and then put up the overlay, so the level panel is shown
 * with the new value already set. Despite their names, the wait methods called for panel switches
 * are plain calls that swap the objects and return at once; only waitFree is a coroutine.
 */
#include "game/menus/mode_selection.h"

#include "game/common/scene_objects.h"
#include "game/state/pref_keys.h"

namespace game {

void ModeSelection::Mode1() {
  SetPref(keys::kMode, 1);
  CareerModeFun();
}

// Also bound as an action of its own. Called that way, it opens the mode 1 levels without writing
// kMode, so the stored mode stays what it was.
void ModeSelection::CareerModeFun() {
  Show(Loading);
  waitCareer();
}

void ModeSelection::waitCareer() {
  Show(LSS);
  Show(LSP);
  Hide(Loading);
  Hide(MSS);
  Hide(MSP);
}

void ModeSelection::Mode2() {
  SetPref(keys::kMode, 2);
  Show(Loading);
  waitMode2();
}

void ModeSelection::waitMode2() {
  Show(L2);
  Show(P2);
  Hide(Loading);
  Hide(MSS);
  Hide(MSP);
}

void ModeSelection::Mode3() {
  SetPref(keys::kMode, 3);
  Show(Loading);
  waitMode3();
}

void ModeSelection::waitMode3() {
  Show(L3);
  Show(P3);
  Hide(Loading);
  Hide(MSS);
  Hide(MSP);
}

// Leaves kMode alone and hides neither MSS nor MSP, as the scene change replaces them.
void ModeSelection::FreeModeFun() {
  Show(Loading);
  StartCoroutine(waitFree());
}

// The overlay stays up until the free-play scene takes over.
eng::Task ModeSelection::waitFree() {
  // The coroutine checks this handle again on each frame, so it is held in a member.
  freeLoad_ = eng::scenes::LoadAsync("TrainingMode");
  freeLoad_->allowSceneActivation = true;
  while (!freeLoad_->isDone) co_await eng::NextFrame{};
}

void ModeSelection::Back() {
  Show(Loading);
  waitBack();
}

void ModeSelection::waitBack() {
  Hide(MSP);
  Hide(MSS);
  Show(MMS);
  Show(MMP);
  Hide(Loading);
}

void ModeSelection::Describe(eng::TypeBuilder<ModeSelection>& t) {
  t.Field("LSP", &ModeSelection::LSP)
      .Field("LSS", &ModeSelection::LSS)
      .Field("MSP", &ModeSelection::MSP)
      .Field("MSS", &ModeSelection::MSS)
      .Field("MMS", &ModeSelection::MMS)
      .Field("MMP", &ModeSelection::MMP)
      .Field("L2", &ModeSelection::L2)
      .Field("P2", &ModeSelection::P2)
      .Field("L3", &ModeSelection::L3)
      .Field("P3", &ModeSelection::P3)
      .Field("Loading", &ModeSelection::Loading)
      .Method("Mode1", &ModeSelection::Mode1)
      .Method("CareerModeFun", &ModeSelection::CareerModeFun)
      .Method("waitCareer", &ModeSelection::waitCareer)
      .Method("Mode2", &ModeSelection::Mode2)
      .Method("waitMode2", &ModeSelection::waitMode2)
      .Method("Mode3", &ModeSelection::Mode3)
      .Method("waitMode3", &ModeSelection::waitMode3)
      .Method("FreeModeFun", &ModeSelection::FreeModeFun)
      .Method("Back", &ModeSelection::Back)
      .Method("waitBack", &ModeSelection::waitBack);
}
SF_COMPONENT(ModeSelection);

}  // namespace game
