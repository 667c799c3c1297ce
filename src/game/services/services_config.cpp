/*
 * Reads a JSON settings file into a ServicesConfig through tables that pair each key with a small
 * function bound to one member. ReadObject walks the keys found in the data and hands each value,
 * with its dotted path, to its reader; a nested object's reader calls ReadObject again with its
 * own table. The first problem stops the reading and travels back up as text, an empty text
 * meaning success. LoadConfigAsset fills a local object and gives it to the caller only after
 * every reader and the final checks have passed. During static initialization the same load is
 * also registered as the validator of the settings file.
 */
#include "game/services/services_config.h"

#include <cctype>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/assets.h"
#include "engine/scene/json_text.h"
#include "engine/scene/validators.h"
#include "game/core/config_assets.h"

namespace game {
namespace {

using nlohmann::json;

// Reads one key into its member; an error text or empty.
using Reader = std::function<std::string(const json& value, const std::string& path)>;
using Readers = std::map<std::string, Reader>;

// The loop runs over the keys in the data, not over the table, so a key left out is no error and
// its member keeps its default. The path grows by one name per level: "adNetwork", then "banner",
// then "fillRate" is reported as "adNetwork.banner.fillRate". At the top the path is empty and no
// leading dot is added.
std::string ReadObject(const json& value, const std::string& path, const Readers& readers) {
  if (!value.is_object()) return path + ": expected an object";
  for (const auto& [key, item] : value.items()) {
    const std::string at = path.empty() ? key : path + "." + key;
    auto reader = readers.find(key);
    if (reader == readers.end()) return at + ": unknown setting";
    if (std::string problem = reader->second(item, at); !problem.empty()) return problem;
  }
  return {};
}

// The returned reader holds a reference to the member, as do the other readers here, so the
// settings object must outlive the table built on it.
Reader Text(std::string& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if (!v.is_string()) return at + ": expected a string, got " + v.dump();
    member = v.get<std::string>();
    return {};
  };
}

// An integral member refuses 2.0, because the JSON library keeps a number written with a fraction
// as floating point; a floating-point member takes both 2 and 2.0.
template <class T>
Reader Number(T& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if constexpr (std::is_integral_v<T>) {
      if (!v.is_number_integer()) return at + ": expected an integer, got " + v.dump();
    } else if (!v.is_number()) {
      return at + ": expected a number, got " + v.dump();
    }
    member = v.get<T>();
    return {};
  };
}

Reader Flag(bool& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if (!v.is_boolean()) return at + ": expected true or false, got " + v.dump();
    member = v.get<bool>();
    return {};
  };
}

// The items are gathered in a local list, so one bad item leaves the member as it was. A good list
// replaces the default entries instead of adding to them, and an empty one clears them.
template <class T>
Reader List(std::vector<T>& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if (!v.is_array()) return at + ": expected a list, got " + v.dump();
    std::vector<T> read;
    for (const json& item : v) {
      if constexpr (std::is_same_v<T, int>) {
        if (!item.is_number_integer()) return at + ": expected integers, got " + item.dump();
      } else if (!item.is_string()) {
        return at + ": expected strings, got " + item.dump();
      }
      read.push_back(item.get<T>());
    }
    member = std::move(read);
    return {};
  };
}

// Tries each enumerator from 0 up to UnavailableOther and compares its StatusName with the text,
// so the names live in one place. An enumerator placed after UnavailableOther would not be
// recognised. A value that is not a string matches nothing and ends in the error below the loop.
Reader Status(engine::DependencyStatus& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    for (int i = 0; i <= static_cast<int>(engine::DependencyStatus::UnavailableOther); ++i) {
      const auto status = static_cast<engine::DependencyStatus>(i);
      if (v.is_string() && v.get<std::string>() == engine::AnalyticsClient::StatusName(status)) {
        member = status;
        return {};
      }
    }
    return at + ": expected a dependency status (\"Available\", \"UnavailableMissing\", ...), got " +
           v.dump();
  };
}

// The key table is built when a value arrives, not when the reader is made; until then only the
// reference to the settings is kept.
Reader Format(engine::AdFormatSettings& f) {
  return [&f](const json& v, const std::string& at) {
    return ReadObject(v, at,
                      {{"loadSeconds", Number(f.loadSeconds)},
                       {"fillRate", Number(f.fillRate)},
                       {"errorCodes", List(f.errorCodes)},
                       {"revenue", Number(f.revenue)},
                       {"networkName", Text(f.networkName)},
                       {"watchSeconds", Number(f.watchSeconds)},
                       {"loadScript", List(f.loadScript)},
                       {"showScript", List(f.showScript)}});
  };
}

// The six ad formats share one reader, each bound to its own settings, so a key accepted for one
// is accepted for all and the path tells them apart, as in "adNetwork.rewarded.fillRate".
Reader Network(engine::AdNetworkSettings& n) {
  return [&n](const json& v, const std::string& at) {
    return ReadObject(v, at,
                      {{"seed", Number(n.seed)},
                       {"countryCode", Text(n.countryCode)},
                       {"initSeconds", Number(n.initSeconds)},
                       {"autoCloseSeconds", Number(n.autoCloseSeconds)},
                       {"overlayPrefab", Text(n.overlayPrefab)},
                       {"bannerPrefab", Text(n.bannerPrefab)},
                       {"interstitial", Format(n.interstitial)},
                       {"rewarded", Format(n.rewarded)},
                       {"rewardedInterstitial", Format(n.rewardedInterstitial)},
                       {"banner", Format(n.banner)},
                       {"mrec", Format(n.mrec)},
                       {"appOpen", Format(n.appOpen)}});
  };
}

Reader StoreProducts(std::vector<engine::StoreProductSettings>& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if (!v.is_array()) return at + ": expected a list of products";
    // Sized up front so that each product is filled in place. The error path carries the position:
    // a bad price in the third product is reported as "store.products[2].price".
    std::vector<engine::StoreProductSettings> read(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      engine::StoreProductSettings& p = read[i];
      if (std::string wrong = ReadObject(v[i], at + "[" + std::to_string(i) + "]",
                                         {{"id", Text(p.id)},
                                          {"title", Text(p.title)},
                                          {"price", Number(p.price)},
                                          {"priceString", Text(p.priceString)},
                                          {"currency", Text(p.currency)},
                                          {"availableToPurchase", Flag(p.availableToPurchase)}});
          !wrong.empty()) {
        return wrong;
      }
    }
    member = std::move(read);
    return {};
  };
}

Reader Store(engine::StoreSettings& s) {
  return [&s](const json& v, const std::string& at) {
    return ReadObject(v, at,
                      {{"initSeconds", Number(s.initSeconds)},
                       {"initScript", List(s.initScript)},
                       {"answerSeconds", Number(s.answerSeconds)},
                       {"purchaseScript", List(s.purchaseScript)},
                       {"unattendedSeconds", Number(s.unattendedSeconds)},
                       {"dialogPrefab", Text(s.dialogPrefab)},
                       {"packageName", Text(s.packageName)},
                       {"products", StoreProducts(s.products)}});
  };
}

// The position in the list is the number of the haptic kind, so the whole set has to be given; a
// shorter list could not tell which kinds it meant. A pair [0.5, 0.15] becomes strength 0.5 for
// 0.15 seconds.
Reader Haptics(std::vector<HapticPattern>& member) {
  return [&member](const json& v, const std::string& at) -> std::string {
    if (!v.is_array() || v.size() != QdVibrate::kKinds) {
      return at + ": expected " + std::to_string(QdVibrate::kKinds) +
             " [strength, seconds] pairs, one per haptic kind";
    }
    std::vector<HapticPattern> read;
    for (const json& pair : v) {
      // The shape and number tests must stay ahead of the range tests: get<float>() throws on a
      // value of another type, and the short circuit keeps it from being reached.
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number() || !pair[1].is_number() ||
          pair[0].get<float>() < 0.f || pair[0].get<float>() > 1.f || pair[1].get<float>() < 0.f) {
        return at + ": expected [strength 0..1, seconds >= 0], got " + pair.dump();
      }
      read.push_back({pair[0].get<float>(), pair[1].get<float>()});
    }
    member = std::move(read);
    return {};
  };
}

bool LettersAndDigits(const std::string& text) {
  for (char c : text) {
    // The cast is needed because std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127. An empty text passes.
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Loads into a config that is then dropped, and turns the single error text into the list a
// validator returns: no entry or one.
std::vector<std::string> Check(const std::string& relativePath) {
  ServicesConfig config;
  std::string problem = LoadConfigAsset(relativePath, config);
  if (problem.empty()) return {};
  return {problem};
}

// The variable exists for its initializer, which does the registering before the program needs the
// validator.
[[maybe_unused]] const bool registered = [] {
  engine::Validators::Register("config/services.json", &Check);
  return true;
}();

}  // namespace

std::string LoadConfigAsset(const std::string& relativePath, ServicesConfig& out) {
  json data;
  if (std::string problem = ReadConfigObject(relativePath, data); !problem.empty()) return problem;
  // Declared before the readers, which refer to its members. It starts from the struct's defaults,
  // not from what `out` held before.
  ServicesConfig read;
  const Readers readers{
      {"attributionDevKey", Text(read.attributionDevKey)},
      {"mediationSdkKey", Text(read.mediationSdkKey)},
      {"licensePublicKey", Text(read.licensePublicKey)},
      {"analyticsServer", Text(read.analyticsServer)},
      {"remoteFetchSeconds", Number(read.remoteFetchSeconds)},
      {"headlessAdCloseSeconds", Number(read.headlessAdCloseSeconds)},
      {"analytics", [&read](const json& v, const std::string& at) {
         return ReadObject(v, at,
                           {{"dependencyStatus", Status(read.analytics.dependencyStatus)},
                            {"dependencyCheckSeconds",
                             Number(read.analytics.dependencyCheckSeconds)}});
       }},
      {"adNetwork", Network(read.adNetwork)},
      {"store", Store(read.store)},
      {"haptics", Haptics(read.haptics)}};
  // Tested here as well because ReadObject would start its message with the empty top-level path,
  // leaving a bare colon.
  if (!data.is_object()) return relativePath + ": expected an object of settings";
  if (std::string wrong = ReadObject(data, "", readers); !wrong.empty()) {
    return relativePath + ": " + wrong;
  }
  if (!LettersAndDigits(read.attributionDevKey)) {
    return relativePath + ": attributionDevKey: only letters and digits are allowed";
  }
  // The Validate calls wait until all keys are read, so they see the final mix of file values and
  // defaults whatever the order of the keys.
  if (std::string wrong = read.adNetwork.Validate(); !wrong.empty()) {
    return relativePath + ": adNetwork." + wrong;
  }
  if (std::string wrong = read.store.Validate(); !wrong.empty()) {
    return relativePath + ": store." + wrong;
  }
  // The only write to `out`; any earlier return leaves the caller's settings untouched.
  out = std::move(read);
  return {};
}

}  // namespace game
