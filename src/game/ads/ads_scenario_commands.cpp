// Scenario commands of the ad networks:
//   ads NETWORK KIND ready|notready|fails|plays
//   ads show-seconds SECONDS|settings
//   expect ad NETWORK KIND      (came on screen since the last mark)
//   expect no-ad                (nothing came on screen since the last mark)
//   expect ad-requests NETWORK KIND OP N   (times the game asked for one, since the mark)
//   expect ad-shows NETWORK KIND OP N      (times one came on screen, since the mark)
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "scenario/extensions.h"

namespace game {
namespace {

namespace offline = eng::ads::offline;
using Args = std::vector<std::string>;

// Lengths of the offline networks' two logs at the last mark. Records from these indexes on count
// as "since the mark"; before a first mark both are 0, so the whole log counts.
size_t g_shownAtMark = 0;
size_t g_requestedAtMark = 0;

// Returns an empty string when the pair is valid, otherwise the message to show. The length test
// comes first so that network[0] is only read from a one-letter name. `kind` may be null when the
// caller only validates, and it is written only on success.
std::string CheckNetworkKind(const std::string& network, const std::string& kindText,
                             offline::Kind* kind) {
  if (network.size() != 1 || network[0] < 'A' || network[0] > 'D')
    return "unknown ad network \"" + network + "\" (A, B, C or D)";
  offline::Kind k;
  if (!offline::ParseKind(kindText, k))
    return "unknown ad kind \"" + kindText + "\" (banner, interstitial, video or rewarded)";
  if (!offline::Offers(network[0], k)) return "network " + network + " has no " + kindText + " ads";
  if (kind) *kind = k;
  return "";
}

// The whole text must be a number that is not negative: "2.5" gives 2.5, while "2s" stops at the s
// and is refused, as are "-1" and an empty text.
bool ParseSeconds(const std::string& text, double* seconds) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || v < 0) return false;
  if (seconds) *seconds = v;
  return true;
}

// The two-word show-seconds form is tested first. With any other number of words it falls through
// to the general form: three words starting with show-seconds are reported as an unknown network.
std::string CheckAds(const Args& a) {
  if (a.size() == 2 && a[0] == "show-seconds") {
    if (a[1] == "settings" || ParseSeconds(a[1], nullptr)) return "";
    return "show-seconds takes a number of seconds or \"settings\", got \"" + a[1] + "\"";
  }
  if (a.size() != 3)
    return "expected \"ads NETWORK KIND ready|notready|fails|plays\" or \"ads show-seconds S\"";
  if (std::string fault = CheckNetworkKind(a[0], a[1], nullptr); !fault.empty()) return fault;
  if (a[2] != "ready" && a[2] != "notready" && a[2] != "fails" && a[2] != "plays")
    return "expected ready, notready, fails or plays, got \"" + a[2] + "\"";
  return "";
}

// Indexes its arguments and ignores the result of CheckNetworkKind, so it relies on CheckAds
// having accepted the same arguments. The other Run functions depend on their own checks in the
// same way.
scenario::ExtensionOutcome RunAds(const Args& a) {
  if (a[0] == "show-seconds") {
    // "settings" leaves -1 in place, a value that ParseSeconds never yields because it refuses
    // negatives.
    double s = -1;
    if (a[1] != "settings") ParseSeconds(a[1], &s);
    offline::ForceShowSeconds(s);
    return {};
  }
  offline::Kind kind;
  CheckNetworkKind(a[0], a[1], &kind);
  // Two separate switches: ready and notready set readiness, while fails and plays set whether a
  // show fails. "plays" passes false and so undoes an earlier "fails" without touching readiness.
  if (a[2] == "ready" || a[2] == "notready")
    offline::Force(a[0][0], kind, a[2] == "ready");
  else
    offline::ForceFailure(a[0][0], kind, a[2] == "fails");
  return {};
}

// Keeps only records marked as played. The pointers refer into the offline log, so use them at
// once and do not hold them while further ads may be logged.
std::vector<const offline::ShownAd*> ShownSinceMark() {
  std::vector<const offline::ShownAd*> out;
  const auto& shown = offline::Shown();
  for (size_t i = g_shownAtMark; i < shown.size(); ++i)
    if (shown[i].played) out.push_back(&shown[i]);
  return out;
}

// Names every ad found, as letter and kind parted by commas, so that a failed expectation shows
// what came up instead.
std::string Describe(const std::vector<const offline::ShownAd*>& ads) {
  if (ads.empty()) return "no ad";
  std::string text;
  for (const offline::ShownAd* ad : ads) {
    if (!text.empty()) text += ", ";
    text += std::string(1, ad->network) + " " + offline::KindName(ad->kind);
  }
  return text;
}

std::string CheckExpectAd(const Args& a) {
  if (a.size() != 2) return "expected \"expect ad NETWORK KIND\"";
  return CheckNetworkKind(a[0], a[1], nullptr);
}

// One match is enough; other ads since the mark do not make it fail.
scenario::ExtensionOutcome RunExpectAd(const Args& a) {
  offline::Kind kind;
  CheckNetworkKind(a[0], a[1], &kind);
  auto ads = ShownSinceMark();
  bool ok = false;
  for (const offline::ShownAd* ad : ads) ok = ok || (ad->network == a[0][0] && ad->kind == kind);
  return {ok, "network " + a[0] + "'s " + a[1] + " on screen since the mark", Describe(ads)};
}

scenario::ExtensionOutcome RunExpectNoAd(const Args&) {
  auto ads = ShownSinceMark();
  return {ads.empty(), "no ad since the mark", Describe(ads)};
}

const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">="};

// Checks the count before the run parses it again: "3" passes, "3x" and "-1" do not. The operator
// is compared by content, because a[2] is a std::string.
std::string CheckCount(const Args& a) {
  if (a.size() != 4) return "expected NETWORK KIND OP N";
  if (std::string fault = CheckNetworkKind(a[0], a[1], nullptr); !fault.empty()) return fault;
  if (std::find(std::begin(kOps), std::end(kOps), a[2]) == std::end(kOps))
    return "expected one of == != < <= > >=, got \"" + a[2] + "\"";
  char* end = nullptr;
  long n = std::strtol(a[3].c_str(), &end, 10);
  if (a[3].empty() || *end != '\0' || n < 0)
    return "the count must be a whole number, got \"" + a[3] + "\"";
  return "";
}

// How many of `records` since `from` are of that network and kind.
scenario::ExtensionOutcome Count(const Args& a, const std::vector<offline::ShownAd>& records,
                                 size_t from, bool played, const std::string& what) {
  offline::Kind kind;
  CheckNetworkKind(a[0], a[1], &kind);
  // Each comparison adds 0 or 1. `played` must match exactly: requests count records with it
  // false, shows count those with it true. With two matching records and "== 2" the expectation
  // holds, and the 2 is also reported as the actual value.
  long n = 0;
  for (size_t i = from; i < records.size(); ++i)
    n += records[i].network == a[0][0] && records[i].kind == kind && records[i].played == played;
  long want = std::strtol(a[3].c_str(), nullptr, 10);
  return {
      scenario::CompareCount(n, a[2], want),
      "network " + a[0] + "'s " + a[1] + " " + what + " " + a[2] + " " + a[3] + " since the mark",
      std::to_string(n)};
}

scenario::ExtensionOutcome RunAdRequests(const Args& a) {
  return Count(a, offline::Requested(), g_requestedAtMark, false, "asked for");
}

scenario::ExtensionOutcome RunAdShows(const Args& a) {
  return Count(a, offline::Shown(), g_shownAtMark, true, "on screen");
}

// Registration runs as this variable is initialised. The && chain stops at the first call that
// returns false, so the later commands and the mark handler would then not be registered.
[[maybe_unused]] const bool g_registered =
    scenario::RegisterCommand("ads", {CheckAds, RunAds, false}) &&
    scenario::RegisterCommand("expect ad", {CheckExpectAd, RunExpectAd, true}) &&
    scenario::RegisterCommand(
        "expect no-ad",
        {[](const Args& a) { return a.empty() ? std::string() : "expect no-ad takes nothing"; },
         RunExpectNoAd, true}) &&
    scenario::RegisterCommand("expect ad-requests", {CheckCount, RunAdRequests, true}) &&
    scenario::RegisterCommand("expect ad-shows", {CheckCount, RunAdShows, true}) &&
    scenario::OnMark([] {
      g_shownAtMark = offline::Shown().size();
      g_requestedAtMark = offline::Requested().size();
    });

}  // namespace
}  // namespace game
