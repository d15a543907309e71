#pragma once

#include "platform/engine.h"

namespace game {

// The minimap on/off picture: shows the saved "minimap" setting and turns
// it over on a press. The setting is only stored and shown.
class MiniMapController : public eng::Component {
 public:
  eng::Picture OnTexture;
  eng::Picture OffTexture;
  eng::Sound btnClick;

  // Writes the setting's first-use value (on) while it was never set. The
  // HUD calls it as the mission scene is made: the store syncs each write to
  // disk, and the toggle's own start falls in the frame the HUD appears in.
  static void GiveStartingValue();

  void Start() override;
  void Update() override;
  void OnPointerDown() override;
  static void Describe(eng::TypeBuilder<MiniMapController>& t);

 private:
  void ShowSetting();
};

}  // namespace game
