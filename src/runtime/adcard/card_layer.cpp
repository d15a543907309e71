/*
 * Wraps a device backend and decides, frame by frame, whether input and drawing belong to the
 * world or to a card. Show and End bracket a card and switch the world's pause with it. Pump lets
 * the device fill the input first; without a card it records what the world holds down, and with
 * one it runs the card and then uses that record to filter the input. The card's clock depends on
 * FrameSeconds being called each frame, since Pump adds the value it last returned.
 */
#include "runtime/adcard/card_layer.h"

#include <algorithm>

#include "runtime/core/world.h"

namespace eng::adcard {

namespace {
void SetWorldPaused(bool paused) {
  if (World* w = World::CurrentOrNull()) w->SetPaused(paused);
}
bool IsBackKey(const std::string& key) {
  return key == "escape" || key == "back";
}
}  // namespace

CardLayer::CardLayer(std::unique_ptr<Backend> device) : device_(std::move(device)) {
  ads::SetPresenter(this);
}

// Another layer may have registered itself since; its registration must survive this one's end.
CardLayer::~CardLayer() {
  if (ads::CurrentPresenter() == this) ads::SetPresenter(nullptr);
}

// A second card is refused while one shows, and the current card and its callback stay as they
// are. Clearing closePress_ keeps a press begun on an earlier card from closing this one.
bool CardLayer::Show(ads::Card card) {
  if (showing_) return false;
  card_ = std::move(card);
  elapsed_ = 0;
  closePress_.reset();
  showing_ = true;
  SetWorldPaused(true);
  return true;
}

void CardLayer::End(ads::CardEnd how) {
  showing_ = false;
  SetWorldPaused(false);
  // The callback is moved out and run last because it may call Show at once; any reset after it
  // would wipe the new card.
  auto ended = std::move(card_.ended);
  card_ = ads::Card{};
  if (ended) ended(how);
}

double CardLayer::FrameSeconds() {
  lastFrameSeconds_ = device_->FrameSeconds();
  return lastFrameSeconds_;
}

void CardLayer::Pump(FrameInput& in) {
  device_->Pump(in);
  // A size of zero keeps the last usable one, so the hit test still has a sensible layout.
  if (in.width > 0 && in.height > 0) width_ = in.width, height_ = in.height;
  if (!showing_) {
    Remember(in);
    return;
  }
  // Whatever else resumed the world (the window regaining focus), it stays
  // paused under a card.
  SetWorldPaused(true);
  // The world stands still, so the card keeps its own real time: the
  // length of the frame before this one.
  elapsed_ += lastFrameSeconds_;
  // Input goes before the time check, so a close in the very frame the time runs out counts as
  // Skipped. The showing_ test then keeps End from running twice for one card.
  HandleCardInput(in);
  if (showing_ && elapsed_ >= card_.seconds) End(ads::CardEnd::Finished);
  // Runs even if the card has just ended, so the press or key that closed it does not reach the
  // world.
  PassReleasesOnly(in);
}

// Closing takes a Down and an Up of the same pointer, both on the close button; sliding off before
// release abandons it. A Down anywhere else counts as a click on the card.
void CardLayer::HandleCardInput(const FrameInput& in) {
  CardLayout l = layout();
  for (const PointerEvent& e : in.pointers) {
    if (!showing_) break;
    Vec2 p{e.x, e.y};
    switch (e.phase) {
      case PointerEvent::Phase::Down:
        if (l.close.Contains(p))
          closePress_ = e.id;
        else if (card_.clicked)
          card_.clicked();
        break;
      case PointerEvent::Phase::Up:
        // An empty closePress_ equals no id, so an Up without a matching Down does nothing.
        if (closePress_ == e.id && l.close.Contains(p))
          End(ads::CardEnd::Skipped);
        else if (closePress_ == e.id)
          closePress_.reset();
        break;
      case PointerEvent::Phase::Cancel:
        if (closePress_ == e.id) closePress_.reset();
        break;
      case PointerEvent::Phase::Move:
        break;
    }
  }
  for (const auto& [key, down] : in.keys)
    if (showing_ && down && IsBackKey(key)) End(ads::CardEnd::Skipped);
}

// Rebuilds the input from what the world held before the card. If finger 1 was down in the game
// and finger 2 touches the card, the Up of 1 passes as a Cancel and finger 2's events are dropped.
// Each release is erased from the record, so it passes once.
void CardLayer::PassReleasesOnly(FrameInput& in) {
  std::vector<PointerEvent> pointers;
  for (const PointerEvent& e : in.pointers) {
    bool release = e.phase == PointerEvent::Phase::Up || e.phase == PointerEvent::Phase::Cancel;
    auto it = std::find(worldPointers_.begin(), worldPointers_.end(), e.id);
    if (release && it != worldPointers_.end()) {
      worldPointers_.erase(it);
      PointerEvent moved = e;
      // Released where the world last saw it, so nothing under the card is hit.
      moved.phase = PointerEvent::Phase::Cancel;
      pointers.push_back(moved);
    }
  }
  std::vector<std::pair<std::string, bool>> keys;
  for (const auto& [key, down] : in.keys) {
    auto it = std::find(worldKeys_.begin(), worldKeys_.end(), key);
    if (!down && it != worldKeys_.end()) {
      worldKeys_.erase(it);
      keys.emplace_back(key, false);
    }
  }
  in.pointers = std::move(pointers);
  in.keys = std::move(keys);
  // The world keeps seeing the mouse where it last was, with no movement, buttons or wheel.
  in.mouse = worldMouse_;
  in.mouseDelta = Vec2{0.f};
  in.mouseLeft = in.mouseRight = false;
  in.wheel = 0;
}

// The searches keep each pointer and key in the record once, even when a Down repeats, so one
// release clears it.
void CardLayer::Remember(const FrameInput& in) {
  for (const PointerEvent& e : in.pointers) {
    auto it = std::find(worldPointers_.begin(), worldPointers_.end(), e.id);
    if (e.phase == PointerEvent::Phase::Down && it == worldPointers_.end())
      worldPointers_.push_back(e.id);
    else if ((e.phase == PointerEvent::Phase::Up || e.phase == PointerEvent::Phase::Cancel) &&
             it != worldPointers_.end())
      worldPointers_.erase(it);
  }
  for (const auto& [key, down] : in.keys) {
    auto it = std::find(worldKeys_.begin(), worldKeys_.end(), key);
    if (down && it == worldKeys_.end())
      worldKeys_.push_back(key);
    else if (!down && it != worldKeys_.end())
      worldKeys_.erase(it);
  }
  worldMouse_ = in.mouse;
}

void CardLayer::Present(const RenderFrame& frame) {
  if (!showing_) {
    device_->Present(frame);
    return;
  }
  // The frame is const, so the card is appended to the overlay of a copy.
  RenderFrame covered = frame;
  DrawCard(card_, secondsLeft(), LayoutFor(frame.width, frame.height), covered.overlay);
  device_->Present(covered);
}

std::unique_ptr<Backend> WithAdCards(std::unique_ptr<Backend> device) {
  return std::make_unique<CardLayer>(std::move(device));
}

}  // namespace eng::adcard
