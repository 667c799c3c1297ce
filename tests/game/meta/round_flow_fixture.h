#pragma once
// The shipped game started as a player starts it, up to the main menu of the gameplay scene,
// with rewarded advertisements answered by the test: each request is recorded and granted only
// when the test says so.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"

namespace game::flow_testing {

class RoundFlowTest : public ::testing::Test {
 protected:
  struct AdRequest {
    std::string placement;
    std::function<void()> grant;
  };

  RoundFlowTest();
  ~RoundFlowTest() override;

  void Frames(int count);
  // Whole frames of 1/60 s of unscaled time.
  void Run(float seconds);
  // Steps until `done` holds or `seconds` of frames have run; whether it held.
  bool RunUntil(const std::function<bool()>& done, float seconds);

  // An object of the loaded scenes by path ("/Canvas/VictoryUI").
  // Null (and a test failure) when there is none.
  static engine::GameObject* Object(const std::string& path);
  template <class T>
  static T* Component(const std::string& path) {
    engine::GameObject* object = Object(path);
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << path;
    return component;
  }
  static bool Shown(const std::string& path) {
    const engine::GameObject* object = Object(path);
    return object && object->activeInHierarchy();
  }

  // Advertisements off, as after the no-ads purchase.
  static void TurnAdsOff();
  static int StoredGold();

  std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
  std::vector<AdRequest> adRequests;
};

}  // namespace game::flow_testing
