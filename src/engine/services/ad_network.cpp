/*
 * Plays the part of an advertising SDK inside the engine, with delays, fills, failures and
 * showings driven by settings. Loads go through the ServiceQueue and leave a unit ready or report
 * a failure; showing a ready unit uses it up, puts an overlay on screen and counts watch time
 * until the ad closes. One full-screen ad can be up at a time, held in showing_, while banners
 * follow a separate path with no timer. Outcomes reach the game through one listener per ad kind,
 * and generation_ makes work queued before a Configure count for nothing.
 */
#include "engine/services/ad_network.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/prefabs.h"
#include "engine/services/service_queue.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int kNoAdToShow = -1;

bool FullScreen(AdUnitKind kind) {
  return kind != AdUnitKind::Banner && kind != AdUnitKind::MRec;
}

bool Rewarding(AdUnitKind kind) {
  return kind == AdUnitKind::Rewarded || kind == AdUnitKind::RewardedInterstitial;
}

// Returns the first problem found, or an empty string. The comparisons are negated so that NaN,
// which compares false, is refused as well.
std::string CheckFormat(const char* name, const AdFormatSettings& f) {
  const std::string at = std::string(name) + ": ";
  if (!(f.loadSeconds >= 0.f)) return at + "\"loadSeconds\" cannot be negative";
  if (!(f.fillRate >= 0.f && f.fillRate <= 1.f)) return at + "\"fillRate\" must be within 0..1";
  // FinishLoad draws an index into this list when an unscripted load does not fill, so it cannot
  // be empty.
  if (f.errorCodes.empty()) return at + "\"errorCodes\" needs at least one code";
  if (!(f.revenue >= 0.0)) return at + "\"revenue\" cannot be negative";
  if (!(f.watchSeconds > 0.f)) return at + "\"watchSeconds\" must be positive";
  for (const std::string& step : f.loadScript) {
    if (step == "fill") continue;
    char* end = nullptr;
    std::strtol(step.c_str(), &end, 10);
    // strtol stops at the end of empty text too, hence the separate test; 12x is refused because
    // parsing stops at the x.
    if (step.empty() || *end != '\0') {
      return at + "\"loadScript\": \"" + step + "\" is neither \"fill\" nor an error code";
    }
  }
  for (const std::string& step : f.showScript) {
    // "click 3" leaves "3", and a bare "click" leaves nothing, which Show treats like "watch".
    std::string rest = step.rfind("click", 0) == 0 ? step.substr(5) : step;
    rest.erase(0, rest.find_first_not_of(' '));
    if (rest.empty() || rest == "watch") continue;
    char* end = nullptr;
    const double seconds = std::strtod(rest.c_str(), &end);
    if (*end != '\0' || !(seconds >= 0.0)) {
      return at + "\"showScript\": \"" + step +
             "\" is not \"watch\", seconds on screen, or either after \"click\"";
    }
  }
  return {};
}

Text* FindText(GameObject& root, const char* childName) {
  Transform* child = root.transform().Find(childName);
  return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

}  // namespace

std::string AdNetworkSettings::Validate() const {
  if (!(initSeconds >= 0.f)) return "\"initSeconds\" cannot be negative";
  for (const auto& [name, format] :
       {std::pair{"interstitial", &interstitial}, std::pair{"rewarded", &rewarded},
        std::pair{"rewardedInterstitial", &rewardedInterstitial}, std::pair{"banner", &banner},
        std::pair{"mrec", &mrec}, std::pair{"appOpen", &appOpen}}) {
    if (std::string problem = CheckFormat(name, *format); !problem.empty()) return problem;
  }
  return {};
}

LocalAdNetwork::LocalAdNetwork(World& world) : world_(world), random_(settings_.seed) {
  callbackId_ = world_.AddPhaseCallback(FramePhase::Input, ServiceQueue::kOrder + 1,
                                        [this] { Tick(); });
}

LocalAdNetwork::~LocalAdNetwork() {
  ++generation_;
  world_.RemovePhaseCallback(callbackId_);
}

// Loaded ads and both script positions start over. Clearing the units matters together with the
// new generation: a load still queued will return early without resetting its loading flag, which
// would block later loads of that unit. Listeners and initialized_ are kept.
void LocalAdNetwork::Configure(const AdNetworkSettings& settings) {
  settings_ = settings;
  random_.Seed(settings.seed);
  units_.clear();
  shows_.clear();
  ++generation_;
}

void LocalAdNetwork::Initialize(const std::string& sdkKey,
                                std::function<void(const std::string&)> done) {
  if (sdkKey.empty()) {
    log::Error("Ad network: no SDK key configured; advertisements stay off");
    return;
  }
  const int generation = generation_;
  ServiceQueue::Of(world_).Post(settings_.initSeconds, [this, generation, done = std::move(done)] {
    // A Configure during the wait cancels the start, and done is not called; Initialize has to be
    // called again.
    if (generation != generation_) return;
    initialized_ = true;
    if (done) done(settings_.countryCode);
  });
}

void LocalAdNetwork::SetListener(AdUnitKind kind, AdListener listener) {
  listeners_[kind] = std::move(listener);
}

const AdFormatSettings& LocalAdNetwork::FormatOf(AdUnitKind kind) const {
  switch (kind) {
    case AdUnitKind::Interstitial: return settings_.interstitial;
    case AdUnitKind::Rewarded: return settings_.rewarded;
    case AdUnitKind::RewardedInterstitial: return settings_.rewardedInterstitial;
    case AdUnitKind::Banner: return settings_.banner;
    case AdUnitKind::MRec: return settings_.mrec;
    case AdUnitKind::AppOpen: return settings_.appOpen;
  }
  return settings_.interstitial;
}

LocalAdNetwork::Unit& LocalAdNetwork::UnitOf(AdUnitKind kind, const std::string& unit) {
  return units_[{kind, unit}];
}

AdInfo LocalAdNetwork::InfoFor(AdUnitKind kind, const std::string& unit,
                               const std::string& placement) const {
  const AdFormatSettings& format = FormatOf(kind);
  return {unit, format.networkName, placement, format.revenue};
}

void LocalAdNetwork::Load(AdUnitKind kind, const std::string& unit) {
  if (!initialized_) {
    log::Warning("Ad network: load of \"" + unit + "\" before the SDK started; ignored");
    return;
  }
  Unit& u = UnitOf(kind, unit);
  if (u.loading || u.ready) return;
  u.loading = true;
  const int generation = generation_;
  ServiceQueue::Of(world_).Post(FormatOf(kind).loadSeconds, [this, kind, unit, generation] {
    FinishLoad(kind, unit, generation);
  });
}

void LocalAdNetwork::FinishLoad(AdUnitKind kind, const std::string& unit, int generation) {
  if (generation != generation_) return;
  const AdFormatSettings& format = FormatOf(kind);
  Unit& u = UnitOf(kind, unit);
  // Cleared before the listener runs, so loadFailed can ask for another load at once.
  u.loading = false;
  // Counts finished loads of this unit. With loadScript {"204", "fill"} the first fails with code
  // 204, the second fills, and from the third on fillRate decides.
  const int index = u.loads++;
  bool filled;
  int code = 0;
  if (index < static_cast<int>(format.loadScript.size())) {
    const std::string& step = format.loadScript[static_cast<size_t>(index)];
    filled = step == "fill";
    if (!filled) code = static_cast<int>(std::strtol(step.c_str(), nullptr, 10));
  } else {
    // The draw can be exactly 1, which is not below a fillRate of 1, so that rate is tested
    // separately. The number is drawn first, even when the rate is 1.
    filled = random_.NextUnitInclusive() < format.fillRate || format.fillRate >= 1.f;
    if (!filled) {
      code = format.errorCodes[random_.NextBelow(static_cast<uint32_t>(format.errorCodes.size()))];
    }
  }
  const AdListener& listener = listeners_[kind];
  if (filled) {
    // Set before the callback, so loaded may call Show directly.
    u.ready = true;
    if (listener.loaded) listener.loaded(unit, InfoFor(kind, unit, {}));
  } else if (listener.loadFailed) {
    listener.loadFailed(unit, {code, "No fill (code " + std::to_string(code) + ")"});
  }
}

void LocalAdNetwork::Discard(AdUnitKind kind, const std::string& unit) {
  UnitOf(kind, unit).ready = false;
}

bool LocalAdNetwork::IsReady(AdUnitKind kind, const std::string& unit) const {
  auto it = units_.find({kind, unit});
  return it != units_.end() && it->second.ready;
}

void LocalAdNetwork::Show(AdUnitKind kind, const std::string& unit, const std::string& placement) {
  const AdInfo info = InfoFor(kind, unit, placement);
  const AdListener& listener = listeners_[kind];
  // Banner kinds are refused here, as is a second ad while one is up; a refused unit that was
  // ready stays ready.
  if (!FullScreen(kind) || !IsReady(kind, unit) || showing_) {
    if (listener.displayFailed) {
      listener.displayFailed(unit, {kNoAdToShow, showing_ ? "Another ad is on screen"
                                                          : "No ad ready to show"},
                             info);
    }
    return;
  }
  UnitOf(kind, unit).ready = false;
  const AdFormatSettings& format = FormatOf(kind);
  Showing show{kind, unit, info, 0.0, format.watchSeconds, false, std::nullopt, {}};
  bool click = false;
  // Shows are counted per kind across units, while loads are counted per unit.
  const int index = shows_[kind]++;
  if (index < static_cast<int>(format.showScript.size())) {
    std::string step = format.showScript[static_cast<size_t>(index)];
    if (step.rfind("click", 0) == 0) {
      click = true;
      step.erase(0, 5);
      step.erase(0, step.find_first_not_of(' '));
    }
    if (step == "watch" || step.empty()) {
      // For a rewarding kind, a close time equal to the length still earns the reward, since Tick
      // tests completion before closing. A shorter one, such as 3 with a length of 5, normally
      // closes without it.
      show.closeAt = show.length;
    } else {
      show.closeAt = std::strtod(step.c_str(), nullptr);
    }
  } else if (settings_.autoCloseSeconds >= 0.f) {
    // With a length of 30 and autoCloseSeconds of 2 the ad closes at 32; a negative setting leaves
    // closeAt empty, and the ad stays up until Close is called.
    show.closeAt = show.length + settings_.autoCloseSeconds;
  }
  showing_ = std::move(show);
  BuildOverlay();
  // A listener may close the ad from inside these callbacks: info is a local copy that outlives
  // showing_, and Click tests showing_ again.
  if (listener.displayed) listener.displayed(unit, info);
  if (listener.revenuePaid) listener.revenuePaid(unit, info);
  if (click) Click();
}

void LocalAdNetwork::Close() {
  if (!showing_) return;
  // Copied out and cleared before hidden is called, so that listener can Show the next ad straight
  // away.
  const Showing closed = *showing_;
  showing_.reset();
  // The close button's own handler may be running: the destroy waits for the frame's end.
  if (GameObject* overlay = closed.overlay.get()) world_.Destroy(*overlay);
  const AdListener& listener = listeners_[closed.kind];
  if (listener.hidden) listener.hidden(closed.unit, closed.info);
}

void LocalAdNetwork::Click() {
  if (!showing_) return;
  const AdListener& listener = listeners_[showing_->kind];
  if (listener.clicked) listener.clicked(showing_->unit, showing_->info);
}

// The countdown runs on unscaled time, so a game paused behind the ad does not stop it.
void LocalAdNetwork::Tick() {
  if (!showing_) return;
  showing_->watched += world_.time().unscaledDeltaTime;
  // Summed frame times can fall just short: ten doubles of 0.1 add up to 0.9999999999999999, and
  // the small margin lets that count as 1. The completed flag limits the reward to one per
  // showing.
  if (!showing_->completed && showing_->watched + 1e-9 >= showing_->length) {
    showing_->completed = true;
    if (Rewarding(showing_->kind)) {
      const AdListener& listener = listeners_[showing_->kind];
      if (listener.receivedReward) listener.receivedReward(showing_->unit, showing_->info);
    }
  }
  // The reward listener may have closed the ad, so showing_ is tested again.
  if (showing_ && showing_->closeAt && showing_->watched + 1e-9 >= *showing_->closeAt) {
    Close();
    return;
  }
  UpdateOverlay();
}

void LocalAdNetwork::BuildOverlay() {
  std::string problem;
  GameObject* prefab = Prefabs::Load(settings_.overlayPrefab, &problem);
  if (!prefab) {
    log::Error("Ad network: " + settings_.overlayPrefab + ": " + problem +
               "; the ad runs without an overlay");
    return;
  }
  GameObject& overlay = world_.Instantiate(*prefab);
  world_.DontDestroyOnLoad(overlay);
  showing_->overlay = &overlay;
  if (Text* title = FindText(overlay, "Title")) {
    title->text = (Rewarding(showing_->kind) ? "Rewarded ad" : "Advertisement") +
                  std::string(" by ") + showing_->info.networkName;
  }
  if (Transform* close = overlay.transform().Find("Close")) {
    if (Button* button = close->gameObject().GetComponent<Button>()) {
      button->onClick.AddListener([this] { Close(); });
    }
  }
  UpdateOverlay();
}

void LocalAdNetwork::UpdateOverlay() {
  GameObject* overlay = showing_ ? showing_->overlay.get() : nullptr;
  if (!overlay) return;
  if (Text* countdown = FindText(*overlay, "Countdown")) {
    // Rounded up, so with 4.8 seconds left it reads 5, and it does not read 0 while time remains.
    const int left = static_cast<int>(std::ceil(std::max(0.0, showing_->length - showing_->watched)));
    std::string text;
    if (!showing_->completed) {
      text = (Rewarding(showing_->kind) ? "Reward in " : "") + std::to_string(left);
    } else {
      text = Rewarding(showing_->kind) ? "Reward granted" : "";
    }
    if (countdown->text != text) countdown->text = text;
  }
}

void LocalAdNetwork::CreateBanner(AdUnitKind kind, const std::string& unit) {
  bannerUnits_[kind] = unit;
  bannerShown_[kind] = false;
}

void LocalAdNetwork::ShowBanner(AdUnitKind kind, const std::string& unit) {
  // Ignoring a banner already shown keeps loaded and revenuePaid to one call per appearance;
  // hiding and showing again reports both anew.
  if (bannerUnits_.count(kind) == 0 || bannerUnits_[kind] != unit || bannerShown_[kind]) return;
  bannerShown_[kind] = true;
  BannerObject(kind, true);
  const AdListener& listener = listeners_[kind];
  const AdInfo info = InfoFor(kind, unit, {});
  if (listener.loaded) listener.loaded(unit, info);
  if (listener.revenuePaid) listener.revenuePaid(unit, info);
}

void LocalAdNetwork::HideBanner(AdUnitKind kind, const std::string& unit) {
  if (bannerUnits_.count(kind) == 0 || bannerUnits_[kind] != unit) return;
  bannerShown_[kind] = false;
  BannerObject(kind, false);
}

// Reports what ShowBanner and HideBanner last set, even if the prefab could not be loaded and no
// banner is drawn.
bool LocalAdNetwork::bannerVisible(AdUnitKind kind) const {
  auto it = bannerShown_.find(kind);
  return it != bannerShown_.end() && it->second;
}

// The object is made on the first showing and switched on and off from then on. If something else
// destroyed it, the Ref is empty and the next showing makes a new one; hiding without an object
// does nothing.
void LocalAdNetwork::BannerObject(AdUnitKind kind, bool visible) {
  Ref<GameObject>& object = bannerObjects_[kind];
  if (!object.get() && visible) {
    std::string problem;
    GameObject* prefab = Prefabs::Load(settings_.bannerPrefab, &problem);
    if (!prefab) {
      log::Error("Ad network: " + settings_.bannerPrefab + ": " + problem +
                 "; the banner is not drawn");
      return;
    }
    GameObject& banner = world_.Instantiate(*prefab);
    world_.DontDestroyOnLoad(banner);
    if (Text* label = FindText(banner, "Strip/Label")) label->text = "Banner ad by " + FormatOf(kind).networkName;
    object = &banner;
  }
  if (GameObject* banner = object.get()) banner->SetActive(visible);
}

}  // namespace engine
