// A full-screen ad pauses the game as an app in the background is: game
// time stands still, no input reaches the game, the card is drawn over
// everything and closes by itself, by its close button or the back key.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "platform/input.h"

namespace {

using eng::ads::offline::Kind;

class CardLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { w.CreateFacade(); }

  void TapAt(eng::Vec2 p) {
    w.headless->QueuePointer({eng::PointerEvent::Phase::Down, 7, p.x, p.y});
    w.Frames(1);
    w.headless->QueuePointer({eng::PointerEvent::Phase::Up, 7, p.x, p.y});
    w.Frames(1);
  }
  eng::Vec2 CloseButton() const { return w.layer->layout().close.Center(); }

  adtest::AdWorld w;
};

TEST_F(CardLayerTest, GameTimeStandsStillWhileACardShows) {
  double before = w.world->time();
  w.facade->ShowInterstitialAd();
  ASSERT_TRUE(w.layer->IsShowing());
  w.Seconds(1.5);
  EXPECT_TRUE(w.layer->IsShowing());
  EXPECT_NEAR(w.world->time(), before, 1e-9);
  w.Seconds(1);  // the card's two seconds are over
  EXPECT_FALSE(w.layer->IsShowing());
  w.Seconds(1);
  EXPECT_GT(w.world->time(), before + 0.9);
}

TEST_F(CardLayerTest, NoInputReachesTheGameAndHeldKeysAreReleased) {
  w.headless->QueueKey("w", true);
  w.Frames(1);
  ASSERT_TRUE(w.world->Key("w"));
  w.facade->ShowInterstitialAd();
  w.headless->QueueKey("space", true);
  w.headless->QueuePointer({eng::PointerEvent::Phase::Down, 3, 100, 100});
  w.Frames(1);
  EXPECT_FALSE(w.world->Key("space"));
  EXPECT_TRUE(w.world->touches().empty());
  // Letting go of what the game held before the card reaches the game.
  w.headless->QueueKey("w", false);
  w.Frames(1);
  EXPECT_FALSE(w.world->Key("w"));
}

TEST_F(CardLayerTest, ClosingAVideoEarlyIsASkip) {
  w.facade->RewardVideo();
  ASSERT_TRUE(w.layer->IsShowing());
  TapAt(CloseButton());
  EXPECT_FALSE(w.layer->IsShowing());
  w.Frames(1);
  EXPECT_TRUE(w.Logged("The ad was skipped before reaching the end."));
  EXPECT_TRUE(w.world->touches().empty());
}

TEST_F(CardLayerTest, ATapOutsideTheCloseButtonKeepsTheCard) {
  w.facade->ShowInterstitialAd();
  TapAt({640, 400});
  EXPECT_TRUE(w.layer->IsShowing());
  w.Frames(1);
  EXPECT_TRUE(w.Logged("Interstitial- OnAdLeavingApplication() was fired "));
}

TEST_F(CardLayerTest, TheBackKeyClosesTheCard) {
  w.facade->ShowInterstitialAd();
  w.headless->QueueKey("escape", true);
  w.Frames(1);
  EXPECT_FALSE(w.layer->IsShowing());
  // The game never saw the press, so it never sees it held.
  EXPECT_FALSE(w.world->Key("escape"));
}

TEST_F(CardLayerTest, OneCardAtATime) {
  w.facade->ShowInterstitialAd();
  size_t shown = w.ShownCount();
  w.facade->ShowVideoAd();
  EXPECT_EQ(w.ShownCount(), shown);
  EXPECT_EQ(w.layer->card()->network, 'A');
}

TEST_F(CardLayerTest, TheCardIsDrawnOverTheGameWithLetterAndCountdown) {
  std::vector<eng::Draw2D> last;
  w.headless->OnFrame([&](const eng::RenderFrame& f) { last = f.overlay; });
  w.facade->ShowCachedInterstitial();
  w.Frames(2);
  ASSERT_FALSE(last.empty());
  auto hasText = [&](const std::string& t) {
    return std::any_of(last.begin(), last.end(), [&](const eng::Draw2D& d) {
      return d.kind == eng::Draw2D::Kind::Text && d.text == t;
    });
  };
  EXPECT_TRUE(hasText("B"));
  EXPECT_TRUE(hasText("Closes in 2"));
  EXPECT_TRUE(hasText("X"));
  // The first thing of the card covers the whole window.
  auto cover = std::find_if(last.begin(), last.end(), [](const eng::Draw2D& d) {
    return d.kind == eng::Draw2D::Kind::Fill && d.w >= 1280 && d.h >= 800;
  });
  ASSERT_NE(cover, last.end());
  w.Seconds(3);
  EXPECT_FALSE(hasText("B"));
}

}  // namespace
