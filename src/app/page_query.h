// Answers a page's questions about the running game, for the browser tests'
// page object: what scene is up, what a field holds, where a button is.
#pragma once

#include <string>

namespace eng {
class World;
}
namespace app {
class Host;
}

namespace app {

// `question` is one of
//   scene | paused | frame | size
//   pref KEY | pref-text KEY
//   value TARGET.FIELD          (targets as in scenario scripts)
//   rect TARGET                 (a screen picture's rectangle: x y w h, window pixels)
//   active TARGET | position TARGET | rotation TARGET (Euler degrees)
//   card                        (an ad card's close button: x y w h, or "none")
// The answer is the value as text; a question the game cannot answer gets
// "error: " and the reason.
std::string AnswerPageQuery(eng::World& world, const std::string& question);
// The same, with what only the host knows (the ad card over the game).
std::string AnswerPageQuery(Host& host, const std::string& question);

}  // namespace app
