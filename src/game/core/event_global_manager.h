#pragma once
// The global event hub: five parameterless events any component can listen to.
#include "game/core/game_event.h"
#include "game/core/singleton.h"

namespace game {

class EventGlobalManager : public Singleton<EventGlobalManager> {
 public:
  GameEvent OnStartLoadScene;   // a scene load is about to start (the loading screen shows)
  GameEvent OnFinishLoadScene;  // the new scene is in place
  GameEvent OnUpdateSetting;    // the settings changed (and once at start-up)
  GameEvent OnChangeName;
  GameEvent OnPurchaseNoAds;
};

}  // namespace game
