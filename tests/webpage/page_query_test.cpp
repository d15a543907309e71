// The browser tests read the game through these answers, so a wrong one
// would pass or fail them for the wrong reason.
#include "app/page_query.h"

#include <gtest/gtest.h>

#include "../menus/menu_world.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace {

TEST(PageQuery, AnswersWhatTheBrowserTestsAsk) {
  menustest::MenuWorld w(1000, 500);
  w.prefs.SetInt("Cash", 1200);
  w.prefs.SetString("Name", "Kestrel");
  eng::GameObject* button = w.Create("Play");
  auto* picture = button->AddComponent<eng::ScreenPicture>();
  picture->order = 3;
  eng::GameObject* hidden = w.Create("Hidden");
  hidden->SetActive(false);
  w.Frames(1);  // the screen takes the backend's size
  // Set after the frame because the rectangle is in screen pixels, and the screen has its size
  // only from then on.
  picture->SetPixelRect({100, 50, 200, 80});

  struct Case {
    const char* question;
    const char* answer;
  };
  // A question is a word and, for most, a subject. The subject is an object's path or @ and a
  // component type, with a field after a dot for "value". A number preference that was not stored
  // reads as 0.
  const Case cases[] = {
      {"paused", "false"},
      {"size", "1000 500"},
      {"pref Cash", "1200"},
      {"pref Never", "0"},
      {"pref-text Name", "Kestrel"},
      {"value /Play.order", "3"},
      {"value @ScreenPicture.raycastTarget", "true"},
      {"rect /Play", "100 50 200 80"},
      {"active /Play", "true"},
      {"active /Hidden", "false"},
      {"position /Play", "0 0 0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::AnswerPageQuery(*w.world, c.question), c.answer) << c.question;

  w.world->SetPaused(true);
  EXPECT_EQ(app::AnswerPageQuery(*w.world, "paused"), "true");
}

TEST(PageQuery, AQuestionItCannotAnswerSaysWhy) {
  menustest::MenuWorld w;
  w.Create("Plain");
  w.Frames(1);
  // Each question fails differently: an unknown word, a missing subject, no field, an unknown
  // field, an object without a rectangle, a missing object and an unknown type.
  const char* questions[] = {
      "weather",     "pref",          "value /Plain",      "value /Plain.nothing",
      "rect /Plain", "rect /Missing", "active @NoSuchType"};
  for (const char* q : questions) {
    std::string answer = app::AnswerPageQuery(*w.world, q);
    EXPECT_EQ(answer.rfind("error: ", 0), 0u) << q << " -> " << answer;
    // The prefix is 7 characters long, so this demands at least two more of actual reason.
    EXPECT_GT(answer.size(), 8u) << q;
  }
}

}  // namespace
