/*
 * Turns the list of pressable buttons into at most one click per call of Step. Step classifies the
 * list with Recognise, waits out a random reaction time, asks Choose for a label, then looks that
 * label up in the list and clicks its centre. The screen, its first-seen time, the reaction time
 * and the chosen label persist between calls, so Step has to be called repeatedly with a fresh
 * list. A change of screen or a click discards the label.
 */
#include "game/bot/screen_play.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/bot/bot_input.h"

namespace game::bot {
namespace {

// Words of the buttons that leave a screen, best first.
constexpr std::array<std::string_view, 9> kWaysOut = {"Close", "Back", "Later", "Skip", "Cancel",
                                                      "No", "Resume", "OK", "Continue"};

// Accepts "CardHider/ButtonPick" as well as plain "ButtonPick"; with a plain name shared by
// several buttons the first in the list wins. The pointer refers into the caller's vector and
// lasts only as long as that stays unchanged.
const ScreenButton* Find(const std::vector<ScreenButton>& shown, std::string_view labelOrName) {
  for (const ScreenButton& b : shown) {
    if (b.label() == labelOrName || b.name == labelOrName) return &b;
  }
  return nullptr;
}

bool Has(const std::vector<ScreenButton>& shown, std::string_view labelOrName) {
  return Find(shown, labelOrName) != nullptr;
}

const ScreenButton* FindAdvertisementClose(const std::vector<ScreenButton>& shown) {
  for (const ScreenButton& b : shown) {
    if (ScreenPlay::IsAdvertisementClose(b)) return &b;
  }
  return nullptr;
}

// An advertisement may be closed once it has run: a rewarded one then pays.
bool AdvertisementOver(const ScreenButton& close) {
  // Each missing link, from the button itself to the countdown's text, leaves text null, which
  // counts as over; otherwise the bot would wait forever on an overlay without a countdown.
  const engine::GameObject* button = close.object.get();
  const engine::Transform* overlay = button ? button->transform().parent() : nullptr;
  const engine::Transform* countdown = overlay ? overlay->Find("Countdown") : nullptr;
  const engine::Text* text = countdown ? countdown->gameObject().GetComponent<engine::Text>() : nullptr;
  return !text || text->text.empty() || text->text == "Reward granted";
}

}  // namespace

// rfind with position 0 is a prefix test: "AdOverlay(Clone)" passes, "MyAdOverlay" does not.
bool ScreenPlay::IsAdvertisementClose(const ScreenButton& button) {
  return button.name == "Close" && button.parent.rfind("AdOverlay", 0) == 0;
}

// The generator is held by reference, so it must outlive this object, and each draw here advances
// the caller's sequence.
ScreenPlay::ScreenPlay(std::mt19937& random, ScreenChoices choices) : random_(random), choices_(choices) {}

// The rate must lie within 0 to 1, as std::bernoulli_distribution requires.
bool ScreenPlay::Chance(double rate) { return std::bernoulli_distribution(rate)(random_); }

ScreenPlay::Screen ScreenPlay::Recognise(const std::vector<ScreenButton>& shown) {
  if (shown.empty()) return Screen::None;
  // The first match wins, so the order of the tests matters: the advertisement comes before
  // whatever else is listed, and ButtonSetting comes last because a list holding both it and
  // ButtonPlay has to read as the menu.
  if (FindAdvertisementClose(shown)) return Screen::Advertisement;
  if (Has(shown, "ButtonSkipPlain") || Has(shown, "ButtonClaim")) return Screen::Victory;
  if (Has(shown, "ButtonRevive") || Has(shown, "ButtonSkipGiveUp")) return Screen::Defeat;
  if (Has(shown, "CardHider/ButtonPick") || Has(shown, "ButtonSkipRandom")) return Screen::Roles;
  if (Has(shown, "ButtonPlay")) return Screen::Menu;
  if (Has(shown, "ButtonResume")) return Screen::Pause;
  if (Has(shown, "ButtonLater")) return Screen::Rating;
  if (Has(shown, "ButtonSetting")) return Screen::Round;
  return Screen::Other;
}

std::string ScreenPlay::Choose(Screen screen, const std::vector<ScreenButton>& shown) {
  switch (screen) {
    case Screen::Advertisement: {
      const ScreenButton* close = FindAdvertisementClose(shown);
      return close && AdvertisementOver(*close) ? close->label() : std::string();
    }
    case Screen::Victory:
      return Chance(choices_.advertisedRewardRate) ? "ButtonClaim" : "ButtonSkipPlain";
    case Screen::Defeat:
      return Chance(choices_.reviveRate) ? "ButtonRevive" : "ButtonSkipGiveUp";
    case Screen::Roles: {
      // A wanted role rules out the random pick. With none wanted and the default rate of 0.5, the
      // odds are 0.5 random, 0.25 hider and 0.25 seeker.
      if (!wantedHider_ && Chance(choices_.randomRoleRate)) return "ButtonSkipRandom";
      // Chance(0.5) is evaluated even when a role is wanted, so a number is drawn either way.
      const bool hider = wantedHider_.value_or(Chance(0.5));
      return hider ? "CardHider/ButtonPick" : "CardSeeker/ButtonPick";
    }
    case Screen::Menu: return "ButtonPlay";
    case Screen::Pause: return "ButtonResume";
    case Screen::Rating: return "ButtonLater";
    case Screen::Round:
      // An empty answer makes Step ask again next frame, so a pause requested in mid-round is
      // still noticed. The request is used up here, when the label is chosen, not when it is
      // clicked.
      if (!pauseWanted_) return {};
      pauseWanted_ = false;
      return "ButtonSetting";
    case Screen::Other:
      // Words form the outer loop so that their rank beats button order: "ButtonClose" is taken
      // even if "ButtonOK" is listed first.
      for (std::string_view word : kWaysOut) {
        for (const ScreenButton& b : shown) {
          if (b.name.find(word) != std::string::npos) return b.label();
        }
      }
      // A page with a single button (a tutorial's): that one.
      return shown.size() == 1 ? shown.front().label() : std::string();
    case Screen::None: return {};
  }
  return {};
}

std::optional<std::string> ScreenPlay::Step(BotInput& input, const std::vector<ScreenButton>& shown) {
  const Screen screen = Recognise(shown);
  if (screen != screen_) {
    screen_ = screen;
    seenSince_ = engine::Time::unscaledTime();
    std::uniform_real_distribution<float> react(choices_.minReactSeconds, choices_.maxReactSeconds);
    reactSeconds_ = react(random_);
    wish_.clear();
  }
  const float seenSeconds = engine::Time::unscaledTime() - seenSince_;
  if (seenSeconds < reactSeconds_) return std::nullopt;
  // An advertisement's close waits for its end; every other choice is made once per screen.
  if (wish_.empty() || screen == Screen::Advertisement) wish_ = Choose(screen, shown);
  if (wish_.empty()) return std::nullopt;
  const ScreenButton* target = Find(shown, wish_);
  // Counted from when the screen was first seen: a reaction time of 0.5 s and a patience of 6 s
  // bring the fallback after 6.5 s.
  if (!target && seenSeconds > reactSeconds_ + choices_.patienceSeconds) {
    // What it wanted never came: the first other button of the screen will do.
    for (const ScreenButton& b : shown) {
      // The settings button is no substitute, since it would open a pause nobody asked for; if it
      // stands alone, the wait goes on.
      if (b.name != "ButtonSetting") target = &b;
      if (target) break;
    }
  }
  if (!target) return std::nullopt;
  const std::string pressed = target->label();
  input.Click(target->center);
  // The next screen is read afresh.
  screen_ = Screen::None;
  // A screen still up on the next call counts as new, with a new delay and choice, so a click
  // without effect is retried but not on every frame.
  wish_.clear();
  return pressed;
}

}  // namespace game::bot
