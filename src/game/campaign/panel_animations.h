// The incoming and outgoing animations of the campaign map's panels: one
// component per campaign level panel and one for the level screen's
// background. The tab menu plays them when it switches tabs.
#pragma once

#include <string_view>

#include "platform/engine.h"

namespace game {

// Plays two named states on the animator of its own object.
class CampaignPanelAnimation : public eng::Component {
 public:
  eng::Animator* anim = nullptr;

  void Start() override;
  void loadAnimation();
  void stopanimation();
  virtual std::string_view IncomingState() const = 0;
  virtual std::string_view OutgoingState() const = 0;
  static void Describe(eng::TypeBuilder<CampaignPanelAnimation>& t);

 private:
  void PlayState(std::string_view state);
};

class compaign1Animation : public CampaignPanelAnimation {
 public:
  std::string_view IncomingState() const override { return "Compaign1incoming"; }
  std::string_view OutgoingState() const override { return "Compaign1outgoing"; }
  static void Describe(eng::TypeBuilder<compaign1Animation>&) {}
};

class compaign2Animation : public CampaignPanelAnimation {
 public:
  std::string_view IncomingState() const override { return "Compaign2incoming"; }
  std::string_view OutgoingState() const override { return "Compaign2outgoing"; }
  static void Describe(eng::TypeBuilder<compaign2Animation>&) {}
};

class compaign3Animation : public CampaignPanelAnimation {
 public:
  std::string_view IncomingState() const override { return "Compaign3incoming"; }
  std::string_view OutgoingState() const override { return "Compaign3outgoing"; }
  static void Describe(eng::TypeBuilder<compaign3Animation>&) {}
};

// Campaign 4's panel reuses campaign 3's states, so its animator must offer
// them under those names.
class Compaign4Animation : public CampaignPanelAnimation {
 public:
  std::string_view IncomingState() const override { return "Compaign3incoming"; }
  std::string_view OutgoingState() const override { return "Compaign3outgoing"; }
  static void Describe(eng::TypeBuilder<Compaign4Animation>&) {}
};

// The level screen's background, played by state hash on the base layer.
class LevelAnimationLoader : public eng::Component {
 public:
  eng::Animator* anim = nullptr;
  int incoming = eng::Animator::StringToHash("Base Layer.LevelsSelectBGincomingAnimation");
  int outgoing = eng::Animator::StringToHash("Base Layer.LevelsSelectBGOutgoingAnimation");

  void Start() override;
  void loadAnimation();
  void stopanimation();
  static void Describe(eng::TypeBuilder<LevelAnimationLoader>& t);
};

}  // namespace game
