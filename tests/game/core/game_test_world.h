#pragma once
// A clean run for game tests: class-wide state back to its start, an empty preference store in
// memory, a pinned clock, and a world to step at the headless frame rate.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/statics.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/services/date_time.h"

namespace game::testing {

// 2024-05-01T08:20:30Z.
inline const engine::DateTime kTestStart =
    engine::DateTime::FromUnixTicks(1714551630LL * engine::DateTime::kTicksPerSecond);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Statics::ResetAll();
    engine::PlayerPrefs::OpenInMemory();
    engine::DateTime::PinNow(kTestStart);
    world_ = std::make_unique<engine::World>();
  }
  void TearDown() override {
    world_.reset();
    engine::DateTime::PinNow(std::nullopt);
    engine::PlayerPrefs::Close();
    engine::Statics::ResetAll();
  }

  // The program ends and starts again: a new world and fresh class-wide state, the same store.
  void Restart() {
    world_.reset();
    engine::Statics::ResetAll();
    world_ = std::make_unique<engine::World>();
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_->Step(1.f / 60.f);
  }

  engine::World& world() { return *world_; }

  std::unique_ptr<engine::World> world_;
};

}  // namespace game::testing
