// Parents, sibling order, world poses through the hierarchy, and finding objects and components.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/math/euler.h"
#include "engine/math/quaternion_math.h"
#include "engine/math/vector_math.h"
#include "recorder.h"

namespace {

using coretest::Quiet;
using coretest::Recorder;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
using engine::World;
using engine::math::Approximately;
using engine::math::Euler;

// Joins the names without a separator, so single-letter names make the sibling order readable as
// one word such as "abcd".
std::string ChildNames(const Transform& t) {
  std::string names;
  for (const Transform* child : t.children()) names += child->gameObject().name;
  return names;
}

// One row for each value of the flag, giving where the child should end up in world space and
// relative to its new parent.
struct ReparentCase {
  bool worldPositionStays;
  Vector3 expectedPosition;
  Vector3 expectedLocalPosition;
};

class Reparent : public ::testing::TestWithParam<ReparentCase> {};

// When the world pose is kept, the local position is found by undoing the parent's steps in
// reverse: (1, 2, 3) less (10, 0, 0) is (-9, 2, 3), turned back a quarter about y it is (-3, 2,
// -9), and halved it is (-1.5, 1, -4.5). The other row keeps the local numbers and lets the world
// pose change.
TEST_P(Reparent, KeepsTheWorldPoseOrTheLocalOne) {
  const ReparentCase c = GetParam();
  World world;
  // The parent is moved, turned a quarter about y and scaled by 2.
  auto& parent = world.CreateGameObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = world.CreateGameObject("child");
  // The child is still a root here, so its world and local poses are the same and either row can
  // start from these numbers.
  child.transform().SetPosition({1, 2, 3});
  child.transform().SetRotation(Euler(45, 0, 0));
  child.transform().SetParent(&parent.transform(), c.worldPositionStays);
  EXPECT_EQ(child.transform().parent(), &parent.transform());
  EXPECT_TRUE(Approximately(child.transform().position(), c.expectedPosition));
  EXPECT_TRUE(Approximately(child.transform().localPosition(), c.expectedLocalPosition));
  // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become a half.
  // In the other branch the local values stay, so the world rotation is the parent's followed by
  // the child's, in that order of multiplication.
  if (c.worldPositionStays) {
    EXPECT_TRUE(Approximately(child.transform().rotation(), Euler(45, 0, 0)));
    EXPECT_TRUE(Approximately(child.transform().lossyScale(), Vector3(1, 1, 1)));
  } else {
    EXPECT_TRUE(Approximately(child.transform().rotation(), Euler(0, 90, 0) * Euler(45, 0, 0)));
    EXPECT_TRUE(Approximately(child.transform().localScale(), Vector3(1, 1, 1)));
  }
  // And back out again, keeping whatever world pose it has now.
  const Vector3 before = child.transform().position();
  // Called without the flag, SetParent keeps the world pose, which the next check relies on.
  child.transform().SetParent(nullptr);
  EXPECT_TRUE(Approximately(child.transform().position(), before));
  EXPECT_EQ(child.transform().root().gameObject().name, "child");
}

// Local (1, 2, 3) under the parent: turned to (3, 2, -1), doubled, moved by 10 on x.
INSTANTIATE_TEST_SUITE_P(Cases, Reparent,
                         ::testing::Values(ReparentCase{true, {1, 2, 3}, {-1.5f, 1, -4.5f}},
                                           ReparentCase{false, {16, 4, -2}, {1, 2, 3}}));

// World poses must be up to date after a change two levels up. The grandchild starts 2 along z
// from the parent; the turn swings that offset to 2 along x, and the move adds 5, which gives 7.
TEST(Hierarchy, AChildFollowsItsMovingParent) {
  World world;
  auto& parent = world.CreateGameObject("parent");
  auto& child = world.CreateGameObject("child", &parent.transform());
  auto& grandchild = world.CreateGameObject("grandchild", &child.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  grandchild.transform().SetLocalPosition({0, 0, 1});
  EXPECT_TRUE(Approximately(grandchild.transform().position(), Vector3(0, 0, 2)));
  parent.transform().SetPosition({5, 0, 0});
  parent.transform().SetRotation(Euler(0, 90, 0));
  // Forward (+z) turned a quarter about y is +x (left-handed, y up).
  EXPECT_TRUE(Approximately(grandchild.transform().position(), Vector3(7, 0, 0)));
  EXPECT_TRUE(Approximately(grandchild.transform().forward(), Vector3(1, 0, 0)));
  EXPECT_TRUE(Approximately(grandchild.transform().right(), Vector3(0, 0, -1)));
  EXPECT_TRUE(Approximately(grandchild.transform().up(), Vector3(0, 1, 0)));
  // Setting a world position has to be converted back to local. The child now stands at (6, 0, 0)
  // facing +x, so the world origin lies 6 behind it, at local z = -6.
  grandchild.transform().SetPosition({0, 0, 0});
  EXPECT_TRUE(Approximately(grandchild.transform().localPosition(), Vector3(0, 0, -6)));
}

// Both the indirect cycle, a under its own child, and the direct one, a under itself, are refused.
// The last check makes sure that the refused calls left the existing link from b to a intact.
TEST(Hierarchy, RefusesToMakeACycle) {
  World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b", &a.transform());
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  a.transform().SetParent(&a.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
  EXPECT_EQ(b.transform().parent(), &a.transform());
}

// The action is stored as a function, so one test body can serve moves that take different calls
// or several of them.
struct SiblingCase {
  const char* what;
  std::function<void(Transform&)> move;  // given the parent of a, b, c, d
  const char* expectedOrder;
};

class SiblingOrder : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(SiblingOrder, MovesOneChildAndKeepsTheRest) {
  const SiblingCase& c = GetParam();
  World world;
  auto& parent = world.CreateGameObject("parent");
  // New children are appended, so the starting order is "abcd".
  for (const char* name : {"a", "b", "c", "d"}) world.CreateGameObject(name, &parent.transform());
  c.move(parent.transform());
  EXPECT_EQ(ChildNames(parent.transform()), c.expectedOrder) << c.what;
  // A move shifts the siblings between the old and the new place, so the index reported by each
  // child must again match its position in the list.
  for (int i = 0; i < parent.transform().childCount(); ++i) {
    EXPECT_EQ(parent.transform().GetChild(i)->GetSiblingIndex(), i);
  }
}

// Dereferences the result of Find without a check, so the name must be that of an existing child;
// the cases use a to d.
Transform& Child(Transform& parent, const char* name) {
  return *parent.Find(name);
}

// The index given to SetSiblingIndex is the place the child has once the move is done: taking a
// out of "abcd" leaves "bcd", and putting it back at 2 gives "bcad". An index past the end means
// the last place. The tests are named by number because the descriptions contain spaces, which a
// test name may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiblingOrder,
    ::testing::Values(SiblingCase{"nothing moved", [](Transform&) {}, "abcd"},
                      SiblingCase{"last sibling",
                                  [](Transform& p) { Child(p, "b").SetAsLastSibling(); }, "acdb"},
                      SiblingCase{"first sibling",
                                  [](Transform& p) { Child(p, "d").SetAsFirstSibling(); }, "dabc"},
                      SiblingCase{"index forwards",
                                  [](Transform& p) { Child(p, "a").SetSiblingIndex(2); }, "bcad"},
                      SiblingCase{"index backwards",
                                  [](Transform& p) { Child(p, "c").SetSiblingIndex(0); }, "cabd"},
                      SiblingCase{"index past the end",
                                  [](Transform& p) { Child(p, "a").SetSiblingIndex(99); }, "bcda"},
                      SiblingCase{"reparenting appends",
                                  [](Transform& p) {
                                    Transform& b = Child(p, "b");
                                    b.SetParent(nullptr);
                                    b.SetParent(&p);
                                  },
                                  "acdb"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// With one child the valid index is 0, so -1 and 1 are the nearest misses on either side.
TEST(Hierarchy, GetChildOutOfRangeIsNull) {
  World world;
  auto& parent = world.CreateGameObject("parent");
  world.CreateGameObject("only", &parent.transform());
  EXPECT_EQ(parent.transform().GetChild(-1), nullptr);
  EXPECT_EQ(parent.transform().GetChild(1), nullptr);
  EXPECT_EQ(parent.transform().GetChild(0)->gameObject().name, "only");
}

// Roots have no parent to keep their order, so it is held by the scene. Moving y to the front
// pushes x to index 1.
TEST(Hierarchy, RootsHaveASiblingOrderToo) {
  World world;
  world.CreateGameObject("x");
  auto& y = world.CreateGameObject("y");
  y.transform().SetAsFirstSibling();
  EXPECT_EQ(y.transform().GetSiblingIndex(), 0);
  EXPECT_EQ(world.activeScene().roots()[1]->gameObject().name, "x");
}

// root ─┬─ Level ─┬─ Timer
//       │         └─ Hidden (inactive) ── Deep
//       └─ Other ── Level ── Timer        (a second "Level/Timer", active)
class FindTree : public ::testing::Test {
 protected:
  // The creation order matters: the Timer under root/Level comes before the one under Other, and
  // the tests expect it to be found first. Hidden is switched off after Deep was added, which
  // makes Deep inactive through its parent while its own flag stays on.
  FindTree() {
    auto& root = world.CreateGameObject("root");
    auto& level = world.CreateGameObject("Level", &root.transform());
    timer = &world.CreateGameObject("Timer", &level.transform());
    auto& hidden = world.CreateGameObject("Hidden", &level.transform());
    deep = &world.CreateGameObject("Deep", &hidden.transform());
    hidden.SetActive(false);
    auto& other = world.CreateGameObject("Other", &root.transform());
    auto& level2 = world.CreateGameObject("Level", &other.transform());
    timer2 = &world.CreateGameObject("Timer", &level2.transform());
  }
  World world;
  // These point at objects that belong to the world above and are valid as long as it keeps them.
  GameObject* timer;
  GameObject* timer2;
  GameObject* deep;
};

// A query without a leading slash may start at any depth, so "Level/Timer" matches although Level
// is not a root. A leading slash ties the first name to a root, which is why "/Level/Timer" finds
// nothing and "/root/Level/Timer" does. Deep is missed because its parent is inactive, and an
// empty query gives null.
TEST_F(FindTree, GameObjectFindSeesActiveObjectsOnly) {
  struct Case {
    const char* query;
    GameObject* expected;
  };
  for (const Case& c :
       {Case{"Timer", timer}, Case{"Level/Timer", timer}, Case{"root/Other/Level/Timer", timer2},
        Case{"/root/Level/Timer", timer}, Case{"/Level/Timer", nullptr}, Case{"Deep", nullptr},
        Case{"Hidden/Deep", nullptr}, Case{"Missing", nullptr}, Case{"Level/Missing", nullptr},
        Case{"", nullptr}}) {
    EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;
  }
  // With the first Timer switched off, the search must not stop at the first Level it meets but go
  // on to the one under Other.
  timer->SetActive(false);
  EXPECT_EQ(GameObject::Find("Timer"), timer2);
  EXPECT_EQ(GameObject::Find("Level/Timer"), timer2);
}

// New objects go into the active scene, so the templates scene is made active while they are
// created and the former one is put back before searching. The second Timer needs no special care,
// since the queries reach it through OnlyHere.
TEST_F(FindTree, ObjectsOfAHiddenSceneAreNotFound) {
  engine::Scene& templates = world.CreateScene("templates", -1);
  templates.SetHidden(true);
  engine::Scene& shown = world.activeScene();
  world.SetActiveScene(templates);
  auto& only = world.CreateGameObject("OnlyHere");
  world.CreateGameObject("Timer", &only.transform());
  world.SetActiveScene(shown);
  for (const char* query : {"OnlyHere", "/OnlyHere", "/OnlyHere/Timer", "OnlyHere/Timer"}) {
    EXPECT_EQ(GameObject::Find(query), nullptr) << query;
  }
  // Showing the scene again makes the same query succeed, so the nulls above came from the hiding
  // and not from a wrong path.
  templates.SetHidden(false);
  EXPECT_EQ(GameObject::Find("/OnlyHere"), &only);
}

// Unlike GameObject::Find, this search ignores whether objects are active, so Deep is reachable
// below Hidden. It follows the path one child level per name and does not search deeper by itself.
TEST_F(FindTree, TransformFindLooksAmongChildrenActiveOrNot) {
  Transform& level = GameObject::Find("/root/Level")->transform();
  EXPECT_EQ(level.Find("Timer"), &timer->transform());
  EXPECT_EQ(level.Find("Hidden/Deep"), &deep->transform());
  EXPECT_EQ(level.Find("Deep"), nullptr);  // not a direct child
  EXPECT_EQ(level.Find("Nope"), nullptr);
}

TEST(FindComponents, InChildrenInParentAndInTheWorld) {
  World world;
  auto& root = world.CreateGameObject("root");
  auto& middle = world.CreateGameObject("middle", &root.transform());
  auto& leaf = world.CreateGameObject("leaf", &middle.transform());
  auto& asleep = world.CreateGameObject("asleep", &root.transform());
  Recorder& leafProbe = leaf.AddComponent<Recorder>();
  Recorder& asleepProbe = asleep.AddComponent<Recorder>();
  Quiet& rootQuiet = root.AddComponent<Quiet>();
  // Switched off after its component was added, so the searches below differ by whether they are
  // asked to include inactive objects.
  asleep.SetActive(false);

  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &leafProbe);
  // The search climbs past middle, which has no Quiet, up to root.
  EXPECT_EQ(leaf.GetComponentInParent<Quiet>(), &rootQuiet);
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(), (std::vector<Recorder*>{&leafProbe}));
  EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true),
            (std::vector<Recorder*>{&leafProbe, &asleepProbe}));
  // The starting object is held to the same rule as its children: being inactive, it does not even
  // yield its own component unless inactive ones are asked for.
  EXPECT_EQ(asleep.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(asleep.GetComponentInChildren<Recorder>(true), &asleepProbe);

  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &leafProbe);
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&leafProbe}));
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true),
            (std::vector<Recorder*>{&leafProbe, &asleepProbe}));
  // Both Recorders now sit on inactive objects, so there is none left to find.
  leaf.SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
  // A disabled component on an active object still counts.
  leaf.SetActive(true);
  leafProbe.SetEnabled(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &leafProbe);
  // Derived types are found through their base.
  EXPECT_EQ(engine::FindObjectsOfType<engine::Component>().size(), 5u);  // 3 transforms, 2 more
}

// The objects are created as a, b, c, but c is a child of a, so walking the hierarchy yields a, c,
// b.
TEST(Tags, FindByTagSeesActiveObjectsInHierarchyOrder) {
  World world;
  auto& a = world.CreateGameObject("a");
  auto& b = world.CreateGameObject("b");
  auto& c = world.CreateGameObject("c", &a.transform());
  for (GameObject* o : {&a, &b, &c}) o->tag = "Coin";
  EXPECT_TRUE(b.CompareTag("Coin"));
  EXPECT_FALSE(world.CreateGameObject("plain").CompareTag("Coin"));
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Coin"), (std::vector<GameObject*>{&a, &c, &b}));
  // Switching a off also hides its child c, which leaves b as the first match.
  a.SetActive(false);
  EXPECT_EQ(GameObject::FindWithTag("Coin"), &b);
  EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

// Checks directions instead of quaternion components, since two quaternions of opposite sign
// describe the same rotation. The rotation is reset between the parts so that earlier turns do not
// carry over.
TEST(TransformOps, RotateLookAtAndTranslate) {
  World world;
  Transform& t = world.CreateGameObject("t").transform();
  t.Rotate(Vector3(0, 90, 0));
  EXPECT_TRUE(Approximately(t.forward(), Vector3(1, 0, 0)));
  // In its own space, a turn about x after the turn about y pitches along the new right (-z).
  t.Rotate(Vector3(90, 0, 0), engine::Space::Self);
  EXPECT_TRUE(Approximately(t.forward(), Vector3(0, -1, 0)));
  t.SetRotation(Quaternion(1, 0, 0, 0));
  // A quarter about the world's z axis takes +x to +y.
  t.Rotate(Vector3(0, 0, 1), 90.f, engine::Space::World);
  EXPECT_TRUE(Approximately(t.right(), Vector3(0, 1, 0)));
  t.SetRotation(Quaternion(1, 0, 0, 0));
  t.SetPosition({1, 0, 1});
  // The target is 4 further along z at the same x, so the direction is +z. The later target (-3,
  // 0, 1) lies 4 towards negative x, which gives (-1, 0, 0).
  t.LookAt(Vector3(1, 0, 5));
  EXPECT_TRUE(Approximately(t.forward(), Vector3(0, 0, 1)));
  t.LookAt(Vector3(-3, 0, 1));
  EXPECT_TRUE(Approximately(t.forward(), Vector3(-1, 0, 0)));
  // Facing -x, a move of 2 along its own z takes x from 1 to -1. The same vector in world space
  // then takes z from 1 to 3 and ignores the facing.
  t.Translate(Vector3(0, 0, 2));  // along its own forward
  EXPECT_TRUE(Approximately(t.position(), Vector3(-1, 0, 1)));
  t.Translate(Vector3(0, 0, 2), engine::Space::World);
  EXPECT_TRUE(Approximately(t.position(), Vector3(-1, 0, 3)));
}

}  // namespace
