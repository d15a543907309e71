/*
 * Gives scenario scripts something to observe and trigger. Each frame copies input into plain
 * fields and moves the object, while the pointer, GUI and sound handlers turn taps and calls into
 * changes a script can check. Describe ties these fields and methods to the names that scripts
 * use, so a member left out of it cannot be reached by name.
 */
#include "scenario_probe.h"

#include <csignal>
#include <cstdlib>
#include <sstream>

namespace sftest {

void ScenarioProbe::Awake() {
  seenAtAwake = eng::Prefs().GetInt("probe");
}

void ScenarioProbe::Update() {
  // Scaling by the frame's time makes velocity a speed per second, whatever the frame length.
  transform().SetPosition(transform().position() + velocity * eng::time::DeltaTime());
  if (eng::input::BackKeyDown()) ++backs;
  const auto& touches = eng::input::Touches();
  // The touch fields are overwritten every frame, so a script sees only the last frame, and -1
  // when no finger was down.
  touchPhase = touches.empty() ? -1 : int(touches.front().phase);
  touchY = touches.empty() ? -1 : touches.front().position.y;
  touchCount = int(touches.size());
}

void ScenarioProbe::OnGUI() {
  if (!drawGui) return;
  eng::gui::Label({10, 20, 200, 30}, "Count " + std::to_string(count));
  // The label is drawn before the button, so a press shows in the label from the next pass on.
  if (eng::gui::Button({900, 600, 300, 100}, "")) ++count;
}

// The lamp swaps its picture when tapped.
void ScenarioProbe::OnPointerClick() {
  // A probe without a picture ignores the tap.
  if (auto* picture = GetComponent<eng::ScreenPicture>())
    picture->picture = picture->picture == on ? off : on;
}

void ScenarioProbe::Click(float volume) {
  if (auto* source = GetComponent<eng::AudioSource>()) source->PlayOneShot(click, volume);
}

void ScenarioProbe::Busy(bool on) {
  if (on)
    eng::app::StartBusyIndicator();
  else
    eng::app::StopBusyIndicator();
}

void ScenarioProbe::Crash() {
  // raise returns if a handler for the signal returns, and abort then keeps the promise that this
  // method does not.
  std::raise(SIGSEGV);
  std::abort();
}

void ScenarioProbe::Send(const std::string& names) {
  std::istringstream words(names);
  // Reading with >> splits at any run of white space, so an empty text sends nothing.
  for (std::string name; words >> name;) gameObject()->SendMessage(name);
}

void ScenarioProbe::Describe(eng::TypeBuilder<ScenarioProbe>& t) {
  t.Field("label", &ScenarioProbe::label)
      .Field("count", &ScenarioProbe::count)
      .Field("speed", &ScenarioProbe::speed)
      .Field("armed", &ScenarioProbe::armed)
      .Field("seenAtAwake", &ScenarioProbe::seenAtAwake)
      .Field("backs", &ScenarioProbe::backs)
      .Field("touchPhase", &ScenarioProbe::touchPhase)
      .Field("touchY", &ScenarioProbe::touchY)
      .Field("touchCount", &ScenarioProbe::touchCount)
      .Field("drawGui", &ScenarioProbe::drawGui)
      .Field("enters", &ScenarioProbe::enters)
      .Field("exits", &ScenarioProbe::exits)
      .Field("velocity", &ScenarioProbe::velocity)
      .Field("on", &ScenarioProbe::on)
      .Field("off", &ScenarioProbe::off)
      .Field("click", &ScenarioProbe::click)
      .Field("dialog", &ScenarioProbe::dialog)
      .Shared("total", &ScenarioProbe::total)
      .Method("Bump", &ScenarioProbe::Bump)
      .Method("Add", &ScenarioProbe::Add)
      .Method("Say", &ScenarioProbe::Say)
      .Method("Open", &ScenarioProbe::Open)
      .Method("Click", &ScenarioProbe::Click)
      .Method("Boom", &ScenarioProbe::Boom)
      .Method("Busy", &ScenarioProbe::Busy)
      .Method("Send", &ScenarioProbe::Send)
      .Method("Crash", &ScenarioProbe::Crash);
}
SF_COMPONENT(ScenarioProbe);

}  // namespace sftest
