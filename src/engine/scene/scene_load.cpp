/*
 * Turns a scene document into a live scene in four ordered steps, with steps_ recording how far a
 * load has come and the asserts holding callers to the order. Parsed JSON passes from reading to
 * building, and the builder then carries the objects through resolving to activation. Up to
 * activation this object answers for the hidden scene: an error in building or resolving, or
 * destruction, unloads it. After activation the scene is left to the world.
 */
#include "engine/scene/scene_load.h"

#include <cassert>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/scene/assets.h"
#include "engine/scene/document_builder.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/json_text.h"

namespace engine {

SceneLoad::SceneLoad(World& world, std::filesystem::path file, std::string shownName,
                     int buildIndex, std::string sceneName)
    : world_(world),
      file_(std::move(file)),
      shownName_(std::move(shownName)),
      buildIndex_(buildIndex),
      sceneName_(std::move(sceneName)) {}

SceneLoad::~SceneLoad() {
  if (!activated_) Discard();
}

// May run twice, once on failure and again from the destructor; the cleared pointers make the
// second run do nothing.
void SceneLoad::Discard() {
  builder_.reset();
  if (scene_) world_.UnloadScene(*scene_);
  scene_ = nullptr;
  staging_ = nullptr;
}

std::string SceneLoad::errorText() const {
  std::string text;
  for (const std::string& line : errors_) text += (text.empty() ? "" : "\n") + line;
  return text;
}

bool SceneLoad::Read() {
  assert(steps_ == 0);
  std::string text;
  std::string problem;
  if (!Assets::ReadFile(file_, text, &problem)) {
    errors_.push_back(shownName_ + ": " + problem);
    return false;
  }
  data_ = std::make_unique<nlohmann::json>();
  if (!ParseJsonText(text, *data_, &problem)) {
    errors_.push_back(shownName_ + ": " + problem);
    return false;
  }
  if (!data_->is_object()) {
    errors_.push_back(shownName_ + ": expected {\"name\": ..., \"objects\": [...]}, got " +
                      DescribeJson(*data_));
    return false;
  }
  // The checks from here on collect their problems instead of returning at the first, so one run
  // reports them together.
  for (const auto& [key, value] : data_->items()) {
    if (key != "name" && key != "objects") {
      errors_.push_back(shownName_ + ": unknown key \"" + key + "\" (a scene has \"name\" and \"objects\")");
    }
  }
  const nlohmann::json& name = data_->contains("name") ? (*data_)["name"] : nlohmann::json();
  if (!name.is_null() && !name.is_string()) {
    errors_.push_back(shownName_ + ": name: expected a string, got " + DescribeJson(name));
  }
  if (!data_->contains("objects") || !(*data_)["objects"].is_array()) {
    errors_.push_back(shownName_ + ": \"objects\" must be the list of root objects");
  }
  // A name given to the constructor wins; without one, level2.json with no "name" becomes the
  // scene level2.
  if (sceneName_.empty()) {
    sceneName_ = name.is_string() ? name.get<std::string>() : file_.stem().string();
  }
  if (failed()) return false;
  steps_ = 1;
  return true;
}

bool SceneLoad::Build() {
  assert(steps_ == 1);
  scene_ = &world_.CreateScene(sceneName_, buildIndex_);
  scene_->SetHidden(true);
  // The roots are built under an inactive stand-in root of the new scene, so nothing wakes up
  // before the whole document exists.
  Scene& previous = world_.activeScene();
  world_.SetActiveScene(*scene_);
  staging_ = &world_.CreateGameObject("(loading)");
  staging_->SetActive(false);
  world_.SetActiveScene(previous);

  builder_ = std::make_unique<DocumentBuilder>(world_, shownName_);
  for (const nlohmann::json& root : (*data_)["objects"]) {
    builder_->BuildRoot(root, staging_->transform());
  }
  data_.reset();
  // Copied before Discard, which destroys the builder that holds the list.
  errors_ = builder_->errors();
  if (failed()) {
    Discard();
    return false;
  }
  steps_ = 2;
  return true;
}

bool SceneLoad::Resolve() {
  assert(steps_ == 2);
  builder_->ResolveReferences();
  errors_ = builder_->errors();
  if (failed()) {
    Discard();
    return false;
  }
  steps_ = 3;
  return true;
}

Scene& SceneLoad::Activate() {
  assert(steps_ == 3 && !activated_);
  // Set first, so the destructor leaves the scene alone from here on.
  activated_ = true;
  // Every root moves to the scene first, switched off, so that each one's Awake finds the
  // others in place; then they are switched on in order.
  std::vector<Ref<GameObject>> roots;
  std::vector<bool> wanted;
  for (GameObject* root : builder_->roots()) {
    // Refs rather than plain pointers, because one root's Awake may destroy another before its
    // turn.
    roots.emplace_back(root);
    // Saved before SetActive(false) overwrites it; a root the document leaves switched off stays
    // off.
    wanted.push_back(root->activeSelf());
    root->SetActive(false);
    root->transform().SetParent(nullptr, false);
  }
  builder_.reset();
  world_.DestroyImmediate(*staging_);
  staging_ = nullptr;
  scene_->SetHidden(false);
  for (size_t i = 0; i < roots.size(); ++i) {
    if (GameObject* root = roots[i].get(); root && wanted[i]) root->SetActive(true);
  }
  return *scene_;
}

}  // namespace engine
