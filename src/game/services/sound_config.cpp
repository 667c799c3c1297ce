/*
 * Loads the sound table from JSON and answers which clip belongs to a sound type. The loader sends
 * each top-level key to its own check, stops at the first problem, and replaces the caller's
 * object only when the whole file was accepted. GetAudio turns the loaded list into a map on its
 * first call and uses that map from then on.
 */
#include "game/services/sound_config.h"

#include <nlohmann/json.hpp>

#include "engine/scene/assets.h"
#include "engine/scene/json_text.h"
#include "engine/scene/validators.h"
#include "game/core/config_assets.h"
#include "game/core/string_extensions.h"

namespace game {
namespace {

using nlohmann::json;

// GetAudio returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoClip;

// `seen` keeps the index at which each type first appeared. If items 0 and 3 name the same type,
// the error is raised at [3] and points back to [0].
std::string ReadSfx(const json& list, std::vector<Sfx>& out) {
  if (!list.is_array()) return "\"ListSfx\": expected a list of {\"m_audioClip\", \"m_typeSound\"}";
  std::map<TYPE_SOUND, size_t> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    const std::string at = "\"ListSfx\"[" + std::to_string(i) + "]";
    // Exactly two members, both of them the expected keys, means an extra or misspelt key is
    // refused too.
    if (!item.is_object() || item.size() != 2 || !item.contains("m_audioClip") ||
        !item.contains("m_typeSound") || !item["m_audioClip"].is_string() ||
        !item["m_typeSound"].is_string()) {
      return at + ": expected {\"m_audioClip\": clip name, \"m_typeSound\": sound type name}";
    }
    const std::string typeName = item["m_typeSound"].get<std::string>();
    const std::optional<TYPE_SOUND> type = StringExtensions::TryParseEnum<TYPE_SOUND>(typeName);
    if (!type) return at + ": unknown sound type \"" + typeName + "\"";
    if (auto [it, added] = seen.emplace(*type, i); !added) {
      return at + ": sound type \"" + typeName + "\" is already listed at [" +
             std::to_string(it->second) + "]";
    }
    out.push_back({item["m_audioClip"].get<std::string>(), *type});
  }
  return {};
}

std::string ReadBgm(const json& list, std::vector<Bgm>& out) {
  if (!list.is_array()) return "\"ListBgm\": expected a list of {\"name\", \"track\"}";
  for (size_t i = 0; i < list.size(); ++i) {
    const json& item = list[i];
    if (!item.is_object() || item.size() != 2 || !item.contains("name") ||
        !item.contains("track") || !item["name"].is_string() || !item["track"].is_string()) {
      return "\"ListBgm\"[" + std::to_string(i) + "]: expected {\"name\": text, \"track\": clip name}";
    }
    out.push_back({item["name"].get<std::string>(), item["track"].get<std::string>()});
  }
  return {};
}

std::string ReadVolume(const json& value, const char* key, float& out) {
  // The type is tested first because get<float>() throws on a value that is not a number. Both
  // ends, 0 and 1, are accepted.
  if (!value.is_number() || value.get<float>() < 0.f || value.get<float>() > 1.f) {
    return std::string("\"") + key + "\": expected a volume 0..1, got " + value.dump();
  }
  out = value.get<float>();
  return {};
}

std::vector<std::string> Check(const std::string& relativePath) {
  SoundConfig config;
  std::string problem = LoadConfigAsset(relativePath, config);
  if (problem.empty()) return {};
  return {problem};
}

[[maybe_unused]] const bool registered = [] {
  engine::Validators::Register("config/sound_config.json", &Check);
  return true;
}();

}  // namespace

const std::string& SoundConfig::GetAudio(TYPE_SOUND type) const {
  // The list must be complete before the first lookup: entries added to ListSfx afterwards are not
  // picked up. A separate flag marks the build, so an empty list is not gone through again.
  if (!dictBuilt) {
    for (const Sfx& sfx : ListSfx) dictAudioClip.emplace(sfx.m_typeSound, sfx.m_audioClip);
    dictBuilt = true;
  }
  auto it = dictAudioClip.find(type);
  if (it == dictAudioClip.end()) it = dictAudioClip.find(TYPE_SOUND::BUTTON);
  return it == dictAudioClip.end() ? kNoClip : it->second;
}

std::string LoadConfigAsset(const std::string& relativePath, SoundConfig& out) {
  json data;
  if (std::string problem = ReadConfigObject(relativePath, data); !problem.empty()) return problem;
  SoundConfig read;
  // Only keys present in the file are visited; the others keep the defaults of SoundConfig.
  for (const auto& [key, value] : data.items()) {
    std::string wrong;
    if (key == "VolumeSFX") {
      wrong = ReadVolume(value, "VolumeSFX", read.VolumeSFX);
    } else if (key == "VolumeBGM") {
      wrong = ReadVolume(value, "VolumeBGM", read.VolumeBGM);
    } else if (key == "ListSfx") {
      wrong = ReadSfx(value, read.ListSfx);
    } else if (key == "ListBgm") {
      wrong = ReadBgm(value, read.ListBgm);
    } else {
      wrong = "unknown setting \"" + key + "\"";
    }
    if (!wrong.empty()) return relativePath + ": " + wrong;
  }
  // The move also replaces the lookup map and its flag with unbuilt ones, so the next GetAudio
  // works from the new list.
  out = std::move(read);
  return {};
}

}  // namespace game
