/*
 * Turns the `bonus` command-line option into a single load of the bonus scene, guarded by a static
 * flag.
 */
#include "game/bonus/bonus_developer_start.h"

#include "engine/core/log.h"
#include "engine/core/statics.h"
#include "engine/scene/command_line.h"
#include "game/core/enums.h"
#include "game/core/loading_manager.h"

namespace game {

ENGINE_STATICS(BonusDeveloperStart);

void BonusDeveloperStart::ResetStatics() { started = false; }

bool BonusDeveloperStart::StartIfAsked() {
  if (started || !engine::CommandLine::Has("bonus")) return false;
  LoadingManager* loading = LoadingManager::Instance();
  // Returns before the flag is set, so a later call can try again.
  if (!loading) return false;
  started = true;
  engine::log::Info("Developer start: the bonus level");
  loading->LoadScene(SCENE_INDEX::Bonus);
  return true;
}

}  // namespace game
