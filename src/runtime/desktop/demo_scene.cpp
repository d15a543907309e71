/*
 * Composes complete sample frames by hand, either a walled yard seen through a player's eyes or a
 * main menu, and writes them into the caller's DemoScene. Each build first resets the frame and
 * its pictures, then appends meshes and overlay items in order; all movement is computed from the
 * seconds passed in, so equal arguments give an equal frame. The radar is derived from the meshes
 * already added, so the level and figures have to come before it. Overlay items hold raw pointers
 * into the scene's picture list, which ties a built frame to that DemoScene and ends its use at
 * the next build.
 */
#include "runtime/desktop/demo_scene.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

namespace eng::desktop {
namespace {

constexpr float kPi = 3.14159265f;

// The matrix scales first, then turns about y, then moves, so size is measured along the object's
// own axes and the position is not affected by the yaw. A yaw of 90 turns local +z to world +x.
glm::mat4 Place(glm::vec3 position, glm::vec3 size, float yawDegrees = 0) {
  return glm::translate(glm::mat4(1.f), position) *
         glm::rotate(glm::mat4(1.f), glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
         glm::scale(glm::mat4(1.f), size);
}

DrawMesh Mesh(MeshKind kind, glm::mat4 model, Rgba color, const std::string& texture = "",
              float textureScale = 1) {
  DrawMesh m;
  m.mesh = kind;
  m.model = model;
  m.color = color;
  m.texture = texture;
  m.textureScale = textureScale;
  return m;
}

// The world looks down +z; the view flips z for the renderer's clip space.
glm::mat4 ViewOf(glm::vec3 eye, float yawDegrees, float pitchDegrees) {
  // Pitch is applied before yaw, so tilting up or down does not roll the horizon. Positive pitch
  // looks down and positive yaw turns towards +x.
  const glm::quat q = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                      glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
  const glm::mat4 world = glm::translate(glm::mat4(1.f), eye) * glm::mat4_cast(q);
  return glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

// Heights are given at the centre of each solid, so y is half the height for anything standing on
// the ground: a wall 4 high sits at y 2. The texture names matter beyond looks, as the radar picks
// out the walls by "brick".
void AddLevel(std::vector<DrawMesh>& out) {
  out.push_back(Mesh(MeshKind::Plane, Place({0, 0, 0}, {160, 1, 160}), {0.85f, 0.9f, 0.8f, 1},
                     "grass", 0.25f));
  // The path is a slab 0.02 thick centred at 0.01, which puts its top just above the ground plane;
  // at the same height the two surfaces would flicker against each other.
  out.push_back(
      Mesh(MeshKind::Box, Place({0, 0.01f, 14}, {6, 0.02f, 60}), {1, 1, 1, 1}, "dirt", 0.3f));
  // Compound walls.
  const Rgba wall{0.95f, 0.9f, 0.85f, 1};
  // Three walls enclose the yard: this one across z 40 and two sides running from z -20 to 40. The
  // end behind the player, who stands at z -6, stays open.
  out.push_back(Mesh(MeshKind::Box, Place({0, 2, 40}, {60, 4, 1}), wall, "brick", 0.5f));
  out.push_back(Mesh(MeshKind::Box, Place({-30, 2, 10}, {1, 4, 60}), wall, "brick", 0.5f));
  out.push_back(Mesh(MeshKind::Box, Place({30, 2, 10}, {1, 4, 60}), wall, "brick", 0.5f));
  // A bunker and a watch tower.
  out.push_back(Mesh(MeshKind::Box, Place({-14, 1.75f, 30}, {10, 3.5f, 7}), {0.9f, 0.9f, 0.9f, 1},
                     "concrete", 0.35f));
  // The roof slab spans y 3.45 to 3.75, sinking 0.05 into the 3.5 high bunker so that no gap
  // shows, and overhangs it by 0.3 on each side.
  out.push_back(Mesh(MeshKind::Box, Place({-14, 3.6f, 30}, {10.6f, 0.3f, 7.6f}),
                     {0.7f, 0.7f, 0.72f, 1}, "metal", 0.5f));
  // Four legs stand 2 units either side of the centre (16, 32), so at x 14 and 18 and z 30 and 34.
  // They are 8 high, and the platform's underside is at 8.2 - 0.2 = 8, where they end.
  for (float x : {-1.f, 1.f})
    for (float z : {-1.f, 1.f})
      out.push_back(Mesh(MeshKind::Cylinder, Place({16 + x * 2, 4, 32 + z * 2}, {0.35f, 8, 0.35f}),
                         {0.8f, 0.7f, 0.6f, 1}, "wood", 1));
  out.push_back(
      Mesh(MeshKind::Box, Place({16, 8.2f, 32}, {5.2f, 0.4f, 5.2f}), {1, 1, 1, 1}, "wood", 0.7f));
  out.push_back(Mesh(MeshKind::Box, Place({16, 9.6f, 32}, {5.6f, 0.3f, 5.6f}, 0),
                     {0.55f, 0.6f, 0.5f, 1}, "camo", 0.5f));
  // Crates and barrels for cover.
  const glm::vec3 crates[] = {{-4, 0.6f, 9}, {-5.3f, 0.6f, 9.4f}, {-4.6f, 1.8f, 9.2f},
                              {6, 0.6f, 13}, {9, 0.6f, 20},       {-9, 0.6f, 18}};
  // The yaw grows before each use, so the six crates stand at 17, 34 and so on up to 102 degrees
  // and do not look lined up. The third one, at y 1.8, rests on the first two, whose tops are at
  // 1.2.
  float yaw = 0;
  for (const glm::vec3& c : crates)
    out.push_back(
        Mesh(MeshKind::Box, Place(c, {1.2f, 1.2f, 1.2f}, yaw += 17), {1, 1, 1, 1}, "crate", 0.83f));
  // A two by two block: the remainder picks the column and the integer division the row, so i = 3
  // lands at x 8.4, z 13. Dividing after the conversion to float would give half rows.
  for (int i = 0; i < 4; ++i)
    out.push_back(
        Mesh(MeshKind::Cylinder,
             Place({7.5f + float(i % 2) * 0.9f, 0.6f, 12 + float(i / 2)}, {0.8f, 1.2f, 0.8f}),
             {0.35f, 0.45f, 0.3f, 1}, "metal", 1));
  // Rocks beyond the wall, greyed by the fog.
  for (int i = 0; i < 10; ++i) {
    // One running angle scatters the rocks without random numbers, so they stay put from frame to
    // frame. The factor 1.3 puts x and z out of step, which keeps them off a plain ellipse; z
    // stays between 35 and 75.
    const float a = float(i) * 0.7f;
    out.push_back(
        Mesh(MeshKind::Sphere,
             Place({std::sin(a) * 60, 1, 55 + std::cos(a * 1.3f) * 20}, {6, 4 + float(i % 3), 5}),
             {0.75f, 0.72f, 0.7f, 1}, "rock", 0.3f));
  }
}

// Builds one soldier from parts placed relative to the feet and facing local +z. The body must
// remain the figure's one capsule, because the radar draws a dot for each capsule it finds.
void AddFigure(std::vector<DrawMesh>& out, glm::vec3 feet, float yaw, float seconds, int index) {
  // The index shifts the phase so that neighbours do not bob in step; the lift is at most 0.04 up
  // or down.
  const float bob = std::sin(seconds * 6 + float(index)) * 0.04f;
  const glm::mat4 base = Place(feet + glm::vec3(0, bob, 0), {1, 1, 1}, yaw);
  // The caller picks the ring by the same remainder, so each ring of figures wears one uniform
  // colour.
  const Rgba uniform = index % 3 == 0   ? Rgba{0.45f, 0.5f, 0.35f, 1}
                       : index % 3 == 1 ? Rgba{0.55f, 0.5f, 0.4f, 1}
                                        : Rgba{0.4f, 0.42f, 0.45f, 1};
  auto part = [&](MeshKind kind, glm::vec3 at, glm::vec3 size, Rgba color, const char* tex = "",
                  float ts = 1) {
    out.push_back(Mesh(kind, base * Place(at, size), color, tex, ts));
  };
  part(MeshKind::Capsule, {0, 0.95f, 0}, {0.55f, 1.3f, 0.4f}, uniform, "camo", 2);
  part(MeshKind::Sphere, {0, 1.78f, 0}, {0.32f, 0.34f, 0.32f}, {0.85f, 0.68f, 0.55f, 1});
  part(MeshKind::Sphere, {0, 1.86f, -0.02f}, {0.36f, 0.22f, 0.38f}, {0.3f, 0.35f, 0.25f, 1});
  part(MeshKind::Box, {0.18f, 1.2f, 0.35f}, {0.08f, 0.12f, 0.7f}, {0.15f, 0.15f, 0.16f, 1});
}

// Rebuilds the gun in world space every frame from the view matrix, so it follows the camera
// however that turns.
void AddWeapon(std::vector<DrawMesh>& out, const glm::mat4& view, float seconds) {
  // Held in camera space (x right, y up, z forward): low on the right,
  // turned in a little so the barrel meets the crosshair.
  const glm::mat4 camera = glm::inverse(glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) * view);
  // The sine adds a slow sway of 0.004 up and down, and the yaw of -4 turns the muzzle left
  // towards the middle of the picture.
  const glm::mat4 hold = camera * Place({0.15f, -0.16f + std::sin(seconds * 2) * 0.004f, 0.34f},
                                        {0.8f, 0.8f, 0.8f}, -4);
  auto part = [&](MeshKind kind, glm::vec3 at, glm::vec3 size, Rgba color, const char* tex = "",
                  float pitchDegrees = 0) {
    // The part is scaled, then pitched about its own centre, then moved, and the hold matrix comes
    // last. A cylinder stands along y, so the barrel's pitch of 90 lays its 0.26 length along z,
    // pointing forward.
    const glm::mat4 local = glm::translate(glm::mat4(1.f), at) *
                            glm::rotate(glm::mat4(1.f), glm::radians(pitchDegrees), {1, 0, 0}) *
                            glm::scale(glm::mat4(1.f), size);
    DrawMesh m = Mesh(kind, hold * local, color, tex, 12);
    // Marks the part as belonging to the view and not to the yard; the radar's wall search skips
    // meshes marked this way.
    m.overlay = true;
    out.push_back(m);
  };
  const Rgba steel{0.75f, 0.76f, 0.8f, 1}, dark{0.3f, 0.3f, 0.33f, 1};
  const Rgba wood{0.62f, 0.4f, 0.24f, 1};
  part(MeshKind::Box, {0, 0, 0}, {0.06f, 0.075f, 0.3f}, steel, "metal");                // receiver
  part(MeshKind::Box, {0, 0.045f, -0.02f}, {0.045f, 0.02f, 0.24f}, dark);               // top cover
  part(MeshKind::Box, {0, 0.004f, 0.25f}, {0.058f, 0.062f, 0.2f}, wood, "wood");        // handguard
  part(MeshKind::Cylinder, {0, 0.012f, 0.45f}, {0.022f, 0.26f, 0.022f}, dark, "", 90);  // barrel
  part(MeshKind::Cylinder, {0, 0.048f, 0.3f}, {0.016f, 0.2f, 0.016f}, steel, "", 90);   // gas tube
  part(MeshKind::Box, {0, 0.06f, 0.52f}, {0.008f, 0.04f, 0.012f}, dark);          // front sight
  part(MeshKind::Box, {0, -0.1f, 0.07f}, {0.036f, 0.15f, 0.065f}, dark, "", 18);  // magazine
  part(MeshKind::Box, {0, -0.085f, -0.09f}, {0.034f, 0.1f, 0.045f}, wood, "wood", -18);  // grip
  part(MeshKind::Box, {0, -0.015f, -0.27f}, {0.05f, 0.075f, 0.22f}, wood, "wood", 6);    // stock
}

// Moves the description into the scene and returns a pointer for a Draw2D to hold. Each one has
// its own heap allocation, so earlier pointers stay valid while the list grows; they die when the
// next build clears it.
PictureDesc* Picture(DemoScene& s, PictureDesc p) {
  s.pictures.push_back(std::make_unique<PictureDesc>(std::move(p)));
  return s.pictures.back().get();
}

Draw2D Item(Draw2D::Kind kind, float x, float y, float w, float h, Rgba color) {
  Draw2D d;
  d.kind = kind;
  d.x = x, d.y = y, d.w = w, d.h = h;
  d.color = color;
  return d;
}

Draw2D Text(const std::string& text, float x, float y, float w, float h, float size, int align,
            Rgba color, bool bold = false) {
  Draw2D d = Item(Draw2D::Kind::Text, x, y, w, h, color);
  d.text = text;
  d.fontSize = size;
  d.align = align;
  d.bold = bold;
  return d;
}

// Appends the HUD to the overlay and its pictures to the scene. The texts and bar lengths are
// fixed sample values, not game state.
void AddHud(DemoScene& s, int width, int height, float seconds) {
  auto& o = s.frame.overlay;
  // The HUD is laid out on a 1280 x 800 canvas scaled to the window.
  const glm::mat3 gui(float(width) / 1280.f, 0, 0, 0, float(height) / 800.f, 0, 0, 0, 1);
  auto add = [&](Draw2D d) {
    d.transform = gui;
    o.push_back(std::move(d));
  };
  // Crosshair.
  const Rgba white{1, 1, 1, 0.9f};
  // The four strokes surround the canvas centre (640, 400), leaving it open; the upright ones, for
  // instance, span x 638 to 642 and stop 3 units short of it.
  add(Item(Draw2D::Kind::Fill, 638, 385, 4, 12, white));
  add(Item(Draw2D::Kind::Fill, 638, 403, 4, 12, white));
  add(Item(Draw2D::Kind::Fill, 620, 398, 12, 4, white));
  add(Item(Draw2D::Kind::Fill, 648, 398, 12, 4, white));
  // Health bar.
  add(Item(Draw2D::Kind::Fill, 40, 730, 300, 26, {0, 0, 0, 0.45f}));
  // Inset by 4 within the dark trough, which leaves 292 units for a full bar. The width 220 is
  // about three quarters of that and is typed in to suit the label, so change the two together.
  add(Item(Draw2D::Kind::Fill, 44, 734, 220, 18, {0.85f, 0.15f, 0.12f, 1}));
  add(Text("HEALTH 74", 44, 700, 300, 26, 20, 0, {1, 1, 1, 1}, true));
  // Ammunition.
  add(Text("24 / 120", 980, 720, 260, 50, 40, 5, {1, 0.95f, 0.8f, 1}, true));
  add(Text("AK47", 980, 690, 260, 30, 20, 5, {0.85f, 0.85f, 0.85f, 1}));
  add(Text("Enemies killed: 7 / 36", 40, 30, 400, 30, 24, 0, {1, 1, 1, 1}, true));

  PictureDesc pause;
  pause.name = "pause";
  pause.fill = {0.1f, 0.12f, 0.15f, 0.7f};
  pause.border = {1, 1, 1, 0.8f};
  pause.borderWidth = 0.06f;
  pause.cornerRadius = 0.25f;
  pause.shapes.push_back({PictureShape::Kind::Rect, {0.3f, 0.25f, 0.14f, 0.5f}, {1, 1, 1, 1}});
  pause.shapes.push_back({PictureShape::Kind::Rect, {0.56f, 0.25f, 0.14f, 0.5f}, {1, 1, 1, 1}});
  Draw2D p = Item(Draw2D::Kind::Picture, 40, 80, 70, 70, {1, 1, 1, 1});
  p.picture = Picture(s, pause);
  add(p);

  PictureDesc fire;
  fire.name = "fire";
  fire.fill = {0.8f, 0.2f, 0.15f, 0.85f};
  fire.gradientTo = {0.5f, 0.08f, 0.05f, 0.85f};
  fire.border = {1, 0.9f, 0.8f, 0.9f};
  fire.borderWidth = 0.05f;
  fire.cornerRadius = 0.5f;
  fire.label = "FIRE";
  fire.labelColor = {1, 1, 1, 1};
  fire.labelSize = 0.28f;
  Draw2D f = Item(Draw2D::Kind::Picture, 1090, 520, 140, 140, {1, 1, 1, 1});
  f.picture = Picture(s, fire);
  add(f);

  // A rotating badge: rotation about its own centre composed with the GUI matrix.
  PictureDesc badge;
  badge.name = "badge";
  badge.fill = {0.95f, 0.75f, 0.15f, 1};
  badge.gradientTo = {0.85f, 0.45f, 0.05f, 1};
  badge.border = {0.3f, 0.15f, 0, 1};
  badge.borderWidth = 0.04f;
  badge.cornerRadius = 0.2f;
  badge.label = "NEW!";
  badge.labelColor = {0.25f, 0.1f, 0, 1};
  badge.labelSize = 0.4f;
  Draw2D b = Item(Draw2D::Kind::Picture, 560, 40, 160, 60, {1, 1, 1, 1});
  b.picture = Picture(s, badge);
  const float angle = glm::radians(-12.f + 6.f * std::sin(seconds * 2));
  // The centre of the badge's rectangle: 560 + 160 / 2 and 40 + 60 / 2. Moving or resizing the
  // badge means changing this too, or it will swing about a point off its middle.
  const glm::vec2 pivot(640, 70);
  const glm::mat3 toPivot(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
  const glm::mat3 back(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1);
  const glm::mat3 rot(std::cos(angle), std::sin(angle), 0, -std::sin(angle), std::cos(angle), 0, 0,
                      0, 1);
  // Reads from right to left: move the pivot to the origin, turn, move back, then scale to the
  // window. The angle swings between -18 and -6 degrees.
  b.transform = gui * back * rot * toPivot;
  // Goes straight into the list, since the add helper would replace this transform with the plain
  // canvas scaling.
  o.push_back(b);

  // A faded mission hint.
  add(Text("Eliminate every hostile in the compound", 0, 140, 1280, 40, 26, 4, {1, 1, 1, 0.75f}));
  // Radar frame around the extra camera.
  add(Item(Draw2D::Kind::Fill, 1040, 20, 220, 3, {1, 1, 1, 0.8f}));
  add(Item(Draw2D::Kind::Fill, 1040, 217, 220, 3, {1, 1, 1, 0.8f}));
  add(Item(Draw2D::Kind::Fill, 1040, 20, 3, 200, {1, 1, 1, 0.8f}));
  add(Item(Draw2D::Kind::Fill, 1257, 20, 3, 200, {1, 1, 1, 0.8f}));
}

}  // namespace

// Builds the yard, its radar and the HUD. With overview set, the camera looks down from a high
// corner and the held gun is left out, while the figures and the radar still treat the eye point
// as the player's place.
void BuildDemoScene(DemoScene& s, int width, int height, float seconds, int figures,
                    bool overview) {
  // The old frame goes before the pictures its overlay points to, so no item is left pointing at a
  // freed description.
  s.frame = RenderFrame{};
  s.pictures.clear();
  RenderFrame& f = s.frame;
  f.width = width;
  f.height = height;
  DrawCamera& cam = f.camera;
  cam.enabled = true;
  cam.sky = true;
  cam.fovDegrees = 60;
  cam.skyTop = {0.28f, 0.48f, 0.82f, 1};
  cam.skyHorizon = {0.78f, 0.84f, 0.9f, 1};
  cam.fogColor = {0.74f, 0.79f, 0.85f, 1};
  cam.fogStart = 25;
  cam.fogEnd = 140;
  const glm::vec3 eye(0.5f, 1.7f, -6);
  // The player's view pans slowly between -2 and 10 degrees of yaw and looks 6 degrees down.
  cam.view =
      overview ? ViewOf({-16, 14, -8}, 35, 32) : ViewOf(eye, 4 + std::sin(seconds * 0.5f) * 6, 6);
  f.light.direction = glm::normalize(glm::vec3(-0.5f, -0.62f, 0.6f));
  f.light.color = {1, 0.96f, 0.88f, 1};
  f.light.intensity = 0.95f;
  f.light.ambient = {0.42f, 0.45f, 0.52f, 1};

  AddLevel(f.meshes);
  for (int i = 0; i < figures; ++i) {
    // Three loose rings in front of the player, facing the player.
    const int ring = i % 3;
    // Spreads the figures over an arc from -81 degrees to just short of +81. With six figures, i =
    // 0 gives -81 and i = 3 gives 0, straight ahead.
    const float a = (float(i) / float(std::max(1, figures)) - 0.5f) * kPi * 0.9f;
    const float r = 10 + float(ring) * 7;
    const glm::vec3 feet(std::sin(a) * r, 0, 6 + std::cos(a) * r);
    // The yaw that turns a figure's +z towards the eye. A figure at (0, 0, 16) gives atan2(0.5,
    // -22), about 179 degrees, so it looks back down the yard.
    const float yaw = glm::degrees(std::atan2(eye.x - feet.x, eye.z - feet.z));
    AddFigure(f.meshes, feet, yaw, seconds, i);
  }
  if (!overview) AddWeapon(f.meshes, cam.view, seconds);

  // The radar: a top-down orthographic view of the same yard.
  DrawCamera radar;
  radar.enabled = true;
  // A quarter turn about x points the camera straight down from y 60, with world +z towards the
  // top of the picture. The z flip matches the one in ViewOf.
  radar.view = glm::scale(glm::mat4(1.f), glm::vec3(1, 1, -1)) *
               glm::inverse(glm::translate(glm::mat4(1.f), glm::vec3(eye.x, 60, 14)) *
                            glm::mat4_cast(glm::angleAxis(kPi / 2, glm::vec3(1, 0, 0))));
  radar.orthoSize = 70;
  radar.nearClip = 1;
  radar.farClip = 200;
  radar.clear = {0.05f, 0.12f, 0.08f, 1};
  radar.fogEnd = 0;
  // Fractions of the window on the same 1280 x 800 canvas as the HUD. The area starts 3 units
  // inside the frame drawn by AddHud and ends where its far bars begin (1043 + 214 = 1257, 23 +
  // 194 = 217), so move both together.
  radar.viewport = {1043.f / 1280.f, 23.f / 800.f, 214.f / 1280.f, 194.f / 800.f};
  f.extraCameras.push_back(radar);
  // Adds the mesh list at the same index as the radar camera, so cameras and lists must be
  // appended in pairs.
  f.extraMeshes.emplace_back();
  auto& marks = f.extraMeshes.back();
  for (const DrawMesh& m : f.meshes)
    if (!m.overlay && m.texture == "brick") {
      // Copies keep the wall's place and size but drop the brick for a flat, glowing green; the
      // mesh in the main view is untouched.
      DrawMesh w = m;
      w.texture.clear();
      w.color = {0.6f, 0.9f, 0.6f, 1};
      w.emissive = 1;
      marks.push_back(w);
    }
  for (const DrawMesh& m : f.meshes)
    if (m.mesh == MeshKind::Capsule) {
      DrawMesh dot = m;
      dot.mesh = MeshKind::Sphere;
      // Column 3 of the matrix is the body's position. Taking that alone drops the figure's yaw
      // and its narrow shape, and the scale of 2.2 makes a dot large enough to see from above.
      dot.model = glm::translate(glm::mat4(1.f), glm::vec3(m.model[3])) *
                  glm::scale(glm::mat4(1.f), glm::vec3(2.2f));
      dot.texture.clear();
      dot.color = {1, 0.2f, 0.15f, 1};
      dot.emissive = 1;
      marks.push_back(dot);
    }
  DrawMesh player = Mesh(MeshKind::Sphere, Place(eye, {3, 3, 3}), {0.3f, 0.7f, 1, 1});
  player.emissive = 1;
  marks.push_back(player);

  AddHud(s, width, height, seconds);
}

// Builds the menu from overlay items alone, with no meshes. The list runs from back to front: the
// backdrop comes first and each title shadow precedes its title.
void BuildDemoMenu(DemoScene& s, int width, int height, float seconds) {
  s.frame = RenderFrame{};
  s.pictures.clear();
  RenderFrame& f = s.frame;
  f.width = width;
  f.height = height;
  f.camera.clear = {0.08f, 0.1f, 0.14f, 1};
  const glm::mat3 gui(float(width) / 1280.f, 0, 0, 0, float(height) / 800.f, 0, 0, 0, 1);
  auto add = [&](Draw2D d) {
    d.transform = gui;
    f.overlay.push_back(std::move(d));
  };

  PictureDesc backdrop;
  backdrop.name = "backdrop";
  backdrop.fill = {0.16f, 0.22f, 0.16f, 1};
  backdrop.gradientTo = {0.04f, 0.06f, 0.05f, 1};
  for (int i = 0; i < 7; ++i) {
    const float x = float(i) / 6.f;
    // Triangle corners are fractions of the picture. Hills are 1/6 apart but 0.42 wide, so they
    // overlap into a ridge, and the outer ones run past the edges; i = 4 peaks at x 0.67, y 0.63.
    backdrop.shapes.push_back({PictureShape::Kind::Triangle,
                               {x - 0.2f, 1.f, x, 0.55f + 0.08f * float(i % 3), x + 0.22f, 1.f},
                               {0.1f, 0.14f, 0.1f, 1}});
  }
  Draw2D bg = Item(Draw2D::Kind::Picture, 0, 0, 1280, 800, {1, 1, 1, 1});
  bg.picture = Picture(s, backdrop);
  add(bg);

  add(Text("STRIKE FORCE", 0, 60, 1280, 120, 96, 4, {0, 0, 0, 0.5f}, true));
  add(Text("STRIKE FORCE", -4, 56, 1280, 120, 96, 4, {1, 0.85f, 0.3f, 1}, true));
  add(Text("Commando missions", 0, 170, 1280, 40, 30, 4, {0.85f, 0.9f, 0.85f, 1}));

  const char* labels[] = {"PLAY", "SHOP", "SETTINGS", "MORE GAMES"};
  for (int i = 0; i < 4; ++i) {
    PictureDesc button;
    button.name = std::string("button") + char('0' + i);
    button.width = 400;
    button.height = 90;
    button.fill = i == 0 ? Rgba{0.9f, 0.55f, 0.1f, 1} : Rgba{0.25f, 0.4f, 0.25f, 1};
    button.gradientTo = i == 0 ? Rgba{0.7f, 0.3f, 0.05f, 1} : Rgba{0.12f, 0.22f, 0.12f, 1};
    button.border = {1, 1, 1, 0.85f};
    button.borderWidth = 0.05f;
    button.cornerRadius = 0.3f;
    button.shapes.push_back({PictureShape::Kind::Circle, {0.07f, 0.5f}, {1, 1, 1, 0.9f}, 0.14f});
    button.label = labels[i];
    button.labelColor = {1, 1, 1, 1};
    button.labelSize = 0.42f;
    // Buttons are 90 high at a pitch of 115, which leaves gaps of 25: the tops are at 260, 375,
    // 490 and 605. The size repeats the description's width and height.
    Draw2D b = Item(Draw2D::Kind::Picture, 440, 260 + float(i) * 115, 400, 90, {1, 1, 1, 1});
    b.picture = Picture(s, button);
    add(b);
  }

  PictureDesc ribbon;
  ribbon.name = "ribbon";
  ribbon.fill = {0.8f, 0.1f, 0.1f, 1};
  ribbon.border = {1, 1, 1, 1};
  ribbon.borderWidth = 0.08f;
  ribbon.label = "FREE MODE";
  ribbon.labelColor = {1, 1, 1, 1};
  ribbon.labelSize = 0.5f;
  Draw2D r = Item(Draw2D::Kind::Picture, 1040, 60, 280, 56, {1, 1, 1, 1});
  r.picture = Picture(s, ribbon);
  // The ribbon's own centre, 1040 + 140 and 60 + 28. It is turned about this point by 32 to 38
  // degrees, and its far end runs off the right edge of the canvas.
  const glm::vec2 pivot(1180, 88);
  const float a = glm::radians(35.f + 3.f * std::sin(seconds));
  r.transform = gui * glm::mat3(1, 0, 0, 0, 1, 0, pivot.x, pivot.y, 1) *
                glm::mat3(std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1) *
                glm::mat3(1, 0, 0, 0, 1, 0, -pivot.x, -pivot.y, 1);
  f.overlay.push_back(r);

  add(Text("Version 1.0  ·  Tap a button to begin", 20, 760, 1240, 30, 18, 3,
           {0.7f, 0.75f, 0.7f, 0.8f}));
}

}  // namespace eng::desktop
