// The scenario expectation over the texts on screen:
//   expect texts-fit   every text drawn in the next frame fits its box (its
//                      button, label or panel) in the faces the window draws
//                      with, shrunk by the renderer at most to the smallest
//                      share it allows. One frame.
// Texts with no box, invisible ones and ones wholly off the screen (a panel
// slid away) are not checked.
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/world.h"
#include "runtime/desktop/overlay_pass.h"
#include "runtime/desktop/text_cache.h"
#include "scenario/extensions.h"

namespace scenario {
namespace {

using Args = std::vector<std::string>;

eng::desktop::TextCache& Faces() {
  static std::unique_ptr<eng::desktop::TextCache> faces;
  if (!faces) {
    auto opened = std::make_unique<eng::desktop::TextCache>();
    std::string error;
    if (!opened->Init(&error)) throw std::runtime_error("expect texts-fit: " + error);
    faces = std::move(opened);
  }
  return *faces;
}

bool OnScreen(const eng::Draw2D& d, const eng::RenderFrame& frame) {
  const glm::vec3 a = d.transform * glm::vec3(d.x, d.y, 1);
  const glm::vec3 b = d.transform * glm::vec3(d.x + d.w, d.y + d.h, 1);
  return std::max(a.x, b.x) > 0 && std::min(a.x, b.x) < float(frame.width) &&
         std::max(a.y, b.y) > 0 && std::min(a.y, b.y) < float(frame.height);
}

std::string CheckTextsFit(const Args& a) {
  return a.empty() ? "" : "expect texts-fit takes no words";
}

ExtensionOutcome RunTextsFit(const Args&) {
  eng::desktop::TextCache& faces = Faces();
  eng::World& world = eng::World::Current();
  world.KeepRenderFrames(true);
  world.Frame();
  world.KeepRenderFrames(false);
  const eng::RenderFrame& frame = world.lastRenderFrame();
  std::ostringstream spills;
  int count = 0;
  for (const eng::Draw2D& d : frame.overlay) {
    std::string text;
    eng::desktop::TextBox box;
    bool bold = true;
    if (d.kind == eng::Draw2D::Kind::Text) {
      text = d.text;
      box = eng::desktop::TextBoxOf(d, d.fontSize, 1);
      bold = d.bold;
    } else if (d.kind == eng::Draw2D::Kind::Picture && d.picture) {
      text = d.picture->label;
      box = eng::desktop::LabelBoxOf(d, 1);
    }
    if (text.empty() || d.color.a <= 0 || d.w <= 0 || box.pixelSize == 0 || !OnScreen(d, frame))
      continue;
    const eng::desktop::FittedText& fitted =
        faces.Fit(text, box.pixelSize, bold, box.width, box.height, box.wrap);
    if (fitted.fits) continue;
    spills << (count++ ? "; " : "") << "\"" << text << "\" " << fitted.width << " x "
           << fitted.height << " px at " << fitted.pixelSize << " px in a box of "
           << std::lround(box.width) << " x " << std::lround(box.height);
  }
  if (count == 0) return {};
  return {false, "every text to fit its box",
          "at " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", " +
              spills.str()};
}

[[maybe_unused]] const bool g_registered =
    RegisterCommand("expect texts-fit", {CheckTextsFit, RunTextsFit, true});

}  // namespace
}  // namespace scenario
