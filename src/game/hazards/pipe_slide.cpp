/*
 * Drives the player's slip state from a trigger volume and scrolls the slide's texture. Entering
 * starts the push that slideDirection names, and leaving locks the axis that push used. The
 * scrolling runs every frame on its own, whether or not the player is on the slide.
 */
#include "game/hazards/pipe_slide.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "game/hazards/touch.h"
#include "game/player/player.h"

namespace game {
namespace {

constexpr const char* kNoDirection = "You have not set Slide Direction for this Slider";
constexpr const char* kSurface = "_MainTex";
// The surface keeps this offset across the slide; only the second axis scrolls.
constexpr float kAcrossOffset = 0.3f;

}  // namespace

// The numbers repeat those of the enumeration in the header, so a direction added or renumbered
// there has to be changed here too.
ENGINE_ENUM(PipeSlide::SLIDE_DIRECTION, {{"EAST_TO_WEST", 0},
                                         {"WEST_TO_EAST", 1},
                                         {"NORTH_TO_SOUTH", 2},
                                         {"SOUTH_TO_NORTH", 3}});

ENGINE_COMPONENT(PipeSlide) {
  t.field("scrollSpeed", &PipeSlide::scrollSpeed).field("slideDirection", &PipeSlide::slideDirection);
}

void PipeSlide::OnEnable() { pipeRenderer = GetComponent<engine::Renderer>(); }

void PipeSlide::Update() {
  // The slide's own copy of its material, so slides sharing one do not scroll each other.
  if (engine::Renderer* surface = pipeRenderer.get()) {
    // The offset is computed from the clock and not summed up, so no state is kept: at a speed of
    // 0.05 and a time of 10 it is 0.5.
    surface->material().SetTextureOffset(
        kSurface, engine::Vector2(kAcrossOffset, engine::Time::time() * scrollSpeed));
  }
}

void PipeSlide::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  switch (slideDirection) {
    case SLIDE_DIRECTION::EAST_TO_WEST: Player::SlipDecrease(); break;
    case SLIDE_DIRECTION::WEST_TO_EAST: Player::SlipIncrease(); break;
    case SLIDE_DIRECTION::NORTH_TO_SOUTH: Player::SlipVerticalDecrease(); break;
    case SLIDE_DIRECTION::SOUTH_TO_NORTH: Player::SlipVerticalIncrease(); break;
    // Reached only when slideDirection holds a number outside the four directions; no push starts
    // then.
    default: engine::log::Info(kNoDirection); break;
  }
}

void PipeSlide::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // Only the axis matters on leaving, so opposite directions share one lock call.
  switch (slideDirection) {
    case SLIDE_DIRECTION::EAST_TO_WEST:
    case SLIDE_DIRECTION::WEST_TO_EAST: Player::LockSlip(); break;
    case SLIDE_DIRECTION::NORTH_TO_SOUTH:
    case SLIDE_DIRECTION::SOUTH_TO_NORTH: Player::LockSlipVertical(); break;
    default: engine::log::Info(kNoDirection); break;
  }
}

}  // namespace game
