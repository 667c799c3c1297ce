#include "game/core/game_data.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/json_text.h"
#include "game/core/string_extensions.h"

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Reading stops at the first member that is present but not of its type.
class RecordReader {
 public:
  explicit RecordReader(std::string& error) : error_(error) {}

  // The member as an object to read from; null when it is missing (or null) or on error.
  const json* Section(const json& parent, const char* name) {
    section_.clear();
    const json* value = Member(parent, name);
    if (value && !value->is_object()) {
      Fail(name, "expected an object", *value);
      return nullptr;
    }
    section_ = std::string(name) + ".";
    return value;
  }
  void Read(const json& section, const char* name, int& out) {
    const json* value = Member(section, name);
    if (!value) return;
    if (!value->is_number_integer() || value->get<int64_t>() < INT32_MIN ||
        value->get<int64_t>() > INT32_MAX) {
      Fail(name, "expected an integer", *value);
      return;
    }
    out = value->get<int>();
  }
  void Read(const json& section, const char* name, bool& out) {
    const json* value = Member(section, name);
    if (!value) return;
    if (!value->is_boolean()) {
      Fail(name, "expected true or false", *value);
      return;
    }
    out = value->get<bool>();
  }
  void Read(const json& section, const char* name, std::string& out) {
    const json* value = Member(section, name);
    if (!value) return;
    if (!value->is_string()) {
      Fail(name, "expected a string", *value);
      return;
    }
    out = value->get<std::string>();
  }
  void Read(const json& section, const char* name, engine::DateTime& out) {
    const json* value = Member(section, name);
    if (!value) return;
    const std::optional<engine::DateTime> moment =
        value->is_string() ? engine::DateTime::Parse(value->get<std::string>()) : std::nullopt;
    if (!moment) {
      Fail(name, "expected a date-time such as \"2024-05-01T10:20:30.0000000+02:00\"", *value);
      return;
    }
    out = *moment;
  }
  void Read(const json& section, const char* name, std::map<PushNotificationType, int>& out) {
    const json* value = Member(section, name);
    if (!value) return;
    if (!value->is_object()) {
      Fail(name, "expected an object of notification identifiers", *value);
      return;
    }
    std::map<PushNotificationType, int> read;
    for (const auto& [key, id] : value->items()) {
      const std::optional<PushNotificationType> type =
          StringExtensions::TryParseEnum<PushNotificationType>(key);
      if (!type) {
        Fail(name, "\"" + key + "\" is not a notification type", *value);
        return;
      }
      if (!id.is_number_integer() || id.get<int64_t>() < INT32_MIN || id.get<int64_t>() > INT32_MAX) {
        Fail(name, "the identifier of " + key + " is not an integer", *value);
        return;
      }
      read[*type] = id.get<int>();
    }
    out = std::move(read);
  }
  bool failed() const { return !error_.empty(); }

 private:
  const json* Member(const json& section, const char* name) {
    if (failed()) return nullptr;
    auto it = section.find(name);
    return it == section.end() || it->is_null() ? nullptr : &*it;
  }
  void Fail(const char* name, const std::string& problem, const json& value) {
    if (failed()) return;
    error_ = "\"" + section_ + name + "\": " + problem + ", got " + value.dump();
  }
  std::string& error_;
  std::string section_;
};

}  // namespace

std::string GameData::ToJson() const {
  ordered_json indexes = ordered_json::object();
  for (const auto& [type, id] : Setting.AndroidPNIndexes) {
    indexes[StringExtensions::EnumName(type)] = id;
  }
  ordered_json user = ordered_json::object();
  user["Money"] = User.Money;
  user["Level"] = User.Level;
  user["Name"] = User.Name;
  user["PurchasedNoAds"] = User.PurchasedNoAds;
  user["SessionPlayed"] = User.SessionPlayed;
  user["LastTimeLogOut"] = User.LastTimeLogOut.ToRoundTripString();
  user["Rated"] = User.Rated;
  ordered_json setting = ordered_json::object();
  setting["Sound"] = Setting.Sound;
  setting["Haptic"] = Setting.Haptic;
  setting["HighPerformance"] = Setting.HighPerformance;
  setting["EnablePN"] = Setting.EnablePN;
  setting["RequestedPN"] = Setting.RequestedPN;
  setting["AndroidPNIndexes"] = std::move(indexes);
  ordered_json record = ordered_json::object();
  record["User"] = std::move(user);
  record["Setting"] = std::move(setting);
  // A name typed with broken UTF-8 is written with replacement characters rather than refused.
  return record.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<GameData> GameData::FromJson(std::string_view text, std::string* error) {
  std::string problem;
  json data;
  if (!engine::ParseJsonText(std::string(text), data, &problem)) {
    if (error) *error = problem;
    return std::nullopt;
  }
  if (!data.is_object()) {
    if (error) *error = "expected an object with \"User\" and \"Setting\", got " + data.dump();
    return std::nullopt;
  }
  GameData record;
  RecordReader reader(problem);
  if (const json* user = reader.Section(data, "User")) {
    reader.Read(*user, "Money", record.User.Money);
    reader.Read(*user, "Level", record.User.Level);
    reader.Read(*user, "Name", record.User.Name);
    reader.Read(*user, "PurchasedNoAds", record.User.PurchasedNoAds);
    reader.Read(*user, "SessionPlayed", record.User.SessionPlayed);
    reader.Read(*user, "LastTimeLogOut", record.User.LastTimeLogOut);
    reader.Read(*user, "Rated", record.User.Rated);
  }
  if (const json* setting = reader.Section(data, "Setting")) {
    reader.Read(*setting, "Sound", record.Setting.Sound);
    reader.Read(*setting, "Haptic", record.Setting.Haptic);
    reader.Read(*setting, "HighPerformance", record.Setting.HighPerformance);
    reader.Read(*setting, "EnablePN", record.Setting.EnablePN);
    reader.Read(*setting, "RequestedPN", record.Setting.RequestedPN);
    reader.Read(*setting, "AndroidPNIndexes", record.Setting.AndroidPNIndexes);
  }
  if (reader.failed()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return record;
}

}  // namespace game
