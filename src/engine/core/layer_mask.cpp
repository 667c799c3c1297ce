/*
 * Keeps one table of 32 names, indexed by layer, and turns names into bits of a mask. The table
 * starts as the built-ins and changes through SetLayerName and ResetToBuiltIns. Masks store bits,
 * not names, so names must be configured before masks are read from them, and renaming later
 * leaves existing masks as they are.
 */
#include "engine/core/layer_mask.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

// Entries not set here stay empty, which marks a layer as unnamed.
NameTable BuiltIns() {
  NameTable names;
  names[LayerMask::kDefault] = "Default";
  names[LayerMask::kTransparentFX] = "TransparentFX";
  names[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
  names[LayerMask::kWater] = "Water";
  names[LayerMask::kUI] = "UI";
  return names;
}

NameTable& table() {
  static NameTable names = BuiltIns();
  return names;
}

bool IsBuiltIn(int layer) {
  // Asks a fresh built-in table, not the live one, so a layer the game has named can be named
  // again. `layer` must already be in 0..31, as it is used as an index unchecked.
  return !BuiltIns()[static_cast<size_t>(layer)].empty();
}

int32_t Bit(int layer) {
  // The shift is done unsigned because layer 31 lands on the sign bit, giving -2147483648.
  return static_cast<int32_t>(1u << layer);
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this an empty name would match layer 3, the
  // first gap in the built-ins.
  if (name.empty()) return -1;
  const NameTable& names = table();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return "";
  return table()[static_cast<size_t>(layer)];
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= Bit(layer);
  }
  return mask;
}

std::string LayerMask::SetLayerName(int layer, std::string_view name) {
  if (layer < 0 || layer >= kLayerCount) {
    return "layer " + std::to_string(layer) + " is out of range 0..31";
  }
  if (IsBuiltIn(layer)) {
    return "layer " + std::to_string(layer) + " is the built-in \"" + LayerToName(layer) + "\"";
  }
  if (name.empty()) return "layer " + std::to_string(layer) + ": a layer name cannot be empty";
  const int existing = NameToLayer(name);
  // Names stay unique, so NameToLayer has one answer. Giving a layer the name it already has is
  // allowed.
  if (existing >= 0 && existing != layer) {
    return "layer name \"" + std::string(name) + "\" is already layer " + std::to_string(existing);
  }
  table()[static_cast<size_t>(layer)] = std::string(name);
  return "";
}

void LayerMask::ResetToBuiltIns() {
  table() = BuiltIns();
}

std::string ReadLayerMask(LayerMask& mask, const nlohmann::json& value) {
  // True for signed and unsigned whole numbers alike; a fraction falls through to the error below.
  if (value.is_number_integer()) {
    // Read as unsigned when it is one: 2^64 - 1 must not pass as -1.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= UINT32_MAX
                          : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= UINT32_MAX;
    if (!fits) return "layer mask " + value.dump() + " has over 32 bits";
    const int64_t bits = value.get<int64_t>();
    // Both spellings of a full mask end up the same: 4294967295 and -1 each set all 32 bits.
    mask = LayerMask(static_cast<int32_t>(static_cast<uint32_t>(bits)));
    return "";
  }
  if (!value.is_array()) return "a layer mask is a number or a list of layer names";
  int32_t bits = 0;
  for (const nlohmann::json& entry : value) {
    // Messages quote a bounded part of what they were given.
    if (!entry.is_string()) return std::string("a layer mask lists layer names, got ") + entry.type_name();
    const int layer = LayerMask::NameToLayer(entry.get<std::string>());
    if (layer < 0) return "no layer is named \"" + entry.get<std::string>().substr(0, 120) + "\"";
    bits |= Bit(layer);
  }
  // Assigned only after the whole list has been read, so a bad entry leaves the caller's mask
  // untouched. An empty list gives 0, no layers.
  mask = LayerMask(bits);
  return "";
}

}  // namespace engine
