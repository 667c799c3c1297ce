// The hider icons: one free icon per free target at round start, the first free one imprisoned
// by a catch, the last of the leading imprisoned run freed by a release, one request of a kind
// served per frame, all hidden at level start.
#include "game/levels/hiders_remain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level_manager.h"
#include "round_fixture.h"

namespace game {
namespace {

// Requests are raised through static calls and take effect in the next frame, so each test has to
// Step before it reads the icons.
class HidersRemainTest : public testing::RoundTest {
 protected:
  void SetUp() override {
    RoundTest::SetUp();
    engine::GameObject& row = world().CreateGameObject("HidersRemain");
    for (int n = 0; n < 5; ++n) {
      engine::GameObject& icon = Child(row, "HiderStatus (" + std::to_string(n) + ")");
      icon.SetActive(false);
      Child(icon, "Free");
      Child(icon, "Prisoned");
      icon.AddComponent<HiderStatus>();
    }
    // The tracker is added last, when all five icons and their Free and Prisoned children are in
    // place.
    tracker_ = &row.AddComponent<HidersRemain>();
  }

  void RoundStartsWith(int freeTargets) {
    // The list is static, and a test may start several rounds, so the targets of the round before
    // are dropped first. The request then goes in before the frame that serves it.
    LevelManager::freeTargets->clear();
    for (int n = 0; n < freeTargets; ++n) LevelManager::freeTargets->emplace_back(&world().CreateGameObject("Partner"));
    HidersRemain::ActivateResetHidersStatus();
    Step();
  }

  // Each icon as the player sees it: "F" free, "P" imprisoned, "-" hidden.
  std::string Icons() const {
    std::string seen;
    for (engine::Transform* icon : tracker_->transform().children()) {
      const bool free = icon->Find("Free")->gameObject().activeSelf();
      const bool prisoned = icon->Find("Prisoned")->gameObject().activeSelf();
      // Hidden is decided first, whatever the two children show. A visible icon with both children
      // on, or neither, gives '?', which matches no expected string.
      seen += !icon->gameObject().activeSelf() ? '-' : free && !prisoned ? 'F' : prisoned && !free ? 'P' : '?';
    }
    return seen;
  }

  HidersRemain* tracker_ = nullptr;
};

struct Request {
  const char* what;
  void (*raise)();
  const char* icons;
};

void Catch() { HidersRemain::ActivateChangeStatusToPrisoned(); }
void Free() { HidersRemain::ActivateChangeStatusToFree(); }

TEST_F(HidersRemainTest, CatchesAndReleasesTurnTheIconsFromTheLeft) {
  RoundStartsWith(4);  // the hiding player and three computer hiders
  EXPECT_EQ(Icons(), "FFFF-");
  // There is one entry for each icon in use, 1 for free and -1 for imprisoned. The fifth icon is
  // hidden and has none.
  EXPECT_EQ(tracker_->hidersStatus, (std::vector<int>{1, 1, 1, 1}));
  const Request sequence[] = {
      {"the player is caught", Catch, "PFFF-"},
      {"a computer hider is caught", Catch, "PPFF-"},
      {"that hider is freed", Free, "PFFF-"},
      {"the other is freed", Free, "FFFF-"},
      {"freeing with nobody imprisoned changes nothing", Free, "FFFF-"},
      {"catch", Catch, "PFFF-"},
      {"catch", Catch, "PPFF-"},
      {"catch", Catch, "PPPF-"},
      {"catch", Catch, "PPPP-"},
      {"catching with everyone imprisoned changes nothing", Catch, "PPPP-"},
  };
  // The rows build on each other: each one starts from the icons the row before left, so they
  // cannot be reordered on their own.
  for (const Request& r : sequence) {
    SCOPED_TRACE(r.what);
    r.raise();
    Step();
    EXPECT_EQ(Icons(), r.icons);
  }
}

TEST_F(HidersRemainTest, RequestsOfAKindInOneFrameAreServedOnce) {
  RoundStartsWith(3);
  Catch();
  Catch();
  Step();
  // Two catches in one frame turn one icon, not two, so a request works like a flag and not like a
  // counter.
  EXPECT_EQ(Icons(), "PFF--");
  Catch();
  Free();
  Step();
  EXPECT_EQ(Icons(), "PFF--") << "the release is served before the catch";
}

TEST_F(HidersRemainTest, TheLevelStartHidesTheIconsAndTheNextRoundShowsThemAllFree) {
  RoundStartsWith(3);
  Catch();
  Step();
  HidersRemain::ActivateHideHidersStatus();
  Step();
  EXPECT_EQ(Icons(), "-----");
  EXPECT_TRUE(tracker_->hidersStatus.empty());
  Catch();
  Step();
  EXPECT_EQ(Icons(), "-----") << "with no icons shown a catch does nothing";
  RoundStartsWith(5);
  EXPECT_EQ(Icons(), "FFFFF");
  RoundStartsWith(7);
  EXPECT_EQ(Icons(), "FFFFF") << "more hiders than icons: every icon shows";
  // Seven targets meet five icons, and the list stops at the number of icons, so its indexes stay
  // valid for the row.
  EXPECT_EQ(tracker_->hidersStatus.size(), 5u);
}

struct IndexCase {
  std::vector<int> status;
  int firstFree;
  int lastPrisoned;
};

TEST_F(HidersRemainTest, TheIconsToTurnAreFoundInTheStatusRun) {
  // Both lookups return 0 when they find nothing, which is also a valid index. For {-1, -1, -1}
  // the first free index is 0 although entry 0 is imprisoned, so a caller has to look at the entry
  // before turning the icon.
  for (const IndexCase& c : {IndexCase{{-1, -1, 1, 1}, 2, 1}, IndexCase{{1, 1}, 0, 0}, IndexCase{{-1, -1, -1}, 0, 2},
                             IndexCase{{}, 0, 0}}) {
    tracker_->hidersStatus = c.status;
    EXPECT_EQ(tracker_->GetTheFirstOne(), c.firstFree);
    EXPECT_EQ(tracker_->GetTheLastMinusOne(), c.lastPrisoned);
  }
}

}  // namespace
}  // namespace game
