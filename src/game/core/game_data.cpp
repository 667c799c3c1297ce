/*
 * Turns the game record into its JSON text and back. One member list per section drives both
 * directions: ToJson visits it with a writer that goes through the Written overloads, FromJson
 * with a reader that goes through the RecordReader::Read overloads, so the C++ type of a member
 * picks its text form. The reader puts the first problem it meets into a string shared with
 * FromJson; from then on its reads do nothing, and FromJson gives up the whole record.
 */
#include "game/core/game_data.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "engine/scene/json_text.h"
#include "game/core/string_extensions.h"

namespace game {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The members of each section under their names in the text, in the order it keeps them.
// Writing and reading both go through these lists, so the two never disagree.
template <typename UserSection, typename Visit>
void EachUserMember(UserSection& user, Visit&& visit) {
  // A member added to the section must also be listed here, or it is neither saved nor loaded. The
  // section type is a template parameter so that the same list accepts the const record when
  // writing and a mutable one when reading.
  visit("Money", user.Money);
  visit("Level", user.Level);
  visit("Name", user.Name);
  visit("PurchasedNoAds", user.PurchasedNoAds);
  visit("SessionPlayed", user.SessionPlayed);
  visit("LastTimeLogOut", user.LastTimeLogOut);
  visit("Rated", user.Rated);
}
template <typename SettingSection, typename Visit>
void EachSettingMember(SettingSection& setting, Visit&& visit) {
  // The order matters only for writing; reading looks each key up by name, so reordered text still
  // loads.
  visit("Sound", setting.Sound);
  visit("Haptic", setting.Haptic);
  visit("HighPerformance", setting.HighPerformance);
  visit("EnablePN", setting.EnablePN);
  visit("RequestedPN", setting.RequestedPN);
  visit("AndroidPNIndexes", setting.AndroidPNIndexes);
}

template <typename Value>
ordered_json Written(const Value& value) {
  return value;
}
ordered_json Written(const engine::DateTime& moment) {
  return moment.ToRoundTripString();
}
ordered_json Written(const std::map<PushNotificationType, int>& indexes) {
  ordered_json byName = ordered_json::object();
  // Keyed by name, an identifier 7 for REMIND_COMEBACK is stored as "REMIND_COMEBACK": 7 and does
  // not depend on the enum's number.
  for (const auto& [type, id] : indexes) byName[StringExtensions::EnumName(type)] = id;
  return byName;
}

// Reading stops at the first member that is present but not of its type.
class RecordReader {
 public:
  // Only a reference is kept: the string must outlive the reader and start empty, since any text
  // in it already counts as a failure.
  explicit RecordReader(std::string& error) : error_(error) {}

  // The member as an object to read from; null when it is missing (or null) or on error.
  const json* Section(const json& parent, const char* name) {
    // Cleared first, so that a problem with the section itself is reported without the previous
    // section's prefix. Once the section is accepted, its members are reported with it, as in
    // "User.Money".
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
    // A value that JsonInt cannot give as an int is an error, and the member is left as it was.
    const std::optional<int> number = engine::JsonInt(*value);
    if (!number) {
      Fail(name, "expected an integer", *value);
      return;
    }
    out = *number;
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
    // Entries are collected in a local map that replaces the member only after the last one was
    // read, so a bad entry leaves the member untouched.
    std::map<PushNotificationType, int> read;
    for (const auto& [key, id] : value->items()) {
      const std::optional<PushNotificationType> type =
          StringExtensions::TryParseEnum<PushNotificationType>(key);
      if (!type) {
        Fail(name, "\"" + engine::Excerpt(key) + "\" is not a notification type", *value);
        return;
      }
      const std::optional<int> number = engine::JsonInt(id);
      if (!number) {
        Fail(name, "the identifier of " + key + " is not an integer", *value);
        return;
      }
      read[*type] = *number;
    }
    out = std::move(read);
  }
  bool failed() const { return !error_.empty(); }

 private:
  const json* Member(const json& section, const char* name) {
    // Section and the Read overloads all start with this lookup, so this check is what turns calls
    // after a failure into no-ops. A JSON null counts as a missing key, and the member keeps its
    // default.
    if (failed()) return nullptr;
    auto it = section.find(name);
    return it == section.end() || it->is_null() ? nullptr : &*it;
  }
  void Fail(const char* name, const std::string& problem, const json& value) {
    if (failed()) return;
    error_ = "\"" + section_ + name + "\": " + problem + ", got " + engine::Excerpt(value.dump());
  }
  std::string& error_;
  std::string section_;
};

}  // namespace

std::string GameData::ToJson() const {
  // Makes the visitor for one section. It captures the section by reference, so that object must
  // stay alive while the member list is visited.
  auto writeTo = [](ordered_json& section) {
    return [&section](const char* name, const auto& value) { section[name] = Written(value); };
  };
  ordered_json user = ordered_json::object();
  EachUserMember(User, writeTo(user));
  ordered_json setting = ordered_json::object();
  EachSettingMember(Setting, writeTo(setting));
  ordered_json record = ordered_json::object();
  record["User"] = std::move(user);
  record["Setting"] = std::move(setting);
  // A name typed with broken UTF-8 is written with replacement characters rather than refused.
  return record.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::optional<GameData> GameData::FromJson(std::string_view text, std::string* error) {
  // Parsing and reading both report into this local string, which lets the caller pass no error
  // pointer.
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
  auto readFrom = [&reader](const json& section) {
    return [&reader, &section](const char* name, auto& out) { reader.Read(section, name, out); };
  };
  // A missing section is not an error: its members keep the defaults of a new record. After a
  // failure in User, Section returns null for Setting as well.
  if (const json* user = reader.Section(data, "User")) EachUserMember(record.User, readFrom(*user));
  if (const json* setting = reader.Section(data, "Setting")) {
    EachSettingMember(record.Setting, readFrom(*setting));
  }
  if (reader.failed()) {
    if (error) *error = problem;
    return std::nullopt;
  }
  return record;
}

}  // namespace game
