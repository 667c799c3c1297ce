#pragma once
// Starts the outside services in order when it starts: push messaging, the analytics client's
// dependency check, attribution, then (once the game shell is initialised) the ad facade and the
// app-open ads. The dependency check completes on a worker thread: there it marks the services
// ready (an atomic flag the game thread reads) and leaves the rest of the set-up (remote
// configuration, user properties, push token) to the game thread's next frame, so no scene
// object is touched off the game thread.
#include <atomic>
#include <string>

#include "engine/core/routine.h"
#include "engine/services/analytics_client.h"
#include "game/core/singleton.h"
#include "game/services/services_config.h"

namespace game {

class GameServices : public Singleton<GameServices> {
 public:
  ServicesConfig Settings;  // assigned in the scene (config/services.json)
  std::string pushToken;    // the push service's token once it arrived; empty before

  static bool isServicesReady() { return servicesReady.load(std::memory_order_acquire); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void ResetStatics();

 private:
  engine::Routine InitAds();
  void OnDependencyChecked(engine::DependencyStatus status);  // on the worker thread
  void SetUpServices();                                       // on the game thread

  inline static std::atomic<bool> servicesReady{false};
  std::atomic<bool> setUpPending_{false};
};

}  // namespace game
