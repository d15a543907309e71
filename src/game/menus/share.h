// Recommends the game on two social networks by opening a prepared address
// in the browser: a tweet page with a ready text and the store link, or a
// feed dialog with a link, a picture, a caption and a description. Nothing
// is posted by the game itself.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class share : public eng::Component {
 public:
  // Addresses and ids default to the build's settings ("share.*", "links.storePage").
  std::string TWITTER_ADDRESS;
  std::string TWEET_LANGUAGE = "en";
  std::string Game_Link;
  std::string textToDisplay = "Hey Friends Check out This Awesome Android Game :  ";
  std::string AppID;
  std::string Link;
  std::string Picture;
  std::string Caption = "Check out My New Score: ";
  std::string Description =
      "Enjoy Fun, free games! Challenge yourself or share with friends. Fun and easy to use "
      "games.";

  share();
  void shareScoreOnTwitter();
  void shareScoreOnFacebook();
  // The two addresses, as the buttons open them.
  std::string TweetLink() const;
  std::string FeedLink() const;
  static void Describe(eng::TypeBuilder<share>& t);
};

}  // namespace game
