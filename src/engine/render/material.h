#pragma once
// A material: named shader properties (colours, floats, textures with offset and scale),
// keywords and a render queue. The renderer reads its blend and depth state from the float
// properties "_SrcBlend", "_DstBlend" and "_ZWrite" and the alpha keywords, so code that switches
// a material's render mode at run time changes what is drawn at once, for every renderer that
// shares the material.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/texture.h"

namespace engine {

// Blend factors, numbered as the float properties hold them.
enum class BlendFactor {
  Zero = 0, One = 1, DstColor = 2, SrcColor = 3, OneMinusDstColor = 4, SrcAlpha = 5,
  OneMinusSrcColor = 6, DstAlpha = 7, OneMinusDstAlpha = 8, SrcAlphaSaturate = 9,
  OneMinusSrcAlpha = 10,
};

namespace render_queue {
inline constexpr int kOpaque = 2000;       // the shader's default
inline constexpr int kAlphaTest = 2450;
inline constexpr int kLastOpaque = 2500;   // queues above are drawn back to front
inline constexpr int kTransparent = 3000;
}  // namespace render_queue

// What the renderer needs to draw with a material, derived from its properties.
struct MaterialState {
  Color color;
  Color emission{0, 0, 0, 1};
  BlendFactor srcBlend = BlendFactor::One;
  BlendFactor dstBlend = BlendFactor::Zero;
  bool zWrite = true;
  bool alphaTest = false;       // "_ALPHATEST_ON": pixels below "_Cutoff" are dropped
  float cutoff = 0.5f;
  bool premultiply = false;     // "_ALPHAPREMULTIPLY_ON": colour is scaled by its alpha
  const Texture* mainTexture = nullptr;
  Vector4 mainTextureScaleOffset{1, 1, 0, 0};
  int queue = render_queue::kOpaque;
  // "_WORLD_UV": textures are laid on by world position (tops by x and z, sides by their
  // horizontal axis and y), so a stretched box keeps square tiles; the scale is tiles per unit.
  bool worldMapped = false;
  // Faces that look up take "_TopColor" instead of the colour and the texture: a wall's cap.
  bool hasTop = false;
  Color topColor;
  // A light rim on the faces turned from the camera ("_RimColor" times its alpha, sharpness
  // "_RimPower"), so characters stand out from what is behind them.
  Color rimColor{0, 0, 0, 0};
  float rimPower = 3.f;
  bool blends() const { return !(srcBlend == BlendFactor::One && dstBlend == BlendFactor::Zero); }
};

class Material {
 public:
  Material();
  Material(const Material& other);  // a copy is a new material with the same properties
  Material& operator=(const Material& other);

  std::string name;

  // "_Color", "_MainTex" and its offset and scale.
  Color color() const { return GetColor("_Color"); }
  void SetColor(const Color& value) { SetColor("_Color", value); }
  const TexturePtr& mainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(TexturePtr texture) { SetTexture("_MainTex", std::move(texture)); }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(const Vector2& value) { SetTextureOffset("_MainTex", value); }

  bool HasProperty(std::string_view property) const;
  Color GetColor(std::string_view property) const;  // white when missing
  void SetColor(std::string_view property, const Color& value);
  float GetFloat(std::string_view property) const;  // 0 when missing
  void SetFloat(std::string_view property, float value);
  int GetInt(std::string_view property) const { return static_cast<int>(GetFloat(property)); }
  void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
  const TexturePtr& GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, TexturePtr texture);
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, const Vector2& value);
  Vector2 GetTextureScale(std::string_view property) const;
  void SetTextureScale(std::string_view property, const Vector2& value);

  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
  const std::vector<std::string>& shaderKeywords() const { return keywords_; }

  // -1 selects the shader's default (2000); reading gives the queue in effect.
  int renderQueue() const { return renderQueue_ < 0 ? render_queue::kOpaque : renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue < -1 ? -1 : queue; Changed(); }

  // Cached until a property changes.
  const MaterialState& state() const;
  uint64_t version() const { return version_; }
  uint64_t id() const { return id_; }

 private:
  struct TextureSlot {
    std::string property;
    TexturePtr texture;
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  void Changed() { ++version_; }
  TextureSlot* FindSlot(std::string_view property);
  const TextureSlot* FindSlot(std::string_view property) const;
  TextureSlot& Slot(std::string_view property);

  std::vector<std::pair<std::string, Color>> colors_;
  std::vector<std::pair<std::string, float>> floats_;
  std::vector<TextureSlot> textures_;
  std::vector<std::string> keywords_;
  int renderQueue_ = -1;
  uint64_t version_ = 1;
  uint64_t id_;
  mutable MaterialState state_;
  mutable uint64_t stateVersion_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
