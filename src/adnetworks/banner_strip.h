// The banner of network A as the player sees it: a strip at one of six
// screen positions over the game, kept across scene changes.
#pragma once

#include "platform/ad_networks.h"
#include "platform/engine.h"

namespace adnet {

class BannerStrip {
 public:
  BannerStrip(eng::ads::AdSize size, eng::ads::BannerPosition position);
  ~BannerStrip();
  BannerStrip(const BannerStrip&) = delete;
  BannerStrip& operator=(const BannerStrip&) = delete;

  void SetVisible(bool visible);
  bool visible() const;
  // Null once the world has removed the object (end of the run).
  eng::GameObject* object() const { return object_; }

 private:
  friend class BannerStripLink;
  eng::GameObject* object_ = nullptr;
};

// Sits on the strip's object so the strip learns when the world removes it.
class BannerStripLink : public eng::Component {
 public:
  BannerStrip* owner = nullptr;
  ~BannerStripLink() override;
  static void Describe(eng::TypeBuilder<BannerStripLink>&) {}
};

}  // namespace adnet
