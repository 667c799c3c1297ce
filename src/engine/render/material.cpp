/*
 * Stores a material's properties in small lists searched by name and derives from them the
 * MaterialState used for drawing. Changes to properties, keywords and the queue go through
 * Changed(), which raises version_; state() rebuilds its cached result only when that number has
 * moved. A new method that alters any of these must call Changed() too, or state() keeps returning
 * old values. Colours, floats and textures are separate lists, so one name can exist in each.
 */
#include "engine/render/material.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {

// The counter is atomic, so materials made on different threads still get different ids. Counting
// starts at 1, so 0 is not handed out.
uint64_t NextMaterialId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

// A template so that it serves both the colour and the float list, const or not. Returns end()
// when the name is missing.
template <class Entries>
auto FindEntry(Entries& entries, std::string_view property) {
  return std::find_if(entries.begin(), entries.end(),
                      [&](const auto& entry) { return entry.first == property; });
}

// Rounds to the nearest whole number, so 4.9 gives SrcAlpha (5); a result outside 0 to 10, such as
// 11, has no enumerator and gives the fallback.
BlendFactor FactorFrom(float value, BlendFactor fallback) {
  const int n = static_cast<int>(std::lround(value));
  return n >= 0 && n <= 10 ? static_cast<BlendFactor>(n) : fallback;
}

}  // namespace

Material::Material() : id_(NextMaterialId()) {}

// version_ and stateVersion_ are left at their initial 1 and 0, so the copy's first state() call
// builds its own state.
Material::Material(const Material& other)
    : name(other.name),
      colors_(other.colors_),
      floats_(other.floats_),
      textures_(other.textures_),
      keywords_(other.keywords_),
      renderQueue_(other.renderQueue_),
      id_(NextMaterialId()) {}

// Keeps this material's id_ and advances its own version_. Copying the other's version could match
// stateVersion_ by chance and leave the old state in use.
Material& Material::operator=(const Material& other) {
  if (this == &other) return *this;
  name = other.name;
  colors_ = other.colors_;
  floats_ = other.floats_;
  textures_ = other.textures_;
  keywords_ = other.keywords_;
  renderQueue_ = other.renderQueue_;
  Changed();
  return *this;
}

// Also true for a slot that has only an offset or scale and no texture; keywords are not looked
// at.
bool Material::HasProperty(std::string_view property) const {
  return FindEntry(colors_, property) != colors_.end() ||
         FindEntry(floats_, property) != floats_.end() || FindSlot(property) != nullptr;
}

Color Material::GetColor(std::string_view property) const {
  auto it = FindEntry(colors_, property);
  return it == colors_.end() ? Color{} : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
  auto it = FindEntry(colors_, property);
  if (it == colors_.end()) {
    colors_.emplace_back(std::string(property), value);
  } else {
    it->second = value;
  }
  Changed();
}

float Material::GetFloat(std::string_view property) const {
  auto it = FindEntry(floats_, property);
  return it == floats_.end() ? 0.f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
  auto it = FindEntry(floats_, property);
  if (it == floats_.end()) {
    floats_.emplace_back(std::string(property), value);
  } else {
    it->second = value;
  }
  Changed();
}

// The pointer goes stale once Slot() appends to textures_, so it must not be held across a setter.
Material::TextureSlot* Material::FindSlot(std::string_view property) {
  auto it = std::find_if(textures_.begin(), textures_.end(),
                         [&](const TextureSlot& s) { return s.property == property; });
  return it == textures_.end() ? nullptr : &*it;
}

const Material::TextureSlot* Material::FindSlot(std::string_view property) const {
  // Casting away const is sound here, as the other overload only reads.
  return const_cast<Material*>(this)->FindSlot(property);
}

// Creates the slot on first use with offset 0, 0 and scale 1, 1, so offset, scale and texture can
// be set in any order.
Material::TextureSlot& Material::Slot(std::string_view property) {
  if (TextureSlot* slot = FindSlot(property)) return *slot;
  textures_.push_back({std::string(property), nullptr, {0, 0}, {1, 1}});
  return textures_.back();
}

const TexturePtr& Material::GetTexture(std::string_view property) const {
  // The method returns a reference, so the empty result has to outlive the call.
  static const TexturePtr none;
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->texture : none;
}

void Material::SetTexture(std::string_view property, TexturePtr texture) {
  Slot(property).texture = std::move(texture);
  Changed();
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->offset : Vector2(0, 0);
}

void Material::SetTextureOffset(std::string_view property, const Vector2& value) {
  Slot(property).offset = value;
  Changed();
}

Vector2 Material::GetTextureScale(std::string_view property) const {
  const TextureSlot* slot = FindSlot(property);
  return slot ? slot->scale : Vector2(1, 1);
}

void Material::SetTextureScale(std::string_view property, const Vector2& value) {
  Slot(property).scale = value;
  Changed();
}

void Material::EnableKeyword(std::string_view keyword) {
  // Keeps the list free of duplicates and avoids a needless rebuild of the state.
  if (IsKeywordEnabled(keyword)) return;
  keywords_.emplace_back(keyword);
  Changed();
}

void Material::DisableKeyword(std::string_view keyword) {
  if (std::erase(keywords_, keyword) > 0) Changed();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The reference is to the cached member, so a later rebuild changes what it shows; copy it to keep
// a snapshot. Although const, a call may write the cache, so threads must not make first calls on
// one material at the same time.
const MaterialState& Material::state() const {
  if (stateVersion_ == version_) return state_;
  MaterialState s;
  s.color = color();
  // GetColor would give white for a missing colour and make the material glow, so the absent case
  // is black.
  s.emission = FindEntry(colors_, "_EmissionColor") != colors_.end()
                   ? GetColor("_EmissionColor")
                   : Color{0, 0, 0, 1};
  // Without the properties a material is opaque and writes depth.
  if (auto it = FindEntry(floats_, "_SrcBlend"); it != floats_.end()) {
    s.srcBlend = FactorFrom(it->second, BlendFactor::One);
  }
  if (auto it = FindEntry(floats_, "_DstBlend"); it != floats_.end()) {
    s.dstBlend = FactorFrom(it->second, BlendFactor::Zero);
  }
  if (auto it = FindEntry(floats_, "_ZWrite"); it != floats_.end()) s.zWrite = it->second >= 0.5f;
  s.alphaTest = IsKeywordEnabled("_ALPHATEST_ON");
  if (auto it = FindEntry(floats_, "_Cutoff"); it != floats_.end()) s.cutoff = it->second;
  s.premultiply = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
  if (const TextureSlot* slot = FindSlot("_MainTex")) {
    // A plain pointer: the texture is kept alive by the slot, not by the state.
    s.mainTexture = slot->texture.get();
    s.mainTextureScaleOffset = {slot->scale.x, slot->scale.y, slot->offset.x, slot->offset.y};
  }
  s.worldMapped = IsKeywordEnabled("_WORLD_UV");
  s.hasTop = FindEntry(colors_, "_TopColor") != colors_.end();
  s.topColor = s.hasTop ? GetColor("_TopColor") : s.color;
  if (FindEntry(colors_, "_RimColor") != colors_.end()) s.rimColor = GetColor("_RimColor");
  if (auto it = FindEntry(floats_, "_RimPower"); it != floats_.end()) s.rimPower = std::max(it->second, 0.5f);
  s.queue = renderQueue();
  state_ = s;
  stateVersion_ = version_;
  return state_;
}

}  // namespace engine
