/*
 * Turns text settings into an AdConfig, starting from the defaults and overwriting what the lookup
 * finds. ReadAdConfig wraps the running build's settings as a lookup and hands it to
 * ParseAdConfig, which walks the networks and their ad kinds and gives each value to a small
 * parser. The parsers throw std::invalid_argument with the expected form, and ParseAdConfig
 * rethrows it with the source and the setting's path in front. One bad value therefore ends the
 * whole read.
 */
#include "adnetworks/ad_config.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "platform/app.h"

namespace adnet {

namespace {

constexpr const char* kNetworkNames[kNetworks] = {"A", "B", "C", "D"};

double ParseSeconds(const std::string& text) {
  size_t used = 0;
  double v = 0;
  try {
    v = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // stod stops at the first character it can't use, so the count it reports must cover the text:
  // "5s" uses 1 of 2 characters and is refused. Empty text needs its own test because 0 used
  // equals its size of 0, and isfinite refuses the "inf" and "nan" that stod accepts.
  if (used != text.size() || text.empty() || !std::isfinite(v) || v < 0)
    throw std::invalid_argument("expected a number of seconds (0 or more), got \"" + text + "\"");
  return v;
}

bool ParseBool(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  throw std::invalid_argument("expected true or false, got \"" + text + "\"");
}

// The result goes into playbackFails, so "plays" gives false.
bool ParsePlayback(const std::string& text) {
  if (text == "plays") return false;
  if (text == "fails") return true;
  throw std::invalid_argument("expected \"plays\" or \"fails\", got \"" + text + "\"");
}

}  // namespace

int NetworkIndex(char network) {
  return network >= 'A' && network <= 'D' ? network - 'A' : -1;
}

FillRule ParseFillRule(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  in >> word;
  FillRule rule;
  // Gives an empty string for a missing argument and for a surplus one, so both callers refuse the
  // two cases with a single test.
  auto rest = [&in] {
    std::string r;
    in >> r;
    std::string extra;
    if (in >> extra) r = "";  // more than one argument
    return r;
  };
  if (word == "always" || word == "never") {
    rule.mode = word == "always" ? FillRule::Mode::Always : FillRule::Mode::Never;
    std::string extra;
    if (in >> extra) throw std::invalid_argument("\"" + word + "\" takes nothing after it");
    return rule;
  }
  if (word == "every") {
    std::string n = rest();
    size_t used = 0;
    int v = 0;
    try {
      v = std::stoi(n, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // "every 2.5" is refused here: stoi reads the 2 and uses 1 of 3 characters.
    if (n.empty() || used != n.size() || v < 1)
      throw std::invalid_argument("\"every N\" needs a whole number N of 1 or more, got \"" + text +
                                  "\"");
    rule.mode = FillRule::Mode::Every;
    rule.every = v;
    return rule;
  }
  if (word == "chance") {
    std::string p = rest();
    size_t used = 0;
    double v = -1;
    try {
      v = std::stod(p, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (p.empty() || used != p.size() || !(v >= 0 && v <= 1))
      throw std::invalid_argument("\"chance P\" needs a probability P from 0 to 1, got \"" + text +
                                  "\"");
    rule.mode = FillRule::Mode::Chance;
    rule.chance = v;
    return rule;
  }
  throw std::invalid_argument(
      "expected \"always\", \"never\", \"every N\" or \"chance P\", got \"" + text + "\"");
}

AdConfig ParseAdConfig(const SettingLookup& lookup, const std::string& source) {
  AdConfig config;
  // An absent setting leaves the target at its default.
  auto read = [&](const std::string& path, auto parse, auto& target) {
    std::optional<std::string> text = lookup(path);
    if (!text) return;
    try {
      target = parse(*text);
    } catch (const std::invalid_argument& e) {
      throw std::runtime_error(source + ": " + path + ": " + e.what());
    }
  };
  read("ads.headlessShowSeconds", ParseSeconds, config.headlessShowSeconds);
  for (int n = 0; n < kNetworks; ++n) {
    const std::string base = std::string("ads.") + kNetworkNames[n];
    NetworkConfig& net = config.networks[size_t(n)];
    read(base + ".present", ParseBool, net.present);
    read(base + ".initSeconds", ParseSeconds, net.initSeconds);
    for (Kind kind : {Kind::Banner, Kind::Interstitial, Kind::Video, Kind::Rewarded}) {
      const std::string slot = base + "." + eng::ads::offline::KindName(kind);
      SlotConfig& s = net.slots[size_t(KindIndex(kind))];
      bool offered = eng::ads::offline::Offers(char('A' + n), kind);
      // A setting for a kind the network doesn't offer is an error even if its value is well
      // formed. Once past this loop, the reads below find nothing for such a kind.
      for (const char* key : {".fill", ".loadSeconds", ".showSeconds", ".playback"})
        if (!offered && lookup(slot + key))
          throw std::runtime_error(source + ": " + slot + key + ": network " + kNetworkNames[n] +
                                   " has no " + eng::ads::offline::KindName(kind) + " ads");
      read(slot + ".fill", ParseFillRule, s.fill);
      read(slot + ".loadSeconds", ParseSeconds, s.loadSeconds);
      read(slot + ".showSeconds", ParseSeconds, s.showSeconds);
      read(slot + ".playback", ParsePlayback, s.playbackFails);
    }
  }
  return config;
}

AdConfig ReadAdConfig() {
  // A value no configuration holds marks an absent setting.
  static const std::string kAbsent = "\x01(absent)";
  // kAbsent is static, so the lambda can use it without a capture.
  return ParseAdConfig(
      [](const std::string& path) -> std::optional<std::string> {
        std::string v = eng::app::Setting(path, kAbsent);
        if (v == kAbsent) return std::nullopt;
        return v;
      },
      "config/game.json");
}

}  // namespace adnet
