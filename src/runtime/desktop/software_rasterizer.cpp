#include "runtime/desktop/software_rasterizer.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <initializer_list>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace eng::desktop {

bool SoftwareRasterizer() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!name) return false;
  for (const char* word : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
    if (std::strstr(name, word)) return true;
  return false;
}

void KeepFreedMemoryInHeap() {
#if defined(__GLIBC__)
  // Blocks up to 64 MB come from the heap, and the heap is not handed back
  // to the kernel until 256 MB of it are free.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

}  // namespace eng::desktop
