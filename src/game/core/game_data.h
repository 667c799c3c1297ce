#pragma once
// The saved game record, kept as one JSON text in the preference store. The text form is fixed:
// "User" then "Setting", each with its members in declaration order, the log-out moment as
// round-trip date-time text with the local offset, and the notification identifiers keyed by
// the notification type's name.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/date_time.h"
#include "game/core/enums.h"

namespace game {

struct GameData {
  struct UserData {
    int Money = 0;
    int Level = 1;
    std::string Name = "Player";
    bool PurchasedNoAds = false;
    int SessionPlayed = 0;
    engine::DateTime LastTimeLogOut = engine::DateTime::Now();
    bool Rated = false;
  };
  struct SettingData {
    int Sound = 1;
    int Haptic = 1;
    int HighPerformance = 1;
    bool EnablePN = false;
    bool RequestedPN = false;
    std::map<PushNotificationType, int> AndroidPNIndexes;
  };

  UserData User;
  SettingData Setting;

  std::string ToJson() const;
  // A record from its text; members that are missing keep their defaults. Nothing, and what is
  // wrong in `error`, when the text is not such a record.
  static std::optional<GameData> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace game
