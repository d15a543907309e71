// The immediate-mode GUI, drawn from OnGUI. Rectangles are in GUI units
// mapped to the window by the GUI matrix; the matrix is reset to identity
// before each component's pass.
#pragma once

#include <string>
#include <string_view>

#include "platform/math.h"
#include "platform/value.h"

namespace eng::gui {

struct Style {
  float fontSize = 20;
  Rgba color{1, 1, 1, 1};
  int align = 4;
  bool bold = false;
  Picture background;  // drawn behind buttons and boxes when set
  Picture hoverBackground;
};

struct Skin {
  Style button;
  Style label;
  Style box;
};

Mat4 Matrix();
void SetMatrix(const Mat4& m);
// Translate-rotate-scale in the GUI plane (rotation in degrees about z).
Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);

Skin& CurrentSkin();
void SetSkin(const Skin& skin);

void DrawTexture(Rect rect, Picture picture);
// Not drawn: the picture is made ahead for a DrawTexture of that size to
// come (a hit marker before the first hit), and kept while asked for.
void DrawTextureAhead(Rect rect, Picture picture);
void Label(Rect rect, std::string_view text, const Style& style);
void Label(Rect rect, std::string_view text);
void Box(Rect rect, std::string_view text = "");
// True in the pass where a press that began inside `rect` is released inside it.
bool Button(Rect rect, const Style& style, std::string_view text = "");
bool Button(Rect rect, std::string_view text);

void BeginGroup(Rect rect);
void EndGroup();
void RotateAroundPivot(float degrees, Vec2 pivot);

}  // namespace eng::gui
