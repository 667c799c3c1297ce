/*
 * Runs one timer display from switch-on to removal. OnEnable selects the icon and the text
 * component and loads the full duration; each Update then takes off the frame time, rewrites the
 * text and looks up the player's flag for this kind. The kind and duration must be set before the
 * object is enabled, because OnEnable reads them for the icon and the start value. The display
 * only watches the effect: it destroys its own object and never clears the player's flag.
 */
#include "game/buffs/buff_timer.h"

#include <cstdlib>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr int kIcons = 0;
constexpr int kText = 1;

}  // namespace

ENGINE_COMPONENT(BuffTimer) {
  t.field("buffType", &BuffTimer::buffType)
      .field("buffDuration", &BuffTimer::buffDuration)
      .field("buffTimer", &BuffTimer::buffTimer)
      .field("buffTimerText", &BuffTimer::buffTimerText)
      .field("isBuffAvailable", &BuffTimer::isBuffAvailable);
}

std::string BuffTimer::DisplayText(BuffType type, float secondsLeft) {
  if (type == BuffType::POWERUP) return "POW";
  const int seconds = static_cast<int>(secondsLeft);  // towards zero
  const std::string digits = std::to_string(std::abs(seconds));
  // The sign and padding are built by hand: 8.7 gives "0: 08", 75 gives "0: 75", and -0.4
  // truncates to 0 and gives "0: 00" without a minus.
  return std::string("0: ") + (seconds < 0 ? "-" : "") + (digits.size() < 2 ? "0" : "") + digits;
}

bool BuffTimer::PlayerHas(BuffType type) {
  switch (type) {
    case BuffType::SPEEDUP: return Player::isSpeedUp;
    case BuffType::INVISIBLE: return Player::isInvisible;
    case BuffType::POWERUP: return Player::isPoweredUp;
    case BuffType::SEETHROUGHWALL: return Player::canSeeThroughWall;
    case BuffType::JUMPHIGHER: return Player::canJumpHigher;
  }
  return false;
}

void BuffTimer::OnEnable() {
  isBuffAvailable = true;
  if (engine::Transform* icons = transform().GetChild(kIcons)) {
    // All icons go off first, so only the one at the kind's enum value can be showing; reordering
    // BuffType or the icon children breaks the match.
    for (engine::Transform* icon : icons->children()) icon->gameObject().SetActive(false);
    if (engine::Transform* shown = icons->GetChild(static_cast<int>(buffType))) shown->gameObject().SetActive(true);
  }
  if (engine::Transform* text = transform().GetChild(kText)) buffTimerText = text->gameObject().GetComponent<engine::Text>();
  buffTimer = buffDuration;
  ShowText();
}

void BuffTimer::Update() {
  if (buffType != BuffType::POWERUP) {
    buffTimer -= engine::Time::deltaTime();
    ShowText();
  }
  isBuffAvailable = (buffType == BuffType::POWERUP || buffTimer > 0.f) && PlayerHas(buffType);
  if (!isBuffAvailable) engine::Destroy(gameObject());
}

// The text is laid out again only when it changes: once a second.
void BuffTimer::ShowText() {
  engine::Text* text = buffTimerText.get();
  if (!text) return;
  std::string shown = DisplayText(buffType, buffTimer);
  if (text->text != shown) text->text = std::move(shown);
}

}  // namespace game
