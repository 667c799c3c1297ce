/*
 * Loads prefab files into template objects, keeping one cached entry per normalized path in each
 * world. The public call finds the current world's store, which parses the file, builds the
 * objects under an inactive holder, resolves references and then checks that the result can be
 * copied. A failed build is remembered as text, so later calls get the same problems without
 * reading the file again. While a file is being built its path sits on a stack, which is how a
 * prefab that leads back to itself is caught.
 */
#include "engine/scene/prefabs.h"

#include <algorithm>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/document_builder.h"
#include "engine/scene/json_text.h"

namespace engine {
namespace {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// A template is copied by Instantiate, so every component on it must be copyable.
void CheckCopyable(const GameObject& object, const std::string& file, const std::string& path,
                   std::vector<std::string>& errors) {
  // The path grows on the way down: a child Bulb of a root Lamp is reported as /Lamp/Bulb.
  const std::string here = path + "/" + object.name;
  for (const auto& component : object.components()) {
    if (&*component == &object.transform()) continue;
    const TypeInfo* type = TypeRegistry::instance().TypeOf(*component);
    if (type && !type->clone) {
      errors.push_back(file + ": " + here + ": " + type->name +
                       " cannot be copied, so it cannot be part of a prefab");
    }
  }
  for (const Transform* child : object.transform().children()) {
    CheckCopyable(child->gameObject(), file, here, errors);
  }
}

// The templates of one world, kept under an inactive holder in a hidden scene.
class PrefabStore : public Service {
 public:
  // CreateGameObject works in the active scene, so the hidden scene is made active just long
  // enough to receive the holder, and the earlier one is then put back.
  explicit PrefabStore(World& world) : world_(world) {
    Scene& scene = world.CreateScene("Prefabs", -1);
    scene.SetHidden(true);
    Scene& previous = world.activeScene();
    world.SetActiveScene(scene);
    GameObject& holder = world.CreateGameObject("Prefabs");
    holder.SetActive(false);
    holder_ = &holder;
    world.SetActiveScene(previous);
  }

  GameObject* Load(const std::string& relativePath, std::string* error) {
    auto fail = [&](const std::string& problem) -> GameObject* {
      if (error) *error = problem;
      return nullptr;
    };
    if (std::string bad = Assets::CheckRelativePath(relativePath); !bad.empty()) {
      return fail(relativePath + ": " + bad);
    }
    const std::string path = Assets::Normalize(relativePath);
    // An entry whose template was destroyed later has an empty root and no problems; it falls
    // through and the file is built anew.
    if (auto it = loaded_.find(path); it != loaded_.end()) {
      if (GameObject* root = it->second.root.get()) return root;
      if (!it->second.problems.empty()) return fail(it->second.problems);
    }
    // Building a.json that leads to b.json and back to a.json ends here, with "a.json -> b.json ->
    // a.json" in the message.
    if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
      std::string chain;
      for (const std::string& p : loading_) chain += p + " -> ";
      return fail(path + ": prefab cycle: " + chain + path);
    }
    loading_.push_back(path);
    std::vector<std::string> problems;
    GameObject* root = Build(path, problems);
    loading_.pop_back();
    Entry& entry = loaded_[path];
    entry.root = root;
    entry.problems = JoinLines(problems);
    return root ? root : fail(entry.problems);
  }

 private:
  struct Entry {
    Ref<GameObject> root;
    std::string problems;
  };

  GameObject* Build(const std::string& path, std::vector<std::string>& problems) {
    std::string text;
    std::string problem;
    if (!Assets::ReadFile(Assets::Path(path), text, &problem)) {
      problems.push_back(path + ": " + problem);
      return nullptr;
    }
    nlohmann::json data;
    if (!ParseJsonText(text, data, &problem)) {
      problems.push_back(path + ": " + problem);
      return nullptr;
    }
    DocumentBuilder builder(world_, path);
    GameObject* root = builder.BuildRoot(data, holder_->transform());
    if (root) builder.ResolveReferences();
    // The builder's list replaces problems, so it has to be taken before CheckCopyable appends its
    // own.
    problems = builder.errors();
    if (root) CheckCopyable(*root, path, "", problems);
    // One problem is enough to reject the template; the partial tree is destroyed so that it does
    // not stay under the holder.
    if (!problems.empty()) {
      if (root) world_.DestroyImmediate(*root);
      return nullptr;
    }
    return root;
  }

  World& world_;
  GameObject* holder_ = nullptr;
  std::map<std::string, Entry> loaded_;
  std::vector<std::string> loading_;
};

}  // namespace

GameObject* Prefabs::Load(const std::string& relativePath, std::string* error) {
  return World::current().service<PrefabStore>().Load(relativePath, error);
}

}  // namespace engine
