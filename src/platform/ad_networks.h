// The four ad networks the game shows ads from, each reached through the
// few operations the game's ad glue needs, and the presenter that covers
// the game with a full-screen card while an interstitial or a video plays.
//
// The networks are offline modules: whether a network is there, how often
// it fills a request and how long a load takes are settings of the build's
// configuration file ("ads" section, see docs/ads.md). Nothing here talks to
// the outside world. Every network delivers its events on the main loop,
// from DeliverCallbacks(), which the ad glue calls once per frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/math.h"

namespace eng::ads {

// --------------------------------------------------------------- network A

// What an ad request says about the player; only the rewarded-video request
// fills it in, every other request is built empty.
struct AdRequest {
  enum class Gender { Unknown, Male, Female };
  std::vector<std::string> testDevices;
  std::vector<std::string> keywords;
  Gender gender = Gender::Unknown;
  int birthYear = 0, birthMonth = 0, birthDay = 0;  // 0: not given
  bool childDirectedSet = false;
  bool childDirected = false;
  std::vector<std::pair<std::string, std::string>> extras;

  class Builder;
};

class AdRequest::Builder {
 public:
  Builder& AddTestDevice(std::string id) {
    r_.testDevices.push_back(std::move(id));
    return *this;
  }
  Builder& AddKeyword(std::string word) {
    r_.keywords.push_back(std::move(word));
    return *this;
  }
  Builder& SetGender(Gender g) {
    r_.gender = g;
    return *this;
  }
  Builder& SetBirthday(int year, int month, int day) {
    r_.birthYear = year, r_.birthMonth = month, r_.birthDay = day;
    return *this;
  }
  Builder& TagForChildDirectedTreatment(bool on) {
    r_.childDirectedSet = true, r_.childDirected = on;
    return *this;
  }
  Builder& AddExtra(std::string key, std::string value) {
    r_.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest Build() const { return r_; }

 private:
  AdRequest r_;
};

enum class BannerPosition { TopLeft, TopRight, TopCenter, BottomLeft, BottomRight, BottomCenter };

// Banner sizes in density-independent pixels.
struct AdSize {
  int width = 320, height = 50;
  static AdSize StandardBanner() { return {320, 50}; }
};

class Interstitial {
 public:
  using Handler = std::function<void(Interstitial& sender)>;
  using FailHandler = std::function<void(Interstitial& sender, const std::string& message)>;
  virtual ~Interstitial() = default;
  // The sender's type name, as the event handlers log it.
  virtual std::string TypeName() const = 0;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void OnAdOpening(Handler h) = 0;
  virtual void OnAdLoaded(Handler h) = 0;
  virtual void OnAdLeavingApplication(Handler h) = 0;
  virtual void OnAdClosed(Handler h) = 0;
  virtual void OnAdFailedToLoad(FailHandler h) = 0;
};

// A banner strip over the game. Hidden until it has loaded and been shown;
// it leaves the screen when the last reference to it goes.
class Banner {
 public:
  virtual ~Banner() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The canvas rectangle (1280 x 800 units, origin top-left) of the banner
// strip on the screen now; empty while none is shown. Screens that must
// stay readable lay themselves out around it.
std::optional<Rect> ShownBannerRect();

class RewardedVideo {
 public:
  virtual ~RewardedVideo() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class NetworkA {
 public:
  virtual ~NetworkA() = default;
  virtual std::shared_ptr<Interstitial> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<Banner> CreateBanner(const std::string& adUnitId, AdSize size,
                                               BannerPosition position) = 0;
  // The one rewarded-video object of the network.
  virtual RewardedVideo& RewardedVideoInstance() = 0;
};

// --------------------------------------------------------------- network B

class NetworkB {
 public:
  virtual ~NetworkB() = default;
  virtual std::string DefaultLocation() const = 0;
  virtual void CacheInterstitial(const std::string& location) = 0;
  // Shows what is cached at the location; nothing when nothing is.
  virtual void ShowInterstitial(const std::string& location) = 0;
  virtual void SetAppIdAndSignature(const std::string& appId, const std::string& signature) = 0;
};

// --------------------------------------------------------------- network C

class NetworkC {
 public:
  virtual ~NetworkC() = default;
  virtual void Initialize() = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual bool IsInterstitialPreloaded() const = 0;
  virtual void ShowInterstitial() = 0;
};

// --------------------------------------------------------------- network D

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;  // may be empty
};

// Which kinds of lines the SDK writes to the log.
struct DebugLevel {
  bool info = false, debug = false, warning = false, error = false;
};

class NetworkD {
 public:
  virtual ~NetworkD() = default;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual void SetDebugLevel(DebugLevel level) = 0;
  // "" is the default placement.
  virtual bool IsReady(const std::string& placement = "") const = 0;
  virtual void Show(const std::string& placement, ShowOptions options) = 0;
};

NetworkA& A();
NetworkB& B();
NetworkC& C();
NetworkD& D();

// Fires the networks' due events (loads finished, ads closed, video results).
void DeliverCallbacks();

// --------------------------------------------------------------- presenter

enum class CardEnd {
  Finished,  // ran its length
  Skipped,   // closed before the end
  Failed,    // could not be played
};

// A full-screen ad: the network's letter, a countdown and a close button.
struct Card {
  char network = 'A';
  std::string kind;                    // "interstitial", "video", "rewarded"
  std::string placement;               // network D's placement, else ""
  double seconds = 5;                  // how long it runs before it closes itself
  std::function<void()> clicked;       // a press on the card outside the close button
  std::function<void(CardEnd)> ended;  // exactly once, on the main loop
};

// Covers the game with a card. While a card shows the game is paused as an
// app in the background is: game time stands still and no input reaches it.
class Presenter {
 public:
  virtual ~Presenter() = default;
  // False when a card is already showing; the new one is not shown.
  virtual bool Show(Card card) = 0;
  virtual bool IsShowing() const = 0;
};

// The runtime installs its presenter; without one a card counts as shown
// and finished at once.
void SetPresenter(Presenter* presenter);
Presenter* CurrentPresenter();

// ------------------------------------------------------- offline controls
// The modules' own switches and records, for scenarios and tests.

namespace offline {

enum class Kind { Banner, Interstitial, Video, Rewarded };
const char* KindName(Kind kind);
// Parses "banner", "interstitial", "video", "rewarded"; false otherwise.
bool ParseKind(const std::string& text, Kind& kind);
// Whether network `network` offers `kind` at all (A: banner, interstitial,
// rewarded; B and C: interstitial; D: video, rewarded).
bool Offers(char network, Kind kind);

// ready: what is loading or loaded is loaded now, and later requests fill
// at once; not ready: nothing is loaded and later requests never fill.
// Throws std::invalid_argument for a network or kind that does not exist.
void Force(char network, Kind kind, bool ready);
// Later shows of that kind fail to play (network D's failed result).
void ForceFailure(char network, Kind kind, bool fails);
// Length of every card from now on, in seconds; < 0 returns to the settings.
void ForceShowSeconds(double seconds);

struct ShownAd {
  long frame = 0;  // frame in which it came on screen
  char network = 'A';
  Kind kind = Kind::Interstitial;
  std::string placement;
  bool played = true;  // false: the show failed and nothing came on screen
};
const std::vector<ShownAd>& Shown();
// Every call of the game that asked a network to show an ad (an interstitial,
// a banner, a video), whether an ad came or not; `played` is false in these.
const std::vector<ShownAd>& Requested();

// The run's seed, for fills decided by chance; the ad glue hands it over.
void SetSeed(unsigned seed);

// Forgets every network's state, the switches and the records; the settings
// are read again at the next use.
void Reset();

}  // namespace offline

}  // namespace eng::ads
