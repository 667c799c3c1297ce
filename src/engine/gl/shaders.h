#pragma once
// The renderer's GLSL programs. Lighting is deliberately soft: a wrapped sun term, a sky/ground
// ambient and gentle point lights keep flat-coloured shapes readable from every side.
namespace engine::gl::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Inverse-transpose of a rotation-scale matrix without its cost: divide by the squared scales.
  vec3 scale2 = vec3(dot(aModel[0].xyz, aModel[0].xyz), dot(aModel[1].xyz, aModel[1].xyz),
                     dot(aModel[2].xyz, aModel[2].xyz));
  vNormal = mat3(aModel) * (aNormal / max(scale2, vec3(1e-8)));
  vWorld = world.xyz;
  vUV = aUV * uMainTexST.xy + uMainTexST.zw;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform int uAlphaTest;
uniform float uCutoff;
uniform int uPremultiply;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // w: range
uniform vec3 uPointColor[4];
out vec4 outColor;
void main() {
  vec4 albedo = uColor * vColor * texture(uMainTex, vUV);
  if (uAlphaTest != 0 && albedo.a < uCutoff) discard;
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  float wrap = max((dot(n, -uSunDirection) + 0.35) / 1.35, 0.0);
  vec3 light = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * 0.8 + uSunColor * wrap * 0.5;
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPosition[i].xyz - vWorld;
    float fall = clamp(1.0 - length(toLight) / uPointPosition[i].w, 0.0, 1.0);
    light += uPointColor[i] * fall * fall * max(dot(n, normalize(toLight)) * 0.7 + 0.3, 0.0);
  }
  vec3 rgb = albedo.rgb * light + uEmission;
  if (uPremultiply != 0) rgb *= albedo.a;
  outColor = vec4(rgb, albedo.a);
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
