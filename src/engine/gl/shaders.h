#pragma once
// The renderer's GLSL programs. Lighting is deliberately soft: a wrapped sun term, a sky/ground
// ambient and gentle point lights keep flat-coloured shapes readable from every side.
namespace engine::gl::shaders {

// Soft light for a cheerful look: a wrapped sun term that shadows dim but never black out, a
// sky/ground ambient, gentle point lights, a rim on characters and fog towards the horizon.
// Software GL pays for every instruction on every pixel, so all of it but the texture and the
// shadow map is worked out per vertex: the level's faces are flat boxes and its floor a fine
// grid, so per-vertex light and fog look the same as per-pixel. Without its "#version" line, so
// the fragment half can be built in variants.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec4 uMainTexST;
uniform int uWorldUV;
uniform vec4 uColor;
uniform vec4 uTopColor;
uniform int uHasTop;
uniform vec3 uEmission;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // w: range
uniform vec3 uPointColor[4];
uniform vec4 uRim;  // rgb colour, a sharpness
uniform vec3 uCameraPosition;
uniform vec4 uFog;  // rgb colour, a density
uniform vec2 uFogRange;
out vec2 vUV;
out vec4 vColor;   // the albedo before the texture
out vec3 vLight;   // what lights the surface whatever the shadow map says
out vec3 vSun;     // the sunlight the shadow map may take away
out vec3 vEmit;    // emission and rim, added after the light
out vec2 vFogTop;  // x: how far into the fog, y: 1 on a capped top (untextured)
out vec3 vShadow;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation-scale matrix without its cost: divide by the squared scales.
  vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                     dot(aModel[2].xyz, aModel[2].xyz));
  vec3 n = normalize(mat3(aModel) * (aNormal / max(scale2, vec3(1e-8))));
  vec2 uv = aUV;
  if (uWorldUV != 0) {
    uv = abs(n.y) > 0.7 ? world.xz : (abs(n.x) > abs(n.z) ? world.zy : world.xy);
  }
  vUV = uv * uMainTexST.xy + uMainTexST.zw;
  bool top = uHasTop != 0 && n.y > 0.7;
  vColor = (top ? uTopColor : uColor) * aColor;

  float facing = dot(n, -uSunDirection);
  vec3 sun = uSunColor * max((facing + 0.3) / 1.3, 0.0);
  // Faces turned from the sun are in their own shade already; the map only dims the lit side.
  float mapped = clamp(facing * 4.0, 0.0, 1.0);
  vLight = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * 0.72 + sun * (0.7 - 0.5 * mapped);
  vSun = sun * (0.5 * mapped);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i].xyz - world.xyz;
    float fall = clamp(1.0 - length(toLight) / uPointPosition[i].w, 0.0, 1.0);
    vLight += uPointColor[i] * fall * fall * max(dot(n, normalize(toLight)) * 0.7 + 0.3, 0.0);
  }
  vec3 toEye = uCameraPosition - world.xyz;
  float distance = length(toEye);
  vEmit = uEmission + uRim.rgb * pow(1.0 - max(dot(n, toEye / max(distance, 1e-4)), 0.0), uRim.a);
  float fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0) * uFog.a;
  vFogTop = vec2(fog, top ? 1.0 : 0.0);

  // Looking the shadow up a little off the surface keeps a face from shadowing itself.
  vec3 lifted = world.xyz + n * uShadowNormalOffset;
  vShadow = (uShadowMatrix * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

// The per-pixel half: the texture, the shadow map and the sums. Built in variants: SUN_SHADOW
// reads the shadow map, TEXTURED the main texture, ALPHA_TEST cuts out (it costs the early depth
// test, so only cut-out materials have it).
inline constexpr const char* kMeshFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vLight;
in vec3 vSun;
in vec3 vEmit;
in vec2 vFogTop;
in vec3 vShadow;
uniform sampler2D uMainTex;
uniform sampler2DShadow uShadowMap;
uniform float uCutoff;
uniform int uPremultiply;
uniform vec4 uFog;  // rgb colour, a density
out vec4 outColor;

// One bilinear comparison: four texels' verdicts blended, a soft edge at the cost of one lookup
// (each more costs software GL as much as all the per-pixel light). Outside the map (clamped to
// its border) everything is lit.
float SunVisibility() {
#ifdef SUN_SHADOW
  vec3 p = clamp(vShadow, vec3(0.0), vec3(1.0));
  return vShadow.z >= 1.0 ? 1.0 : texture(uShadowMap, p);
#else
  return 1.0;
#endif
}

void main() {
#ifdef TEXTURED
  vec4 albedo = vColor * (vFogTop.y > 0.5 ? vec4(1.0) : texture(uMainTex, vUV));
#else
  vec4 albedo = vColor;
#endif
#ifdef ALPHA_TEST
  if (albedo.a < uCutoff) discard;
#endif
  vec3 rgb = albedo.rgb * (vLight + vSun * SunVisibility()) + vEmit;
  rgb = mix(rgb, uFog.rgb, vFogTop.x);
  if (uPremultiply != 0) rgb *= albedo.a;
  outColor = vec4(rgb, albedo.a);
}
)";

// The sun's shadow map: depth only.
inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: one triangle over the screen at the far plane, shaded by the height of the view ray.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
  vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 outColor;
void main() {
  float up = normalize(vRay).y;
  outColor = vec4(mix(uHorizon, uZenith, smoothstep(-0.05, 0.55, up)), 1.0);
}
)";

// Blob shadows: a unit disc in the xz plane, darkest in the middle.
inline constexpr const char* kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  gl_Position = uViewProjection * uModel * vec4(aCorner.x, 0.0, aCorner.y, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
in vec2 vCorner;
uniform float uOpacity;
out vec4 outColor;
void main() {
  float r = length(vCorner);
  float a = uOpacity * (1.0 - smoothstep(0.35, 1.0, r));
  outColor = vec4(0.05, 0.06, 0.1, a);
}
)";

// Particles: camera-facing quads built on the CPU, with a soft round edge.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 outColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, length(vCorner)));
  outColor = vec4(vColor.rgb, a);
}
)";

// The post filter for smooth edges (the usual fast approximate anti-aliasing): where the
// neighbourhood's brightness varies, blend along the edge it finds, not across it.
inline constexpr const char* kEdgeFilterVertex = R"(#version 330 core
out vec2 vUV;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vUV = corner * 0.5 + 0.5;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

inline constexpr const char* kEdgeFilterFragment = R"(#version 330 core
in vec2 vUV;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 outColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  // The neighbours are whole pixels: fetched, not filtered, which software GL does far faster.
  ivec2 at = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 middle = texelFetch(uScene, at, 0).rgb;
  float nw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, -1), ivec2(0), last), 0).rgb);
  float ne = Luma(texelFetch(uScene, clamp(at + ivec2(1, -1), ivec2(0), last), 0).rgb);
  float sw = Luma(texelFetch(uScene, clamp(at + ivec2(-1, 1), ivec2(0), last), 0).rgb);
  float se = Luma(texelFetch(uScene, clamp(at + ivec2(1, 1), ivec2(0), last), 0).rgb);
  float m = Luma(middle);
  float low = min(m, min(min(nw, ne), min(sw, se)));
  float high = max(m, max(max(nw, ne), max(sw, se)));
  vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + reduce), -8.0, 8.0) * uTexel;
  vec3 inner = 0.5 * (texture(uScene, vUV - along / 6.0).rgb + texture(uScene, vUV + along / 6.0).rgb);
  vec3 outer = inner * 0.5 + 0.25 * (texture(uScene, vUV - along * 0.5).rgb +
                                     texture(uScene, vUV + along * 0.5).rgb);
  float lumaOuter = Luma(outer);
  vec3 rgb = (lumaOuter < low || lumaOuter > high) ? inner : outer;
  outColor = vec4(high - low < max(0.04, high * 0.12) ? middle : rgb, 1.0);
}
)";

// The 2D layer, in screen pixels (origin top-left).
inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMode;  // 0 textured, 1 glyph coverage in red, 2 solid colour
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
out float vMode;
void main() {
  vUV = aUV;
  vColor = aColor;
  vMode = aMode;
  vec2 ndc = aPosition / uScreenSize * 2.0 - 1.0;
  gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
in float vMode;
uniform sampler2D uTexture;
out vec4 outColor;
void main() {
  if (vMode > 1.5) {
    outColor = vColor;
    return;
  }
  vec4 t = texture(uTexture, vUV);
  outColor = vMode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

}  // namespace engine::gl::shaders
