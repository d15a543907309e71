/*
 * An immediate-mode GUI: RunGuiPasses calls every started component's OnGUI once per press and
 * release of the frame, then once to repaint. The same widget calls run in each pass, and the
 * current event in the shared GuiState decides whether they test the pointer or emit drawing.
 * Matrix and groups start fresh for each component, while the pressed button is remembered across
 * passes and frames. Buttons are known only by their component and their place in the order of
 * calls.
 */
#include "platform/gui.h"

#include "platform/app.h"

#include <glm/gtc/matrix_transform.hpp>

#include "runtime/core/gui_state.h"
#include "runtime/core/world.h"

namespace eng {

namespace {
World::GuiState& S() {
  return World::Current().guiState();
}

Vec2 GroupOffset() {
  auto& s = S();
  return s.groups.empty() ? Vec2(0.f) : s.groups.back();
}

glm::mat3 Affine(const Mat4& m) {
  // GUI-plane part of the 4x4 matrix: x and y rows with their translation.
  glm::mat3 a(1.f);
  a[0][0] = m[0][0];
  a[0][1] = m[0][1];
  a[1][0] = m[1][0];
  a[1][1] = m[1][1];
  // glm indexes the column first: translation sits in column 3 of the 4x4 matrix and in column 2
  // of the 3x3 one.
  a[2][0] = m[3][0];
  a[2][1] = m[3][1];
  return a;
}

// Whether a window point falls inside a rectangle of the current pass.
bool Inside(Rect r, Vec2 windowPoint) {
  auto& s = S();
  // The matrix takes GUI coordinates to the window, so its inverse brings the pointer back. The
  // group offset is then added as in Emit, which keeps the clickable area on the drawn one.
  Vec4 local = glm::inverse(s.matrix) * Vec4(windowPoint, 0, 1);
  Vec2 off = GroupOffset();
  return Rect{r.x + off.x, r.y + off.y, r.w, r.h}.Contains(Vec2(local.x, local.y));
}

void Record(GuiRecord::Kind kind, Rect rect, std::string_view text) {
  auto& s = S();
  // Only the repaint records, so a widget is not listed again for each press or release.
  if (s.event != World::GuiState::Event::Repaint) return;
  World::Current().journal().gui.push_back({kind, rect, std::string(text), s.componentName});
}

void Emit(Draw2D d, Rect r, bool ahead = false) {
  auto& s = S();
  std::vector<Draw2D>* out = ahead ? s.ahead : s.out;
  // The list is null when no frame is being rendered; the widget code still runs and its drawing
  // is dropped.
  if (!out || s.event != World::GuiState::Event::Repaint) return;
  Vec2 off = GroupOffset();
  d.transform = Affine(s.matrix);
  d.x = r.x + off.x;
  d.y = r.y + off.y;
  d.w = r.w;
  d.h = r.h;
  out->push_back(std::move(d));
}

void DrawStyled(Rect rect, const gui::Style& style, std::string_view text, bool hover) {
  Picture bg = hover && style.hoverBackground ? style.hoverBackground : style.background;
  if (bg) {
    Draw2D d;
    d.kind = Draw2D::Kind::Picture;
    d.picture = bg.desc;
    Emit(std::move(d), rect);
  }
  if (!text.empty()) {
    Draw2D d;
    d.kind = Draw2D::Kind::Text;
    d.text = std::string(text);
    d.fontSize = style.fontSize;
    d.color = style.color;
    d.align = style.align;
    d.bold = style.bold;
    Emit(std::move(d), rect);
  }
}
}  // namespace

namespace gui {

Mat4 Matrix() {
  return S().matrix;
}
void SetMatrix(const Mat4& m) {
  S().matrix = m;
}

Mat4 TRS(Vec3 t, Quat r, Vec3 sc) {
  return glm::translate(Mat4(1.f), t) * glm::mat4_cast(r) * glm::scale(Mat4(1.f), sc);
}

Skin& CurrentSkin() {
  return S().skin;
}
void SetSkin(const Skin& skin) {
  S().skin = skin;
}

void DrawTexture(Rect rect, Picture picture) {
  // Recorded even without a picture, with empty text, so the journal still shows the call.
  Record(GuiRecord::Kind::Texture, rect, picture ? picture.name() : "");
  if (!picture) return;
  Draw2D d;
  d.kind = Draw2D::Kind::Picture;
  d.picture = picture.desc;
  Emit(std::move(d), rect);
}

void DrawTextureAhead(Rect rect, Picture picture) {
  if (!picture) return;
  Draw2D d;
  d.kind = Draw2D::Kind::Picture;
  d.picture = picture.desc;
  Emit(std::move(d), rect, true);
}

void Label(Rect rect, std::string_view text, const Style& style) {
  Record(GuiRecord::Kind::Label, rect, text);
  DrawStyled(rect, style, text, false);
}

void Label(Rect rect, std::string_view text) {
  Label(rect, text, S().skin.label);
}

void Box(Rect rect, std::string_view text) {
  Record(GuiRecord::Kind::Box, rect, text);
  Style style = S().skin.box;
  if (!style.background) {
    Draw2D d;
    d.kind = Draw2D::Kind::Fill;
    d.color = {0, 0, 0, 0.5f};
    Emit(std::move(d), rect);
  }
  DrawStyled(rect, style, text, false);
}

bool Button(Rect rect, const Style& style, std::string_view text) {
  auto& s = S();
  // Counted in every pass before the event is looked at. A component must therefore issue its
  // buttons in the same order at press and release, or the release is matched to another button.
  int id = ++s.controlCounter;
  Record(GuiRecord::Kind::Button, rect, text);
  switch (s.event) {
    case World::GuiState::Event::PointerDown:
      if (Inside(rect, s.eventPos)) {
        s.hotOwner = s.owner;
        s.hotControl = id;
      }
      return false;
    case World::GuiState::Event::PointerUp:
      // A click is a press and a release on the same button. The mark is cleared even when the
      // release falls outside, so dragging off the button cancels the click.
      if (s.hotOwner == s.owner && s.hotControl == id) {
        s.hotOwner = nullptr;
        s.hotControl = 0;
        return Inside(rect, s.eventPos);
      }
      return false;
    case World::GuiState::Event::Repaint: {
      World& w = World::Current();
      // The world's mouse has its y axis pointing up, while Inside expects a top-left origin: at
      // height 720, y = 700 becomes 20.
      Vec2 mouse{w.mouse().x, float(w.screenHeight()) - w.mouse().y};
      DrawStyled(rect, style, text, Inside(rect, mouse));
      return false;
    }
  }
  return false;
}

bool Button(Rect rect, std::string_view text) {
  return Button(rect, S().skin.button, text);
}

void BeginGroup(Rect rect) {
  auto& s = S();
  Vec2 off = GroupOffset();
  // Stores the sum, so the last entry alone is the full offset: (10, 20) inside a group at (100,
  // 50) pushes (110, 70).
  s.groups.push_back(off + Vec2(rect.x, rect.y));
}

void EndGroup() {
  auto& s = S();
  if (!s.groups.empty()) s.groups.pop_back();
}

void RotateAroundPivot(float degrees, Vec2 pivot) {
  auto& s = S();
  Vec2 p = pivot + GroupOffset();
  // Read from right to left: pivot to the origin, turn, and back. Being multiplied on the left,
  // the turn acts after the matrix already set, so the pivot is in that matrix's output
  // coordinates.
  Mat4 rot = glm::translate(Mat4(1.f), Vec3(p, 0)) *
             glm::rotate(Mat4(1.f), glm::radians(degrees), Vec3(0, 0, 1)) *
             glm::translate(Mat4(1.f), Vec3(-p, 0));
  s.matrix = rot * s.matrix;
}

}  // namespace gui

void World::RunGuiPasses(RenderFrame* frame) {
  auto& s = *gui_;
  if (hookLists_[kGui].empty()) {
    // With no GUI component left, the previous frame's records must not linger.
    journal_.lastGui.clear();
    return;
  }
  auto runPass = [&](GuiState::Event ev, Vec2 pos) {
    s.event = ev;
    s.eventPos = pos;
    ++iterating_;
    auto& list = hookLists_[kGui];
    // OnGUI may add or remove components. Fixing the count leaves new ones for the next pass,
    // indexing survives a growing list, and removed entries may be null until the outermost
    // iteration compacts the list.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = list[i];
      if (!c || !c->started_) continue;
      s.matrix = Mat4(1.f);
      s.groups.clear();
      s.owner = c;
      s.controlCounter = 0;
      s.componentName = c->type().name;
      // An error in one component is logged and the others still get their pass.
      try {
        c->OnGUI();
      } catch (const std::exception& e) {
        app::LogWarning(std::string("error in ") + c->type().name + ".OnGUI: " + e.what());
      }
    }
    if (--iterating_ == 0) CompactHooks();
  };
  // One pass per press and release of the frame, then the drawing pass.
  for (const PointerEvent& e : framePointerEvents_) {
    if (e.phase == PointerEvent::Phase::Down) runPass(GuiState::Event::PointerDown, {e.x, e.y});
    if (e.phase == PointerEvent::Phase::Up) runPass(GuiState::Event::PointerUp, {e.x, e.y});
  }
  journal_.gui.clear();
  s.out = frame ? &frame->overlay : nullptr;
  s.ahead = frame ? &frame->upcoming : nullptr;
  // Runs even without a frame, because the journal is filled from this pass.
  runPass(GuiState::Event::Repaint, {});
  // These point into the caller's frame and must not be kept beyond this call.
  s.out = nullptr;
  s.ahead = nullptr;
  journal_.lastGui = std::move(journal_.gui);
  journal_.gui.clear();
}

}  // namespace eng
