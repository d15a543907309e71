#include "runtime/desktop/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/desktop/draw_order.h"
#include "runtime/desktop/image_sources.h"
#include "runtime/desktop/made_log.h"
#include "runtime/desktop/scene_shaders.h"
#include "runtime/desktop/unit_meshes.h"

namespace eng::desktop {
namespace {

glm::vec3 Rgb(const Rgba& c) {
  return {c.r, c.g, c.b};
}

glm::mat4 Projection(const DrawCamera& camera, float aspect, float nearClip) {
  const float farClip = std::max(camera.farClip, nearClip * 2);
  if (camera.orthoSize > 0) {
    const float h = camera.orthoSize * 0.5f, w = h * aspect;
    return glm::ortho(-w, w, -h, h, camera.nearClip, farClip);
  }
  return glm::perspective(glm::radians(std::clamp(camera.fovDegrees, 1.f, 179.f)), aspect, nearClip,
                          farClip);
}

// The six planes of a view's volume, pointing inwards, from its
// projection times view matrix.
class ViewVolume {
 public:
  explicit ViewVolume(const glm::mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    for (int i = 0; i < 3; ++i) {
      planes_[2 * i] = t[3] + t[i];
      planes_[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  }
  // False only when the sphere is wholly outside one of the planes.
  bool MayShow(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
      if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
  }

 private:
  glm::vec4 planes_[6];
};

// The share of the depth range in front of the world that the weapon is
// drawn in. Its near plane is so close that its parts all land near the end
// of its share: a sixteenth still keeps their seams where a full range
// put them, and the world loses a sixteenth of its steps.
constexpr float kOverlayDepth = 1.f / 16;

// The same source with #define lines after its #version line.
std::string WithDefines(const char* source, const std::string& defines) {
  std::string s(source);
  return s.insert(s.find('\n') + 1, defines);
}

// Where the vertex shader reads an instance's values.
enum InstanceAttribute : GLuint {
  kModel = 3,      // four columns
  kNormalMat = 7,  // three columns
  kCapsule = 10,
  kColor = 11,
  kSurface = 12,
  kInstanceEnd = 13
};

}  // namespace

ScenePass::~ScenePass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (fastSampler_) glDeleteSamplers(1, &fastSampler_);
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

bool ScenePass::Init(std::string*) {
  glGenVertexArrays(1, &emptyVao_);
  glGenBuffers(1, &instanceBuffer_);
  glGenSamplers(1, &fastSampler_);
  glSamplerParameteri(fastSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glSamplerParameteri(fastSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(fastSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glSamplerParameteri(fastSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);
  return true;
}

ScenePass::Variant* ScenePass::VariantFor(int bits, std::string* error) {
  Variant& v = variants_[bits & (kVariants - 1)];
  if (v.built) return &v;
  if (v.failed) return nullptr;
  std::string defines;
  if (bits & kOneProjection) defines += "#define ONE_PROJECTION\n";
  if (bits & kVertexLighting) defines += "#define VERTEX_LIGHTING\n";
  if (bits & kShadows) defines += "#define SHADOWS\n";
  if (bits & kAxisFaces) defines += "#define AXIS_FACES\n";
  if (bits & kUntextured) defines += "#define UNTEXTURED\n";
  const std::string vertex = WithDefines(kMeshVertexShader, defines);
  const std::string fragment = WithDefines(kMeshFragmentShader, defines);
  std::string why;
  if (!v.program.Build(vertex.c_str(), fragment.c_str(), &why)) {
    // Logged once; the view then shows only its clear colour and sky.
    std::fprintf(stderr, "desktop: 3D shaders do not build: %s\n", why.c_str());
    if (error) *error = why;
    v.failed = true;
    return nullptr;
  }
  const GlProgram& m = v.program;
  v.u = {m.Uniform("uView"),       m.Uniform("uProjection"),   m.Uniform("uLightDir"),
         m.Uniform("uLightColor"), m.Uniform("uAmbient"),      m.Uniform("uFogColor"),
         m.Uniform("uFog"),        m.Uniform("uCameraPos"),    m.Uniform("uTex"),
         m.Uniform("uShadow"),     m.Uniform("uShadowMatrix"), m.Uniform("uShadowTexel"),
         m.Uniform("uTwoSided"),   m.Uniform("uLodBias")};
  v.built = true;
  return &v;
}

bool ScenePass::BuildSky(std::string* error) {
  if (skyProgram_.Id()) return true;
  if (skyFailed_) return false;
  std::string why;
  if (!skyProgram_.Build(kSkyVertexShader, kSkyFragmentShader, &why)) {
    std::fprintf(stderr, "desktop: sky shaders do not build: %s\n", why.c_str());
    if (error) *error = why;
    skyFailed_ = true;
    return false;
  }
  const GlProgram& s = skyProgram_;
  sky_ = {s.Uniform("uInvViewProj"), s.Uniform("uTop"),       s.Uniform("uHorizon"),
          s.Uniform("uFogColor"),    s.Uniform("uFogAmount"), s.Uniform("uGrid")};
  return true;
}

bool ScenePass::Prepare(bool shadows, bool fast, std::string* error) {
  // Faces that look along the world's axes have a variant of their own, and
  // plain-coloured meshes one without the texture.
  for (const int bits : ViewVariants(shadows, fast))
    if (!VariantFor(bits, error)) return false;
  return BuildSky(error);
}

ScenePass::Variant* ScenePass::UseVariant(int bits, const glm::mat4& view,
                                          const glm::mat4& projection) {
  Variant* v = VariantFor(bits);
  if (!v) return nullptr;
  glUseProgram(v->program.Id());
  if (!v->drawn) {
    v->drawn = true;
    NoteMade("program", "mesh" + std::to_string(bits));
  }
  const MeshUniforms& u = v->u;
  if (!(viewUniformsSet_ & (1u << bits))) {
    viewUniformsSet_ |= 1u << bits;
    const ViewUniforms& s = viewUniforms_;
    glUniform1i(u.tex, 0);
    glUniform3fv(u.lightDir, 1, glm::value_ptr(s.lightDir));
    glUniform3fv(u.lightColor, 1, glm::value_ptr(s.lightColor));
    glUniform3fv(u.ambient, 1, glm::value_ptr(s.ambient));
    glUniform3fv(u.fogColor, 1, glm::value_ptr(s.fogColor));
    glUniform3fv(u.fog, 1, glm::value_ptr(s.fog));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(s.eye));
    glUniform1f(u.lodBias, s.lodBias);
    if (s.shadow) {
      glUniform1i(u.shadow, 1);
      glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(s.shadow->worldToMap));
      glUniform2f(u.shadowTexel, s.shadow->texelWorld, s.shadow->texelUv);
    }
  }
  glUniformMatrix4fv(u.view, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(u.projection, 1, GL_FALSE, glm::value_ptr(projection));
  return v;
}

GLuint ScenePass::TextureFor(const std::string& name) {
  if (name.empty()) return 0;
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Image image = TextureImage(name, kTextureSize);
    NoteMade("texture", name);
    GlTexture tex;
    if (image.width > 0 && image.height > 0) {
      tex.Upload(image, GlTexture::Wrap::Repeat, true);
    } else {
      std::fprintf(stderr, "desktop: no texture named \"%s\"; drawing plain colour\n",
                   name.c_str());
    }
    it = textures_.emplace(name, std::move(tex)).first;
  }
  return it->second.Id();
}

void ScenePass::DrawSky(const DrawCamera& camera, const glm::mat4& projection) {
  // Drawn after the opaque meshes at the far plane, so only the pixels they
  // left uncovered pay for it.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // the meshes may have left the winding flipped
  if (!BuildSky(nullptr)) return;
  glUseProgram(skyProgram_.Id());
  const glm::mat4 rotation = glm::mat4(glm::mat3(camera.view));
  const glm::mat4 inv = glm::inverse(projection * rotation);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(sky_.top, 1, glm::value_ptr(Rgb(camera.skyTop)));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(Rgb(camera.skyHorizon)));
  glUniform3fv(sky_.fogColor, 1, glm::value_ptr(Rgb(camera.fogColor)));
  glUniform1f(sky_.fogAmount, camera.fogEnd > camera.fogStart ? 0.85f : 0.f);
  glUniform2f(sky_.grid, float(kSkyColumns), float(kSkyRows));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, kSkyColumns * kSkyRows * 6);
  glDepthMask(GL_TRUE);
}

void ScenePass::SortItems(std::vector<Item>& items, bool blended) {
  if (blended) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
  } else {
    // A plain-coloured mesh sorts with its textured twin's program: the
    // texture (none first) already keeps the two apart.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      return DrawsBefore({a.depth, a.meshKey, a.texture, std::uint32_t(a.variant & ~kUntextured)},
                         {b.depth, b.meshKey, b.texture, std::uint32_t(b.variant & ~kUntextured)});
    });
  }
}

void ScenePass::AddInstances(const std::vector<Item>& items) {
  for (const Item& item : items) {
    const DrawMesh& d = *item.mesh;
    const glm::mat3 m3(d.model);
    const float det = glm::determinant(m3);
    const glm::mat3 normalMat = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    const glm::vec2 capsule = CapsuleShape(d.mesh, d.model);
    Instance& in = instances_.emplace_back();
    std::copy_n(glm::value_ptr(d.model), 16, in.model);
    std::copy_n(glm::value_ptr(normalMat), 9, in.normalMat);
    in.capsule[0] = capsule.x;
    in.capsule[1] = capsule.y;
    in.color[0] = d.color.r;
    in.color[1] = d.color.g;
    in.color[2] = d.color.b;
    in.color[3] = d.color.a;
    in.surface[0] = d.textureScale;
    in.surface[1] = d.emissive;
  }
}

void ScenePass::PointInstances(const GlMesh& mesh, size_t first) {
  const bool enabled =
      std::find(instancedVaos_.begin(), instancedVaos_.end(), mesh.vao) != instancedVaos_.end();
  if (!enabled) instancedVaos_.push_back(mesh.vao);
  const GLsizei stride = sizeof(Instance);
  const size_t base = first * sizeof(Instance);
  const auto point = [&](GLuint location, GLint size, size_t offset) {
    if (!enabled) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offset));
  };
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  for (GLuint c = 0; c < 4; ++c)
    point(kModel + c, 4, offsetof(Instance, model) + c * 4 * sizeof(float));
  for (GLuint c = 0; c < 3; ++c)
    point(kNormalMat + c, 3, offsetof(Instance, normalMat) + c * 3 * sizeof(float));
  point(kCapsule, 2, offsetof(Instance, capsule));
  point(kColor, 4, offsetof(Instance, color));
  point(kSurface, 2, offsetof(Instance, surface));
  static_assert(kSurface + 1 == kInstanceEnd);
}

void ScenePass::DrawItems(const std::vector<Item>& items, size_t first, const glm::mat4& view,
                          const glm::mat4& projection, bool blended) {
  if (items.empty()) return;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  GLuint boundTexture = ~0u;
  int boundMesh = -1, boundVariant = -1, boundMirrored = -1;
  const Variant* active = nullptr;
  const size_t most = meshesPerDraw_ > 0 ? size_t(meshesPerDraw_) : items.size();
  for (size_t i = 0; i < items.size();) {
    const Item& item = items[i];
    size_t end = i + 1;
    while (end < items.size() && end - i < most && items[end].variant == item.variant &&
           items[end].meshKey == item.meshKey && items[end].texture == item.texture &&
           items[end].mirrored == item.mirrored)
      ++end;
    const GLsizei count = GLsizei(end - i);
    if (item.variant != boundVariant) {
      active = UseVariant(item.variant, view, projection);
      boundVariant = item.variant;
      boundMesh = -1;  // the two-sided flag is the program's own
    }
    if (!active) {
      i = end;
      continue;
    }
    const MeshUniforms& u = active->u;
    const GlMesh& mesh = meshes_.Get(item.mesh->mesh, item.detail);
    if (int(item.meshKey) != boundMesh) {
      glBindVertexArray(mesh.vao);
      boundMesh = int(item.meshKey);
      if (mesh.twoSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
      glUniform1i(u.twoSided, mesh.twoSided ? 1 : 0);
    }
    PointInstances(mesh, first + i);
    counts_.meshes += count;
    counts_.triangles += count * (mesh.indexCount / 3);
    ++counts_.draws;
    for (size_t k = i; k < end; ++k) counts_.pixels += items[k].pixels;
    if (item.texture && item.texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, item.texture);
      boundTexture = item.texture;
    }
    // Mirrored transforms (the view flips z) turn the winding around.
    if (int(item.mirrored) != boundMirrored) {
      glFrontFace(item.mirrored ? GL_CW : GL_CCW);
      boundMirrored = int(item.mirrored);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, count);
    i = end;
  }
  glDepthMask(GL_TRUE);
}

void ScenePass::Draw(const DrawCamera& camera, const DrawLight& light,
                     const std::vector<DrawMesh>& meshes, PixelRect rect, const ShadowInfo* shadow,
                     bool fast, float lodBias, float minPixels) {
  if (rect.w <= 0 || rect.h <= 0) return;
  glViewport(rect.x, rect.y, rect.w, rect.h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(rect.x, rect.y, rect.w, rect.h);
  glClearColor(camera.clear.r, camera.clear.g, camera.clear.b, 1);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const float aspect = float(rect.w) / float(rect.h);
  const float nearClip = std::max(camera.nearClip, 1e-3f);
  const glm::mat4 projection = Projection(camera, aspect, nearClip);

  const glm::mat4 inverseView = glm::inverse(camera.view);
  const glm::vec3 eye(inverseView[3]);
  opaque_.clear();
  blended_.clear();
  overlayOpaque_.clear();
  overlayBlended_.clear();
  // Screen pixels one world unit covers at distance 1 (perspective) or
  // anywhere (orthographic), to pick the detail of round meshes.
  const float pixelsPerUnit =
      camera.orthoSize > 0
          ? float(rect.h) / camera.orthoSize
          : float(rect.h) /
                (2 * std::tan(glm::radians(std::clamp(camera.fovDegrees, 1.f, 179.f)) / 2));
  const ViewVolume volume(projection * camera.view);
  const long viewArea = long(rect.w) * long(rect.h);
  counts_ = {};
  const glm::mat3 view3(camera.view);
  for (const DrawMesh& d : meshes) {
    if (d.color.a <= 0.001f) continue;
    const glm::mat3 m3(d.model);
    // What lies wholly outside the view costs its vertices and, on a
    // software rasterizer, its setup: skip it. The weapon is always in view.
    const float radius = BoundingRadius(m3);
    if (!d.overlay && !volume.MayShow(glm::vec3(d.model[3]), radius)) continue;
    const float distance = glm::length(glm::vec3(d.model[3]) - eye);
    const float extent = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
    const float pixels = camera.orthoSize > 0
                             ? extent * pixelsPerUnit
                             : extent * pixelsPerUnit / std::max(distance, nearClip);
    const int detail = pixels > 160 ? 0 : pixels > 40 ? 1 : 2;
    const float near = std::max(distance - radius, nearClip);
    const float across =
        camera.orthoSize > 0 ? radius * pixelsPerUnit : radius * pixelsPerUnit / near;
    // Its longest side as seen from its nearest point.
    const float side =
        camera.orthoSize > 0 ? extent * pixelsPerUnit : extent * pixelsPerUnit / near;
    if (!d.overlay && distance > radius && side < minPixels) continue;
    const long covered =
        distance <= radius ? viewArea : std::min(viewArea, long(3.14159f * across * across));
    const bool blended = d.color.a < 0.999f;
    const GLuint texture = TextureFor(d.texture);
    const int variant =
        VariantOf(shadow != nullptr, fast, FacesAlongAxes(d.mesh, m3), texture != 0);
    // A mesh whose bounds hold the eye (the ground, the yard's walls) is the
    // backdrop: it hides little, so it is drawn after what stands on it.
    const float order = blended ? distance : std::max(distance, radius);
    const bool mirrored = glm::determinant(view3 * m3) < 0;
    Item item{&d,      texture, order,   detail, std::uint32_t(d.mesh) * 3 + detail,
              variant, covered, mirrored};
    if (d.overlay)
      (blended ? overlayBlended_ : overlayOpaque_).push_back(item);
    else
      (blended ? blended_ : opaque_).push_back(item);
  }

  ViewUniforms& shared = viewUniforms_;
  shared.lightDir =
      glm::length(light.direction) > 1e-6f ? glm::normalize(-light.direction) : glm::vec3(0, 1, 0);
  shared.lightColor = Rgb(light.color) * light.intensity;
  shared.ambient = Rgb(light.ambient);
  shared.fogColor = Rgb(camera.fogColor);
  const bool fog = camera.fogEnd > camera.fogStart;
  shared.fog = {camera.fogStart, fog ? 1.f / (camera.fogEnd - camera.fogStart) : 0.f,
                fog ? 1.f : 0.f};
  shared.eye = eye;
  shared.lodBias = lodBias;
  shared.shadow = shadow;
  viewUniformsSet_ = 0;
  glActiveTexture(GL_TEXTURE0);
  // Fast shading also filters within one mipmap level instead of blending
  // two: on a software rasterizer trilinear filtering is the dearest part
  // of a pixel.
  glBindSampler(0, fast ? fastSampler_ : 0);
  if (shadow) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow->depthTexture);
    glActiveTexture(GL_TEXTURE0);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  // The weapon sits a few centimetres from the eye: a closer near plane keeps
  // it from being clipped, and the front sliver of the depth range, which
  // the world never reaches, keeps it out of walls. Drawn first, it hides
  // the world's pixels behind it before they are shaded.
  const bool overlay = !overlayOpaque_.empty() || !overlayBlended_.empty();
  const glm::mat4 close = Projection(camera, aspect, std::min(nearClip, 0.01f));
  // Every mesh's instance values go up in one buffer, in drawing order.
  SortItems(overlayOpaque_, false);
  SortItems(opaque_, false);
  SortItems(blended_, true);
  SortItems(overlayBlended_, true);
  instances_.clear();
  AddInstances(overlayOpaque_);
  AddInstances(opaque_);
  AddInstances(blended_);
  AddInstances(overlayBlended_);
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(Instance)),
                 instances_.data(), GL_STREAM_DRAW);
  }
  const size_t opaqueFirst = overlayOpaque_.size(), blendedFirst = opaqueFirst + opaque_.size(),
               overlayBlendedFirst = blendedFirst + blended_.size();
  if (overlay) {
    glDepthRangef(0, kOverlayDepth);
    DrawItems(overlayOpaque_, 0, camera.view, close, false);
    glDepthRangef(kOverlayDepth, 1);
  }
  DrawItems(opaque_, opaqueFirst, camera.view, projection, false);
  if (camera.sky) DrawSky(camera, projection);
  DrawItems(blended_, blendedFirst, camera.view, projection, true);
  if (overlay) {
    glDepthRangef(0, kOverlayDepth);
    DrawItems(overlayBlended_, overlayBlendedFirst, camera.view, close, true);
    glDepthRangef(0, 1);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindSampler(0, 0);
  viewUniforms_.shadow = nullptr;  // the caller's, valid only during this Draw
}

}  // namespace eng::desktop
