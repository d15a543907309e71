// The free functions of the engine interface, served by the running world.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

#include "platform/app.h"
#include "platform/input.h"
#include "platform/scenes.h"
#include "platform/time.h"
#include "runtime/core/log.h"
#include "runtime/core/settings.h"
#include "runtime/core/world.h"

namespace eng {

namespace time {
double Time() {
  return World::Current().time();
}
float DeltaTime() {
  return World::Current().deltaTime();
}
float UnscaledDeltaTime() {
  return World::Current().unscaledDeltaTime();
}
// A constant of World, so this one needs no running world.
float FixedDeltaTime() {
  return World::kFixedStep;
}
float TimeScale() {
  return World::Current().timeScale();
}
void SetTimeScale(float s) {
  World::Current().SetTimeScale(s);
}
double RealtimeSinceStartup() {
  return World::Current().realtime();
}
double TimeSinceLevelLoad() {
  return World::Current().timeSinceLevelLoad();
}
long FrameCount() {
  return World::Current().frameCount();
}
bool InFixedStep() {
  return World::Current().inFixedStep();
}
}  // namespace time

namespace scenes {
void Load(std::string_view name) {
  World::Current().RequestLoad(std::string(name));
}
// The index is a position in Catalogue(). One out of range is logged and requests nothing, so the
// running scene stays.
void Load(int index) {
  auto& cat = World::Current().catalogue();
  if (index < 0 || size_t(index) >= cat.size()) {
    app::LogWarning("no scene with build index " + std::to_string(index));
    return;
  }
  World::Current().RequestLoad(cat[size_t(index)]);
}
std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name) {
  return World::Current().RequestLoadAsync(std::string(name));
}
std::string ActiveName() {
  return World::Current().activeScene();
}
int ActiveIndex() {
  return World::Current().activeIndex();
}
// The inverse of Load(int): an exact, case-sensitive match, or -1 when the name is not in the
// catalogue.
int BuildIndexOf(std::string_view name) {
  auto& cat = World::Current().catalogue();
  auto it = std::find(cat.begin(), cat.end(), name);
  return it == cat.end() ? -1 : int(it - cat.begin());
}
std::vector<std::string> Catalogue() {
  return World::Current().catalogue();
}
}  // namespace scenes

namespace input {
int TouchCount() {
  return int(World::Current().touches().size());
}
// An index out of range gives a default Touch, so a caller holding an old count does not read past
// the list.
Touch GetTouch(int i) {
  auto& t = World::Current().touches();
  return i >= 0 && size_t(i) < t.size() ? t[size_t(i)] : Touch{};
}
const std::vector<Touch>& Touches() {
  return World::Current().touches();
}
bool BackKey() {
  return World::Current().Key("escape") || World::Current().Key("back");
}
// Either key going down counts, even while the other is already held.
bool BackKeyDown() {
  return World::Current().KeyDown("escape") || World::Current().KeyDown("back");
}
const std::vector<std::string>& KeysPressed() {
  return World::Current().keysPressed();
}

bool Key(std::string_view n) {
  return World::Current().Key(n);
}
bool KeyDown(std::string_view n) {
  return World::Current().KeyDown(n);
}
bool KeyUp(std::string_view n) {
  return World::Current().KeyUp(n);
}
Vec2 MousePosition() {
  return World::Current().mouse();
}
bool MouseButton(int b) {
  return World::Current().mouseButton(b);
}
float MouseWheel() {
  return World::Current().wheel();
}
const Gyroscope& GetGyroscope() {
  return World::Current().gyroscope();
}
void VirtualGyroscope(bool present, Vec3 rate) {
  World::Current().VirtualGyroscope(present, rate);
}

const Gamepad& GetGamepad() {
  return World::Current().gamepad();
}
Vec2 MouseDelta() {
  return World::Current().mouseDelta();
}
void SetPointerCaptured(bool c) {
  World::Current().backend().SetPointerCaptured(c);
}
// A backend that does not override these reports false and ignores Vibrate, so callers may call
// Vibrate without asking first.
bool CanVibrate() {
  return World::Current().backend().CanVibrate();
}
void Vibrate(float strength, float seconds) {
  // Limits the values here so that backends need not: (1.5, -2) arrives as strength 1 for 0
  // seconds.
  World::Current().backend().Vibrate(std::clamp(strength, 0.f, 1.f), std::max(0.f, seconds));
}
void VirtualTouch(int id, bool down, Vec2 p) {
  World::Current().VirtualTouch(id, down, p);
}
bool TouchInUse() {
  return World::Current().touchInUse();
}
bool PlayerActed() {
  return World::Current().playerActed();
}
}  // namespace input

namespace app {
int ScreenWidth() {
  return World::Current().screenWidth();
}
int ScreenHeight() {
  return World::Current().screenHeight();
}
void SetSleepTimeout(int t) {
  World::Current().sleepTimeout = t;
}
int SleepTimeout() {
  return World::Current().sleepTimeout;
}

void Log(std::string_view line) {
  WriteLog(LogLevel::Info, line);
}
void LogWarning(std::string_view line) {
  WriteLog(LogLevel::Warning, line);
}

// Returns true only when the backend reports that a browser was asked. The checks run in order of
// prefix, length and characters, and each refusal is logged with its reason.
bool OpenURL(std::string_view url) {
  // May be null: the checks and their warnings work without a world, and only the opening itself
  // needs one.
  World* w = World::CurrentOrNull();
  std::string u(url);
  bool web = u.rfind("http://", 0) == 0 || u.rfind("https://", 0) == 0;
  if (!web) {
    LogWarning("refused to open \"" + u + "\": only http and https addresses are opened");
    return false;
  }
  // Checked before the character scan, and only the size is logged, so a huge address does not
  // fill the log.
  if (u.size() > kMaxURLLength) {
    LogWarning("refused to open an address of " + std::to_string(u.size()) +
               " characters: at most " + std::to_string(kMaxURLLength) + " are opened");
    return false;
  }
  // An address is one argument to the browser: a blank or a control
  // character would change what it is given.
  for (unsigned char c : u) {
    if (c <= 0x20 || c == 0x7f) {
      // Control characters are masked before the address is logged, as a line break in it would
      // split the log line: "a\nb" is shown as "a?b". Changing u inside its own loop is fine
      // because the function returns right after.
      for (char& shown : u)
        if (static_cast<unsigned char>(shown) < 0x20 || shown == 0x7f) shown = '?';
      LogWarning("refused to open \"" + u + "\": the address holds a blank or a control character");
      return false;
    }
  }
  if (!w) return false;
  // Noted before the backend is asked, so the journal also holds addresses that no browser opened.
  if (w->journal().recordHistory) w->journal().urls.emplace_back(w->frameCount(), u);
  return w->backend().OpenURL(u);
}

// Escapes one value for use inside an address, not a whole address, since ":" and "/" are escaped
// too. "a b&c" becomes "a+b%26c". It works byte by byte, so a UTF-8 letter of two bytes becomes
// two escapes.
std::string EscapeURL(std::string_view text) {
  static const char* hex = "0123456789abcdef";
  std::string out;
  for (unsigned char b : text) {
    // What passes unchanged is letters, digits and ( ) * - . _ ~. A literal "+" must be escaped,
    // because "+" stands for a blank in the result.
    bool escape = b < 0x20 || b > 0x7E || (b >= 0x21 && b <= 0x27) || b == 0x2B || b == 0x2C ||
                  b == 0x2F || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x5E) || b == 0x60 ||
                  (b >= 0x7B && b <= 0x7D);
    if (b == 0x20)
      out += '+';
    else if (escape) {
      out += '%';
      // High half first: "&" is 0x26 and gives "2", then "6".
      out += hex[b >> 4];
      out += hex[b & 15];
    } else
      out += char(b);
  }
  return out;
}

// Only files a request: control returns to the caller, whose code goes on running.
void Quit() {
  Log("quit requested");
  World::Current().RequestQuit();
}
bool QuitRequested() {
  return World::Current().quitRequested();
}

// The style is ignored. The flag is kept in the world beside the backend call, so
// BusyIndicatorShown answers correctly even where the backend shows nothing.
void StartBusyIndicator(BusyStyle) {
  World::Current().busy = true;
  World::Current().backend().SetBusyIndicator(true);
}
void StopBusyIndicator() {
  World::Current().busy = false;
  World::Current().backend().SetBusyIndicator(false);
}
bool BusyIndicatorShown() {
  return World::Current().busy;
}

void ReclaimMemory() {}

bool IsHeadless() {
  return World::Current().backend().Headless();
}

bool TouchFirst() {
  return World::Current().backend().TouchFirst();
}

std::string Setting(std::string_view path, std::string_view fallback) {
  return SettingValue(path, fallback);
}
}  // namespace app

}  // namespace eng
