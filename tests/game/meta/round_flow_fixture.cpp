/*
 * Boots the real game for each test and drives it by hand. Construction resets the statics, opens
 * in-memory prefs, diverts rewarded advertisements into a list, loads scene 0 and steps until the
 * main menu shows. After that, time moves only when a test steps frames.
 */
#include "round_flow_fixture.h"

#include <cmath>

#include "engine/core/statics.h"
#include "engine/core/transform.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/core/game_manager.h"
#include "game/core/stored_prefs.h"
#include "game/meta/screen_services.h"
#include "game/ui/ui_controller.h"

namespace game::flow_testing {

RoundFlowTest::RoundFlowTest() {
  engine::Statics::ResetAll();
  engine::PlayerPrefs::OpenInMemory();
  RewardedAds::SetShower([this](const std::string& placement, std::function<void()> grant) {
    adRequests.push_back({placement, std::move(grant)});
  });
  std::string error;
  EXPECT_TRUE(engine::SceneManager::LoadSceneNow(0, &error)) << error;
  EXPECT_TRUE(RunUntil([] { return UIController::mainMenuUIStatic && UIController::mainMenuUIStatic->activeInHierarchy(); }, 5.f))
      << "start-up ends on the main menu";
  Frames(2);  // the menu's first frame has run
}

RoundFlowTest::~RoundFlowTest() {
  world.reset();  // its objects may still save on the way out
  engine::Statics::ResetAll();
  engine::PlayerPrefs::Close();
}

void RoundFlowTest::Frames(int count) {
  for (int i = 0; i < count; ++i) world->Step(1.f / 60.f);
}

// Rounds up to whole frames: 1.01 s is 60.6, so 61 frames. The small subtraction keeps a product a
// hair above a whole number from costing one more.
void RoundFlowTest::Run(float seconds) { Frames(static_cast<int>(std::ceil(seconds * 60.f - 1e-3f))); }

bool RoundFlowTest::RunUntil(const std::function<bool()>& done, float seconds) {
  // The condition is checked before each step and once after the last, so one that already holds
  // costs no frame.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.f); ++frame) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

engine::GameObject* RoundFlowTest::Object(const std::string& path) {
  // From an active root down through objects that may be switched off.
  const size_t slash = path.find('/', 1);
  // "/Canvas/VictoryUI" splits into the root "/Canvas" and the rest "VictoryUI"; the search for
  // the slash starts at 1 to pass the leading one.
  engine::GameObject* root = engine::GameObject::Find(path.substr(0, slash));
  engine::Transform* found = root && slash != std::string::npos ? root->transform().Find(path.substr(slash + 1))
                                                                 : root ? &root->transform() : nullptr;
  if (!found) ADD_FAILURE() << "no object " << path;
  return found ? &found->gameObject() : nullptr;
}

void RoundFlowTest::TurnAdsOff() {
  GameManager::Instance()->Data->User.PurchasedNoAds = true;
}

int RoundFlowTest::StoredGold() { return StoredPrefs::Read(Keys::CurrentGoldCollected); }

}  // namespace game::flow_testing
