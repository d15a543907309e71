// What the four offline networks share: the settings, the switches that
// scenarios flip, the loads in flight, the queue of events waiting for the
// main loop, and the record of every ad that came on screen.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "adnetworks/ad_config.h"
#include "platform/ad_networks.h"

namespace adnet {

enum class Forced { No, Ready, NotReady };

// One request for an ad: answered (filled or not) `readyAt`, in real time.
class Load {
 public:
  Load(char network, Kind kind, std::function<void(bool filled)> answered);
  ~Load();
  Load(const Load&) = delete;
  Load& operator=(const Load&) = delete;

  char network() const { return network_; }
  Kind kind() const { return kind_; }
  // A fresh request: decides the answer and when it comes. A request that
  // cannot fill (no ad unit id) is still answered, with no fill.
  void Request(bool canFill = true, double extraDelay = 0);
  // Nothing in flight or loaded any more (the ad was shown).
  void Spend() { active_ = false; }
  bool active() const { return active_; }
  bool loaded() const;
  // Requested and not answered yet.
  bool pending() const;
  // Called by the module: fires the answer once it is due.
  void Poll();

 private:
  char network_;
  Kind kind_;
  std::function<void(bool)> answered_;
  bool active_ = false;
  bool fills_ = false;
  bool answerGiven_ = false;
  double readyAt_ = 0;
};

class Offline {
 public:
  static Offline& Get();

  const AdConfig& config();
  bool Present(char network);
  const SlotConfig& Slot(char network, Kind kind);
  double Now() const;

  Forced forced(char network, Kind kind) const;
  // A scenario's forced answer (ready or not), if one stands for this slot.
  std::optional<bool> ForcedAnswer(char network, Kind kind) const {
    Forced f = forced(network, kind);
    if (f == Forced::No) return std::nullopt;
    return f == Forced::Ready;
  }
  void Force(char network, Kind kind, bool ready);
  void ForceFailure(char network, Kind kind, bool fails) {
    failures_[Index(network, kind)] = fails;
  }
  void ForceShowSeconds(double s) { showSeconds_ = s; }
  void SetSeed(unsigned seed) { seed_ = seed, rngReady_ = false; }

  // Decides whether a new request of that network and kind fills.
  bool DecideFill(char network, Kind kind);
  double ShowSeconds(char network, Kind kind);
  bool PlaybackFails(char network, Kind kind);

  // Puts a card on screen and records it. False when another card is on
  // screen (nothing happens then). `ended` runs from DeliverCallbacks.
  bool ShowCard(char network, Kind kind, const std::string& placement, std::function<void()> opened,
                std::function<void(eng::ads::CardEnd)> ended, std::function<void()> clicked = {});
  void RecordBanner();
  // The game asked for an ad of that kind to be shown, whether one came or not.
  void RecordRequest(char network, Kind kind);
  const std::vector<eng::ads::offline::ShownAd>& requested() const { return requested_; }

  void Queue(std::function<void()> callback) { queue_.push_back(std::move(callback)); }
  void Deliver();

  void Track(Load* load) { loads_.push_back(load); }
  void Untrack(Load* load);

  std::vector<eng::ads::offline::ShownAd>& shown() { return shown_; }
  void Reset();
  // Networks forget their own state on Reset.
  void OnReset(std::function<void()> fn) { resetters_.push_back(std::move(fn)); }

  eng::ads::Presenter* presenter = nullptr;

 private:
  static int Index(char network, Kind kind) {
    return NetworkIndex(network) * kKinds + KindIndex(kind);
  }
  void Record(char network, Kind kind, const std::string& placement, bool played);

  bool loaded_ = false;
  AdConfig config_;
  Forced forced_[kNetworks * kKinds] = {};
  bool failures_[kNetworks * kKinds] = {};
  int requests_[kNetworks * kKinds] = {};
  double showSeconds_ = -1;
  unsigned seed_ = 1;
  bool rngReady_ = false;
  std::mt19937 rng_;
  std::vector<std::function<void()>> queue_;
  std::vector<Load*> loads_;
  std::vector<eng::ads::offline::ShownAd> shown_;
  std::vector<eng::ads::offline::ShownAd> requested_;  // played is false: only asked for
  std::vector<std::function<void()>> resetters_;
};

}  // namespace adnet
