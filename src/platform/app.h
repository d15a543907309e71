// What the game asks of the device: the screen, the log, the browser, the
// busy indicator, quitting and the build's settings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::app {

int ScreenWidth();
int ScreenHeight();

constexpr int kSleepNever = -1;
void SetSleepTimeout(int timeout);
int SleepTimeout();

void Log(std::string_view line);
void LogWarning(std::string_view line);

// Desktop: the system browser, launched without a shell, http and https
// only, no blanks or control characters, at most kMaxURLLength characters;
// a refused address or a failed launch is logged. Headless: recorded.
// Returns whether a browser was asked to open it (false for a refused
// address or when no browser could be started).
inline constexpr size_t kMaxURLLength = 2048;
bool OpenURL(std::string_view url);
// Percent-escapes a text for use inside a web address.
std::string EscapeURL(std::string_view text);

void Quit();
bool QuitRequested();

enum class BusyStyle { Small, Large };
void StartBusyIndicator(BusyStyle style = BusyStyle::Large);
void StopBusyIndicator();
bool BusyIndicatorShown();

// Reclaims memory no longer in use; cheap when there is none.
void ReclaimMemory();

bool IsHeadless();
// The device's screen is a touch screen and it has no mouse (a phone).
bool TouchFirst();

// A setting of the build's configuration file (config/game.json), by dotted
// path, e.g. "links.rateUs"; `fallback` when absent.
std::string Setting(std::string_view path, std::string_view fallback = "");

}  // namespace eng::app
