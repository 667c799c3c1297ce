/*
 * Extends the round-flow fixture with what the reward tests share: reading an item's state,
 * reading a text or texture by scene path, and claiming a received item.
 */
#pragma once
// The shipped game on its main menu, with helpers to reach the reward screens.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "../meta/round_flow_fixture.h"
#include "game/meta/rewards/button_item_recv.h"
#include "game/store/store_items.h"
#include "game/ui/ui_controller.h"

namespace game::rewards_testing {

class RewardsTest : public flow_testing::RoundFlowTest {
 protected:
  static constexpr const char* kItemRecv = "/Canvas/ItemRecvUI";

  static int State(const std::string& item) { return ItemState::Read(item); }
  static std::string TextOf(const std::string& path) {
    engine::Text* text = Component<engine::Text>(path);
    return text ? text->text : "";
  }
  // Both the component and its texture may be null, and either case gives the fallback string.
  static std::string TextureOf(const std::string& path) {
    engine::RawImage* image = Component<engine::RawImage>(path);
    return image && image->texture ? image->texture->name : "";
  }
  // Needs the claim screen's component to exist, since the pointer is not checked. The frame
  // afterwards lets the claim take effect.
  void Claim() {
    Component<ButtonItemRecv>(kItemRecv)->ButtonClaimOnClick();
    Frames(1);
  }
};

}  // namespace game::rewards_testing
