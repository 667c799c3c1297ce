/*
 * Checks the listener list of GameEvent: the order of the calls, the refusal of repeats, removal,
 * and the dropping of listeners whose object is destroyed. The listeners append their names to one
 * shared list, which the tests compare after Dispatch.
 */
#include "game/core/game_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/type_registry.h"
#include "game_test_world.h"

namespace game {
namespace {

// Lives on from one test to the next, so each test clears it before it dispatches.
std::vector<std::string> calls;

class Listener : public engine::Component {
 public:
  void Ping() { calls.push_back(name() + ".Ping"); }
  void Pong() { calls.push_back(name() + ".Pong"); }
};

void Plain() { calls.push_back("plain"); }

using GameEventTest = testing::GameTest;

TEST_F(GameEventTest, ListenersRunInTheOrderAddedAndARepeatIsRefused) {
  calls.clear();
  Listener& a = world().CreateGameObject("a").AddComponent<Listener>();
  Listener& b = world().CreateGameObject("b").AddComponent<Listener>();
  GameEvent event;
  // b is added before a, so the order of adding differs from the order of creation and the two
  // cannot be confused.
  EXPECT_TRUE(event.AddListener<&Listener::Ping>(b));
  EXPECT_TRUE(event.AddListener<&Listener::Ping>(a));
  EXPECT_TRUE(event.AddListener<&Listener::Pong>(a));  // another method of the same object
  EXPECT_TRUE(event.AddListener(&Plain));
  EXPECT_FALSE(event.AddListener<&Listener::Ping>(b));
  EXPECT_FALSE(event.AddListener(&Plain));
  event.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Ping", "a.Ping", "a.Pong", "plain"}));

  calls.clear();
  EXPECT_TRUE(event.RemoveListener<&Listener::Ping>(a));
  EXPECT_FALSE(event.RemoveListener<&Listener::Ping>(a));
  event.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"b.Ping", "a.Pong", "plain"}));
}

TEST_F(GameEventTest, AListenerWhoseObjectIsGoneIsDroppedNotCalled) {
  calls.clear();
  Listener& gone = world().CreateGameObject("gone").AddComponent<Listener>();
  Listener& kept = world().CreateGameObject("kept").AddComponent<Listener>();
  GameEvent event;
  event.AddListener<&Listener::Ping>(gone);
  event.AddListener<&Listener::Ping>(kept);
  // Nothing removes the listener first, so the event still holds its entry when Dispatch starts.
  // The reference gone must not be used after this line.
  world().DestroyImmediate(gone.gameObject());
  event.Dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"kept.Ping"}));
  EXPECT_EQ(event.listenerCount(), 1);
}

}  // namespace
}  // namespace game
