#include "runtime/desktop/scene_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/desktop/image_sources.h"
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

// The same source with a #define after its #version line.
std::string WithDefine(const char* source, const char* name) {
  std::string s(source);
  const size_t line = s.find('\n') + 1;
  return s.insert(line, std::string("#define ") + name + "\n");
}

}  // namespace

ScenePass::~ScenePass() {
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (noShadow_) glDeleteTextures(1, &noShadow_);
}

bool ScenePass::Init(std::string* error) {
  for (int i = 0; i < 2; ++i) {
    const std::string fragment = i == 0 ? std::string(kMeshFragmentShader)
                                        : WithDefine(kMeshFragmentShader, "FAST_TEXTURES");
    if (!meshPrograms_[i].Build(kMeshVertexShader, fragment.c_str(), error)) return false;
    const GlProgram& m = meshPrograms_[i];
    uniforms_[i] = {m.Uniform("uModel"),        m.Uniform("uNormalMat"),  m.Uniform("uView"),
                    m.Uniform("uProjection"),   m.Uniform("uCapsule"),    m.Uniform("uColor"),
                    m.Uniform("uTextured"),     m.Uniform("uTexScale"),   m.Uniform("uEmissive"),
                    m.Uniform("uLightDir"),     m.Uniform("uLightColor"), m.Uniform("uAmbient"),
                    m.Uniform("uFogColor"),     m.Uniform("uFog"),        m.Uniform("uCameraPos"),
                    m.Uniform("uTex"),          m.Uniform("uShadow"),     m.Uniform("uShadowOn"),
                    m.Uniform("uShadowMatrix"), m.Uniform("uShadowTexel")};
  }
  if (!skyProgram_.Build(kSkyVertexShader, kSkyFragmentShader, error)) return false;
  const GlProgram& s = skyProgram_;
  sky_ = {s.Uniform("uInvViewProj"), s.Uniform("uTop"), s.Uniform("uHorizon"),
          s.Uniform("uFogColor"), s.Uniform("uFogAmount")};
  glGenVertexArrays(1, &emptyVao_);
  const uint8_t white[4] = {255, 255, 255, 255};
  white_.UploadPremultiplied(white, 1, 1, GlTexture::Wrap::Repeat, false);
  glGenTextures(1, &noShadow_);
  glBindTexture(GL_TEXTURE_2D, noShadow_);
  const GLuint far = 0xffffffffu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               &far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  return true;
}

GLuint ScenePass::TextureFor(const std::string& name) {
  if (name.empty()) return 0;
  auto it = textures_.find(name);
  if (it == textures_.end()) {
    Image image = TextureImage(name, kTextureSize);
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
  glUseProgram(skyProgram_.Id());
  const glm::mat4 rotation = glm::mat4(glm::mat3(camera.view));
  const glm::mat4 inv = glm::inverse(projection * rotation);
  glUniformMatrix4fv(sky_.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
  glUniform3fv(sky_.top, 1, glm::value_ptr(Rgb(camera.skyTop)));
  glUniform3fv(sky_.horizon, 1, glm::value_ptr(Rgb(camera.skyHorizon)));
  glUniform3fv(sky_.fogColor, 1, glm::value_ptr(Rgb(camera.fogColor)));
  glUniform1f(sky_.fogAmount, camera.fogEnd > camera.fogStart ? 0.85f : 0.f);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

void ScenePass::DrawItems(std::vector<Item>& items, const glm::mat4& view,
                          const glm::mat4& projection, bool blended) {
  if (items.empty()) return;
  glUseProgram(meshPrograms_[active_].Id());
  if (blended) {
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.depth > b.depth; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    // Near to far: the depth test then rejects hidden pixels before they
    // are shaded, which is what a software or tiled phone GPU pays for.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.depth < b.depth; });
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  glUniformMatrix4fv(uniforms_[active_].view, 1, GL_FALSE, glm::value_ptr(view));
  glUniformMatrix4fv(uniforms_[active_].projection, 1, GL_FALSE, glm::value_ptr(projection));
  const glm::mat3 view3(view);
  GLuint boundTexture = ~0u;
  int boundMesh = -1;
  for (const Item& item : items) {
    const DrawMesh& d = *item.mesh;
    const GlMesh& mesh = meshes_.Get(d.mesh, item.detail);
    if (int(d.mesh) * 3 + item.detail != boundMesh) {
      glBindVertexArray(mesh.vao);
      boundMesh = int(d.mesh) * 3 + item.detail;
      if (mesh.twoSided)
        glDisable(GL_CULL_FACE);
      else
        glEnable(GL_CULL_FACE);
    }
    const GLuint tex = item.texture ? item.texture : white_.Id();
    if (tex != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, tex);
      boundTexture = tex;
    }
    const glm::mat3 m3(d.model);
    const float det = glm::determinant(m3);
    const glm::mat3 normalMat = std::fabs(det) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    // Mirrored transforms (the view flips z) turn the winding around.
    glFrontFace(glm::determinant(view3 * m3) < 0 ? GL_CW : GL_CCW);
    const glm::vec2 capsule = CapsuleShape(d.mesh, d.model);
    glUniformMatrix4fv(uniforms_[active_].model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(uniforms_[active_].normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
    glUniform2fv(uniforms_[active_].capsule, 1, glm::value_ptr(capsule));
    glUniform4f(uniforms_[active_].color, d.color.r, d.color.g, d.color.b, d.color.a);
    glUniform1i(uniforms_[active_].textured, item.texture ? 1 : 0);
    glUniform1f(uniforms_[active_].texScale, d.textureScale);
    glUniform1f(uniforms_[active_].emissive, d.emissive);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
  }
  glDepthMask(GL_TRUE);
}

void ScenePass::Draw(const DrawCamera& camera, const DrawLight& light,
                     const std::vector<DrawMesh>& meshes, PixelRect rect, const ShadowInfo* shadow,
                     bool fastTextures) {
  active_ = fastTextures ? 1 : 0;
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
  for (const DrawMesh& d : meshes) {
    if (d.color.a <= 0.001f) continue;
    const float distance = glm::length(glm::vec3(d.model[3]) - eye);
    const glm::mat3 m3(d.model);
    const float extent = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
    const float pixels = camera.orthoSize > 0
                             ? extent * pixelsPerUnit
                             : extent * pixelsPerUnit / std::max(distance, nearClip);
    const int detail = pixels > 160 ? 0 : pixels > 40 ? 1 : 2;
    Item item{&d, TextureFor(d.texture), distance, detail};
    const bool blended = d.color.a < 0.999f;
    if (d.overlay)
      (blended ? overlayBlended_ : overlayOpaque_).push_back(item);
    else
      (blended ? blended_ : opaque_).push_back(item);
  }

  glUseProgram(meshPrograms_[active_].Id());
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(uniforms_[active_].tex, 0);
  glm::vec3 toLight = -light.direction;
  toLight = glm::length(toLight) > 1e-6f ? glm::normalize(toLight) : glm::vec3(0, 1, 0);
  glUniform3fv(uniforms_[active_].lightDir, 1, glm::value_ptr(toLight));
  glUniform3fv(uniforms_[active_].lightColor, 1,
               glm::value_ptr(Rgb(light.color) * light.intensity));
  glUniform3fv(uniforms_[active_].ambient, 1, glm::value_ptr(Rgb(light.ambient)));
  glUniform3fv(uniforms_[active_].fogColor, 1, glm::value_ptr(Rgb(camera.fogColor)));
  const bool fog = camera.fogEnd > camera.fogStart;
  glUniform3f(uniforms_[active_].fog, camera.fogStart,
              fog ? 1.f / (camera.fogEnd - camera.fogStart) : 0.f, fog ? 1.f : 0.f);
  glUniform3fv(uniforms_[active_].cameraPos, 1, glm::value_ptr(eye));
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow ? shadow->depthTexture : noShadow_);
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(uniforms_[active_].shadow, 1);
  glUniform1i(uniforms_[active_].shadowOn, shadow ? 1 : 0);
  if (shadow) {
    glUniformMatrix4fv(uniforms_[active_].shadowMatrix, 1, GL_FALSE,
                       glm::value_ptr(shadow->worldToMap));
    glUniform2f(uniforms_[active_].shadowTexel, shadow->texelWorld, shadow->texelUv);
  }

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  DrawItems(opaque_, camera.view, projection, false);
  if (camera.sky) DrawSky(camera, projection);
  DrawItems(blended_, camera.view, projection, true);
  if (!overlayOpaque_.empty() || !overlayBlended_.empty()) {
    // The weapon sits a few centimetres from the eye: a closer near plane
    // keeps it from being clipped, and the cleared depth keeps it out of walls.
    glDepthMask(GL_TRUE);  // a masked depth buffer would ignore the clear
    glClear(GL_DEPTH_BUFFER_BIT);
    const glm::mat4 close = Projection(camera, aspect, std::min(nearClip, 0.01f));
    DrawItems(overlayOpaque_, camera.view, close, false);
    DrawItems(overlayBlended_, camera.view, close, true);
  }
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

}  // namespace eng::desktop
