/*
 * Counts idle real time on the menu and, once enough has passed, swaps the global preference store
 * for a sandbox, loads a mission and lets the bot play it. AttractMode decides when to start; an
 * AttractPlay object that outlives scene loads carries the run until a press or the bot's outcome
 * ends it. The three globals describe that single run, and both ways out, End and OnDestroy, clear
 * them through RestoreSavedStore.
 */
#include "game/autoplay/attract_mode.h"

#include <memory>

#include "game/autoplay/autoplay_bot.h"
#include "game/autoplay/sandbox_store.h"
#include "game/launch.h"
#include "game/mission/game_controller.h"
#include "game/state/pref_keys.h"

namespace game {

namespace {
std::unique_ptr<SandboxStore> g_sandbox;
eng::PrefStore* g_saved = nullptr;
AttractPlay* g_play = nullptr;

// A press that began on the menu a moment before the demonstration started
// must not end it at once.
constexpr float kDeafSeconds = 0.3f;
// The bot's result stays on screen this long before the menu comes back.
constexpr float kResultSeconds = 3;

// The engine is pointed back at the saved store before the sandbox is freed, so it is not left
// with a dangling pointer. A null g_play lets Begin run again.
void RestoreSavedStore() {
  eng::SetPrefs(g_saved);
  g_sandbox.reset();
  g_play = nullptr;
}

bool AnyShown(const std::vector<eng::GameObject*>& objects) {
  for (const eng::GameObject* o : objects)
    if (o && o->activeInHierarchy()) return true;
  return false;
}
}  // namespace

void AttractMode::Update() {
  if (eng::app::IsHeadless() && !inHeadless) return;
  // Idle time must be unbroken: a touch after 39 seconds costs another full idleSeconds. An empty
  // menus list never starts a run; an empty blockers list never prevents one.
  if (AttractPlay::Running() || !AnyShown(menus) || AnyShown(blockers) ||
      eng::input::PlayerActed() || eng::input::TouchCount() > 0) {
    idle = 0;
    return;
  }
  idle += eng::time::UnscaledDeltaTime();
  if (idle >= idleSeconds) {
    idle = 0;
    AttractPlay::Begin(scene, level, profile);
  }
}

void AttractMode::Describe(eng::TypeBuilder<AttractMode>& t) {
  t.Field("menus", &AttractMode::menus)
      .Field("blockers", &AttractMode::blockers)
      .Field("idleSeconds", &AttractMode::idleSeconds)
      .Field("scene", &AttractMode::scene)
      .Field("level", &AttractMode::level)
      .Field("profile", &AttractMode::profile)
      .Field("inHeadless", &AttractMode::inHeadless)
      .Field("idle", &AttractMode::idle);
}
SF_COMPONENT(AttractMode);

void AttractPlay::Begin(const std::string& scene, int level, const std::string& profile) {
  if (g_play) return;
  g_saved = &eng::Prefs();
  g_sandbox = std::make_unique<SandboxStore>(*g_saved);
  eng::SetPrefs(g_sandbox.get());
  // Written after the swap, so the level goes to the sandbox and not to the player's store.
  eng::Prefs().SetInt(keys::kCurrentLevel, level);
  eng::GameObject* o = eng::CreateObject("Attract");
  eng::DontDestroyOnLoad(o);
  g_play = o->AddComponent<AttractPlay>();
  g_play->profile = profile;
  eng::app::Log("attract: the bot plays " + scene + " level " + std::to_string(level));
  eng::scenes::Load(scene);
}

void AttractPlay::End() {
  if (!g_play) return;
  eng::Destroy(g_play->gameObject());
  // Restored before the menu loads, so the menu reads the player's own values.
  RestoreSavedStore();
  // A mission left at an outcome or a pause stands at time scale 0.
  eng::time::SetTimeScale(1);
  eng::app::Log("attract: back to the menu");
  eng::scenes::Load("Menu");
}

bool AttractPlay::Running() {
  return g_play != nullptr;
}

// Gone without End (the game quits mid-demonstration): the saved store is
// put back all the same.
void AttractPlay::OnDestroy() {
  if (g_play == this) RestoreSavedStore();
}

void AttractPlay::Update() {
  // Real time, because an outcome at time scale 0 would otherwise freeze the result countdown.
  const float dt = eng::time::UnscaledDeltaTime();
  shownFor_ += dt;
  if (shownFor_ > kDeafSeconds && eng::input::PlayerActed()) {
    End();
    return;
  }
  // AutoplayBot::Begin throws without a GameController, so the bot waits until the mission scene
  // has one.
  if (!botStarted_ && eng::FindObjectOfType<GameController>()) {
    AutoplayBot::Begin(profile, int(CurrentLaunch().seed));
    botStarted_ = true;
  }
  auto* bot = eng::FindObjectOfType<AutoplayBot>();
  if (botStarted_ && bot && !bot->outcome.empty()) {
    endedFor += dt;
    if (endedFor >= kResultSeconds) End();
  }
}

void AttractPlay::OnGUI() {
  // Sizes scale with screen height: at 1000 pixels the title fills 60 to 200 and the prompt starts
  // at 200.
  const float w = float(eng::app::ScreenWidth()), h = float(eng::app::ScreenHeight());
  eng::gui::Style style;
  style.bold = true;
  style.fontSize = h * 0.1f;
  style.color = {0.95f, 0.55f, 0.1f, 1};
  eng::gui::Label({0, h * 0.06f, w, h * 0.14f}, title, style);
  style.fontSize = h * 0.045f;
  style.color = {1, 1, 1, 0.9f};
  eng::gui::Label({0, h * 0.2f, w, h * 0.07f}, prompt, style);
}

void AttractPlay::Describe(eng::TypeBuilder<AttractPlay>& t) {
  t.Field("profile", &AttractPlay::profile)
      .Field("title", &AttractPlay::title)
      .Field("prompt", &AttractPlay::prompt)
      .Field("endedFor", &AttractPlay::endedFor);
}
SF_COMPONENT(AttractPlay);

}  // namespace game
