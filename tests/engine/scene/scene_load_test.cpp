// Reading scenes: field values of every kind, references by path resolved after the whole
// document exists, handler bindings, and when the loaded objects wake up.
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/scene/scene_load.h"
#include "scene_test_support.h"

namespace {

using scene_test::Probe;
using scene_test::Receiver;
using scene_test::TempAssets;

// Each test writes one JSON document, loads it and looks at the objects that result. Load runs the
// whole path, Prepare and then Activate; tests that need to look between the two steps build their
// own SceneLoad on the same world and folder.
class SceneLoadTest : public testing::Test {
 protected:
  // Loads `text` as a scene and activates it; fails the test on any load error.
  engine::Scene& Load(const std::string& text) {
    assets_.Write("scenes/test.json", text);
    // Held in the fixture, so the load lives until the test ends instead of being dropped when
    // this helper returns.
    load_ = std::make_unique<engine::SceneLoad>(world_, assets_.root() / "scenes/test.json",
                                                "scenes/test.json", -1);
    // The helper returns a reference, so it can't use the ASSERT macros, which need a void
    // function. An exception ends the test just as early, and GoogleTest reports its text as the
    // failure.
    if (!load_->Prepare()) throw std::runtime_error(load_->errorText());
    return load_->Activate();
  }
  engine::GameObject& Object(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  Probe& ProbeOf(const std::string& path) { return *Object(path).GetComponent<Probe>(); }

  // The order matters: members are destroyed from last to first, so load_ goes while the world it
  // was given still exists, and the asset folder outlasts both.
  TempAssets assets_;
  engine::World world_;
  std::unique_ptr<engine::SceneLoad> load_;
};

// Three objects split the work: "All" sets a value for the plain, list and struct fields,
// "Numbers" uses the numeric spellings of an enum, a colour and a rotation, and "Defaults" sets
// nothing.
TEST_F(SceneLoadTest, ReadsEveryKindOfFieldAndKeepsDefaultsForTheRest) {
  Load(R"({ "name": "Fields", "objects": [
    { "name": "All", "components": [ { "type": "Probe",
        "flag": true, "count": -4, "speed": 2.25, "precise": 0.125, "label": "hello",
        "size": [1, 2], "offset": [1, 2, 3], "bounds": [1, 2, 3, 4], "turn": [0, 90, 0],
        "tint": "#FF800040", "mood": "ANGRY", "numbers": [3, 1, 2],
        "waypoint": { "order": 2, "at": [0, 0, 5] },
        "route": [ { "order": 1 }, { "order": 2, "at": [1, 1, 1] } ] } ] },
    { "name": "Numbers", "components": [ { "type": "Probe", "mood": 7, "tint": [0.5, 0.25, 1],
        "turn": [0, 0, 0, 1] } ] },
    { "name": "Defaults", "components": [ { "type": "Probe" } ] } ] })");

  const Probe& all = ProbeOf("All");
  EXPECT_TRUE(all.flag);
  EXPECT_EQ(all.count, -4);
  EXPECT_FLOAT_EQ(all.speed, 2.25f);
  EXPECT_DOUBLE_EQ(all.precise, 0.125);
  EXPECT_EQ(all.label, "hello");
  EXPECT_EQ(all.size, engine::Vector2(1, 2));
  EXPECT_EQ(all.offset, engine::Vector3(1, 2, 3));
  EXPECT_EQ(all.bounds, engine::Vector4(1, 2, 3, 4));
  // A quaternion and its negation are the same rotation, so the absolute dot product is compared
  // with 1 instead of comparing components. The three numbers in the file are Euler angles in
  // degrees.
  EXPECT_GT(std::abs(glm::dot(all.turn, engine::math::Euler(0, 90, 0))), 0.99999f);
  // The hex digits are read as red, green, blue, alpha: FF is 255, 80 is 128, 00 is 0 and 40 is
  // 64, each divided by 255.
  EXPECT_FLOAT_EQ(all.tint.r, 1.f);
  EXPECT_FLOAT_EQ(all.tint.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(all.tint.b, 0.f);
  EXPECT_FLOAT_EQ(all.tint.a, 64.f / 255.f);
  EXPECT_EQ(all.mood, scene_test::Mood::ANGRY);
  EXPECT_THAT(all.numbers, testing::ElementsAre(3, 1, 2));
  EXPECT_EQ(all.waypoint.order, 2);
  EXPECT_EQ(all.waypoint.at, engine::Vector3(0, 0, 5));
  ASSERT_EQ(all.route.size(), 2u);
  EXPECT_EQ(all.route[1].at, engine::Vector3(1, 1, 1));

  const Probe& numbers = ProbeOf("Numbers");
  // The number 7 is the registered value of ANGRY, so an enum can be written by value as well as
  // by name.
  EXPECT_EQ(numbers.mood, scene_test::Mood::ANGRY);
  // Three numbers leave out alpha, which then becomes 1.
  EXPECT_EQ(numbers.tint, (engine::Color{0.5f, 0.25f, 1.f, 1.f}));
  // Four numbers are taken as a quaternion, not as angles. The file puts w last while the
  // constructor takes it first, so [0, 0, 0, 1] is the identity.
  EXPECT_EQ(numbers.turn, engine::Quaternion(1, 0, 0, 0));  // [x, y, z, w]

  // Compared with a freshly built Probe rather than with literals, so changing a default in the
  // class doesn't break this test.
  const Probe defaults;
  const Probe& loaded = ProbeOf("Defaults");
  EXPECT_EQ(loaded.count, defaults.count);
  EXPECT_EQ(loaded.label, defaults.label);
  EXPECT_FLOAT_EQ(loaded.speed, defaults.speed);
}

// Covers the keys of an object itself, as opposed to those of its components. Several have two
// spellings: a layer is a name or a number, and a scale is one number or three.
TEST_F(SceneLoadTest, ObjectKeysSetNameTagLayerActiveTransformAndChildOrder) {
  Load(R"({ "objects": [
    { "name": "Root", "tag": "Player", "layer": "Water", "position": [1, 2, 3],
      "rotation": [0, 90, 0], "scale": 2,
      "children": [ { "name": "First", "scale": [1, 2, 3] }, { "name": "Second", "active": false },
                    { "name": "Third", "layer": 9 } ] } ] })");
  engine::GameObject& root = Object("/Root");
  EXPECT_EQ(root.tag, "Player");
  // The name "Water" is turned into its layer number; "Third" below gives the number 9 directly.
  EXPECT_EQ(root.layer, 4);
  EXPECT_EQ(root.transform().localPosition(), engine::Vector3(1, 2, 3));
  EXPECT_NEAR(root.transform().localEulerAngles().y, 90.f, 1e-3f);
  // A single number scales all three axes.
  EXPECT_EQ(root.transform().localScale(), engine::Vector3(2.f));
  ASSERT_EQ(root.transform().childCount(), 3);
  // Children keep the order of the file, and the inactive "Second" still takes its place at index
  // 1.
  EXPECT_EQ(root.transform().GetChild(0)->gameObject().name, "First");
  EXPECT_EQ(root.transform().GetChild(0)->localScale(), engine::Vector3(1, 2, 3));
  EXPECT_FALSE(root.transform().GetChild(1)->gameObject().activeSelf());
  EXPECT_EQ(root.transform().GetChild(2)->gameObject().layer, 9);
}

// A leading slash starts at the scene's roots. The other forms start at the object that holds the
// component: "." is that object, "./Kid" its child, ".." its parent and "../Twin" a sibling.
// "Early" points at "Late", which comes after it in the document, so paths can't be resolved while
// objects are still being created.
TEST_F(SceneLoadTest, ResolvesEveryPathFormIncludingForwardReferences) {
  Load(R"({ "objects": [
    { "name": "Early", "components": [ { "type": "Probe",
        "other": "/Late/Leaf", "peer": "/Late:Probe", "spot": "/Late/Leaf",
        "targets": ["./Kid", ".", "/Late", null],
        "waypoint": { "marker": "./Kid" } } ],
      "children": [ { "name": "Kid", "components": [ { "type": "Probe",
                        "other": "..", "peer": "../Twin", "spot": "." } ] },
                    { "name": "Twin", "components": [ { "type": "Probe" } ] } ] },
    { "name": "Late", "components": [ { "type": "Probe" } ],
      "children": [ { "name": "Leaf" } ] } ] })");

  engine::GameObject& early = Object("/Early");
  engine::GameObject& kid = Object("/Early/Kid");
  engine::GameObject& late = Object("/Late");
  engine::GameObject& leaf = Object("/Late/Leaf");
  const Probe& e = *early.GetComponent<Probe>();
  EXPECT_EQ(e.other.get(), &leaf);
  // The part after the colon names the component. "../Twin" below has no such part, and there the
  // type of the field picks the Probe.
  EXPECT_EQ(e.peer.get(), late.GetComponent<Probe>());
  // A plain object path in a Transform field gives the transform of that object.
  EXPECT_EQ(e.spot.get(), &leaf.transform());
  // A null entry stays in the list as an empty reference, so the positions of the others match the
  // file.
  EXPECT_THAT(e.targets, testing::ElementsAre(engine::Ref<engine::GameObject>(&kid),
                                              engine::Ref<engine::GameObject>(&early),
                                              engine::Ref<engine::GameObject>(&late),
                                              engine::Ref<engine::GameObject>()));
  // Inside a nested struct the path still starts at the object that owns the component.
  EXPECT_EQ(e.waypoint.marker.get(), &kid);
  const Probe& k = *kid.GetComponent<Probe>();
  EXPECT_EQ(k.other.get(), &early);
  EXPECT_EQ(k.peer.get(), Object("/Early/Twin").GetComponent<Probe>());
  EXPECT_EQ(k.spot.get(), &kid.transform());
}

TEST_F(SceneLoadTest, AReferenceMayNameADerivedComponentType) {
  Load(R"({ "objects": [
    { "name": "Speaker", "components": [ { "type": "Receiver" }, { "type": "LoudReceiver", "volume": 9 } ] },
    { "name": "A", "components": [ { "type": "Probe",
        "onClick": [ { "target": "/Speaker:LoudReceiver", "method": "Ping" },
                     { "target": "/Speaker", "component": "Receiver", "method": "Say", "arg": "hi" } ] } ] } ] })");
  engine::GameObject& speaker = Object("/Speaker");
  // Asking for the base type also returns the derived component, in file order: index 0 is the
  // plain Receiver and index 1 the LoudReceiver.
  const auto receivers = speaker.GetComponents<Receiver>();
  ASSERT_EQ(receivers.size(), 2u);
  ProbeOf("/A").onClick.Invoke();
  // The LoudReceiver gets the call bound to it by its own type (an inherited bindable method);
  // the plain Receiver, first on the object, gets the one bound to the base type.
  EXPECT_THAT(receivers[1]->calls, testing::ElementsAre("Ping"));
  EXPECT_THAT(receivers[0]->calls, testing::ElementsAre("Say(hi)"));
  EXPECT_EQ(static_cast<scene_test::LoudReceiver*>(receivers[1])->volume, 9);
}

// The argument is converted to the parameter type of the bound method. The target can name its
// component in a separate key or after a colon, and both forms lead to the same Receiver.
TEST_F(SceneLoadTest, HandlersCallTheirMethodsInOrderWithTheirArguments) {
  Load(R"({ "objects": [
    { "name": "Menu", "components": [ { "type": "Receiver" } ] },
    { "name": "Button", "components": [ { "type": "Probe", "onClick": [
        { "target": "/Menu", "component": "Receiver", "method": "Ping" },
        { "target": "/Menu:Receiver", "method": "Toggle", "arg": true },
        { "target": "/Menu:Receiver", "method": "SetCount", "arg": 3 },
        { "target": "/Menu:Receiver", "method": "Scale", "arg": 2 },
        { "target": "/Menu:Receiver", "method": "Say", "arg": "go" },
        { "target": "/Menu:Receiver", "method": "SetCount" } ] } ] } ] })");
  ProbeOf("/Button").onClick.Invoke();
  // The 2 in the file reaches Scale as a float, which std::to_string prints with six decimals. The
  // last handler has no "arg", so SetCount receives 0.
  EXPECT_THAT(Object("/Menu").GetComponent<Receiver>()->calls,
              testing::ElementsAre("Ping", "Toggle(true)", "SetCount(3)", "Scale(2.000000)",
                                   "Say(go)", "SetCount(0)"));
}

// Calls Prepare and Activate separately, because the fixture's Load would hide the state between
// them.
TEST_F(SceneLoadTest, NothingWakesBeforeActivationThenRootsWakeInOrderWithReferencesSet) {
  using scene_test::Recorder;
  // The log is static and shared by all tests of the process, so entries left by an earlier test
  // must go first.
  Recorder::log().clear();
  assets_.Write("scenes/test.json", R"({ "objects": [
    { "name": "First", "components": [ { "type": "Recorder" }, { "type": "Probe", "other": "/Second" } ],
      "children": [ { "name": "Child", "components": [ { "type": "Recorder" } ] } ] },
    { "name": "Off", "active": false, "components": [ { "type": "Recorder" } ] },
    { "name": "Second", "components": [ { "type": "Recorder" }, { "type": "Probe", "peer": "/First" } ] } ] })");
  engine::SceneLoad load(world_, assets_.root() / "scenes/test.json", "scenes/test.json", -1);
  ASSERT_TRUE(load.Prepare()) << load.errorText();
  EXPECT_TRUE(Recorder::log().empty());
  EXPECT_TRUE(scene_test::VisibleObjects(world_).empty());  // the scene stays hidden meanwhile
  EXPECT_EQ(engine::FindObjectOfType<Probe>(true), nullptr);

  engine::Scene& scene = load.Activate();
  EXPECT_FALSE(scene.hidden());
  EXPECT_EQ(scene.name(), "test");  // no "name": the file's stem
  // Waking goes depth first: an object gets Awake and OnEnable, then its children, then the next
  // root. "Off" is inactive and gets neither call.
  EXPECT_THAT(Recorder::log(),
              testing::ElementsAre("First.Awake", "First.OnEnable", "Child.Awake", "Child.OnEnable",
                                   "Second.Awake", "Second.OnEnable"));
  // "First" refers to "Second", which has not woken yet at that moment. The flag is stored inside
  // Awake, so it shows that references are filled in before the first object wakes.
  EXPECT_TRUE(ProbeOf("/First").otherSetAtAwake);
  EXPECT_TRUE(ProbeOf("/Second").peerSetAtAwake);
  ASSERT_EQ(scene.roots().size(), 3u);
  EXPECT_EQ(scene.roots()[1]->gameObject().name, "Off");
  EXPECT_FALSE(scene.roots()[1]->gameObject().activeSelf());

  // Start waits for the next step rather than running during activation, and the inactive "Off" is
  // left out here too.
  Recorder::log().clear();
  world_.Step(1.f / 60.f);
  EXPECT_THAT(Recorder::log(), testing::ElementsAre("First.Start", "Child.Start", "Second.Start"));
}

TEST_F(SceneLoadTest, ADisabledComponentIsNotEnabledOnActivation) {
  using scene_test::Recorder;
  Recorder::log().clear();
  Load(R"({ "objects": [ { "name": "A", "components": [ { "type": "Recorder", "enabled": false } ] } ] })");
  // Being disabled holds back OnEnable but not Awake, which depends on the object being active.
  EXPECT_THAT(Recorder::log(), testing::ElementsAre("A.Awake"));
  EXPECT_FALSE(Object("/A").GetComponent<Recorder>()->enabled());
}

// A component entry may mix both places: "count" and "label" are read from the nested "fields"
// object and "speed" from the entry itself.
TEST_F(SceneLoadTest, FieldsNamedLikeEntryKeysGoUnderFields) {
  Load(R"({ "objects": [ { "name": "A", "components": [
    { "type": "Probe", "fields": { "count": 11, "label": "inside" }, "speed": 4 } ] } ] })");
  EXPECT_EQ(ProbeOf("/A").count, 11);
  EXPECT_EQ(ProbeOf("/A").label, "inside");
  EXPECT_FLOAT_EQ(ProbeOf("/A").speed, 4.f);
}

// Prepare already adds a scene to the world, and the destructor of a load that was not activated
// has to take it out again together with its objects.
TEST_F(SceneLoadTest, DroppingALoadBeforeActivationRemovesItsScene) {
  assets_.Write("scenes/test.json", R"({ "objects": [ { "name": "A" } ] })");
  // Counted first instead of assuming zero, since the check is about the difference that the load
  // makes.
  const size_t scenesBefore = world_.scenes().size();
  {
    // The inner block ends the life of the load before the checks below it.
    engine::SceneLoad load(world_, assets_.root() / "scenes/test.json", "scenes/test.json", -1);
    ASSERT_TRUE(load.Prepare());
    EXPECT_EQ(world_.scenes().size(), scenesBefore + 1);
  }
  EXPECT_EQ(world_.scenes().size(), scenesBefore);
  EXPECT_TRUE(world_.objects().empty());
}

}  // namespace
