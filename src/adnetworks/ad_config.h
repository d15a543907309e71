// The offline networks' settings, read from the "ads" section of the
// build's configuration file: which networks are there, how they fill
// requests, how long loads and shows take.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/ad_networks.h"

namespace adnet {

using Kind = eng::ads::offline::Kind;
constexpr int kKinds = 4;
constexpr int KindIndex(Kind k) {
  return static_cast<int>(k);
}
constexpr int kNetworks = 4;
// 'A'..'D' to 0..3, -1 for anything else.
int NetworkIndex(char network);

struct FillRule {
  enum class Mode { Always, Never, Every, Chance } mode = Mode::Always;
  int every = 1;      // Every: the n-th, 2n-th, ... request fills
  double chance = 1;  // Chance: each request fills with this probability
};

struct SlotConfig {
  FillRule fill;
  double loadSeconds = 1;  // real seconds from the request to the answer
  double showSeconds = 5;  // how long a full-screen ad of this kind runs
  bool playbackFails = false;
};

struct NetworkConfig {
  bool present = false;
  std::array<SlotConfig, kKinds> slots;
  double initSeconds = 0.5;  // network D: from Initialize to initialised
};

struct AdConfig {
  std::array<NetworkConfig, kNetworks> networks;
  double headlessShowSeconds = -1;  // >= 0: every card's length without a window
};

// Looks a setting up by dotted path; nullopt when it is absent.
using SettingLookup = std::function<std::optional<std::string>(const std::string& path)>;

// Throws std::runtime_error naming `source`, the setting and the fault; a
// bad section yields no configuration at all.
AdConfig ParseAdConfig(const SettingLookup& lookup, const std::string& source);
// From the running build's settings.
AdConfig ReadAdConfig();

// "always", "never", "every N", "chance P"; throws std::invalid_argument.
FillRule ParseFillRule(const std::string& text);

}  // namespace adnet
