#pragma once
// The start-up component of the splash scene: it loads (or creates) the saved record, replaces
// the come-back reminder, applies the settings and loads the gameplay scene.
#include <optional>
#include <string>

#include "game/core/config_assets.h"
#include "game/core/game_data.h"
#include "game/core/singleton.h"

namespace engine {
class Transform;
}

namespace game {

class GameManager : public Singleton<GameManager> {
 public:
  std::optional<GameData> Data;  // loaded at start-up
  QdGameSetting GameSetting;     // assigned in the scene
  bool GameInited = false;       // the last step of start-up

  // "GameVersion.BundleVersion.BuildVersion" of the build settings.
  std::string GameVersion() const;
  // The store product of the no-ads purchase: the application identifier and ".noads".
  std::string NoAdsId() const;
  // Whether advertisements may run: not when remote configuration turned them off, not after
  // the no-ads purchase.
  static bool EnableAds();
  static bool NetworkAvailable();
  // Switches each child off, then destroys it, from the last to the first.
  static void DestroyChildren(engine::Transform& parent);

  void LoadGameData();
  void SetupPushNotification();
  void SetupOfflinePN();
  void UpdateGraphicSetting();
  void Logout();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

  int secondsToRemindComeback() const { return secondToRemindComeback; }

  static void ResetStatics();

 private:
  int secondToRemindComeback = 0;
  // The last full screen size (the window's own, not one this setting halved): the
  // low-performance setting halves this, so applying it again never halves twice, and a window
  // resized since counts as the new full size.
  inline static int fullWidth = 0;
  inline static int fullHeight = 0;
  // The size the low-performance setting set last; zero while the full size is in use.
  inline static int halvedWidth = 0;
  inline static int halvedHeight = 0;
};

}  // namespace game
