#pragma once
// A component that writes every callback it receives into one journal ("name.Callback"), with
// hooks a test sets to act from inside a callback.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/persistent_event.h"
#include "engine/core/routine.h"

namespace coretest {

std::vector<std::string>& Journal();
// The journal's entries since the last call, which empties it.
std::vector<std::string> TakeJournal();

struct RecorderSettings {
  int level = 0;
  engine::Ref<engine::GameObject> object;
  friend bool operator==(const RecorderSettings&, const RecorderSettings&) = default;
};

class Recorder : public engine::Component {
 public:
  using Hook = std::function<void(Recorder&)>;

  // Serialized fields.
  int value = 0;
  std::string label;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Recorder> peer;
  std::vector<engine::Ref<engine::Transform>> transforms;
  RecorderSettings settings;
  engine::PersistentEvent onPing;

  // Not serialized: copied along by Instantiate all the same.
  Hook onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
  int updates = 0;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  void Ping();
  void Pong();
  void Echo(std::string text);
  // Waits for `wait` again and again, writing "name.<tag>" each time it resumes.
  engine::Routine Repeat(std::function<engine::Wait()> wait, std::string tag);

 private:
  void Note(const std::string& what);
};

// Never overrides Update or LateUpdate, so the world stops calling them.
class Quiet : public engine::Component {};

}  // namespace coretest
