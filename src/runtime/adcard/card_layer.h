// Puts full-screen ad cards over the game. It sits between the world and
// the device's backend: while a card shows, the world is paused, the
// device's input goes to the card alone (only the releases of what the
// game already held pass, so nothing stays stuck), and the card is drawn
// over whatever the game draws. The card closes itself after its length,
// or earlier by its close button or the back key.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "runtime/adcard/card_layout.h"
#include "runtime/core/backend.h"

namespace eng::adcard {

class CardLayer : public Backend, public ads::Presenter {
 public:
  explicit CardLayer(std::unique_ptr<Backend> device);
  ~CardLayer() override;

  // Presenter
  bool Show(ads::Card card) override;
  bool IsShowing() const override { return showing_; }

  // Backend
  bool Headless() const override { return device_->Headless(); }
  bool TouchFirst() const override { return device_->TouchFirst(); }
  void Pump(FrameInput& in) override;
  double FrameSeconds() override;
  bool WantsRenderFrame() const override { return device_->WantsRenderFrame(); }
  void Present(const RenderFrame& frame) override;
  void PlayOnce(Sound sound, float volume) override { device_->PlayOnce(sound, volume); }
  int StartLoop(Sound sound, float volume) override { return device_->StartLoop(sound, volume); }
  void StopLoop(int handle) override { device_->StopLoop(handle); }
  bool OpenURL(const std::string& url) override { return device_->OpenURL(url); }
  void SetPointerCaptured(bool c) override { device_->SetPointerCaptured(c); }
  void SetBusyIndicator(bool on) override { device_->SetBusyIndicator(on); }
  bool CanVibrate() const override { return device_->CanVibrate(); }
  void Vibrate(float strength, float seconds) override { device_->Vibrate(strength, seconds); }

  Backend& device() { return *device_; }
  // The card on screen, its seconds left and where its parts are.
  const ads::Card* card() const { return showing_ ? &card_ : nullptr; }
  double secondsLeft() const { return card_.seconds - elapsed_; }
  CardLayout layout() const { return LayoutFor(width_, height_); }

 private:
  void HandleCardInput(const FrameInput& in);
  void PassReleasesOnly(FrameInput& in);
  void Remember(const FrameInput& in);
  void End(ads::CardEnd how);

  std::unique_ptr<Backend> device_;
  bool showing_ = false;
  ads::Card card_;
  double elapsed_ = 0;
  double lastFrameSeconds_ = 0;
  int width_ = 1280, height_ = 800;
  std::optional<int64_t> closePress_;
  // What the world holds down, so that only its releases pass during a card.
  std::vector<int64_t> worldPointers_;
  std::vector<std::string> worldKeys_;
  Vec2 worldMouse_{0.f};
};

// Wraps a device's backend so the game's ads can cover the screen.
std::unique_ptr<Backend> WithAdCards(std::unique_ptr<Backend> device);

}  // namespace eng::adcard
