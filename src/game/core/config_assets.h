#pragma once
// Configuration assets: build settings and tuning values kept as JSON files under data/config/
// and named from scene data by their path. A file that is missing or malformed, or that has a
// key these structures do not know, is a load error naming the file and the key.
#include <string>

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace game {

// The build settings: identity, version parts and the advertisement unit identifiers.
struct QdGameSetting {
  std::string GameName = "Prototype";
  std::string GameVersion = "1.0";
  int BuildVersion = 0;
  int BundleVersion = 1;
  std::string PackageName = "com.example.prototype";
  // The game's page in the app store; "{id}" stands for PackageName.
  std::string StorePageAddress = "https://play.google.com/store/apps/details?id={id}";
  std::string BuildPath = "Builds";
  std::string AdmobAndroidID;
  std::string InterAd;
  std::string RewardedAd;
  std::string BannerAd;
  std::vector<std::string> AOAListIds;
};

struct GameConfig {
  int MaxOfflineRemindMinute = 720;
};

// Reads a configuration asset's JSON object (a path inside the asset folder): an error text
// (file and problem), or empty when `data` holds the object.
std::string ReadConfigObject(const std::string& relativePath, nlohmann::json& data);

// Each returns an error text (file and problem), or empty when `out` was filled.
std::string LoadConfigAsset(const std::string& relativePath, QdGameSetting& out);
std::string LoadConfigAsset(const std::string& relativePath, GameConfig& out);

}  // namespace game
