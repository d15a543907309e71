// GLSL ES 3.00 sources of the 3D pass.
#pragma once

namespace eng::desktop {

// Built in variants by #defines after the version line:
//   ONE_PROJECTION  one texture projection, picked by the normal, instead of
//                   three blended ones (the same pixels on faces that look
//                   along a world axis, where the blend has one weight)
//   VERTEX_LIGHTING sunlight, sky light and highlights worked out per vertex
//                   (exact on the flat faces walls and floors are made of);
//                   the pixels only texture, shadow and fog
//   SHADOWS         the sun's shadow map is looked up
//   AXIS_FACES      every face looks along a world axis (walls, floors,
//                   crates): the projection a pixel would pick is the one
//                   its face's corners pick, so the texture coordinates are
//                   worked out per vertex
//   UNTEXTURED      plain colour: a software rasterizer runs both sides of a
//                   branch, so a texture switched off by a uniform would
//                   still be looked up at every pixel
inline constexpr const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
// What differs from mesh to mesh comes per instance, so that meshes sharing
// a program, a vertex buffer and a texture are drawn in one call.
layout(location = 3) in mat4 aModel;
layout(location = 7) in mat3 aNormalMat;
layout(location = 10) in vec2 aCapsule;  // cap height scale, cap offset (1, 0 for every other mesh)
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec2 aSurface;  // texture repeats per unit, emissive
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vWorld;
out vec3 vNormal;
flat out vec4 vColor;
flat out vec2 vSurface;
#ifdef AXIS_FACES
out vec2 vUv;
#endif
#if defined(VERTEX_LIGHTING) || defined(SHADOWS)
uniform vec3 uCameraPos;
uniform bool uTwoSided;
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;  // world size, texture-space size of one map texel
// Where the pixel looks the shadow map up. The sun's projection is
// orthographic, so the point is affine in the world position and
// interpolates exactly; worked out per pixel it was a matrix a pixel.
out vec3 vShadow;
#endif
#ifdef VERTEX_LIGHTING
uniform vec3 uLightDir;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
// Sky light, or full colour for glowing things; without shadows the
// sunlight too, as nothing takes it away per pixel.
out vec3 vAmbient;
#ifdef SHADOWS
out vec3 vDiffuse;  // sunlight on the surface, before any shadow
#endif
out vec3 vSpecular;
#else
out vec3 vEye;  // interpolated per pixel: distance itself is not linear across big faces
#endif
void main() {
  vec3 p = aPos;
  p.y = p.y * aCapsule.x + aCap * aCapsule.y;
  vec3 n = vec3(aNormal.x, aNormal.y / aCapsule.x, aNormal.z);
  vec4 world = aModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = aNormalMat * n;
  vColor = aColor;
  vSurface = aSurface;
  vec4 eye = uView * world;
  gl_Position = uProjection * eye;
#ifdef SHADOWS
  // Pushed out along the normal by a texel or two so surfaces do not shadow
  // themselves; a flat mesh seen from behind is pushed out of its back (the
  // camera is on one side of a flat face at every corner alike).
  vec3 outward = normalize(vNormal);
  if (uTwoSided && dot(outward, uCameraPos - vWorld) < 0.0) outward = -outward;
  vShadow = (uShadowMatrix * vec4(vWorld + outward * (uShadowTexel.x * 1.5), 1.0)).xyz;
#endif
#ifdef AXIS_FACES
  vec3 a = abs(vNormal), t = vWorld * aSurface.x;
  vUv = a.y >= max(a.x, a.z) ? t.xz : a.x >= a.z ? vec2(t.z, -t.y) : vec2(t.x, -t.y);
#endif
#ifdef VERTEX_LIGHTING
  vec3 nn = normalize(vNormal);
  vec3 toEye = normalize(uCameraPos - vWorld);
  // Flat meshes are seen from both sides: light the side the camera sees.
  if (uTwoSided && dot(nn, toEye) < 0.0) nn = -nn;
  float facing = dot(nn, uLightDir);
  float glow = clamp(aSurface.y, 0.0, 1.0);
  vec3 halfway = normalize(uLightDir + toEye);
  float h2 = max(dot(nn, halfway), 0.0);
  h2 *= h2;
  float h8 = h2 * h2 * h2 * h2;
  float specular = h8 * h8 * h8 * 0.12 * step(0.0, facing);  // (n.h)^24
  vAmbient = mix(uAmbient * (0.85 + 0.15 * nn.y), vec3(1.0), glow);
  vec3 diffuse = uLightColor * (max(facing, 0.0) * (1.0 - glow));
#ifdef SHADOWS
  vDiffuse = diffuse;
#else
  vAmbient += diffuse;
#endif
  vSpecular = uLightColor * (specular * (1.0 - glow));
#else
  vEye = eye.xyz;
#endif
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
flat in vec4 vColor;
flat in vec2 vSurface;  // texture repeats per unit, emissive
#ifdef AXIS_FACES
in vec2 vUv;
#endif
#ifdef VERTEX_LIGHTING
in vec3 vAmbient;
#ifdef SHADOWS
in vec3 vDiffuse;
#endif
in vec3 vSpecular;
#else
in vec3 vEye;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifndef UNTEXTURED
uniform sampler2D uTex;
#endif
// A view drawn at reduced resolution and stretched picks the texture detail
// the full-size window would: log2 of the scale.
uniform float uLodBias;
uniform vec3 uLightDir;  // towards the light
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
uniform vec3 uCameraPos;
#ifdef SHADOWS
uniform highp sampler2DShadow uShadow;
in vec3 vShadow;

// 1 in sunlight, 0 in full shadow. Without a branch: a software rasterizer
// runs a branch's both sides anyway, and a lookup under a branch cost a
// tenth of the frame's work more than the lookup alone. A face turned from
// the sun gets no sunlight whatever this says; beside the map and beyond its
// depth range the weight of the lookup is 0.
float Sunlight() {
  vec3 c = vShadow;
  vec2 edge = min(c.xy, 1.0 - c.xy);
  float inside = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0) * (1.0 - step(1.0, c.z));
  // One filtered lookup compares four texels: soft enough at a few
  // centimetres per texel, and a quarter of the cost of a wider kernel.
  return mix(1.0, texture(uShadow, c), inside);
}
#endif
out vec4 oColor;

void main() {
#if defined(VERTEX_LIGHTING) && !defined(SHADOWS)
  vec3 n = vNormal;  // only its direction's largest axis matters here
#else
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
#endif
  vec4 base = vColor;
#ifndef UNTEXTURED
  {
    // World-space projection along the three axes, so floors and walls tile
    // at the same density whatever their size.
#if defined(AXIS_FACES)
    base *= texture(uTex, vUv, uLodBias);
#elif defined(ONE_PROJECTION)
    vec3 p = vWorld * vSurface.x;
    vec3 a = abs(n);
    vec2 uv = a.y >= max(a.x, a.z) ? p.xz : a.x >= a.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y);
    base *= texture(uTex, uv, uLodBias);
#else
    vec3 p = vWorld * vSurface.x;
    vec3 w = n * n;
    w = w * w * w;  // |n|^6 without pow, which costs a log and an exp per lane
    w /= (w.x + w.y + w.z);
    base *= texture(uTex, vec2(p.z, -p.y), uLodBias) * w.x +
            texture(uTex, vec2(p.x, p.z), uLodBias) * w.y +
            texture(uTex, vec2(p.x, -p.y), uLodBias) * w.z;
#endif
  }
#endif
  float glow = clamp(vSurface.y, 0.0, 1.0);
#ifdef SHADOWS
  float sun = Sunlight();
#else
  const float sun = 1.0;
#endif
#if defined(VERTEX_LIGHTING) && defined(SHADOWS)
  vec3 color = base.rgb * (vAmbient + vDiffuse * sun) + vSpecular * sun;
  float distance = length(vWorld - uCameraPos);
#elif defined(VERTEX_LIGHTING)
  vec3 color = base.rgb * vAmbient + vSpecular;
  float distance = length(vWorld - uCameraPos);
#else
  float facing = dot(n, uLightDir);
  float diffuse = max(facing, 0.0) * sun;
  vec3 toEye = normalize(uCameraPos - vWorld);
  vec3 halfway = normalize(uLightDir + toEye);
  float h2 = max(dot(n, halfway), 0.0);
  h2 *= h2;
  float h8 = h2 * h2 * h2 * h2;
  float specular = h8 * h8 * h8 * 0.12 * step(0.0, facing) * sun;  // (n.h)^24
  // Sky-lit from above, a little darker underneath.
  vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
  vec3 lit = base.rgb * (ambient + uLightColor * diffuse) + uLightColor * specular;
  vec3 color = mix(lit, base.rgb, glow);
  float distance = length(vEye);
#endif
  if (uFog.z > 0.0) {
    float f = clamp((distance - uFog.x) * uFog.y, 0.0, 1.0) * (1.0 - glow);
    color = mix(color, uFogColor, f);
  }
  oColor = vec4(color * base.a, base.a);
}
)";

// The sky is a grid over the screen with its colour worked out at the grid's
// corners: the gradient is smooth enough that interpolating it looks the
// same as computing it per pixel, and the pixels then cost nothing but the
// depth test. Drawn with kSkyColumns x kSkyRows x 6 vertices, no buffers.
inline constexpr int kSkyColumns = 8, kSkyRows = 24;
inline constexpr const char* kSkyVertexShader = R"(#version 300 es
uniform mat4 uInvViewProj;  // rotation only: screen to world direction
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogAmount;
uniform vec2 uGrid;  // columns, rows
out vec3 vColor;
void main() {
  int quad = gl_VertexID / 6, corner = gl_VertexID % 6;
  int column = quad % int(uGrid.x), row = quad / int(uGrid.x);
  // Two triangles per cell: corners (0,0) (1,0) (1,1) and (0,0) (1,1) (0,1).
  int cx = corner == 1 || corner == 2 || corner == 4 ? 1 : 0;
  int cy = corner == 2 || corner == 4 || corner == 5 ? 1 : 0;
  vec2 p = vec2(float(column + cx) / uGrid.x, float(row + cy) / uGrid.y) * 2.0 - 1.0;
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float up = dir.y;
  vec3 color = mix(uHorizon, uTop, pow(smoothstep(0.0, 0.85, up), 0.7));
  // Below the horizon the sky darkens a touch, as if over distant ground.
  color = mix(color, uHorizon * 0.82, smoothstep(0.0, -0.3, up));
  // Distant geometry fades into the fog colour; let the sky meet it there.
  color = mix(color, uFogColor, uFogAmount * (1.0 - smoothstep(-0.05, 0.18, up)));
  vColor = color;
  // Just inside the far plane: exactly on it may be clipped away.
  gl_Position = vec4(p, 0.99999, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision mediump float;
in vec3 vColor;
out vec4 oColor;
void main() { oColor = vec4(vColor, 1.0); }
)";

}  // namespace eng::desktop
