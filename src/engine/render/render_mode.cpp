/*
 * Looks up one row of blend factors, depth writing, keyword and queue for a mode, then writes the
 * whole row to the material.
 */
#include "engine/render/render_mode.h"

namespace engine {

void ApplyRenderMode(Material& material, RenderMode mode) {
  struct Setting {
    BlendFactor src, dst;
    bool zWrite;
    const char* keyword;
    int queue;
  };
  static constexpr const char* kKeywords[] = {"_ALPHATEST_ON", "_ALPHABLEND_ON",
                                              "_ALPHAPREMULTIPLY_ON"};
  // A value outside the four cases keeps these zeros: no depth writes, no keyword, queue 0.
  Setting s{};
  switch (mode) {
    case RenderMode::Opaque:
      s = {BlendFactor::One, BlendFactor::Zero, true, nullptr, -1};
      break;
    case RenderMode::Cutout:
      s = {BlendFactor::One, BlendFactor::Zero, true, kKeywords[0], render_queue::kAlphaTest};
      break;
    case RenderMode::Fade:
      s = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, kKeywords[1],
           render_queue::kTransparent};
      break;
    case RenderMode::Transparent:
      // The source is added whole here, while Fade scales it by alpha: at alpha 0.25 both keep
      // 0.75 of the background.
      s = {BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, kKeywords[2],
           render_queue::kTransparent};
      break;
  }
  material.SetFloat("_Mode", static_cast<float>(mode));
  material.SetInt("_SrcBlend", static_cast<int>(s.src));
  material.SetInt("_DstBlend", static_cast<int>(s.dst));
  material.SetInt("_ZWrite", s.zWrite ? 1 : 0);
  // Visits all three so the previous mode's keyword goes off; Opaque has none and disables every
  // one.
  for (const char* keyword : kKeywords) {
    if (s.keyword && std::string_view(keyword) == s.keyword) {
      material.EnableKeyword(keyword);
    } else {
      material.DisableKeyword(keyword);
    }
  }
  material.SetRenderQueue(s.queue);
}

}  // namespace engine
