// Frame times of the desktop renderer at the reference 1280 x 800 on the
// offscreen driver. Unless the caller says otherwise, Mesa's software
// rasterizer is used, the slowest machine the game is expected to meet.
//   bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "runtime/desktop/demo_scene.h"
#include "runtime/desktop/desktop_window.h"
#include "runtime/desktop/gl_renderer.h"

namespace eng::desktop {
namespace {

constexpr int kWidth = 1280, kHeight = 800;

struct Gl {
  std::unique_ptr<DesktopWindow> window;
  std::unique_ptr<GlRenderer> renderer;
};

Gl& Context() {
  static Gl gl = [] {
    Gl g;
    WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.vsync = false;
    g.window = std::make_unique<DesktopWindow>(options);
    if (g.window->Ok()) g.renderer = std::make_unique<GlRenderer>();
    return g;
  }();
  return gl;
}

void RunFrames(benchmark::State& state, DemoScene& scene, bool highQuality = true,
               float scale = 1) {
  Gl& gl = Context();
  if (!gl.renderer || !gl.renderer->Ok()) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  gl.renderer->SetHighQuality(highQuality);
  gl.renderer->SetRenderScale(scale);
  // Warm the texture, text and picture caches as a running game would have.
  gl.renderer->Render(scene.frame);
  glFinish();
  for (auto _ : state) {
    gl.renderer->Render(scene.frame);
    glFinish();  // wait for the rasterizer, not just the command queue
    gl.window->SwapWindow();
  }
  state.counters["draws"] = gl.renderer->LastNotes().draws;
}

// A mission: the walled yard, 36 figures of four parts each, the weapon,
// the radar view and the HUD. Arguments: figures, graphics quality (1 high:
// sun shadows and blended textures; 0 low), the 3D view's resolution in
// percent of the window (the HUD is always full).
void BM_MissionFrame(benchmark::State& state) {
  DemoScene scene;
  BuildDemoScene(scene, kWidth, kHeight, 1.f, int(state.range(0)));
  state.counters["meshes"] = double(scene.frame.meshes.size());
  RunFrames(state, scene, state.range(1) != 0, float(state.range(2)) / 100.f);
}
BENCHMARK(BM_MissionFrame)
    ->ArgNames({"figures", "high", "scale"})
    ->Args({36, 1, 100})
    ->Args({36, 0, 100})
    ->Args({36, 1, 70})
    ->Args({36, 0, 70})
    ->Args({36, 0, 60})
    ->Args({36, 1, 50})
    ->Args({36, 0, 50})
    ->Args({0, 1, 50})
    ->Args({0, 0, 50})
    ->Args({36, 0, 25})
    ->Args({36, 0, 10})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The mission with the settings the game picks for this GPU, the 3D view's
// scale following the frame time as in the game (it settles during the
// warm-up frames, room for three of its steps up; the counter shows where).
void BM_GameSettingsFrame(benchmark::State& state) {
  Gl& gl = Context();
  if (!gl.renderer) {
    state.SkipWithError("no OpenGL ES context");
    return;
  }
  GlRenderer renderer(DeviceRendererOptions());
  DemoScene scene;
  BuildDemoScene(scene, kWidth, kHeight, 1.f, 36);
  for (int i = 0; i < 3 * RenderScale::kTailFrames; ++i) {
    renderer.Render(scene.frame);
    glFinish();
    gl.window->SwapWindow();
  }
  for (auto _ : state) {
    renderer.Render(scene.frame);
    glFinish();
    gl.window->SwapWindow();
  }
  state.counters["scale"] = renderer.RenderScaleNow();
  state.counters["shadows"] = renderer.Options().shadows ? 1 : 0;
}
BENCHMARK(BM_GameSettingsFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Only the overlay is left to draw: no 3D view, no other camera, no mesh.
void DropWorld(DemoScene& scene) {
  scene.frame.camera.enabled = false;
  scene.frame.extraCameras.clear();
  scene.frame.extraMeshes.clear();
}

// The same mission without the 3D pass: what the HUD alone costs.
void BM_HudOnlyFrame(benchmark::State& state) {
  DemoScene scene;
  BuildDemoScene(scene, kWidth, kHeight, 1.f, 36);
  DropWorld(scene);
  RunFrames(state, scene);
}
BENCHMARK(BM_HudOnlyFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wide see-through bands over the view, as a mission's intro shows them
// (1280 x 240 each, three of them): plain ones, drawn from vertex colours,
// against the same with a one-pixel frame, which makes them textured.
void BM_HudBands(benchmark::State& state) {
  DemoScene scene;
  BuildDemoScene(scene, kWidth, kHeight, 1.f, 0);
  DropWorld(scene);
  auto band = std::make_unique<PictureDesc>();
  band->width = kWidth;
  band->height = 240;
  band->fill = {0, 0, 0, 0.7f};
  band->gradientTo = {0, 0, 0, 0.25f};
  if (state.range(0) == 0) {
    band->border = {1, 1, 1, 0.3f};
    band->borderWidth = 1.f / 240;
  }
  scene.frame.overlay.clear();
  for (int i = 0; i < 3; ++i) {
    Draw2D d;
    d.picture = band.get();
    d.y = float(40 + 260 * i);
    d.w = float(kWidth);
    d.h = 240;
    scene.frame.overlay.push_back(d);
  }
  scene.pictures.push_back(std::move(band));
  RunFrames(state, scene, false);
}
BENCHMARK(BM_HudBands)
    ->ArgName("plain")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The damage flash over the mission at the game's low settings: four
// see-through bars round the window, as the player's rig shows for a
// quarter of a second on every hit. Argument: with the flash or without.
void BM_DamageFlash(benchmark::State& state) {
  DemoScene scene;
  BuildDemoScene(scene, kWidth, kHeight, 1.f, 36);
  if (state.range(0)) {
    auto flash = std::make_unique<PictureDesc>();
    flash->width = 256;
    flash->height = 160;
    for (const std::vector<float>& bar : {std::vector<float>{0, 0, 1, 0.08f},
                                          {0, 0.92f, 1, 0.08f},
                                          {0, 0, 0.05f, 1},
                                          {0.95f, 0, 0.05f, 1}}) {
      PictureShape s;
      s.points = bar;
      s.color = {0.78f, 0, 0, 0.31f};
      flash->shapes.push_back(s);
    }
    Draw2D d;
    d.picture = flash.get();
    d.w = float(kWidth);
    d.h = float(kHeight);
    scene.frame.overlay.push_back(d);
    scene.pictures.push_back(std::move(flash));
  }
  RunFrames(state, scene, false, 0.5f);
}
BENCHMARK(BM_DamageFlash)
    ->ArgName("flash")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Building the scene is part of the demo, not the renderer; measured so the
// numbers above can be read as pure drawing.
void BM_BuildDemoScene(benchmark::State& state) {
  DemoScene scene;
  for (auto _ : state) {
    BuildDemoScene(scene, kWidth, kHeight, 1.f, 36);
    benchmark::DoNotOptimize(scene.frame.meshes.data());
  }
}
BENCHMARK(BM_BuildDemoScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace eng::desktop

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
