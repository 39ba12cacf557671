/*
 * Checks that handlers run in the order they were added, that the handlers may change while an
 * event is being raised, and that a Subscription and its Event may end in either order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(Event, HandlersRunInOrderOfAddition) {
  Event<> changed;
  std::vector<int> order;
  changed.Add([&] { order.push_back(1); });
  changed.Add([&] { order.push_back(2); });
  changed.Raise();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Event, SubscribeAndUnsubscribeDuringRaise) {
  Event<int> found;
  std::vector<int> calls;
  Event<int>::HandlerId second = 0;
  Subscription late;
  // The first raise records only 1: the second handler is removed before its turn, and the one
  // subscribed meanwhile waits for the next raise, where it adds 2 x 10 = 20.
  found.Add([&](int v) {
    calls.push_back(v);
    found.Remove(second);                                      // not called any more
    if (!late.Active()) late = found.Subscribe([&](int w) { calls.push_back(w * 10); });  // next raise on
  });
  second = found.Add([&](int v) { calls.push_back(-v); });
  found.Raise(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  found.Raise(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 20}));
}

TEST(Event, SubscriptionEndsWithItsOwner) {
  Event<> tick;
  int count = 0;
  {
    Subscription s = tick.Subscribe([&] { ++count; });
    tick.Raise();
  }
  tick.Raise();
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(tick.Empty());
}

TEST(Event, SubscriptionOutlivingTheEventIsHarmless) {
  Subscription s;
  {
    Event<> gone;
    s = gone.Subscribe([] {});
  }
  s.Reset();
  SUCCEED();
}
