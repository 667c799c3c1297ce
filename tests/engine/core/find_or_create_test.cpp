// The lookup-or-create primitive of the singleton bases.
#include "engine/core/find_or_create.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "recorder.h"

namespace {

using coretest::Recorder;
using engine::FindOrCreateObjectOfType;
using engine::World;

// The inactive Recorder was created first, yet it is neither returned nor counted, so two are
// reported out of three. Three objects at the end show that nothing was created.
TEST(FindOrCreate, FindsTheFirstActiveOneAndCountsThemAll) {
  World world;
  auto& asleep = world.CreateGameObject("asleep").AddComponent<Recorder>();
  asleep.gameObject().SetActive(false);
  auto& first = world.CreateGameObject("first").AddComponent<Recorder>();
  world.CreateGameObject("second").AddComponent<Recorder>();
  const auto lookup = FindOrCreateObjectOfType<Recorder>();
  EXPECT_EQ(lookup.component, &first);
  EXPECT_EQ(lookup.existing, 2u);
  EXPECT_FALSE(lookup.created);
  EXPECT_EQ(world.objects().size(), 3u);
}

// The count is taken before the creation, so it is 0 although a component is returned. Awake and
// OnEnable have run by the time the lookup returns, without a Step.
TEST(FindOrCreate, CreatesAnObjectNamedAfterTheTypeWhenThereIsNone) {
  World world;
  coretest::TakeJournal();
  const auto lookup = FindOrCreateObjectOfType<Recorder>();
  ASSERT_NE(lookup.component, nullptr);
  EXPECT_TRUE(lookup.created);
  EXPECT_EQ(lookup.existing, 0u);
  EXPECT_EQ(lookup.component->gameObject().name, "Recorder");
  EXPECT_EQ(lookup.component->gameObject().scene(), &world.activeScene());
  EXPECT_EQ(coretest::TakeJournal(),
            (std::vector<std::string>{"Recorder.Awake", "Recorder.OnEnable"}));
  // The second lookup finds the first one's object.
  EXPECT_EQ(FindOrCreateObjectOfType<Recorder>().component, lookup.component);
}

// The world holds no Recorder yet, so the lookup creates one and the given name is used.
TEST(FindOrCreate, UsesTheGivenNameAndFallsBackToTheCppName) {
  World world;
  EXPECT_EQ(FindOrCreateObjectOfType<Recorder>("(singleton) Recorder").component->name(),
            "(singleton) Recorder");
  struct Unregistered : engine::Component {};
  // The fallback name may carry more than the bare type name, so the test searches within it.
  EXPECT_NE(engine::TypeNameOf<Unregistered>().find("Unregistered"), std::string::npos);
  EXPECT_EQ(engine::TypeNameOf<coretest::Quiet>(), "Quiet");
}

}  // namespace
