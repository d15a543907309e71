/*
 * Loads named clips from JSON into one shared table and plays them by writing an offset position
 * and an opacity to the object. Play only stores the state's name and start time, then calls
 * Apply; LateUpdate calls Apply again each time it runs. Apply looks the clip up by name on every
 * call, so a clip loaded later under that name takes effect without another Play. Offsets are
 * added to a rest position taken at the first Play, never to the current one.
 */
#include "platform/animation.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ui.h"
#include "runtime/core/animation_clips.h"
#include "runtime/core/world.h"

namespace eng {

namespace {
std::map<std::string, AnimClip, std::less<>>& Clips() {
  static std::map<std::string, AnimClip, std::less<>> clips;
  return clips;
}

template <class T>
T Sample(const std::vector<std::pair<float, T>>& keys, float t) {
  if (keys.size() == 1 || t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].first) {
      float span = keys[i].first - keys[i - 1].first;
      float u = span > 0 ? (t - keys[i - 1].first) / span : 1.f;
      return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
    }
  }
  return keys.back().second;
}
}  // namespace

void LoadAnimationText(std::string_view text, const std::string& source) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    throw std::runtime_error(source + ": not valid JSON: " + e.what());
  }
  // Clips are gathered here and moved to the shared table only at the end, so a text that fails
  // halfway leaves the table as it was.
  std::map<std::string, AnimClip, std::less<>> parsed;
  if (!j.contains("animations") || !j["animations"].is_object())
    throw std::runtime_error(source + ": expected an object \"animations\"");
  for (auto& [name, c] : j["animations"].items()) {
    std::string where = source + ": animations." + name;
    AnimClip clip;
    clip.name = name;
    for (auto& [key, v] : c.items()) {
      if (key == "length" && v.is_number()) clip.length = v.get<float>();
      else if (key == "loop" && v.is_boolean()) clip.loop = v.get<bool>();
      else if (key == "position" && v.is_array()) {
        for (auto& k : v) {
          if (!k.is_array() || k.size() < 3)
            throw std::runtime_error(where + ".position: each key is [time, x, y(, z)]");
          // A key without z gets 0: [0.5, 10, 20] becomes the offset (10, 20, 0).
          clip.position.push_back(
              {k[0].get<float>(), Vec3(k[1].get<float>(), k[2].get<float>(),
                                       k.size() > 3 ? k[3].get<float>() : 0.f)});
        }
      } else if (key == "opacity" && v.is_array()) {
        for (auto& k : v) {
          if (!k.is_array() || k.size() != 2)
            throw std::runtime_error(where + ".opacity: each key is [time, opacity]");
          clip.opacity.push_back({k[0].get<float>(), k[1].get<float>()});
        }
      } else {
        // Each branch above tests name and type together, so a misspelt field and a known one of
        // the wrong type both end here.
        throw std::runtime_error(where + "." + key + ": unknown field or wrong type");
      }
    }
    parsed[name] = std::move(clip);
  }
  // A clip of the same name is replaced in its map node, so pointers from FindAnimClip stay valid
  // but see the new contents.
  for (auto& [n, c] : parsed) Clips()[n] = std::move(c);
}

void LoadAnimationFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  LoadAnimationText(ss.str(), path);
}

const AnimClip* FindAnimClip(std::string_view name) {
  auto it = Clips().find(name);
  return it == Clips().end() ? nullptr : &it->second;
}

// 32-bit FNV-1a over the bytes. The cast to int makes upper-half values negative, so a hash below
// zero is a normal result.
int Animator::StringToHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return int(h);
}

void Animator::Play(std::string_view state) {
  std::string_view shortName = state;
  // With layer "Base", "Base.Run" is cut to "Run", while "Other.Run" stays whole.
  if (auto dot = state.rfind('.'); dot != std::string_view::npos && state.substr(0, dot) == layer)
    shortName = state.substr(dot + 1);
  // Taken once only: a later Play may start while the object is displaced, and resting there would
  // make it drift further each time.
  if (!haveRest_) {
    if (auto* r = GetComponent<UIRect>()) restUi_ = r->pos;
    restLocal_ = transform().localPosition();
    haveRest_ = true;
  }
  current_ = std::string(shortName);
  startedAt_ = World::Current().time();
  // Sets the first pose now instead of leaving the old one until LateUpdate.
  Apply();
}

// Accepts the hash of either "layer.state" or the bare state. The first match in states wins, and
// an unknown hash changes nothing.
void Animator::Play(int hash) {
  for (const std::string& s : states) {
    if (StringToHash(layer + "." + s) == hash || StringToHash(s) == hash) {
      Play(s);
      return;
    }
  }
}

bool Animator::isPlaying() const {
  const AnimClip* clip = FindAnimClip(current_);
  if (!clip || startedAt_ < 0) return false;
  return clip->loop || World::Current().time() - startedAt_ < clip->length;
}

// Not limited to 1: a looping clip of 0.5 s reads 2.5 after 1.25 s. Without a usable clip it reads
// 1, as if finished.
float Animator::normalizedTime() const {
  const AnimClip* clip = FindAnimClip(current_);
  if (!clip || clip->length <= 0 || startedAt_ < 0) return 1;
  return float((World::Current().time() - startedAt_) / clip->length);
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::LateUpdate() {
  if (startedAt_ >= 0) Apply();
}

void Animator::Apply() {
  const AnimClip* clip = FindAnimClip(current_);
  if (!clip) return;
  float t = float(World::Current().time() - startedAt_);
  // A loop of 2 s at t = 5 samples at 1. A clip that does not loop runs on past its length, where
  // Sample holds the last key.
  if (clip->loop && clip->length > 0) t = std::fmod(t, clip->length);
  if (!clip->position.empty()) {
    Vec3 off = Sample(clip->position, t);
    if (auto* r = GetComponent<UIRect>()) r->pos = restUi_ + Vec2(off);
    else transform().SetLocalPosition(restLocal_ + off);
  }
  if (!clip->opacity.empty()) {
    float a = Sample(clip->opacity, t);
    if (auto* g = GetComponent<CanvasGroup>()) g->alpha = a;
    else if (auto* img = GetComponent<ScreenPicture>()) img->color.a = a;
  }
}

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("states", &Animator::states)
      .Field("defaultState", &Animator::defaultState)
      .Field("layer", &Animator::layer)
      .Method("Play", &Animator::PlayState);
}
SF_COMPONENT(Animator);

}  // namespace eng
