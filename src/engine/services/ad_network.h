#pragma once
// The ad mediation SDK's local stand-in. It keeps the SDK's contract: it starts asynchronously
// with an SDK key; ads load after a configured latency and fail with a configured fill rate and
// error codes; a shown interstitial or rewarded ad is full-screen until the viewer closes it, a
// rewarded one reports its reward only when watched to the end; every impression pays the
// configured revenue. Events arrive through the listener of each kind of ad unit, on the game
// thread, in the world's frame.
//
// Outcomes come from the settings alone: a load script (the first loads' outcomes, in order),
// then draws from the network's own seeded generator; a show script (when each show is closed,
// or whether it is clicked), then the viewer. A full-screen ad is the overlay prefab (a
// countdown and a close button) instantiated on top of everything; headless, an unattended ad
// closes itself `autoCloseSeconds` after its countdown ended.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/pcg32.h"
#include "engine/core/world.h"

namespace engine {

class GameObject;

// AppOpen stands in for the separate app-open ad SDK: full-screen, never rewarding.
enum class AdUnitKind { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2, Banner = 3,
                        MRec = 4, AppOpen = 5 };

struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // US dollars for this impression
};

struct AdError {
  int code = 0;
  std::string message;
};

// How one kind of ad unit behaves.
struct AdFormatSettings {
  float loadSeconds = 1.f;               // latency of a load, success or failure
  float fillRate = 1.f;                  // chance a load succeeds, 0..1
  std::vector<int> errorCodes{204};      // a failed load reports one of these, drawn evenly
  double revenue = 0.01;                 // US dollars per impression
  std::string networkName = "LocalNetwork";
  float watchSeconds = 5.f;              // full-screen: the countdown
  // The first loads' outcomes in order: "fill", or an error code as text ("204"); afterwards
  // the fill rate decides.
  std::vector<std::string> loadScript;
  // The first shows in order: seconds after which the viewer closes it ("2.5"; "watch" is the
  // whole countdown), optionally "click" first ("click 2.5"); afterwards the viewer decides.
  std::vector<std::string> showScript;
};

struct AdNetworkSettings {
  uint32_t seed = 1;
  std::string countryCode = "US";
  float initSeconds = 0.2f;
  // An unattended full-screen ad closes itself this long after its countdown ended; negative:
  // it waits for its close button (a window with a viewer).
  float autoCloseSeconds = -1.f;
  std::string overlayPrefab = "prefabs/services/ad_overlay.json";
  std::string bannerPrefab = "prefabs/services/ad_banner.json";
  AdFormatSettings interstitial, rewarded, rewardedInterstitial, banner, mrec, appOpen;

  // An error text naming the problem, or empty.
  std::string Validate() const;
};

// The SDK's events for one kind of ad unit. Any may be empty.
struct AdListener {
  std::function<void(const std::string& unit, const AdInfo&)> loaded;
  std::function<void(const std::string& unit, const AdError&)> loadFailed;
  std::function<void(const std::string& unit, const AdInfo&)> displayed;
  std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
  std::function<void(const std::string& unit, const AdInfo&)> clicked;
  std::function<void(const std::string& unit, const AdInfo&)> hidden;
  std::function<void(const std::string& unit, const AdInfo&)> receivedReward;
  std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
};

class LocalAdNetwork : public Service {
 public:
  static LocalAdNetwork& Of(World& world) { return world.service<LocalAdNetwork>(); }
  explicit LocalAdNetwork(World& world);
  ~LocalAdNetwork() override;

  void Configure(const AdNetworkSettings& settings);
  const AdNetworkSettings& settings() const { return settings_; }

  // Starts the SDK; `done` runs after the configured delay with the configuration's country
  // code. Without an SDK key it logs an error and never starts.
  void Initialize(const std::string& sdkKey, std::function<void(const std::string&)> done);
  bool initialized() const { return initialized_; }
  void SetUserId(const std::string& id) { userId_ = id; }

  void SetListener(AdUnitKind kind, AdListener listener);
  // Starts loading unless the unit is loading or holds a ready ad.
  void Load(AdUnitKind kind, const std::string& unit);
  bool IsReady(AdUnitKind kind, const std::string& unit) const;
  // Drops the unit's ready ad (one its holder will not show, such as an app-open ad gone stale).
  void Discard(AdUnitKind kind, const std::string& unit);
  // Full-screen kinds: shows the ready ad (display failed, code -1, when none is ready or
  // another one is on screen).
  void Show(AdUnitKind kind, const std::string& unit, const std::string& placement);

  // Banner and medium rectangle: created at the bottom centre; shown ones load and pay once
  // each time they are shown.
  void CreateBanner(AdUnitKind kind, const std::string& unit);
  void ShowBanner(AdUnitKind kind, const std::string& unit);
  void HideBanner(AdUnitKind kind, const std::string& unit);
  bool bannerVisible(AdUnitKind kind) const;

  // The full-screen ad on screen.
  struct Showing {
    AdUnitKind kind;
    std::string unit;
    AdInfo info;
    double watched = 0.0;  // unscaled seconds on screen
    double length = 0.0;
    bool completed = false;  // watched to the end (a rewarded ad has paid its reward)
    std::optional<double> closeAt;  // scripted or automatic close, seconds on screen
    Ref<GameObject> overlay;
  };
  const Showing* showing() const { return showing_ ? &*showing_ : nullptr; }
  // The viewer's close button: hides the ad; a rewarded ad closed before the end grants nothing.
  void Close();
  // The viewer taps the ad.
  void Click();

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
    int loads = 0;  // loads started, for the script
    int generation = 0;  // a load answered after Configure or destruction is dropped
  };
  const AdFormatSettings& FormatOf(AdUnitKind kind) const;
  Unit& UnitOf(AdUnitKind kind, const std::string& unit);
  AdInfo InfoFor(AdUnitKind kind, const std::string& unit, const std::string& placement) const;
  void FinishLoad(AdUnitKind kind, const std::string& unit, int generation);
  void Tick();
  void UpdateOverlay();
  void BuildOverlay();
  void BannerObject(AdUnitKind kind, bool visible);

  World& world_;
  int callbackId_ = 0;
  AdNetworkSettings settings_;
  Pcg32 random_;
  bool initialized_ = false;
  std::string userId_;
  std::map<AdUnitKind, AdListener> listeners_;
  std::map<std::pair<AdUnitKind, std::string>, Unit> units_;
  std::map<AdUnitKind, int> shows_;  // shows started per kind, for the script
  std::map<AdUnitKind, std::string> bannerUnits_;
  std::map<AdUnitKind, bool> bannerShown_;
  std::map<AdUnitKind, Ref<GameObject>> bannerObjects_;
  std::optional<Showing> showing_;
  int generation_ = 0;
};

}  // namespace engine
