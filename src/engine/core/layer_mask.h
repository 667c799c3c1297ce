#pragma once
// The 32 object layers and masks over them. The layer names are a project-wide table: the
// engine's usual built-ins, plus whatever the game names at start-up.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;
  static constexpr int kDefault = 0;
  static constexpr int kTransparentFX = 1;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kWater = 4;
  static constexpr int kUI = 5;
  static constexpr int32_t kEverything = ~0;
  // What a ray query hits when given no mask: every layer but "Ignore Raycast".
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int32_t bits) : value(bits) {}    // NOLINT: masks read as plain ints
  constexpr operator int32_t() const { return value; }  // NOLINT
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < kLayerCount && (static_cast<uint32_t>(value) >> layer & 1u) != 0;
  }

  // The layer with this name, or -1.
  static int NameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none (or is out of range).
  static std::string LayerToName(int layer);
  // The mask of the named layers; names that are no layer add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int32_t GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }

  // Start-up configuration: names a user layer (3 or 6..31). The built-ins keep their names.
  // Returns an error text, empty on success.
  static std::string SetLayerName(int layer, std::string_view name);
  // Forgets the configured names, keeping the built-ins.
  static void ResetToBuiltIns();
};

// Reads a mask from scene data: a number, or a list of layer names. Returns an error text, empty
// on success (for TypeBuilder::customField).
std::string ReadLayerMask(LayerMask& mask, const nlohmann::json& value);

}  // namespace engine
