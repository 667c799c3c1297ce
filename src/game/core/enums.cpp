/*
 * Registers the value names of the game's enums with their numbers, so they can be looked up by
 * name. The numbers are written out by hand and have to agree with the enum declarations.
 */
#include "game/core/enums.h"

#include "engine/core/type_registry.h"

namespace game {

// NONE is -1 because 0 is a real scene: the debug StartGame control casts Splash to 0 and loads
// the scene by that index.
ENGINE_ENUM(SCENE_INDEX, {{"NONE", -1}, {"Splash", 0}, {"Gameplay", 1}, {"Bonus", 2}});
ENGINE_ENUM(PANEL_TYPE, {{"NONE", 0},
                         {"UI", 1},
                         {"SCREEN", 2},
                         {"POPUP", 3},
                         {"NOTIFICATION", 4},
                         {"LOADING", 5}});
// Here too NONE is -1, so a zeroed value means BUTTON and not silence.
ENGINE_ENUM(TYPE_SOUND, {{"NONE", -1},         {"BUTTON", 0},         {"OPEN_POPUP", 1},
                         {"Sound1", 2},        {"COLLECTGOLD", 3},    {"BUFF", 4},
                         {"DESTROYBOX", 5},    {"TELEPORT", 6},       {"JUMP", 7},
                         {"SLIDE", 8},         {"PUDDLE", 9},         {"SLENDERGROUND", 10},
                         {"CAUGHT", 11},       {"HITSEEKER", 12},     {"BUTTONTRUE", 13},
                         {"WHEEL", 14},        {"REWARD", 15},        {"WIN", 16},
                         {"LOSE", 17},         {"BACKROOMOFFER", 18}, {"BACKROOMSPEC", 19},
                         {"BACKROOMGO", 20},   {"BUYSOMETHING", 21}});
ENGINE_ENUM(POOL, {{"NONE", 0}});
// Saved records key the notification identifiers by type name, and reading refuses a record with a
// name it does not know, so renaming an entry can cost players their saved progress.
ENGINE_ENUM(PushNotificationType, {{"NONE", 0}, {"REMIND_COMEBACK", 1}, {"TOTAL", 2}});
ENGINE_ENUM(QdColor, {{"white", 0},
                      {"black", 1},
                      {"red", 2},
                      {"green", 3},
                      {"blue", 4},
                      {"orange", 5},
                      {"violet", 6},
                      {"aqua", 7},
                      {"gray", 8},
                      {"magenta", 9},
                      {"purple", 10},
                      {"yellow", 11}});
ENGINE_ENUM(TYPE_DESTROY, {{"DISABLE", 0}, {"DESPAWN", 1}, {"DESTROY", 2}});
ENGINE_ENUM(RotateAxis, {{"X", 0}, {"Y", 1}, {"Z", 2}});
ENGINE_ENUM(AdFormat, {{"interstitial", 0}, {"video_rewarded", 1}, {"banner", 2}});

}  // namespace game
