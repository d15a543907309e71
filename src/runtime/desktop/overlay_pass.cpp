#include "runtime/desktop/overlay_pass.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "runtime/assets/raster.h"

namespace eng::desktop {
namespace {

glm::vec4 Premultiplied(const Rgba& c) {
  const float a = std::clamp(c.a, 0.f, 1.f);
  return {c.r * a, c.g * a, c.b * a, a};
}

glm::vec2 Apply(const glm::mat3& t, float x, float y) {
  const glm::vec3 p = t * glm::vec3(x, y, 1);
  return {p.x, p.y};
}

// Corners of a rectangle through the transform. Unrotated quads are moved
// to whole device pixels so text and thin borders do not blur.
void Corners(const glm::mat3& t, float x, float y, float w, float h, float pixelScale,
             glm::vec2 out[4]) {
  out[0] = Apply(t, x, y);
  out[1] = Apply(t, x + w, y);
  out[2] = Apply(t, x + w, y + h);
  out[3] = Apply(t, x, y + h);
  if (t[0][1] == 0 && t[1][0] == 0) {
    const glm::vec2 snapped = glm::round(out[0] * pixelScale) / pixelScale;
    const glm::vec2 shift = snapped - out[0];
    for (int i = 0; i < 4; ++i) out[i] += shift;
  }
}

// How many window pixels one unit of the element covers along x and y.
glm::vec2 Scale(const glm::mat3& t) {
  return {glm::length(glm::vec2(t[0][0], t[0][1])), glm::length(glm::vec2(t[1][0], t[1][1]))};
}

}  // namespace

TextBox TextBoxOf(const Draw2D& item, float fontSize, float pixelScale) {
  TextBox box;
  if (fontSize <= 0) return box;
  const float onScreen = fontSize * Scale(item.transform).y * pixelScale;
  if (onScreen < 1) return box;
  box.pixelSize = std::clamp(int(std::lround(onScreen)), 4, 512);
  box.k = float(box.pixelSize) / fontSize;
  box.width = item.w * box.k;
  box.height = item.h * box.k;
  return box;
}

TextBox LabelBoxOf(const Draw2D& item, float pixelScale) {
  TextBox box = TextBoxOf(item, item.picture ? item.picture->labelSize * item.h : 0, pixelScale);
  box.width *= kLabelWidthShare;
  box.wrap = false;
  return box;
}

bool OverlayPass::Init(std::string* error) {
  if (!batch_.Init(error)) return false;
  std::string fontError;
  if (!texts_.Init(&fontError)) std::fprintf(stderr, "desktop: %s\n", fontError.c_str());
  return true;
}

const TextCache::Entry* OverlayPass::TextTexture(const Draw2D& item, const std::string& text,
                                                 const TextBox& box, bool bold, bool make) {
  if (text.empty() || box.pixelSize == 0) return nullptr;
  // Shrunk text keeps k: it is drawn at its own, smaller pixel size.
  const FittedText& fitted = texts_.Fit(text, box.pixelSize, bold, box.width, box.height, box.wrap);
  if (!make && !texts_.Has(fitted.lines, fitted.pixelSize, bold, 0, item.align)) return nullptr;
  return texts_.Get(fitted.lines, fitted.pixelSize, bold, 0, item.align);
}

void OverlayPass::DrawText(const Draw2D& item, const std::string& text, const TextBox& box,
                           bool bold, glm::vec4 color, float pixelScale) {
  if (color.a <= 0) return;
  const TextCache::Entry* entry = TextTexture(item, text, box, bold, true);
  if (!entry) return;
  const float k = box.k;
  const float w = float(entry->width) / k, h = float(entry->height) / k;
  const int column = std::clamp(item.align, 0, 8) % 3, row = std::clamp(item.align, 0, 8) / 3;
  const float x = item.x + (item.w - w) * 0.5f * float(column);
  const float y = item.y + (item.h - h) * 0.5f * float(row);
  // Laid out as the whole text, drawn only where its ink is. Snapped as the
  // whole text's corner would be, so the glyphs stay on whole pixels.
  glm::vec2 c[4];
  Corners(item.transform, x, y, w, h, pixelScale, c);
  const glm::vec2 shift = c[0] - Apply(item.transform, x, y);
  const float ix = x + float(entry->inkX) / k, iy = y + float(entry->inkY) / k;
  const float iw = float(entry->inkWidth) / k, ih = float(entry->inkHeight) / k;
  c[0] = Apply(item.transform, ix, iy) + shift;
  c[1] = Apply(item.transform, ix + iw, iy) + shift;
  c[2] = Apply(item.transform, ix + iw, iy + ih) + shift;
  c[3] = Apply(item.transform, ix, iy + ih) + shift;
  batch_.Quad(entry->texture.Id(), c, {0, 0, 1, 1}, color);
}

void OverlayPass::DrawPicture(const Draw2D& item, const PictureTexture& made, glm::vec4 tint,
                              float pixelScale) {
  glm::vec2 c[4];
  Corners(item.transform, item.x, item.y, item.w, item.h, pixelScale, c);
  const PictureInterior& in = made.interior;
  const GLuint tex = made.texture.Id();
  if (in.Empty() || made.texture.Width() <= 0 || made.texture.Height() <= 0) {
    batch_.Quad(tex, c, {0, 0, 1, 1}, tint);
    return;
  }
  // The rim from the texture in four bands round the inside, the inside
  // from its colours (or nothing where it is clear). The bands' corners
  // are shared points of one grid, snapped as the whole picture is, so no
  // pixel is drawn twice or left out along a seam.
  const glm::vec2 shift = c[0] - Apply(item.transform, item.x, item.y);
  const float u[4] = {0, in.x0 / float(made.texture.Width()), in.x1 / float(made.texture.Width()),
                      1};
  const float v[4] = {0, in.y0 / float(made.texture.Height()), in.y1 / float(made.texture.Height()),
                      1};
  glm::vec2 grid[4][4];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      grid[j][i] = Apply(item.transform, item.x + item.w * u[i], item.y + item.h * v[j]) + shift;
  auto cell = [&](int i0, int j0, int i1, int j1) {
    const glm::vec2 q[4] = {grid[j0][i0], grid[j0][i1], grid[j1][i1], grid[j1][i0]};
    batch_.Quad(tex, q, {u[i0], v[j0], u[i1], v[j1]}, tint);
  };
  cell(0, 0, 3, 1);  // top band
  cell(0, 2, 3, 3);  // bottom band
  cell(0, 1, 1, 2);  // left
  cell(2, 1, 3, 2);  // right
  if (!in.Clear()) {
    const glm::vec2 q[4] = {grid[1][1], grid[1][2], grid[2][2], grid[2][1]};
    batch_.PlainQuad(q, in.top * tint, in.bottom * tint);
  }
}

bool OverlayPass::Prepare(const std::vector<Draw2D>& items, float pixelScale,
                          std::chrono::steady_clock::time_point deadline) {
  bool ready = true;
  for (const Draw2D& item : items) {
    // Texts are quick and made whole while time is left; pictures are made
    // a slice at a time. What is made already is only kept.
    const bool timeLeft = std::chrono::steady_clock::now() < deadline;
    if (item.kind == Draw2D::Kind::Text) {
      const TextBox box = TextBoxOf(item, item.fontSize, pixelScale);
      if (!TextTexture(item, item.text, box, item.bold, timeLeft) && !timeLeft) ready = false;
      continue;
    }
    if (item.kind != Draw2D::Kind::Picture || !item.picture) continue;
    const PictureDesc& p = *item.picture;
    const glm::vec2 scale = Scale(item.transform) * pixelScale;
    Rgba top, bottom;  // plain rectangles are drawn without a texture
    if (!PictureIsPlainRectangle(p, &top, &bottom) && !PictureAsPlainRectangles(p, &rects_) &&
        item.w * scale.x >= 0.5f && item.h * scale.y >= 0.5f &&
        !pictures_.Prepare(p, item.w * scale.x, item.h * scale.y, deadline))
      ready = false;
    if (p.label.empty()) continue;
    Draw2D label = item;
    label.align = 4;  // as Draw centres it
    if (!TextTexture(label, p.label, LabelBoxOf(item, pixelScale), true, timeLeft) && !timeLeft)
      ready = false;
  }
  return ready;
}

void OverlayPass::Draw(const std::vector<Draw2D>& items, float width, float height,
                       float pixelScale) {
  if (items.empty()) return;
  batch_.Begin(width, height);
  for (const Draw2D& item : items) {
    switch (item.kind) {
      case Draw2D::Kind::Fill: {
        if (item.color.a <= 0) break;
        glm::vec2 c[4];
        Corners(item.transform, item.x, item.y, item.w, item.h, pixelScale, c);
        const glm::vec4 color = Premultiplied(item.color);
        batch_.PlainQuad(c, color, color);
        break;
      }
      case Draw2D::Kind::Text:
        DrawText(item, item.text, TextBoxOf(item, item.fontSize, pixelScale), item.bold,
                 Premultiplied(item.color), pixelScale);
        break;
      case Draw2D::Kind::Picture: {
        if (!item.picture || item.color.a <= 0) break;
        const PictureDesc& p = *item.picture;
        const glm::vec2 scale = Scale(item.transform) * pixelScale;
        // A picture that paints nothing (a full-screen touch area) would
        // still cost a blended pass over every pixel it covers.
        Rgba top, bottom;
        if (PictureIsPlainRectangle(p, &top, &bottom)) {
          glm::vec2 c[4];
          Corners(item.transform, item.x, item.y, item.w, item.h, pixelScale, c);
          const glm::vec4 tint = Premultiplied(item.color);
          batch_.PlainQuad(c, glm::vec4(top.r, top.g, top.b, top.a) * tint,
                           glm::vec4(bottom.r, bottom.g, bottom.b, bottom.a) * tint);
        } else if (PictureAsPlainRectangles(p, &rects_)) {
          // The damage flash is a frame round the screen: drawn from its
          // texture it blended every pixel of the window.
          const glm::vec4 tint = Premultiplied(item.color);
          for (const PlainRect& r : rects_) {
            glm::vec2 c[4];
            Corners(item.transform, item.x + r.x * item.w, item.y + r.y * item.h, r.w * item.w,
                    r.h * item.h, pixelScale, c);
            const glm::vec4 color = glm::vec4(r.color.r, r.color.g, r.color.b, r.color.a) * tint;
            batch_.PlainQuad(c, color, color);
          }
        } else if (!PictureIsEmpty(p) && item.w * scale.x >= 0.5f && item.h * scale.y >= 0.5f) {
          const PictureTexture& made = pictures_.Get(p, item.w * scale.x, item.h * scale.y);
          DrawPicture(item, made, Premultiplied(item.color), pixelScale);
        }
        if (!p.label.empty()) {
          const Rgba& lc = p.labelColor;
          const Rgba tinted{lc.r * item.color.r, lc.g * item.color.g, lc.b * item.color.b,
                            lc.a * item.color.a};
          Draw2D label = item;
          label.align = 4;
          DrawText(label, p.label, LabelBoxOf(item, pixelScale), true, Premultiplied(tinted),
                   pixelScale);
        }
        break;
      }
    }
  }
  batch_.End();
}

void OverlayPass::EndFrame() {
  texts_.EndFrame();
  pictures_.EndFrame();
}

}  // namespace eng::desktop
