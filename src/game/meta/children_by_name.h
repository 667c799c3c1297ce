#pragma once
// Screens find their parts among their direct children by a word in the name ("ButtonSkip",
// "Title"): these helpers switch all of them at once.
#include <string_view>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Switches every direct child of `parent` whose name contains `word`.
void SetChildrenActive(engine::Transform& parent, std::string_view word, bool on);
// The first direct child of `parent` whose name contains `word`, or null.
engine::GameObject* FirstChildNamed(const engine::Transform& parent, std::string_view word);
// Shows `on` (a child index) and hides `off`, where the parent has them.
void ShowChildHideChild(engine::Transform& parent, int on, int off);

// The delayed buttons of a screen (children named "ButtonSkip..."): hidden when the screen opens,
// shown once `delaySeconds` have passed, and shown again every `delaySeconds` after that (which
// changes nothing once they are up).
class DelayedButtons {
 public:
  static constexpr std::string_view kWord = "ButtonSkip";

  // Restarts the delay and hides the buttons.
  static void Open(engine::Transform& screen, float& timer);
  // Adds the frame time; shows the buttons when the delay is up.
  static void Tick(engine::Transform& screen, float& timer, float delaySeconds);
};

}  // namespace game
