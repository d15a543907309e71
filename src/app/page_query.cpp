/*
 * Answers a text question about the running game with text. The World overload cuts the question
 * into a verb and an argument, and Answer reads the value from the world, the saved store or a
 * scene object. Answer reports trouble by throwing, and the overload turns that into an "error: "
 * text. The Host overload deals with "card" itself and passes everything else on.
 */
#include "app/page_query.h"

#include <sstream>

#include "app/host.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "runtime/adcard/card_layer.h"
#include "scenario/compare.h"
#include "scenario/resolve.h"
#include "scenario/script.h"

namespace app {

namespace {

std::string Numbers(std::initializer_list<double> values) {
  std::string out;
  for (double v : values) out += (out.empty() ? "" : " ") + scenario::ShowNumber(v);
  return out;
}

eng::GameObject* Target(eng::World& world, const std::string& text) {
  return scenario::Resolve(world, scenario::ParseTarget(text, world.assets())).object;
}

std::string Answer(eng::World& world, const std::string& verb, const std::string& arg) {
  if (verb == "scene") return world.activeScene();
  if (verb == "paused") return world.paused() ? "true" : "false";
  if (verb == "frame") return std::to_string(world.frameCount());
  if (verb == "size") return Numbers({double(world.screenWidth()), double(world.screenHeight())});
  // The verbs above need no argument, the ones below do. A bare "pref" therefore ends here, as
  // does an unknown word.
  if (arg.empty()) throw std::runtime_error("\"" + verb + "\" is not a question this page answers");
  if (verb == "pref") return std::to_string(eng::Prefs().GetInt(arg));
  if (verb == "pref-text") return eng::Prefs().GetString(arg);
  if (verb == "value") {
    // Splitting at the last dot lets the target contain dots: "A.B.x" is field "x" of "A.B". A dot
    // at index 0 would leave no target.
    size_t dot = arg.rfind('.');
    if (dot == std::string::npos || dot == 0) throw std::runtime_error("expected TARGET.FIELD");
    scenario::Resolved r =
        scenario::Resolve(world, scenario::ParseTarget(arg.substr(0, dot), world.assets()));
    scenario::FieldOn on = scenario::FindField(r, arg.substr(dot + 1), arg);
    return scenario::Show(on.field->get(on.component));
  }
  // The remaining verbs all ask about an object, so it is looked up once, before the verb is
  // checked.
  eng::GameObject* o = Target(world, arg);
  if (verb == "active") return o->activeInHierarchy() ? "true" : "false";
  if (verb == "position") {
    eng::Vec3 p = o->transform().position();
    return Numbers({p.x, p.y, p.z});
  }
  if (verb == "rotation") {
    eng::Vec3 e = o->transform().eulerAngles();
    return Numbers({e.x, e.y, e.z});
  }
  if (verb == "rect") {
    auto* picture = o->GetComponent<eng::ScreenPicture>();
    if (!picture) throw std::runtime_error(o->Path() + " has no ScreenPicture");
    eng::Rect r = picture->PixelRect();
    return Numbers({r.x, r.y, r.w, r.h});
  }
  throw std::runtime_error("\"" + verb + "\" is not a question this page answers");
}

}  // namespace

std::string AnswerPageQuery(eng::World& world, const std::string& question) {
  // Only the first space separates, so an argument may contain spaces. Without one, npos makes the
  // whole question the verb.
  size_t space = question.find(' ');
  std::string verb = question.substr(0, space);
  std::string arg = space == std::string::npos ? "" : question.substr(space + 1);
  try {
    return Answer(world, verb, arg);
  } catch (const std::exception& e) {
    return std::string("error: ") + e.what();
  }
}

std::string AnswerPageQuery(Host& host, const std::string& question) {
  if (question != "card") return AnswerPageQuery(host.world(), question);
  // The cast gives null when the backend is not a card layer; that and a layer without a card both
  // answer "none".
  auto* layer = dynamic_cast<eng::adcard::CardLayer*>(&host.backend());
  if (!layer || !layer->card()) return "none";
  eng::Rect r = layer->layout().close;
  return Numbers({r.x, r.y, r.w, r.h});
}

}  // namespace app
