// GLSL ES 3.00 sources of the 3D pass.
#pragma once

namespace eng::desktop {

inline constexpr const char* kMeshVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aCap;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec2 uCapsule;  // cap height scale, cap offset (1, 0 for every other mesh)
out vec3 vWorld;
out vec3 vNormal;
out vec3 vEye;  // interpolated per pixel: distance itself is not linear across big faces
void main() {
  vec3 p = aPos;
  p.y = p.y * uCapsule.x + aCap * uCapsule.y;
  vec3 n = vec3(aNormal.x, aNormal.y / uCapsule.x, aNormal.z);
  vec4 world = uModel * vec4(p, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMat * n;
  vec4 eye = uView * world;
  vEye = eye.xyz;
  gl_Position = uProjection * eye;
}
)";

inline constexpr const char* kMeshFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec3 vEye;
uniform vec4 uColor;
uniform bool uTextured;
uniform sampler2D uTex;
uniform float uTexScale;
uniform float uEmissive;
uniform vec3 uLightDir;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
uniform vec3 uCameraPos;
uniform highp sampler2DShadow uShadow;
uniform bool uShadowOn;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;  // world size, texture-space size of one map texel
out vec4 oColor;

// 1 in sunlight, 0 in full shadow. The lookup point is pushed out along the
// normal by a texel or two so surfaces do not shadow themselves.
float Sunlight(vec3 n, float facing) {
  if (!uShadowOn || facing <= 0.0) return 1.0;
  vec4 s = uShadowMatrix * vec4(vWorld + n * (uShadowTexel.x * 1.5), 1.0);
  vec3 c = s.xyz / s.w;
  vec2 edge = min(c.xy, 1.0 - c.xy);
  float inside = clamp(min(edge.x, edge.y) * 20.0, 0.0, 1.0);
  if (inside <= 0.0 || c.z >= 1.0) return 1.0;
  // One filtered lookup compares four texels: soft enough at a few
  // centimetres per texel, and a quarter of the cost of a wider kernel.
  return mix(1.0, texture(uShadow, c), inside);
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec4 base = uColor;
  if (uTextured) {
    // World-space projection along the three axes, blended by the normal, so
    // floors and walls tile at the same density whatever their size.
    vec3 p = vWorld * uTexScale;
#ifdef FAST_TEXTURES
    vec3 a = abs(n);
    vec2 uv = a.y >= max(a.x, a.z) ? p.xz : a.x >= a.z ? vec2(p.z, -p.y) : vec2(p.x, -p.y);
    base *= texture(uTex, uv);
#else
    vec3 w = n * n;
    w = w * w * w;  // |n|^6 without pow, which costs a log and an exp per lane
    w /= (w.x + w.y + w.z);
    base *= texture(uTex, vec2(p.z, -p.y)) * w.x + texture(uTex, vec2(p.x, p.z)) * w.y +
            texture(uTex, vec2(p.x, -p.y)) * w.z;
#endif
  }
  float facing = dot(n, uLightDir);
  float sun = Sunlight(n, facing);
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
  vec3 color = mix(lit, base.rgb, clamp(uEmissive, 0.0, 1.0));
  if (uFog.z > 0.0) {
    float f = clamp((length(vEye) - uFog.x) * uFog.y, 0.0, 1.0) * (1.0 - clamp(uEmissive, 0.0, 1.0));
    color = mix(color, uFogColor, f);
  }
  oColor = vec4(color * base.a, base.a);
}
)";

inline constexpr const char* kSkyVertexShader = R"(#version 300 es
out vec2 vNdc;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vNdc = p;
  // Just inside the far plane: exactly on it may be clipped away.
  gl_Position = vec4(p, 0.99999, 1.0);
}
)";

inline constexpr const char* kSkyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;  // rotation only: screen to world direction
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uFogColor;
uniform float uFogAmount;
out vec4 oColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float up = dir.y;
  vec3 color = mix(uHorizon, uTop, pow(smoothstep(0.0, 0.85, up), 0.7));
  // Below the horizon the sky darkens a touch, as if over distant ground.
  color = mix(color, uHorizon * 0.82, smoothstep(0.0, -0.3, up));
  // Distant geometry fades into the fog colour; let the sky meet it there.
  color = mix(color, uFogColor, uFogAmount * (1.0 - smoothstep(-0.05, 0.18, up)));
  oColor = vec4(color, 1.0);
}
)";

}  // namespace eng::desktop
