#include "runtime/desktop/gl_renderer.h"
#include "runtime/desktop/software_rasterizer.h"

namespace eng::desktop {

RendererOptions DeviceRendererOptions() {
  RendererOptions o;
  o.frameBudgetMs = 1000.f / 60.f;
  if (SoftwareRasterizer()) {
    // Every pixel is shaded on the CPU: shadows and blended projections
    // would each cost more than a whole frame's budget.
    o.shadows = false;
    o.fastTextures = true;
    o.renderScale = 0.5f;
    o.minRenderScale = 0.5f;
    // The scale grows only while frames keep well inside this, so a
    // firefight's busier frames still land within a 60 Hz frame.
    o.frameBudgetMs = 12.f;
  } else {
    o.renderScale = 1;
    o.minRenderScale = 0.6f;
  }
  return o;
}

}  // namespace eng::desktop
