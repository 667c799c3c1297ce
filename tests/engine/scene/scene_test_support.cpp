/*
 * Makes the test components known to the engine's type registry, so that scene files can name
 * them, their fields and their methods, and supplies the temporary asset folder those files are
 * written to. A test writes JSON through TempAssets, the loader builds the registered types from
 * it, and Probe, Receiver and Recorder keep what happened for the test to check. The asset root
 * and the Recorder log are shared by the whole process: the folder restores the root when
 * destroyed, while tests clear the log themselves.
 */
#include "scene_test_support.h"

#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"

namespace scene_test {

// Stores the state at this moment, since a later look could not tell when the references were set.
void Probe::Awake() {
  otherSetAtAwake = static_cast<bool>(other);
  peerSetAtAwake = static_cast<bool>(peer);
}

std::vector<std::string>& Recorder::log() {
  static std::vector<std::string> entries;
  return entries;
}

ENGINE_ENUM(Mood, {{"CALM", 0}, {"ANGRY", 7}});

ENGINE_STRUCT(Waypoint) {
  s.field("order", &Waypoint::order).field("at", &Waypoint::at).field("marker", &Waypoint::marker);
}

// A new Probe field can be set from a scene only after it is added here. The two flags written by
// Awake are left out on purpose.
ENGINE_COMPONENT(Probe) {
  t.field("flag", &Probe::flag)
      .field("count", &Probe::count)
      .field("speed", &Probe::speed)
      .field("precise", &Probe::precise)
      .field("label", &Probe::label)
      .field("size", &Probe::size)
      .field("offset", &Probe::offset)
      .field("bounds", &Probe::bounds)
      .field("turn", &Probe::turn)
      .field("tint", &Probe::tint)
      .field("mood", &Probe::mood)
      .field("other", &Probe::other)
      .field("peer", &Probe::peer)
      .field("spot", &Probe::spot)
      .field("numbers", &Probe::numbers)
      .field("targets", &Probe::targets)
      .field("waypoint", &Probe::waypoint)
      .field("route", &Probe::route)
      .field("onClick", &Probe::onClick);
}

ENGINE_COMPONENT(Receiver) {
  t.method("Ping", &Receiver::Ping)
      .method("Toggle", &Receiver::Toggle)
      .method("SetCount", &Receiver::SetCount)
      .method("Scale", &Receiver::Scale)
      .method("Say", &Receiver::Say);
}

// Naming the base makes the Receiver methods bindable on this type too.
ENGINE_COMPONENT(LoudReceiver) { t.base<Receiver>().field("volume", &LoudReceiver::volume); }

ENGINE_COMPONENT(Coded) {
  std::function<std::string(std::string&, const nlohmann::json&)> read =
      [](std::string& code, const nlohmann::json& value) {
        // The reader answers with an empty string for success or a message: "AB" passes, "Ab" is
        // refused.
        code = value.get<std::string>();  // throws on a number
        return code.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos
                   ? std::string()
                   : std::string("must be upper case");
      };
  t.customField("code", &Coded::code, read);
}

ENGINE_COMPONENT(Uncopyable) {}

ENGINE_COMPONENT(Recorder) {}

TempAssets::TempAssets() : previousRoot_(engine::Assets::Root()) {
  static int counter = 0;
  // Process id and counter keep parallel runs and several folders in one run apart.
  root_ = std::filesystem::temp_directory_path() /
          ("hideaway-scene-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(root_);
  std::filesystem::create_directories(root_);
  engine::Assets::SetRoot(root_);
}

TempAssets::~TempAssets() {
  engine::Assets::SetRoot(previousRoot_);
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void TempAssets::Write(const std::string& relativePath, const std::string& text) const {
  const std::filesystem::path file = root_ / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::vector<engine::GameObject*> VisibleObjects(const engine::World& world) {
  std::vector<engine::GameObject*> found;
  world.ForEachInHierarchyOrder([&](engine::GameObject& object) { found.push_back(&object); },
                                true);
  return found;
}

}  // namespace scene_test
