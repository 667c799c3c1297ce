/*
 * Registers the names and numbers of the panel and animation enums with the engine's type
 * registry. Each table repeats its enum from panel_ids.h entry by entry, so a value that is added,
 * renamed or renumbered has to change in both places.
 */
#include "game/ui/panel_ids.h"

#include "engine/core/type_registry.h"
#include "game/core/string_extensions.h"

namespace game {

ENGINE_ENUM(UI_PANEL, {{"NONE", 0},
                       {"MainScreen", 1},
                       {"PopupSetting", 2},
                       {"PopupRate", 3},
                       {"PopupGift", 4},
                       {"VictoryScreen", 5},
                       {"DefeatScreen", 6},
                       {"ContinueScreen", 7},
                       {"PopupTutorial", 8},
                       {"PopupNoInternet", 9},
                       {"PopupWarning", 10},
                       {"PlayScreen", 11},
                       {"PopupOfferNoAds", 12},
                       {"QD_Place_Holder", 13}});
ENGINE_ENUM(ANIM_IN, {{"NONE", 0},
                      {"FROM_TOP", 1},
                      {"FROM_LEFT", 2},
                      {"FROM_RIGHT", 3},
                      {"FROM_BOT", 4},
                      {"FADE_ALPHA", 5},
                      {"FROM_SCALE", 6}});
// Numbers pair up with ANIM_IN: 1 is FROM_TOP there and TO_TOP here, and 5 is FADE_ALPHA in both.
ENGINE_ENUM(ANIM_OUT, {{"NONE", 0},
                       {"TO_TOP", 1},
                       {"TO_LEFT", 2},
                       {"TO_RIGHT", 3},
                       {"TO_BOT", 4},
                       {"FADE_ALPHA", 5},
                       {"TO_SCALE", 6}});

}  // namespace game
