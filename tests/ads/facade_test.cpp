// The facade's fallback chains, the banner rules with "PAK", the glue's
// start-up and its single instance, as the game's screens meet them.
#include <gtest/gtest.h>

#include "ad_world.h"

namespace {

using eng::ads::offline::Force;
using eng::ads::offline::Kind;

// One row of the chain table. The call is a member pointer, so a single test body can drive each
// entry point of the facade.
struct ChainCase {
  const char* name;
  void (game::Adds::*call)();
  // Network letter and ad kind of the ads switched off before the call; an empty list tests the
  // first choice of the chain.
  std::vector<std::pair<char, Kind>> notReady;
  const char* shows;  // "" = nothing
};
// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.name;
}

class FallbackChains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(FallbackChains, ShowTheFirstNetworkThatHasAnAd) {
  const ChainCase& c = GetParam();
  adtest::AdWorld w;
  w.CreateFacade();
  for (auto [net, kind] : c.notReady) Force(net, kind, false);
  // Counted after set-up and just before the call, so the difference is what this one call put on
  // screen.
  size_t before = w.ShownCount();
  (w.facade->*c.call)();
  if (std::string(c.shows).empty()) {
    EXPECT_EQ(w.ShownCount(), before) << "showed " << w.LastShown();
  } else {
    // Exactly one more: a chain that went on after its first success would give before + 2. The
    // assert also ensures that LastShown speaks of this call.
    ASSERT_EQ(w.ShownCount(), before + 1);
    EXPECT_EQ(w.LastShown(), c.shows);
  }
}

// Each longer list switches off one more link of the same chain. For ShowVideoAd, nothing off
// gives D, D off gives A, and D and A off gives B. The row names become part of the test names, so
// they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Facade, FallbackChains,
    ::testing::Values(
        ChainCase{"InterstitialFromA", &game::Adds::ShowInterstitialAd, {}, "A interstitial"},
        ChainCase{"InterstitialFallsBackToB",
                  &game::Adds::ShowInterstitialAd,
                  {{'A', Kind::Interstitial}},
                  "B interstitial"},
        ChainCase{"InterstitialNeitherAnorB",
                  &game::Adds::ShowInterstitialAd,
                  {{'A', Kind::Interstitial}, {'B', Kind::Interstitial}},
                  ""},
        ChainCase{"VideoFromD", &game::Adds::ShowVideoAd, {}, "D video"},
        ChainCase{
            "VideoFallsBackToA", &game::Adds::ShowVideoAd, {{'D', Kind::Video}}, "A interstitial"},
        ChainCase{"VideoEndsInB",
                  &game::Adds::ShowVideoAd,
                  {{'D', Kind::Video}, {'A', Kind::Interstitial}},
                  "B interstitial"},
        ChainCase{"RewardFromD", &game::Adds::RewardVideo, {}, "D rewarded"},
        ChainCase{"RewardFallsBackToC",
                  &game::Adds::RewardVideo,
                  {{'D', Kind::Rewarded}},
                  "C interstitial"},
        ChainCase{"RewardNeitherDnorC",
                  &game::Adds::RewardVideo,
                  {{'D', Kind::Rewarded}, {'C', Kind::Interstitial}},
                  ""},
        ChainCase{"PreloadedFromC", &game::Adds::ShowPreloadedInterstitial, {}, "C interstitial"},
        ChainCase{"PreloadedFallsBackToD",
                  &game::Adds::ShowPreloadedInterstitial,
                  {{'C', Kind::Interstitial}},
                  "D rewarded"},
        ChainCase{"PreloadedNeitherCnorD",
                  &game::Adds::ShowPreloadedInterstitial,
                  {{'C', Kind::Interstitial}, {'D', Kind::Rewarded}},
                  ""},
        ChainCase{"CachedFromB", &game::Adds::ShowCachedInterstitial, {}, "B interstitial"},
        ChainCase{"CachedNothingWithoutB",
                  &game::Adds::ShowCachedInterstitial,
                  {{'B', Kind::Interstitial}},
                  ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Facade, AFallbackToBCachesTheNextOneThere) {
  adtest::AdWorld w;
  w.CreateFacade();
  // The switch stays on for the whole test, so the second call also has to get its ad from B.
  Force('A', Kind::Interstitial, false);
  w.facade->ShowInterstitialAd();
  ASSERT_EQ(w.LastShown(), "B interstitial");
  w.Seconds(3);  // the card closes
  // The next one was cached right after the show: B shows again.
  w.facade->ShowInterstitialAd();
  EXPECT_EQ(w.ShownCount(), 2u);
  EXPECT_EQ(w.LastShown(), "B interstitial");
}

TEST(Facade, AsInterstitialIsReplacedByAFreshOneAfterEveryShow) {
  adtest::AdWorld w;
  w.CreateFacade();
  // Kept to compare with after the show. No frame runs between the call and the comparison, so the
  // replacement must happen inside ShowInterstitialAd itself, while the old card is still up.
  auto first = game::BannerAdScript::interstitial;
  w.facade->ShowInterstitialAd();
  EXPECT_NE(game::BannerAdScript::interstitial, first);
  // Cards last two seconds in the default settings, and a second one cannot open over the first.
  w.Seconds(3);
  w.facade->ShowInterstitialAd();
  EXPECT_EQ(w.ShownCount(), 2u);
  EXPECT_EQ(w.LastShown(), "A interstitial");
}

TEST(Facade, InterstitialEventsLogTheSendersTypeAndTheEvent) {
  adtest::AdWorld w;
  w.CreateFacade();
  // Loads take no time here, so the two frames run by CreateFacade are enough for the event to be
  // logged.
  EXPECT_TRUE(w.Logged("Interstitial- OnAdLoaded() was fired "));
  w.facade->ShowInterstitialAd();
  w.Frames(1);
  EXPECT_TRUE(w.Logged("Interstitial- OnAdOpening() was fired "));
  // Logged searches everything since the world was made, so this check only means something before
  // the card closes. It leaves out the sender's prefix, so a close line from any sender would fail
  // it.
  EXPECT_FALSE(w.Logged("OnCloseAd() was fired"));
  w.Seconds(3);
  EXPECT_TRUE(w.Logged("Interstitial- OnCloseAd() was fired "));
}

TEST(Facade, AnInterstitialWithoutAdUnitFailsToLoad) {
  // There is no "ids" section, so A is present but has no ad unit. B has none either and still
  // fills, which gives the fallback something to show.
  adtest::AdWorld w(R"({"ads": {"A": {"present": true, "interstitial": {"loadSeconds": 0}},
                                "B": {"present": true, "interstitial": {"loadSeconds": 0}}}})");
  w.CreateFacade();
  EXPECT_TRUE(w.Logged("Interstitial- OnAdFailedToLoad() was fired "));
  w.facade->ShowInterstitialAd();
  EXPECT_EQ(w.LastShown(), "B interstitial");
}

TEST(Facade, RewardResultsAreLoggedAndGrantNothing) {
  adtest::AdWorld w;
  w.CreateFacade();
  w.facade->RewardVideo();
  w.Seconds(3);
  EXPECT_TRUE(w.Logged("The ad was successfully shown."));

  // Unlike Force with false, which takes the ad away before it is chosen, this lets D be chosen
  // and then fail. The result arrives within two frames instead of after the card's two seconds.
  eng::ads::offline::ForceFailure('D', Kind::Rewarded, true);
  w.facade->RewardVideo();
  w.Frames(2);
  EXPECT_TRUE(w.Logged("The ad failed to be shown."));
}

// --------------------------------------------------------------- banners

TEST(Banner, StartWritesPakZeroAndABannerWritesOne) {
  adtest::AdWorld w;
  w.prefs.SetInt("PAK", 1);  // left by an earlier run
  w.CreateFacade();
  EXPECT_EQ(w.Pak(), 0);
  // The write happens within the call, as no frame runs before PAK is read.
  w.facade->BannerTopRight();
  EXPECT_EQ(w.Pak(), 1);
}

TEST(Banner, TwiceInARowHidesTheFirstAndLeavesPakOne) {
  adtest::AdWorld w;
  w.CreateFacade();
  w.facade->BannerTopRight();
  w.Frames(1);
  eng::GameObject* first = eng::FindObject("AdBannerA");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->activeSelf());
  w.facade->BannerBottomLeft();
  // The old strip is hidden before the call returns. The pointer is not used after the frames
  // below, since the object may be destroyed by then.
  EXPECT_FALSE(first->activeSelf());
  // HideBannerAd on its own leaves PAK at 0, so the 1 here means the new banner's write comes
  // last.
  EXPECT_EQ(w.Pak(), 1);
  w.Frames(2);
  // One strip left, at the bottom left.
  int strips = 0;
  // Walks all objects because FindObject returns only one and could not reveal a second strip.
  // Objects already marked for destruction do not count.
  w.world->ForEachObject([&](eng::GameObject* o) {
    if (o->name() == "AdBannerA" && !o->pendingDestroy()) {
      ++strips;
      auto* rect = o->GetComponent<eng::UIRect>();
      EXPECT_EQ(rect->anchor, eng::Vec2(0.f, 1.f));
      EXPECT_TRUE(o->activeSelf());
    }
  });
  EXPECT_EQ(strips, 1);
}

TEST(Banner, HideWithPakZeroDoesNothingEvenWithABannerUp) {
  adtest::AdWorld w;
  w.CreateFacade();
  w.facade->BannerTopRight();
  w.Frames(1);
  // Set by hand so that PAK and the screen disagree: HideBannerAd goes by the stored value, not by
  // whether a strip is up.
  w.prefs.SetInt("PAK", 0);
  w.facade->HideBannerAd();
  EXPECT_TRUE(eng::FindObject("AdBannerA")->activeSelf());
  w.prefs.SetInt("PAK", 1);
  w.facade->HideBannerAd();
  EXPECT_EQ(w.Pak(), 0);
  EXPECT_EQ(eng::FindObject("AdBannerA"), nullptr);  // hidden
}

// Anchors are fractions of the screen: x runs from 0 at the left to 1 at the right, y from 0 at
// the top to 1 at the bottom.
struct PositionCase {
  void (game::Adds::*call)();
  eng::Vec2 anchor;
};

TEST(Banner, SixPositions) {
  const PositionCase cases[] = {
      {&game::Adds::BannerTopLeft, {0, 0}},      {&game::Adds::BannerTopRight, {1, 0}},
      {&game::Adds::BannerTopCenter, {0.5f, 0}}, {&game::Adds::BannerBottomLeft, {0, 1}},
      {&game::Adds::BannerBottomRight, {1, 1}},  {&game::Adds::BannerBottomCenter, {0.5f, 1}}};
  // One world serves all six calls, so each one after the first also has to replace the strip left
  // by the call before.
  adtest::AdWorld w;
  w.CreateFacade();
  for (const PositionCase& c : cases) {
    (w.facade->*c.call)();
    w.Frames(1);
    eng::GameObject* strip = eng::FindObject("AdBannerA");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetComponent<eng::UIRect>()->anchor, c.anchor);
  }
}

TEST(Banner, AppearsOnlyWhenLoadedAndSurvivesSceneChanges) {
  adtest::AdWorld w(R"({"ads": {"ids": {"BannerAdId": "t"},
                                "A": {"present": true, "banner": {"loadSeconds": 1}}}})");
  w.CreateFacade();
  w.facade->BannerTopCenter();
  w.Frames(1);
  EXPECT_EQ(eng::FindObject("AdBannerA"), nullptr);
  // 1.1 seconds are 66 frames at 60 a second, just past the one-second load.
  w.Seconds(1.1);
  eng::GameObject* strip = eng::FindObject("AdBannerA");
  ASSERT_NE(strip, nullptr);
  // Checks the mark that keeps the object; no scene is changed here.
  EXPECT_TRUE(strip->keptAcrossScenes());
  EXPECT_EQ(w.LastShown(), "A banner");
}

// ------------------------------------------------------------ life cycle

TEST(Glue, ASecondBannerAdScriptRemovesItself) {
  adtest::AdWorld w;
  w.CreateFacade();
  eng::GameObject* second = w.world->Create("BannerAds (2)", nullptr);
  second->AddComponent<game::BannerAdScript>();
  // After these frames the second object may be gone, so it is looked up by name and not through
  // its pointer.
  w.Frames(2);
  EXPECT_EQ(game::BannerAdScript::instance, w.glue);
  EXPECT_EQ(eng::FindObject("BannerAds (2)"), nullptr);
  EXPECT_TRUE(w.glue->gameObject()->keptAcrossScenes());
  EXPECT_TRUE(w.facade->gameObject()->keptAcrossScenes());
  EXPECT_EQ(game::Adds::instance, w.facade);
}

TEST(Glue, VideoHelperInitialisesNetworkD) {
  adtest::AdWorld w(R"({"ads": {"ids": {"VideoAdId": "g1"},
                                "D": {"present": true, "initSeconds": 0.5}}})");
  w.CreateFacade();
  EXPECT_TRUE(w.Logged("Video ads game id: g1, test mode: disabled"));
  // CreateFacade has run only two frames, about 0.03 of the 0.5 seconds. The 0.6 seconds that
  // follow carry it past the end.
  EXPECT_FALSE(eng::ads::D().IsInitialized());
  w.Seconds(0.6);
  EXPECT_TRUE(eng::ads::D().IsInitialized());
  EXPECT_TRUE(w.Logged("Video ads initialised after 0.5 seconds."));
}

// Each half lacks one thing: first the game id, then network D. The separate blocks matter because
// AdWorld resets shared static state when it is destroyed, which must happen before the next one
// is built.
TEST(Glue, VideoHelperStopsWithoutGameIdOrNetwork) {
  {
    adtest::AdWorld w(R"({"ads": {"D": {"present": true}}})");
    w.CreateFacade();
    EXPECT_TRUE(w.Logged("The video ads game id is not set"));
    w.Seconds(2);
    EXPECT_FALSE(eng::ads::D().IsInitialized());
  }
  {
    adtest::AdWorld w(R"({"ads": {"ids": {"VideoAdId": "g1"}}})");
    w.CreateFacade();
    EXPECT_TRUE(w.Logged("Video ads are not supported on this platform"));
  }
}

TEST(Glue, VideoHelperRunsTheActionsOfItsShow) {
  adtest::AdWorld w;
  w.CreateFacade();
  w.Frames(1);
  std::string ran;
  // Makes an action that appends its label to ran. The collected text then shows both which
  // actions ran and in what order.
  auto add = [&ran](const char* s) { return [&ran, s] { ran += s; }; };
  game::VideoAdHelper::ShowAd("", add("finished "), add("skipped "), add("failed "),
                              add("continue"));
  EXPECT_TRUE(w.Logged("Showing ad now..."));
  w.Seconds(3);
  EXPECT_EQ(ran, "finished continue");

  ran.clear();
  eng::ads::offline::ForceFailure('D', Kind::Video, true);
  size_t before = w.ShownCount();
  game::VideoAdHelper::ShowAd("", add("finished "), add("skipped "), add("failed "),
                              add("continue"));
  w.Frames(2);
  EXPECT_EQ(ran, "failed continue");
  // A failed video falls back to network A's interstitial.
  EXPECT_EQ(w.LastShown(), "A interstitial");
  // Two more: the failed video counts as shown, and so does the interstitial that replaces it.
  EXPECT_EQ(w.ShownCount(), before + 2);

  game::VideoAdHelper::ShowAd("nowhere");
  EXPECT_TRUE(w.Logged("Unable to show ad. The ad placement zone nowhere is not ready."));
}

}  // namespace
