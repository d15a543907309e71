#include "game/menus/share.h"

namespace game {

share::share()
    : TWITTER_ADDRESS(eng::app::Setting("share.tweetAddress")),
      Game_Link(eng::app::Setting("links.storePage")),
      AppID(eng::app::Setting("share.appId")),
      Link(eng::app::Setting("share.link")),
      Picture(eng::app::Setting("share.picture")) {}

// The store link follows the escaped text as it is: the tweet page shows it
// as a link.
std::string share::TweetLink() const {
  return TWITTER_ADDRESS + "?text=" + eng::app::EscapeURL(textToDisplay) + Game_Link + "&" +
         "lang=" + eng::app::EscapeURL(TWEET_LANGUAGE);
}

// Every part of the feed dialog's address is escaped, so that a blank, an
// ampersand or a question mark in a caption cannot end or change the address.
std::string share::FeedLink() const {
  using eng::app::EscapeURL;
  return eng::app::Setting("share.feedDialog") + "?app_id=" + EscapeURL(AppID) +
         "&link=" + EscapeURL(Link) + "&picture=" + EscapeURL(Picture) +
         "&caption=" + EscapeURL(Caption + Game_Link) + "&description=" + EscapeURL(Description);
}

void share::shareScoreOnTwitter() {
  eng::app::OpenURL(TweetLink());
}
void share::shareScoreOnFacebook() {
  eng::app::OpenURL(FeedLink());
}

void share::Describe(eng::TypeBuilder<share>& t) {
  t.Field("TWITTER_ADDRESS", &share::TWITTER_ADDRESS)
      .Field("TWEET_LANGUAGE", &share::TWEET_LANGUAGE)
      .Field("Game_Link", &share::Game_Link)
      .Field("textToDisplay", &share::textToDisplay)
      .Field("AppID", &share::AppID)
      .Field("Link", &share::Link)
      .Field("Picture", &share::Picture)
      .Field("Caption", &share::Caption)
      .Field("Description", &share::Description)
      .Method("shareScoreOnTwitter", &share::shareScoreOnTwitter)
      .Method("shareScoreOnFacebook", &share::shareScoreOnFacebook);
}
SF_COMPONENT(share);

}  // namespace game
