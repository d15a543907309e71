/*
 * Simulates ad networks inside the process, with one shared Offline object behind every call. A
 * Load gets its fill decision and due time when it is requested, and its answer is fired by a
 * later Poll once that time has come. Deliver is the pump: it polls the tracked loads, then runs
 * the queued callbacks, so what a card reports reaches the game from there and not from inside
 * ShowCard. Forced answers take precedence over the configured rules, both when a request is
 * decided and when a load is queried, until Reset clears them.
 */
#include "adnetworks/offline_state.h"

#include <algorithm>
#include <stdexcept>

#include "platform/app.h"
#include "platform/time.h"

namespace adnet {

// ------------------------------------------------------------------ Load

Load::Load(char network, Kind kind, std::function<void(bool)> answered)
    : network_(network), kind_(kind), answered_(std::move(answered)) {
  // Offline keeps this raw pointer until the destructor takes it out, which is why a Load cannot
  // be copied.
  Offline::Get().Track(this);
}

Load::~Load() {
  Offline::Get().Untrack(this);
}

// A new request replaces one still in flight: the earlier answer is dropped and a single one
// comes, at the new time.
void Load::Request(bool canFill, double extraDelay) {
  Offline& off = Offline::Get();
  active_ = true;
  answerGiven_ = false;
  // DecideFill stands first so that a request that cannot fill is still counted; after canFill it
  // would be skipped, shifting the Every count and the random sequence.
  fills_ = off.DecideFill(network_, kind_) && canFill;
  readyAt_ = off.Now() + extraDelay + off.Slot(network_, kind_).loadSeconds;
}

bool Load::loaded() const {
  if (!active_) return false;
  // Looked up at query time, so forcing an answer changes a load already in flight. An inactive
  // load stays unloaded even when Ready is forced.
  if (auto forced = Offline::Get().ForcedAnswer(network_, kind_)) return *forced;
  return fills_ && Offline::Get().Now() >= readyAt_;
}

bool Load::pending() const {
  return active_ && Offline::Get().forced(network_, kind_) == Forced::No &&
         Offline::Get().Now() < readyAt_;
}

void Load::Poll() {
  if (!active_ || answerGiven_) return;
  Forced f = Offline::Get().forced(network_, kind_);
  if (f == Forced::No && Offline::Get().Now() < readyAt_) return;
  // Set before the callback, which may call Request again: that clears the flag, and setting it
  // afterwards would swallow the new request's answer.
  answerGiven_ = true;
  bool filled = f == Forced::Ready || (f == Forced::No && fills_);
  if (answered_) answered_(filled);
}

// --------------------------------------------------------------- Offline

Offline& Offline::Get() {
  // Never destroyed: ads held in class-wide slots of the game outlive every
  // function-local static.
  static Offline* instance = new Offline;
  return *instance;
}

const AdConfig& Offline::config() {
  if (!loaded_) {
    // Set before reading, so a failed read is not retried, and its warning not repeated, until
    // Reset.
    loaded_ = true;
    try {
      config_ = ReadAdConfig();
    } catch (const std::exception& e) {
      config_ = AdConfig{};
      eng::app::LogWarning(std::string(e.what()) + " (no ad network is present in this run)");
    }
  }
  return config_;
}

bool Offline::Present(char network) {
  int n = NetworkIndex(network);
  return n >= 0 && config().networks[size_t(n)].present;
}

const SlotConfig& Offline::Slot(char network, Kind kind) {
  // The network must be a known one: a negative index turns into a huge size_t here. Present makes
  // that check.
  return config().networks[size_t(NetworkIndex(network))].slots[size_t(KindIndex(kind))];
}

double Offline::Now() const {
  return eng::time::RealtimeSinceStartup();
}

Forced Offline::forced(char network, Kind kind) const {
  return forced_[Index(network, kind)];
}

void Offline::Force(char network, Kind kind, bool ready) {
  if (NetworkIndex(network) < 0)
    throw std::invalid_argument(std::string("there is no ad network ") + network);
  if (!eng::ads::offline::Offers(network, kind))
    throw std::invalid_argument(std::string("network ") + network + " has no " +
                                eng::ads::offline::KindName(kind) + " ads");
  // There is no call that lifts a single forced answer; only Reset puts the slot back to No.
  forced_[Index(network, kind)] = ready ? Forced::Ready : Forced::NotReady;
}

bool Offline::DecideFill(char network, Kind kind) {
  // Returns before the counter and the generator are touched, so forced requests do not disturb
  // the pattern of the others.
  if (auto answer = ForcedAnswer(network, kind)) return *answer;
  if (!Present(network)) return false;
  const FillRule& rule = Slot(network, kind).fill;
  // Counted from 1 for each network and kind: with `every` 3, requests 3, 6 and 9 fill.
  int count = ++requests_[Index(network, kind)];
  switch (rule.mode) {
    case FillRule::Mode::Always:
      return true;
    case FillRule::Mode::Never:
      return false;
    case FillRule::Mode::Every:
      return count % rule.every == 0;
    case FillRule::Mode::Chance: {
      // Seeded at the first draw, so a seed set beforehand takes effect. SetSeed and Reset clear
      // the flag, and the same seed then replays the same draws.
      if (!rngReady_) {
        rng_.seed(seed_);
        rngReady_ = true;
      }
      return std::uniform_real_distribution<double>(0, 1)(rng_) < rule.chance;
    }
  }
  return false;
}

double Offline::ShowSeconds(char network, Kind kind) {
  // Negative means not forced, so a forced 0 is honoured. Next comes the headless setting, and the
  // slot's own length is the last resort.
  if (showSeconds_ >= 0) return showSeconds_;
  if (eng::app::IsHeadless() && config().headlessShowSeconds >= 0)
    return config().headlessShowSeconds;
  return Slot(network, kind).showSeconds;
}

bool Offline::PlaybackFails(char network, Kind kind) {
  // ForceFailure can add a failure but not lift one: with playbackFails configured, the ad fails
  // even after it is called with false.
  return failures_[Index(network, kind)] || Slot(network, kind).playbackFails;
}

void Offline::RecordRequest(char network, Kind kind) {
  eng::ads::offline::ShownAd ask;
  ask.frame = eng::time::FrameCount();
  ask.network = network;
  ask.kind = kind;
  ask.played = false;
  requested_.push_back(ask);
}

void Offline::Record(char network, Kind kind, const std::string& placement, bool played) {
  eng::ads::offline::ShownAd ad;
  ad.frame = eng::time::FrameCount();
  ad.network = network;
  ad.kind = kind;
  ad.placement = placement;
  ad.played = played;
  // Playback failures are entered here too, with `played` false, so the size of this list is not
  // the number of ads seen.
  shown_.push_back(ad);
  std::string line =
      std::string("Ad network ") + network + ": " + eng::ads::offline::KindName(kind) +
      (placement.empty() ? "" : " \"" + placement + "\"") + (played ? " shown" : " failed to play");
  eng::app::Log(line);
}

void Offline::RecordBanner() {
  Record('A', Kind::Banner, "", true);
}

bool Offline::ShowCard(char network, Kind kind, const std::string& placement,
                       std::function<void()> opened, std::function<void(eng::ads::CardEnd)> ended,
                       std::function<void()> clicked) {
  if (PlaybackFails(network, kind)) {
    Record(network, kind, placement, false);
    Queue([ended] {
      if (ended) ended(eng::ads::CardEnd::Failed);
    });
    // True although nothing came on screen: the attempt is used up and its Failed end is queued.
    // False is kept for a screen that is taken.
    return true;
  }
  eng::ads::Card card;
  card.network = network;
  card.kind = eng::ads::offline::KindName(kind);
  card.placement = placement;
  card.seconds = ShowSeconds(network, kind);
  card.clicked = [this, clicked] {
    // An empty function must not reach the queue, since Deliver calls whatever it finds there and
    // calling an empty std::function throws.
    if (clicked) Queue(clicked);
  };
  card.ended = [this, ended](eng::ads::CardEnd end) {
    Queue([ended, end] {
      if (ended) ended(end);
    });
  };
  if (presenter) {
    if (presenter->IsShowing() || !presenter->Show(card)) {
      eng::app::Log(std::string("Ad network ") + network +
                    ": another ad is on screen, this one stays unshown");
      return false;
    }
  } else {
    // Without a presenter nothing would ever end the card, so it counts as watched to the end.
    card.ended(eng::ads::CardEnd::Finished);
  }
  Record(network, kind, placement, true);
  if (opened) Queue(opened);
  return true;
}

void Offline::Deliver() {
  // Loads may be created or destroyed by the callbacks they fire.
  std::vector<Load*> loads = loads_;
  // The copy may still hold a load that an earlier callback destroyed, so the live list is asked
  // before the pointer is used. Loads created meanwhile wait for the next Deliver.
  for (Load* l : loads)
    if (std::find(loads_.begin(), loads_.end(), l) != loads_.end()) l->Poll();
  std::vector<std::function<void()>> due;
  // Callbacks queued by the ones running here land in the emptied queue_ and wait for the next
  // Deliver. Looping over queue_ itself would break when a push_back moves its storage.
  due.swap(queue_);
  for (auto& fn : due) fn();
}

void Offline::Untrack(Load* load) {
  loads_.erase(std::remove(loads_.begin(), loads_.end(), load), loads_.end());
}

// The seed, the presenter and the tracked loads are kept. The networks' hooks run last, when the
// shared state is already cleared.
void Offline::Reset() {
  loaded_ = false;
  config_ = AdConfig{};
  std::fill(std::begin(forced_), std::end(forced_), Forced::No);
  std::fill(std::begin(failures_), std::end(failures_), false);
  std::fill(std::begin(requests_), std::end(requests_), 0);
  showSeconds_ = -1;
  rngReady_ = false;
  queue_.clear();
  shown_.clear();
  requested_.clear();
  for (auto& fn : resetters_) fn();
}

}  // namespace adnet

// ------------------------------------------------------ platform surface

namespace eng::ads {

void DeliverCallbacks() {
  adnet::Offline::Get().Deliver();
}

void SetPresenter(Presenter* presenter) {
  // Not owned: the presenter must stay alive while it is set. Null brings back the immediate
  // Finished end in ShowCard.
  adnet::Offline::Get().presenter = presenter;
}
Presenter* CurrentPresenter() {
  return adnet::Offline::Get().presenter;
}

namespace offline {

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Banner:
      return "banner";
    case Kind::Interstitial:
      return "interstitial";
    case Kind::Video:
      return "video";
    case Kind::Rewarded:
      return "rewarded";
  }
  return "?";
}

// Matches the exact lower-case names of KindName; `kind` is left untouched when none fits.
bool ParseKind(const std::string& text, Kind& kind) {
  for (Kind k : {Kind::Banner, Kind::Interstitial, Kind::Video, Kind::Rewarded})
    if (text == KindName(k)) {
      kind = k;
      return true;
    }
  return false;
}

bool Offers(char network, Kind kind) {
  switch (network) {
    case 'A':
      return kind != Kind::Video;
    case 'B':
    case 'C':
      return kind == Kind::Interstitial;
    case 'D':
      return kind == Kind::Video || kind == Kind::Rewarded;
    default:
      return false;
  }
}

void Force(char network, Kind kind, bool ready) {
  adnet::Offline::Get().Force(network, kind, ready);
}
void ForceFailure(char network, Kind kind, bool fails) {
  // Checked here because Offline::ForceFailure indexes its array without a test of its own.
  if (adnet::NetworkIndex(network) < 0 || !Offers(network, kind))
    throw std::invalid_argument(std::string("network ") + network + " has no " + KindName(kind) +
                                " ads");
  adnet::Offline::Get().ForceFailure(network, kind, fails);
}
void ForceShowSeconds(double seconds) {
  adnet::Offline::Get().ForceShowSeconds(seconds);
}
void SetSeed(unsigned seed) {
  adnet::Offline::Get().SetSeed(seed);
}
// The list behind this reference grows with later shows and is emptied by Reset, so references to
// its entries must not be kept.
const std::vector<ShownAd>& Shown() {
  return adnet::Offline::Get().shown();
}
const std::vector<ShownAd>& Requested() {
  return adnet::Offline::Get().requested();
}
void Reset() {
  adnet::Offline::Get().Reset();
}

}  // namespace offline
}  // namespace eng::ads
