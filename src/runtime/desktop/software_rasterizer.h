// Telling a CPU rasterizer from a GPU, and what suits one.
#pragma once

namespace eng::desktop {

// True when the current context's renderer is a CPU rasterizer (Mesa's
// llvmpipe or softpipe, SwiftShader). Needs a current context.
bool SoftwareRasterizer();

// A CPU rasterizer allocates and frees its per-frame working memory in
// blocks large enough for the C library to map each one afresh from the
// kernel, which then zeroes its pages on first touch every frame: about a
// tenth of a software frame. Keeping freed blocks in the heap avoids it.
// Does nothing where the C library has no such setting.
void KeepFreedMemoryInHeap();

}  // namespace eng::desktop
