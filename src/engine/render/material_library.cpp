/*
 * Turns JSON descriptions into materials and shares the named ones within a world.
 * ReadMaterialField calls MaterialLibrary::Resolve, which looks up a string or passes an object to
 * ParseMaterial, and that uses the small parsers for colours, vectors, textures and render modes.
 * Errors travel as text, with an empty string meaning success. Unknown settings are refused, so a
 * misspelt key is reported rather than ignored. A named material must be resolved as an object
 * before its name alone can be used.
 */
#include "engine/render/material_library.h"


#include <algorithm>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/render/pattern_texture.h"
#include "engine/render/render_mode.h"

namespace engine {
namespace {

using nlohmann::json;

// Returns -1 for anything that is not a hex digit, which ParseColor takes as a bad colour.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
bool ParseColor(const json& value, Color& out) {
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha starts at 1, so it stays opaque when only three components are given.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      c[i] = value[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  if (!value.is_string()) return false;
  const std::string& s = value.get_ref<const std::string&>();
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  float c[4] = {1, 1, 1, 1};
  // Seven characters give three passes and nine give four. "#FF8000" reads FF, 80 and 00, so it
  // becomes 1, 128 / 255 = about 0.502, and 0.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

bool ParseVector2(const json& value, Vector2& out) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    return false;
  }
  out = {value[0].get<float>(), value[1].get<float>()};
  return true;
}

// Returns an error text or empty. out is written only at the end, once every setting has passed,
// so a failure leaves it as it was.
std::string ParseTexture(const json& value, TexturePtr& out) {
  if (!value.is_object()) return "\"texture\" must be an object with a \"pattern\"";
  static const std::pair<const char*, TexturePattern> kPatterns[] = {
      {"checker", TexturePattern::Checker}, {"stripes", TexturePattern::Stripes},
      {"grid", TexturePattern::Grid},       {"bricks", TexturePattern::Bricks},
      {"planks", TexturePattern::Planks},   {"tiles", TexturePattern::Tiles},
      {"hedge", TexturePattern::Hedge},     {"stone", TexturePattern::Stone}};
  PatternSettings settings;
  // Remembers whether a valid pattern was seen, as the object may hold other settings without one.
  bool known = false;
  for (const auto& [key, item] : value.items()) {
    if (key == "pattern") {
      for (const auto& [name, p] : kPatterns) {
        if (item.is_string() && item.get_ref<const std::string&>() == name) {
          settings.pattern = p;
          known = true;
        }
      }
      if (!known) {
        return "texture \"pattern\" must be \"checker\", \"stripes\", \"grid\", \"bricks\", "
               "\"planks\", \"tiles\", \"hedge\" or \"stone\"";
      }
    } else if (key == "size" || key == "cells" || key == "seed") {
      // The type is tested first because get() throws on a value that is not a number. The upper
      // limit is the largest value a 32-bit seed can hold; size and cells are further cut to 1 <<
      // 20 (1048576) before they are narrowed to int.
      if (!item.is_number_integer() || item.get<int64_t>() < 1 || item.get<int64_t>() > 0xFFFFFFFFLL) {
        return "texture \"" + key + "\" must be a positive integer";
      }
      if (key == "seed") {
        settings.seed = static_cast<uint32_t>(item.get<int64_t>());
      } else {
        (key == "size" ? settings.size : settings.cells) = static_cast<int>(std::min<int64_t>(item.get<int64_t>(), 1 << 20));
      }
    } else if (key == "color" || key == "color2") {
      if (!ParseColor(item, key == "color" ? settings.color : settings.color2)) {
        return "texture \"" + key + "\" is not a colour";
      }
    } else if (key == "variation") {
      if (!item.is_number() || item.get<float>() < 0.f || item.get<float>() > 1.f) {
        return "texture \"variation\" must be a number from 0 to 1";
      }
      settings.variation = item.get<float>();
    } else {
      return "texture has no setting \"" + key + "\"";
    }
  }
  if (!known) return "texture needs a \"pattern\"";
  out = MakePatternTexture(settings);
  return {};
}

// Names must match exactly, including case. A value that isn't a string skips the search and gets
// the same error, and mode is then left unchanged.
std::string ParseRenderMode(const json& value, RenderMode& mode) {
  static const std::pair<const char*, RenderMode> kModes[] = {
      {"Opaque", RenderMode::Opaque},
      {"Cutout", RenderMode::Cutout},
      {"Fade", RenderMode::Fade},
      {"Transparent", RenderMode::Transparent}};
  if (value.is_string()) {
    for (const auto& [name, m] : kModes) {
      if (value.get_ref<const std::string&>() == name) {
        mode = m;
        return {};
      }
    }
  }
  return "\"renderMode\" must be \"Opaque\", \"Cutout\", \"Fade\" or \"Transparent\"";
}

}  // namespace

// Settings are applied as they are read, so an error can leave the material partly filled; Resolve
// throws such a material away.
std::string ParseMaterial(const json& value, Material& material) {
  if (!value.is_object()) return "a material is an object or the name of a defined material";
  // The render mode goes first so an explicit "renderQueue" or float may refine it.
  if (auto it = value.find("renderMode"); it != value.end()) {
    RenderMode mode = RenderMode::Opaque;
    if (std::string error = ParseRenderMode(*it, mode); !error.empty()) return error;
    ApplyRenderMode(material, mode);
  }
  // The json type keeps keys sorted, so the order in the source text doesn't matter. "color" comes
  // before "colors", so a "_Color" given in "colors" wins, while "emission" comes later and
  // replaces an "_EmissionColor" given there.
  for (const auto& [key, item] : value.items()) {
    if (key == "name") {
      if (!item.is_string()) return "material \"name\" must be a string";
      material.name = item.get<std::string>();
    } else if (key == "renderMode") {
      // Already applied above; without this branch the key would be refused as unknown.
      continue;
    } else if (key == "color" || key == "emission") {
      Color c;
      if (!ParseColor(item, c)) return "material \"" + key + "\" is not a colour";
      material.SetColor(key == "color" ? "_Color" : "_EmissionColor", c);
      // Material::state() takes the emission from the colour alone; the keyword is for code that
      // asks IsKeywordEnabled or reads shaderKeywords.
      if (key == "emission") material.EnableKeyword("_EMISSION");
    } else if (key == "texture") {
      TexturePtr texture;
      if (std::string error = ParseTexture(item, texture); !error.empty()) return error;
      material.SetMainTexture(std::move(texture));
    } else if (key == "textures") {
      if (!item.is_object()) return "material \"textures\" must map property names to textures";
      for (const auto& [property, pattern] : item.items()) {
        TexturePtr texture;
        if (std::string error = ParseTexture(pattern, texture); !error.empty()) {
          // ParseTexture doesn't know which property it is reading for, so the name is added here.
          return "material texture \"" + property + "\": " + error;
        }
        material.SetTexture(property, std::move(texture));
      }
    } else if (key == "textureOffset" || key == "textureScale") {
      Vector2 v;
      if (!ParseVector2(item, v)) return "material \"" + key + "\" must be [x, y]";
      if (key == "textureOffset") {
        // Works whether or not a texture was given, since the setter creates the slot when needed.
        material.SetTextureOffset("_MainTex", v);
      } else {
        material.SetTextureScale("_MainTex", v);
      }
    } else if (key == "renderQueue") {
      if (!item.is_number_integer() || item.get<int>() < -1 || item.get<int>() > 5000) {
        return "material \"renderQueue\" must be an integer from -1 to 5000";
      }
      material.SetRenderQueue(item.get<int>());
    } else if (key == "floats") {
      if (!item.is_object()) return "material \"floats\" must map property names to numbers";
      for (const auto& [property, number] : item.items()) {
        if (!number.is_number()) return "material float \"" + property + "\" is not a number";
        material.SetFloat(property, number.get<float>());
      }
    } else if (key == "colors") {
      if (!item.is_object()) return "material \"colors\" must map property names to colours";
      for (const auto& [property, colour] : item.items()) {
        Color c;
        if (!ParseColor(colour, c)) return "material colour \"" + property + "\" is not a colour";
        material.SetColor(property, c);
      }
    } else if (key == "keywords") {
      if (!item.is_array()) return "material \"keywords\" must be a list of names";
      // The list can only turn keywords on; it doesn't clear those that are already enabled.
      for (const json& keyword : item) {
        if (!keyword.is_string()) return "material keywords must be strings";
        material.EnableKeyword(keyword.get<std::string>());
      }
    } else {
      return "material has no setting \"" + key + "\"";
    }
  }
  return {};
}

// A JSON null gives a null material with no error, so callers must judge failure by the error text
// and not by the pointer.
MaterialPtr MaterialLibrary::Resolve(const json& value, std::string& error) {
  error.clear();
  if (value.is_null()) return nullptr;
  if (value.is_string()) {
    const std::string& name = value.get_ref<const std::string&>();
    if (MaterialPtr found = Find(name)) return found;
    error = "no material named \"" + name + "\" has been defined before this use";
    return nullptr;
  }
  auto material = std::make_shared<Material>();
  error = ParseMaterial(value, *material);
  if (!error.empty()) return nullptr;
  // Unnamed materials are not kept, so two identical unnamed objects give two separate materials.
  if (material->name.empty()) return material;
  // Keys come out sorted, so two definitions that differ only in key order or spacing compare
  // equal. Numbers keep their kind: 1 and 1.0 give different text and count as a conflict.
  const std::string definition = value.dump();
  // Leaves an existing entry alone. An exact repeat then returns the first material, including any
  // changes made to it since, and the one just parsed is dropped.
  auto [it, inserted] = named_.try_emplace(material->name, Entry{material, definition});
  if (inserted) return material;
  if (it->second.definition == definition) return it->second.material;
  // The first definition stays in the library and remains usable by name.
  error = "material \"" + material->name + "\" is defined twice with different settings";
  return nullptr;
}

MaterialPtr MaterialLibrary::Find(const std::string& name) const {
  auto it = named_.find(name);
  return it == named_.end() ? nullptr : it->second.material;
}

// The field is replaced only on success, so an error leaves its material in place, while a JSON
// null clears it. A current world must be set before the call, since the library is one of its
// services.
std::string ReadMaterialField(MaterialPtr& material, const json& value) {
  std::string error;
  MaterialPtr resolved = World::current().service<MaterialLibrary>().Resolve(value, error);
  if (error.empty()) material = std::move(resolved);
  return error;
}

}  // namespace engine
