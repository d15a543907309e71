// What the runtime hands a backend to draw each frame: plain data, no
// engine objects, so backends stay independent of the object model.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "runtime/assets/assets.h"

namespace eng {

enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane, Quad };

struct DrawMesh {
  MeshKind mesh = MeshKind::Box;
  glm::mat4 model{1.f};   // unit mesh (size 1, centred) to world
  Rgba color;
  std::string texture;    // procedural texture name ("" = plain colour)
  float textureScale = 1; // repeats per world unit
  float emissive = 0;     // 1 = unlit (muzzle flashes, sky objects)
  bool overlay = false;   // drawn after the world with depth cleared (first-person weapon)
  bool castsShadow = true;
};

struct DrawLight {
  glm::vec3 direction{-0.3f, -1.f, -0.2f};  // directional light, world space
  Rgba color{1, 1, 1, 1};
  float intensity = 1;
  Rgba ambient{0.35f, 0.35f, 0.4f, 1};
};

struct DrawCamera {
  bool enabled = false;   // false: no 3D pass this frame (menus)
  glm::mat4 view{1.f};
  float fovDegrees = 60;
  float nearClip = 0.1f, farClip = 500.f;
  Rgba clear{0.1f, 0.1f, 0.12f, 1};
  Rgba skyTop{0.35f, 0.55f, 0.85f, 1};
  Rgba skyHorizon{0.8f, 0.85f, 0.9f, 1};
  bool sky = false;
  Rgba fogColor{0.7f, 0.75f, 0.8f, 1};
  float fogStart = 40, fogEnd = 200;  // fogEnd <= fogStart disables fog
  glm::vec4 viewport{0, 0, 1, 1};     // normalised x, y, w, h (y from top)
  float orthoSize = 0;                // > 0: orthographic, this many world units tall (radar)
};

// A 2D element in window pixels, origin top-left, y down. `transform` maps
// the element's rectangle (already in pixels) to the window, so the GUI
// matrix and rotations about a pivot reach the renderer intact.
struct Draw2D {
  enum class Kind { Picture, Text, Fill } kind = Kind::Picture;
  glm::mat3 transform{1.f};
  float x = 0, y = 0, w = 0, h = 0;
  const PictureDesc* picture = nullptr;  // Picture
  std::string text;                      // Text (also a picture's label is taken from the picture)
  float fontSize = 16;                   // Text: pixels before the transform
  int align = 4;                         // 0..8: row-major 3x3 (0 top-left, 4 centre, 8 bottom-right)
  Rgba color{1, 1, 1, 1};                // tint for pictures, colour for text and fills
  bool bold = false;
};

struct RenderFrame {
  int width = 0, height = 0;   // window size in pixels
  DrawCamera camera;
  DrawLight light;
  std::vector<DrawMesh> meshes;
  std::vector<DrawCamera> extraCameras;              // e.g. the radar view, drawn after the main one
  std::vector<std::vector<DrawMesh>> extraMeshes;     // meshes for each extra camera
  std::vector<Draw2D> overlay;  // screen-space pictures, texts and the immediate GUI, in draw order
  // What the scene being loaded will draw once it is up: not drawn, but its
  // pictures and texts made ahead, a slice per frame, so that its first
  // frames do not stall.
  std::vector<Draw2D> upcoming;
};

}  // namespace eng
