/*
 * Checks the order in which listeners run and what holds when the list changes, or goes away,
 * during a call. The lambdas write into a local vector or counter, which then shows who ran and
 * how often.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventList.h"

namespace {

TEST(EventListTest, InvokesInOrderAndRemovesByToken) {
    engine::EventList<int> list;
    std::vector<std::string> calls;
    list.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const auto b = list.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    list.Invoke(1);
    list.Remove(b);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_TRUE(list.HasListeners());
    list.Clear();
    EXPECT_FALSE(list.HasListeners());
}

TEST(EventListTest, ChangesDuringInvokeApplyFromTheNextInvoke) {
    engine::EventList<> list;
    std::vector<std::string> calls;
    engine::ListenerToken second = 0;
    list.Add([&] {
        calls.push_back("first");
        // `second` is captured by reference, so by the time of Invoke it holds the real token and
        // not the 0 it started with.
        list.Remove(second);
        list.Add([&] { calls.push_back("added"); });
    });
    second = list.Add([&] { calls.push_back("second"); });
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "removed before reached; added not yet";
    calls.clear();
    list.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST(EventListTest, ScopedListenerDisconnectsAndOutlivesItsList) {
    int calls = 0;
    engine::EventList<>::ScopedListener survivor;
    {
        engine::EventList<> list;
        {
            // `scoped` ends at the inner brace and takes its listener with it, so the second
            // Invoke leaves the count at 1.
            auto scoped = list.Listen([&] { ++calls; });
            list.Invoke();
        }
        list.Invoke();
        EXPECT_EQ(calls, 1);
        survivor = list.Listen([&] { ++calls; });
    }
    survivor.Reset();  // the list is gone: nothing to do, nothing to crash
    SUCCEED();
}

TEST(EventListTest, AListenerMayDestroyItsList) {
    auto list = std::make_unique<engine::EventList<>>();
    int calls = 0;
    list->Add([&] { list.reset(); });
    list->Add([&] { ++calls; });
    // The first listener destroys the list in the middle of this call, yet the second one must
    // still run once.
    list->Invoke();
    EXPECT_EQ(calls, 1);
}

}  // namespace
