// Prefab templates and prefab instances with overrides.
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/scene/prefabs.h"
#include "engine/scene/scene_load.h"
#include "scene_test_support.h"

namespace {

using scene_test::Probe;
using scene_test::TempAssets;

// A crate whose root knows its lid, and whose lid points back at the root.
const char* const kCrate = R"({ "name": "Crate", "tag": "Crate", "position": [0, 1, 0],
  "components": [ { "type": "Probe", "count": 1, "other": "./Lid", "label": "crate" },
                  { "type": "Probe", "count": 2 } ],
  "children": [ { "name": "Lid", "components": [ { "type": "Probe", "peer": "/Crate" } ] },
                { "name": "Body", "children": [ { "name": "Mesh", "components": [ { "type": "Probe" } ] } ] } ] })";

// Loads prefabs and scenes that use them, and checks the templates, the copies and the references
// between objects. The constructor writes a crate prefab that most tests build on; LoadScene then
// writes a scene, prepares it and activates it, after which the tests look objects up by path.
// Templates come from Prefabs::Load and stay hidden, while instances are separate copies that a
// scene can patch. The tests compare addresses to tell a reference into the copy from one into the
// template.
class PrefabTest : public testing::Test {
 protected:
  PrefabTest() { assets_.Write("prefabs/crate.json", kCrate); }

  // Prepare has to succeed before Activate. A refusal is thrown, not just recorded, so GoogleTest
  // fails the test with the load's own error text and the test does not go on to use objects that
  // were never made.
  void LoadScene(const std::string& text) {
    assets_.Write("scenes/test.json", text);
    load_ = std::make_unique<engine::SceneLoad>(world_, assets_.root() / "scenes/test.json",
                                                "scenes/test.json", -1);
    if (!load_->Prepare()) throw std::runtime_error(load_->errorText());
    load_->Activate();
  }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  // The order matters on destruction, which runs backwards: the load goes first, then the world it
  // refers to, then the files.
  TempAssets assets_;
  engine::World world_;
  std::unique_ptr<engine::SceneLoad> load_;
};

TEST_F(PrefabTest, TemplateIsLoadedOnceAndNeverSeenAwakeOrUpdated) {
  scene_test::Recorder::log().clear();
  assets_.Write("prefabs/rec.json", R"({ "name": "Rec", "components": [ { "type": "Recorder" } ] })");
  std::string error;
  engine::GameObject* crate = engine::Prefabs::Load("prefabs/crate.json", &error);
  ASSERT_NE(crate, nullptr) << error;
  // The other spelling normalises to the same path, so it must give the same template, not a
  // second one.
  EXPECT_EQ(engine::Prefabs::Load("prefabs/./crate.json"), crate);
  EXPECT_TRUE(crate->activeSelf());
  // The template is switched on itself but sits where it counts as inactive. That way a copy
  // placed in a shown scene is active without anyone having to change the flag.
  EXPECT_FALSE(crate->activeInHierarchy());
  EXPECT_EQ(engine::GameObject::Find("Crate"), nullptr);
  EXPECT_TRUE(engine::FindObjectsOfType<Probe>(true).empty());
  EXPECT_TRUE(scene_test::VisibleObjects(world_).empty());

  ASSERT_NE(engine::Prefabs::Load("prefabs/rec.json"), nullptr);
  // Gives the Recorder a frame in which it could wake or update, so the empty log afterwards means
  // something.
  world_.Step(1.f / 60.f);
  EXPECT_TRUE(scene_test::Recorder::log().empty());
}

TEST_F(PrefabTest, UnloadingTheActiveSceneNeverActivatesTheTemplatesScene) {
  ASSERT_NE(engine::Prefabs::Load("prefabs/crate.json"), nullptr);  // its hidden scene is newest
  world_.UnloadScene(world_.activeScene());
  EXPECT_FALSE(world_.activeScene().hidden());
  engine::GameObject& made = world_.CreateGameObject("Made");
  // Find does not see objects in the templates' hidden scene, as the test above shows with
  // "Crate", so finding this one proves it was created in a shown scene.
  EXPECT_EQ(engine::GameObject::Find("Made"), &made);
}

TEST_F(PrefabTest, AFailedLoadIsRememberedWithItsProblems) {
  std::string first;
  std::string second;
  EXPECT_EQ(engine::Prefabs::Load("prefabs/none.json", &first), nullptr);
  EXPECT_EQ(engine::Prefabs::Load("prefabs/none.json", &second), nullptr);
  EXPECT_EQ(first, "prefabs/none.json: file not found");
  EXPECT_EQ(second, first);
}

TEST_F(PrefabTest, InstanceCopiesTheTreeWithReferencesPointingInsideTheCopy) {
  LoadScene(R"({ "objects": [ { "prefab": "prefabs/crate.json" } ] })");
  engine::GameObject& crate = Object("/Crate");
  EXPECT_EQ(crate.name, "Crate");  // named after the prefab, not as a clone
  EXPECT_EQ(crate.tag, "Crate");
  EXPECT_EQ(crate.transform().localPosition(), engine::Vector3(0, 1, 0));
  engine::GameObject& lid = Object("/Crate/Lid");
  const auto probes = crate.GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->other.get(), &lid);
  // In the prefab file the lid's peer is "/Crate", a path from the prefab's own root. It names an
  // object while the field holds a component, so it means that object's first Probe, and here it
  // must be the copy's.
  EXPECT_EQ(lid.GetComponent<Probe>()->peer.get(), probes[0]);
  EXPECT_TRUE(crate.activeInHierarchy());
}

// A component entry without an index patches the first Probe, so count goes from 1 to 10, and
// index 1 picks the second. Receiver matches nothing in the prefab and is added. Override keys use
// the prefab's own names, so the object is addressed as "Body/Mesh" although the same override
// renames it to "Shell".
TEST_F(PrefabTest, InstanceKeysComponentPatchesOverridesAndChildren) {
  LoadScene(R"({ "objects": [
    { "prefab": "prefabs/crate.json", "name": "Big", "position": [5, 0, 0], "scale": 3, "tag": "Big",
      "components": [ { "type": "Probe", "count": 10 },
                      { "type": "Probe", "index": 1, "label": "second" },
                      { "type": "Receiver" } ],
      "overrides": { "Lid": { "active": false },
                     "Body/Mesh": { "name": "Shell", "components": [ { "type": "Probe", "count": 42 } ] } },
      "children": [ { "name": "Extra" } ] },
    { "prefab": "prefabs/crate.json" } ] })");

  engine::GameObject& big = Object("/Big");
  EXPECT_EQ(big.tag, "Big");
  EXPECT_EQ(big.transform().localPosition(), engine::Vector3(5, 0, 0));
  EXPECT_EQ(big.transform().localScale(), engine::Vector3(3.f));
  const auto probes = big.GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 2u);
  EXPECT_EQ(probes[0]->count, 10);
  EXPECT_EQ(probes[0]->label, "crate");  // fields the patch leaves out keep the prefab's values
  EXPECT_EQ(probes[1]->count, 2);
  EXPECT_EQ(probes[1]->label, "second");
  EXPECT_NE(big.GetComponent<scene_test::Receiver>(), nullptr);
  // Lid and Body come from the prefab, and the scene's own "Extra" is appended after them at index
  // 2.
  ASSERT_EQ(big.transform().childCount(), 3);
  EXPECT_FALSE(big.transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(big.transform().GetChild(2)->gameObject().name, "Extra");
  engine::GameObject& shell = Object("/Big/Body/Shell");
  EXPECT_EQ(shell.GetComponent<Probe>()->count, 42);

  // The plain instance and the template are untouched by the other instance's overrides.
  engine::GameObject& plain = Object("/Crate");
  EXPECT_EQ(plain.GetComponent<Probe>()->count, 1);
  EXPECT_NE(engine::GameObject::Find("/Crate/Body/Mesh"), nullptr);
  engine::GameObject* prefab = engine::Prefabs::Load("prefabs/crate.json");
  EXPECT_EQ(prefab->GetComponent<Probe>()->count, 1);
  EXPECT_EQ(prefab->transform().GetChild(1)->GetChild(0)->gameObject().name, "Mesh");
}

// Watcher stands before Box in the file, so its paths can be resolved only once the whole document
// is built. They use the instance's new name "Box", not "Crate".
TEST_F(PrefabTest, SceneReferencesReachIntoInstances) {
  LoadScene(R"({ "objects": [
    { "name": "Watcher", "components": [ { "type": "Probe", "other": "/Box/Lid", "peer": "/Box/Body/Mesh" } ] },
    { "prefab": "prefabs/crate.json", "name": "Box" } ] })");
  const Probe& watcher = *Object("/Watcher").GetComponent<Probe>();
  EXPECT_EQ(watcher.other.get(), &Object("/Box/Lid"));
  EXPECT_EQ(watcher.peer.get(), Object("/Box/Body/Mesh").GetComponent<Probe>());
}

TEST_F(PrefabTest, APrefabFieldGivesTheTemplateToInstantiate) {
  assets_.Write("prefabs/spawner.json", R"({ "name": "Spawner", "components": [
    { "type": "Probe", "other": { "prefab": "prefabs/crate.json" },
      "peer": { "prefab": "prefabs/crate.json" } } ] })");
  LoadScene(R"({ "objects": [ { "prefab": "prefabs/spawner.json" } ] })");
  engine::GameObject* crate = engine::Prefabs::Load("prefabs/crate.json");
  const auto probes = Object("/Spawner").GetComponents<Probe>();
  ASSERT_EQ(probes.size(), 1u);
  EXPECT_EQ(probes[0]->other.get(), crate);
  // The field holds a component, so a prefab named there stands for the first Probe on the
  // template's root.
  EXPECT_EQ(probes[0]->peer.get(), crate->GetComponent<Probe>());

  engine::GameObject& copy = world_.Instantiate(*probes[0]->other);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_EQ(copy.GetComponent<Probe>()->other.get(), &copy.transform().GetChild(0)->gameObject());
  // One Probe on the spawner plus four in the copy: two on the crate's root, one on Lid and one on
  // Mesh. The template's own four must not be counted.
  EXPECT_EQ(engine::FindObjectsOfType<Probe>().size(), 1u + 4u);
}

TEST_F(PrefabTest, PrefabsNestInsidePrefabs) {
  assets_.Write("prefabs/stack.json", R"({ "name": "Stack", "children": [
    { "prefab": "prefabs/crate.json", "name": "Bottom" },
    { "prefab": "prefabs/crate.json", "name": "Top", "position": [0, 2, 0],
      "overrides": { "Lid": { "components": [ { "type": "Probe", "count": 7 } ] } } } ] })");
  LoadScene(R"({ "objects": [ { "prefab": "prefabs/stack.json" } ] })");
  EXPECT_EQ(Object("/Stack/Top/Lid").GetComponent<Probe>()->count, 7);
  // The lid's path still says "/Crate" although this copy is called "Top". The reference has to
  // follow the copied object, not its name, and must not end up in "Bottom".
  EXPECT_EQ(Object("/Stack/Top/Lid").GetComponent<Probe>()->peer.get(),
            Object("/Stack/Top").GetComponent<Probe>());
  EXPECT_EQ(Object("/Stack/Bottom").GetComponent<Probe>()->other.get(), &Object("/Stack/Bottom/Lid"));
}

}  // namespace
