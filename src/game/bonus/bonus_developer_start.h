#pragma once
// The developer start `hideaway --bonus`: the first time the gameplay scene is up, it hands over
// to the bonus level through the loading screen, as the offer's play button does. The run then
// ends on its result screen and comes back to the gameplay scene like any other.
namespace game {

class BonusDeveloperStart {
 public:
  // Loads the bonus scene once per run when the command line asks for it; false otherwise.
  static bool StartIfAsked();

  static void ResetStatics();

 private:
  inline static bool started = false;
};

}  // namespace game
