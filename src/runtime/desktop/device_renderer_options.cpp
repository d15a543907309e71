#include <GLES3/gl3.h>

#include <cstring>

#include "runtime/desktop/gl_renderer.h"

namespace eng::desktop {
namespace {

// Mesa's rasterizers and the other CPU renderers name themselves in the
// renderer string.
bool SoftwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* word : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (std::strstr(name, word)) return true;
  return false;
}

}  // namespace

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
  } else {
    o.renderScale = 1;
    o.minRenderScale = 0.6f;
  }
  return o;
}

}  // namespace eng::desktop
