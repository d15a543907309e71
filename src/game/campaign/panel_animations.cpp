/*
 * Plays the incoming and outgoing animations of panels on request from outside. Both component
 * types look up the Animator on their own object, in Start or at the first request if that comes
 * earlier, and keep it in anim. CampaignPanelAnimation gets its state names from IncomingState and
 * OutgoingState, LevelAnimationLoader from its two fields.
 */
#include "game/campaign/panel_animations.h"

#include <string>

namespace game {

void CampaignPanelAnimation::Start() {
  anim = GetComponent<eng::Animator>();
}

void CampaignPanelAnimation::PlayState(std::string_view state) {
  // The tab menu may call before this panel ever started (its object was
  // hidden); the animator is on the same object either way.
  if (!anim) anim = GetComponent<eng::Animator>();
  // An object without an Animator skips the animation, and the lookup is tried again at the next
  // call.
  if (anim) anim->Play(state);
}

void CampaignPanelAnimation::loadAnimation() {
  PlayState(IncomingState());
}
void CampaignPanelAnimation::stopanimation() {
  PlayState(OutgoingState());
}

void CampaignPanelAnimation::Describe(eng::TypeBuilder<CampaignPanelAnimation>& t) {
  t.Field("anim", &CampaignPanelAnimation::anim)
      .Method("loadAnimation", &CampaignPanelAnimation::loadAnimation)
      .Method("stopanimation", &CampaignPanelAnimation::stopanimation);
}

void LevelAnimationLoader::Start() {
  anim = GetComponent<eng::Animator>();
}

void LevelAnimationLoader::loadAnimation() {
  // The same late lookup as in PlayState: a call that comes before Start still finds the animator.
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->Play(incoming);
}

void LevelAnimationLoader::stopanimation() {
  if (!anim) anim = GetComponent<eng::Animator>();
  if (anim) anim->Play(outgoing);
}

void LevelAnimationLoader::Describe(eng::TypeBuilder<LevelAnimationLoader>& t) {
  // Because incoming and outgoing are registered as fields, one component type can serve panels
  // with different state names.
  t.Field("anim", &LevelAnimationLoader::anim)
      .Field("incoming", &LevelAnimationLoader::incoming)
      .Field("outgoing", &LevelAnimationLoader::outgoing)
      .Method("loadAnimation", &LevelAnimationLoader::loadAnimation)
      .Method("stopanimation", &LevelAnimationLoader::stopanimation);
}

SF_COMPONENT(CampaignPanelAnimation);
SF_COMPONENT_WITH_BASE(compaign1Animation, CampaignPanelAnimation);
SF_COMPONENT_WITH_BASE(compaign2Animation, CampaignPanelAnimation);
SF_COMPONENT_WITH_BASE(compaign3Animation, CampaignPanelAnimation);
SF_COMPONENT_WITH_BASE(Compaign4Animation, CampaignPanelAnimation);
SF_COMPONENT(LevelAnimationLoader);

}  // namespace game
