// The HUD's power-up timers: what they read, which icon they show, and when they go.
#include <functional>
#include <string>
#include <vector>

#include "buff_rig.h"

namespace game::testing {
namespace {

using BuffType = BuffManager::BuffType;

class BuffTimers : public BuffRig {};

TEST(BuffTimerText, WholeSecondsTruncatedInTwoDigitsAndPowForThePowerUp) {
  struct Case {
    BuffType type;
    float seconds;
    std::string text;
  };
  const std::vector<Case> cases = {
      {BuffType::SPEEDUP, 8.f, "0: 08"},     {BuffType::SPEEDUP, 7.99f, "0: 07"},
      {BuffType::INVISIBLE, 0.4f, "0: 00"},  {BuffType::JUMPHIGHER, 12.7f, "0: 12"},
      {BuffType::SEETHROUGHWALL, 5.f, "0: 05"}, {BuffType::POWERUP, 8.f, "POW"},
      {BuffType::POWERUP, 0.f, "POW"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuffTimer::DisplayText(c.type, c.seconds), c.text) << c.seconds;
  }
}

// An 8 second display reads 08, then 07 after one frame, and shows only its own icon.
TEST_F(BuffTimers, ADisplayCountsDownFromItsDurationWithItsOwnIcon) {
  Begin();
  Player::BecomeInvisible();
  BuffManager::InitBuff(BuffType::INVISIBLE, 8.f);
  ASSERT_EQ(Displays().size(), 1u);
  BuffTimer& display = *Displays()[0];
  EXPECT_EQ(TextOf(display), "0: 08");
  engine::Transform* icons = display.transform().GetChild(0);
  ASSERT_NE(icons, nullptr);
  ASSERT_EQ(icons->childCount(), 5);
  for (int icon = 0; icon < 5; ++icon) {
    EXPECT_EQ(icons->GetChild(icon)->gameObject().activeSelf(), icon == static_cast<int>(BuffType::INVISIBLE))
        << "icon " << icon;
  }
  Step(1);
  EXPECT_EQ(TextOf(display), "0: 07");
}

// A display goes on the frame its countdown reaches zero or the player's flag clears,
// whichever is first; the power-up's lasts exactly as long as the player stays powered up.
TEST_F(BuffTimers, ADisplayGoesOnTheEarlierOfItsCountdownAndThePlayersFlag) {
  struct Case {
    std::string name;
    BuffType type;
    std::function<void()> start, end;
    int endAtFrame;  // the player's flag clears before this frame's step; -1: never
    int goneAfter;   // steps until the display is gone
  };
  const float seconds = 1.f;  // 60 frames
  const std::vector<Case> cases = {
      {"countdown first", BuffType::SPEEDUP, &Player::SpeedUp, &Player::EndSpeedUp, -1, 60},
      {"flag first", BuffType::JUMPHIGHER, &Player::JumpHigher, &Player::EndJumpHigher, 20, 21},
      {"see-through flag first", BuffType::SEETHROUGHWALL, &Player::SeeThroughWall, &Player::EndSeeThroughWall, 35, 36},
      {"the power-up outlasts its duration", BuffType::POWERUP, &Player::PowerUp, &Player::EndPowerUp, 150, 151},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Begin();
    c.start();
    BuffManager::InitBuff(c.type, seconds);
    int frames = 0;
    while (!Displays().empty() && frames < 400) {
      if (frames == c.endAtFrame) c.end();
      Step(1);
      ++frames;
    }
    // A countdown of 60 frame times may land a hair either side of zero.
    EXPECT_NEAR(frames, c.goneAfter, c.endAtFrame < 0 ? 1 : 0);
    if (c.type == BuffType::POWERUP) {
      EXPECT_FALSE(Player::isPoweredUp);
    }
  }
}

TEST_F(BuffTimers, SwitchingTheManagerOffRemovesEveryDisplayAtOnce) {
  Begin();
  Player::SpeedUp();
  Player::JumpHigher();
  BuffManager::InitBuff(BuffType::SPEEDUP, 5.f);
  BuffManager::InitBuff(BuffType::JUMPHIGHER, 5.f);
  Step(1);
  ASSERT_EQ(Displays().size(), 2u);
  EXPECT_NE(Displays()[0]->GetComponent<engine::RectTransform>()->anchoredPosition,
            Displays()[1]->GetComponent<engine::RectTransform>()->anchoredPosition)
      << "the displays stand apart";
  manager->SetActive(false);
  Step(1);
  EXPECT_TRUE(Displays().empty());
  // Asking for a display with no manager on shows nothing and breaks nothing.
  BuffManager::InitBuff(BuffType::SPEEDUP, 5.f);
  EXPECT_TRUE(Displays().empty());
}

// The defeat screen's revive turns the player invisible and shows that in the HUD for the
// round state's own duration.
TEST_F(BuffTimers, TheRevivesInvisibilityShowsItsTimer) {
  Begin(false);
  engine::GameObject& holder = world->CreateGameObject("LevelManager");
  holder.SetActive(false);
  auto& round = holder.AddComponent<LevelManager>();
  round.durationInvisible = 6.f;
  holder.SetActive(true);
  round.ReviveWithInvisibility();
  ASSERT_EQ(Displays().size(), 1u);
  EXPECT_EQ(Displays()[0]->buffType, BuffType::INVISIBLE);
  EXPECT_EQ(TextOf(*Displays()[0]), "0: 06");
  Step(6 * 60 + 1);
  EXPECT_FALSE(Player::isInvisible);
  EXPECT_TRUE(Displays().empty());
}

}  // namespace
}  // namespace game::testing
