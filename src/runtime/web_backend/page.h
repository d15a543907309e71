// The page around the game's canvas (web/pre.js holds its side): what the
// game asks of it and what it tells the game.
#pragma once

#include <functional>
#include <string>

namespace eng::web {

// Size of the page's canvas in CSS pixels and the device's pixel ratio.
struct CanvasSize {
  int cssWidth = 0, cssHeight = 0;
  double pixelRatio = 1;
};
CanvasSize ReadCanvasSize();

// True when the page's main pointer is a finger (a phone or tablet).
bool CoarsePointer();
// Writes the saves folder back to the browser's database (asynchronously;
// the page retries and logs a write that fails).
void PersistSaves();
// Asks the screen to stay on (Wake Lock) or lets it sleep again.
void KeepScreenOn(bool on);
// Opens `url` in a new tab with no link back to this page.
void OpenInNewTab(const std::string& url);
// Tells the page the game has drawn its first frame, and that it has ended.
void MarkFirstFrame();
void MarkQuit();

// What the page reports, delivered to the handlers the run installs.
struct PageHandlers {
  std::function<void(bool hidden)> visibility;
  std::function<void()> back;
};
void SetPageHandlers(PageHandlers handlers);

}  // namespace eng::web
