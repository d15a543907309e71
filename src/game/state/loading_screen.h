#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

// Sits on the loading object that a level button shows; loads the chosen
// mission scene 3 seconds later (2 with `networkissue`).
class LoadingScreen : public eng::Component {
 public:
  static inline std::string levelname;
  static inline bool loadmylevel = false;
  float rotationAngle = 0;
  bool networkissue = false;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void adLoaded();
  void loadlevel();
  void waitoloadmylevel();
  static void Describe(eng::TypeBuilder<LoadingScreen>& t);
};

}  // namespace game
