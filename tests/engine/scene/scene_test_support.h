#pragma once
// Components and a throw-away asset folder for the scene loader's tests.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/persistent_event.h"
#include "engine/core/world.h"

namespace scene_test {

enum class Mood { CALM = 0, ANGRY = 7 };

struct Waypoint {
  int order = 0;
  engine::Vector3 at{0.f};
  engine::Ref<engine::GameObject> marker;
};

// Holds one field of every kind the loader reads.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 5;
  float speed = 1.5f;
  double precise = 0.0;
  std::string label = "default";
  engine::Vector2 size{0.f};
  engine::Vector3 offset{0.f};
  engine::Vector4 bounds{0.f};
  engine::Quaternion turn{1.f, 0.f, 0.f, 0.f};
  engine::Color tint;
  Mood mood = Mood::CALM;
  engine::Ref<engine::GameObject> other;
  engine::Ref<Probe> peer;
  engine::Ref<engine::Transform> spot;
  std::vector<int> numbers;
  std::vector<engine::Ref<engine::GameObject>> targets;
  Waypoint waypoint;
  std::vector<Waypoint> route;
  engine::PersistentEvent onClick;

  // What the references looked like when Awake ran.
  bool otherSetAtAwake = false;
  bool peerSetAtAwake = false;
  void Awake() override;
};

// A handler target with one bindable method per argument kind.
class Receiver : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping"); }
  void Toggle(bool on) { calls.push_back(on ? "Toggle(true)" : "Toggle(false)"); }
  void SetCount(int n) { calls.push_back("SetCount(" + std::to_string(n) + ")"); }
  void Scale(float f) { calls.push_back("Scale(" + std::to_string(f) + ")"); }
  void Say(std::string text) { calls.push_back("Say(" + text + ")"); }
};

// A Receiver with fields of its own, to check inherited fields and methods.
class LoudReceiver : public Receiver {
 public:
  int volume = 1;
};

// A field read by its own reader, which trusts the value's type as careless readers do.
class Coded : public engine::Component {
 public:
  std::string code;
};

class Uncopyable : public engine::Component {
 public:
  Uncopyable() = default;
  Uncopyable(const Uncopyable&) = delete;
};

// Records every lifecycle call of every instance, in order.
class Recorder : public engine::Component {
 public:
  static std::vector<std::string>& log();
  void Awake() override { log().push_back(name() + ".Awake"); }
  void OnEnable() override { log().push_back(name() + ".OnEnable"); }
  void Start() override { log().push_back(name() + ".Start"); }
  void OnDisable() override { log().push_back(name() + ".OnDisable"); }
  void OnDestroy() override { log().push_back(name() + ".OnDestroy"); }
};

// A folder made for one test and removed after it, used as the asset root meanwhile.
class TempAssets {
 public:
  TempAssets();
  ~TempAssets();
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  void Write(const std::string& relativePath, const std::string& text) const;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::filesystem::path previousRoot_;
};

// Every object of the world that lives in a scene lookups can see.
std::vector<engine::GameObject*> VisibleObjects(const engine::World& world);

}  // namespace scene_test
