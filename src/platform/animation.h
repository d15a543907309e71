// Animation states played by name or by the hash of their full path
// ("Base Layer.LevelsSelectBGincomingAnimation"). Clips are data
// (assets/animations.json): keyframed offsets of position and opacity.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace eng {

class Animator : public Component {
 public:
  std::vector<std::string> states;  // clip names this animator can play
  std::string defaultState;         // played when the object becomes active
  std::string layer = "Base Layer";

  static int StringToHash(std::string_view text);
  void Play(std::string_view state);
  void Play(int fullPathHash);
  void PlayState(const std::string& state) { Play(std::string_view(state)); }
  const std::string& currentState() const { return current_; }
  bool isPlaying() const;
  float normalizedTime() const;

  void OnEnable() override;
  void LateUpdate() override;
  static void Describe(TypeBuilder<Animator>& t);

 private:
  void Apply();
  std::string current_;
  double startedAt_ = -1;
  Vec2 restUi_{0.f};
  Vec3 restLocal_{0.f};
  bool haveRest_ = false;
};

}  // namespace eng
