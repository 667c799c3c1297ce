// Whatever is switched, moved, created or destroyed between frames, each frame updates exactly
// the active, enabled, started components, in hierarchy order.
#include <gtest/gtest.h>

#include "engine/core/pcg32.h"
#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::World;

// The updates a frame should run, from a walk of the hierarchy.
std::vector<std::string> ExpectedUpdates(World& world) {
  std::vector<std::string> expected;
  // The walk supplies the order and leaves out inactive objects; the check inside leaves out
  // disabled components on active ones.
  world.ForEachActive([&](GameObject& object) {
    for (Recorder* r : object.GetComponents<Recorder>()) {
      if (r->isActiveAndEnabled()) expected.push_back(r->name() + ".Update");
    }
  });
  return expected;
}

std::vector<std::string> Updates(const std::vector<std::string>& journal) {
  std::vector<std::string> updates;
  for (const auto& e : journal) {
    if (e.ends_with(".Update")) updates.push_back(e);
  }
  return updates;
}

class RandomChanges : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomChanges, KeepTheUpdateOrderEqualToTheHierarchy) {
  World world;
  // The seed fixes the sequence of changes, so a failing frame can be replayed with the same
  // parameter.
  engine::Pcg32 rng(GetParam());
  // Entries are never removed: a destroyed object leaves a null reference, which the picks below
  // have to test for.
  std::vector<Ref<GameObject>> objects;
  int created = 0;
  auto create = [&] {
    Transform* parent = nullptr;
    // A root comes from an empty list, from one draw in four, or from a pick that is already
    // destroyed. The empty test goes first so that NextBelow is not asked for a number below 0.
    if (!objects.empty() && rng.NextBelow(4) != 0) {
      if (GameObject* p = objects[rng.NextBelow(static_cast<uint32_t>(objects.size()))].get()) {
        parent = &p->transform();
      }
    }
    GameObject& o = world.CreateGameObject("o" + std::to_string(created++), parent);
    o.AddComponent<Recorder>();
    objects.emplace_back(&o);
  };
  for (int i = 0; i < 40; ++i) create();
  world.Step(1.f / 60.f);
  coretest::TakeJournal();

  for (int frame = 0; frame < 150; ++frame) {
    for (int change = 0; change < 4; ++change) {
      GameObject* o = objects[rng.NextBelow(static_cast<uint32_t>(objects.size()))].get();
      if (!o) continue;
      switch (rng.NextBelow(7)) {
        case 0:
          o->SetActive(!o->activeSelf());
          break;
        case 1:
          o->GetComponent<Recorder>()->SetEnabled(!o->GetComponent<Recorder>()->enabled());
          break;
        case 2:
          // For an active object the state ends unchanged, yet it leaves and rejoins the updates
          // between two frames and must get its old place back.
          o->SetActive(false);
          o->SetActive(true);
          break;
        case 3:
          o->transform().SetSiblingIndex(static_cast<int>(rng.NextBelow(4)));
          break;
        case 4: {
          GameObject* p = objects[rng.NextBelow(static_cast<uint32_t>(objects.size()))].get();
          // The random pick can be o itself or one of its descendants; a destroyed pick makes o a
          // root.
          o->transform().SetParent(p ? &p->transform() : nullptr);
          break;
        }
        case 5:
          create();
          break;
        case 6:
          // One change in 7 x 3 = 21 is a destruction, while one in 7 is a creation.
          if (rng.NextBelow(3) == 0) world.DestroyImmediate(*o);
          break;
      }
    }
    // Components that started this frame join only from their first frame, so compare the
    // frame after the changes.
    world.Step(1.f / 60.f);
    coretest::TakeJournal();
    // Taken between the two steps, with no change after it, so it describes the frame that the
    // next step runs.
    const std::vector<std::string> expected = ExpectedUpdates(world);
    world.Step(1.f / 60.f);
    ASSERT_EQ(Updates(coretest::TakeJournal()), expected) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomChanges, ::testing::Values(1u, 2u, 3u, 42u));

}  // namespace
