// The 3D pass of one camera: sky, opaque meshes, see-through meshes back to
// front, then the overlay meshes (the first-person weapon) over a cleared
// depth buffer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/desktop/gl_mesh_set.h"
#include "runtime/desktop/gl_shader.h"
#include "runtime/desktop/gl_texture.h"
#include "runtime/desktop/shadow_map.h"
#include "runtime/render_frame.h"

namespace eng::desktop {

struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;  // GL convention: y from the bottom
};

class ScenePass {
 public:
  // Cheap: the shader programs are built when a view first needs them, so
  // a game that opens on a menu does not wait for them.
  bool Init(std::string* error);
  ~ScenePass();

  // Clears `rect` to the camera's clear colour and draws into it; with
  // `shadow` the sun's shadows darken what the map covers. `fast` shades
  // for a slow GPU: one texture projection and lighting per vertex. A mesh
  // whose longest side spans fewer than `minPixels` pixels is left out.
  void Draw(const DrawCamera& camera, const DrawLight& light, const std::vector<DrawMesh>& meshes,
            PixelRect rect, const ShadowInfo* shadow = nullptr, bool fast = false,
            float lodBias = 0, float minPixels = 0);
  // Builds the programs a view with these settings uses now rather than at
  // its first frame; false with the compiler's message when they do not build.
  bool Prepare(bool shadows, bool fast, std::string* error);

  // The program variants, as bits: one texture projection, lighting per
  // vertex, sun shadows, faces along the world's axes, no texture.
  enum VariantBits {
    kOneProjection = 1,
    kVertexLighting = 2,
    kShadows = 4,
    kAxisFaces = 8,
    kUntextured = 16,
    kVariants = 32
  };
  // The variant a mesh is drawn with in a view with (or without) `shadows`
  // and `fast` shading.
  static int VariantOf(bool shadows, bool fast, bool axisFaces, bool textured) {
    return PassBits(shadows, fast) | (axisFaces ? kOneProjection | kAxisFaces : 0) |
           (textured ? 0 : kUntextured);
  }
  // Every variant such a view can ask for, whatever its meshes.
  static std::array<int, 4> ViewVariants(bool shadows, bool fast) {
    return {VariantOf(shadows, fast, false, true), VariantOf(shadows, fast, true, true),
            VariantOf(shadows, fast, false, false), VariantOf(shadows, fast, true, false)};
  }
  GlMeshSet& Meshes() { return meshes_; }
  // At most this many meshes that share every state go into one draw call;
  // 0 for no limit.
  void SetMeshesPerDraw(int most) { meshesPerDraw_ = most; }

  // What the last Draw drew, for the frame log that slow frames are read
  // against. `pixels` is an estimate from the meshes' bounding spheres on
  // screen, each at most the whole view: overdraw included, hidden or not.
  struct Counts {
    int meshes = 0, triangles = 0;
    int draws = 0;  // draw calls: meshes drawn together count once
    long pixels = 0;
  };
  const Counts& LastCounts() const { return counts_; }

  // Procedural textures are made once per name at this many pixels square.
  static constexpr int kTextureSize = 256;

 private:
  struct Item {
    const DrawMesh* mesh;
    GLuint texture;
    float depth;            // view distance, for the drawing order
    int detail;             // coarser round meshes for objects that cover few pixels
    std::uint32_t meshKey;  // one per vertex buffer: mesh kind and detail
    int variant;            // shader variant bits
    long pixels;            // estimated, for the counts
    bool mirrored;          // its transform turns the winding around
  };
  GLuint TextureFor(const std::string& name);
  void DrawSky(const DrawCamera& camera, const glm::mat4& projection);
  static void SortItems(std::vector<Item>& items, bool blended);
  // Appends the items' per-mesh values to the instances uploaded for this Draw.
  void AddInstances(const std::vector<Item>& items);
  // Draws the sorted items, whose instances start at `first`: each run of
  // neighbours that share every state is one instanced draw call, so the
  // order and the pixels are those of one call per mesh.
  void DrawItems(const std::vector<Item>& items, size_t first, const glm::mat4& view,
                 const glm::mat4& projection, bool blended);
  void PointInstances(const GlMesh& mesh, size_t first);

  struct MeshUniforms {
    GLint view, projection, lightDir, lightColor, ambient, fogColor, fog, cameraPos, tex, shadow,
        shadowMatrix, shadowTexel, twoSided, lodBias;
  };
  struct Variant {
    GlProgram program;
    MeshUniforms u{};
    bool built = false, failed = false;
    bool drawn = false;  // a first draw is where a driver may build its code
  };
  static int PassBits(bool shadows, bool fast) {
    return (fast ? kOneProjection | kVertexLighting : 0) | (shadows ? kShadows : 0);
  }
  Variant* VariantFor(int bits, std::string* error = nullptr);
  bool BuildSky(std::string* error);
  // Makes the variant current, with the view's uniforms set once per Draw.
  Variant* UseVariant(int bits, const glm::mat4& view, const glm::mat4& projection);

  Variant variants_[kVariants];
  // What every variant of one Draw shares, set on each the first time it
  // is used there.
  struct ViewUniforms {
    glm::vec3 lightDir{0, 1, 0}, lightColor{1}, ambient{0}, fogColor{0}, fog{0}, eye{0};
    float lodBias = 0;
    const ShadowInfo* shadow = nullptr;
  } viewUniforms_;
  unsigned viewUniformsSet_ = 0;  // bit per variant
  GlProgram skyProgram_;
  bool skyFailed_ = false;
  GlMeshSet meshes_;
  GLuint emptyVao_ = 0;
  std::unordered_map<std::string, GlTexture> textures_;
  GLuint fastSampler_ = 0;  // all scene textures repeat and have mipmaps
  // One mesh's values for the vertex shader's per-instance attributes.
  struct Instance {
    float model[16];
    float normalMat[9];
    float capsule[2];
    float color[4];
    float surface[2];  // texture repeats per unit, emissive
  };
  std::vector<Instance> instances_;
  GLuint instanceBuffer_ = 0;
  std::vector<GLuint> instancedVaos_;  // vertex arrays whose instance attributes are on
  int meshesPerDraw_ = 0;
  struct {
    GLint invViewProj, top, horizon, fogColor, fogAmount, grid;
  } sky_{};
  std::vector<Item> opaque_, blended_, overlayOpaque_, overlayBlended_;
  Counts counts_;
};

}  // namespace eng::desktop
