/*
 * Loads JSON settings files into typed structs through a table that maps each accepted key to a
 * reader, which checks the value's type and stores it. Problems travel as text, and an empty
 * string means success. Both loaders fill a local struct and hand it over only when everything
 * passed, so a failed load leaves the caller's values untouched. The same loaders are registered
 * as validators for the two config files.
 */
#include "game/core/config_assets.h"

#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/scene/assets.h"
#include "engine/scene/json_text.h"
#include "engine/scene/validators.h"

namespace game {
namespace {

using nlohmann::json;

// How one key of an asset is read: an error text, or empty.
using KeyReader = std::function<std::string(const json& value)>;

// The returned reader holds a reference to the member, so the struct must outlive the key table;
// the loaders keep both within one call.
KeyReader Text(std::string& member) {
  return [&member](const json& value) -> std::string {
    if (!value.is_string()) return "expected a string";
    member = value.get<std::string>();
    return {};
  };
}

KeyReader Integer(int& member) {
  return [&member](const json& value) -> std::string {
    const std::optional<int> number = engine::JsonInt(value);
    if (!number) return "expected an integer";
    member = *number;
    return {};
  };
}

// Items collect in a local list first, so a list such as ["a", 5] is refused at its second item
// without changing the member.
KeyReader TextList(std::vector<std::string>& member) {
  return [&member](const json& value) -> std::string {
    if (!value.is_array()) return "expected a list of strings";
    std::vector<std::string> read;
    for (const json& item : value) {
      if (!item.is_string()) return "expected a list of strings";
      read.push_back(item.get<std::string>());
    }
    member = std::move(read);
    return {};
  };
}

// Stops at the first problem. An unknown key is an error, which catches misspelt names, but a
// missing key is not: its member keeps the default from the struct.
std::string ReadAsset(const std::string& relativePath, const std::map<std::string, KeyReader>& keys) {
  json data;
  if (std::string problem = ReadConfigObject(relativePath, data); !problem.empty()) return problem;
  for (const auto& [key, value] : data.items()) {
    auto reader = keys.find(key);
    if (reader == keys.end()) return relativePath + ": unknown setting \"" + key + "\"";
    if (std::string wrong = reader->second(value); !wrong.empty()) {
      return relativePath + ": \"" + key + "\": " + wrong + ", got " + value.dump();
    }
  }
  return {};
}

// Loads into a throwaway struct, whose type selects the LoadConfigAsset overload, and turns the
// single error text into a list that is empty on success.
template <class Asset>
std::vector<std::string> CheckAsset(const std::string& relativePath) {
  Asset asset;
  std::string problem = LoadConfigAsset(relativePath, asset);
  if (problem.empty()) return {};
  return {problem};
}

// The variable exists only for its initializer, which registers both checks during static
// initialisation without any explicit call.
[[maybe_unused]] const bool registered = [] {
  engine::Validators::Register("config/game_setting.json", &CheckAsset<QdGameSetting>);
  engine::Validators::Register("config/game_config.json", &CheckAsset<GameConfig>);
  return true;
}();

}  // namespace

std::string ReadConfigObject(const std::string& relativePath, json& data) {
  // The path is checked before any file is opened, so a refused one never reaches the disk.
  if (std::string refused = engine::Assets::CheckRelativePath(relativePath); !refused.empty()) {
    return relativePath + ": " + refused;
  }
  std::string text, problem;
  if (!engine::Assets::ReadFile(engine::Assets::Path(relativePath), text, &problem)) {
    return relativePath + ": " + problem;
  }
  if (!engine::ParseJsonText(text, data, &problem)) return relativePath + ": " + problem;
  // Valid JSON may also be a list or a bare number, which has no setting names to look up in the
  // key table.
  if (!data.is_object()) return relativePath + ": expected an object of settings";
  return {};
}

std::string LoadConfigAsset(const std::string& relativePath, QdGameSetting& out) {
  QdGameSetting read;
  const std::string problem = ReadAsset(relativePath, {{"GameName", Text(read.GameName)},
                                                       {"GameVersion", Text(read.GameVersion)},
                                                       {"BuildVersion", Integer(read.BuildVersion)},
                                                       {"BundleVersion", Integer(read.BundleVersion)},
                                                       {"PackageName", Text(read.PackageName)},
                                                       {"StorePageAddress", Text(read.StorePageAddress)},
                                                       {"BuildPath", Text(read.BuildPath)},
                                                       {"AdmobAndroidID", Text(read.AdmobAndroidID)},
                                                       {"InterAd", Text(read.InterAd)},
                                                       {"RewardedAd", Text(read.RewardedAd)},
                                                       {"BannerAd", Text(read.BannerAd)},
                                                       {"AOAListIds", TextList(read.AOAListIds)}});
  if (problem.empty()) out = std::move(read);
  return problem;
}

std::string LoadConfigAsset(const std::string& relativePath, GameConfig& out) {
  GameConfig read;
  const std::string problem =
      ReadAsset(relativePath, {{"MaxOfflineRemindMinute", Integer(read.MaxOfflineRemindMinute)}});
  if (!problem.empty()) return problem;
  // The integer reader accepts any sign, so the range is checked here, before the result is handed
  // over: 0 passes, -1 is refused.
  if (read.MaxOfflineRemindMinute < 0) {
    return relativePath + ": \"MaxOfflineRemindMinute\": a delay cannot be negative, got " +
           std::to_string(read.MaxOfflineRemindMinute);
  }
  out = read;
  return {};
}

}  // namespace game
