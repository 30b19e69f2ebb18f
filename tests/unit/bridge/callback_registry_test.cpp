/*
 * Checks how call-back entries are kept, removed by group and looked up by name. Some tests fill a
 * local BridgeCallbacks and inspect it directly; the others go through NativeBridge's shared
 * registry and send a message to see which listener is reached. Entries stay in the order they
 * were added, and that order decides which one a repeated name finds.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace bridgetest {
namespace {

using Registry = BridgeFixture;

// Flattens the entries to "group/name" in registry order, so one comparison covers both content
// and order.
std::vector<std::string> namesIn(const BridgeCallbacks& registry) {
    std::vector<std::string> names;
    for (const auto& entry : registry.entries()) names.push_back(entry.group + "/" + entry.name);
    return names;
}

TEST_F(Registry, AppendingKeepsOlderEntriesAndRemovingAGroupTakesAllOfIt) {
    auto listener = addListener();
    BridgeCallbacks registry;
    // The call-backs are null because this test only lists entries and never delivers a message.
    registry.add("AdSelectors", "returnFromAD", listener.get(), nullptr);
    registry.add("bannerSel", "returnFromBanner", listener.get(), nullptr);
    registry.add("AdSelectors", "onCloseReturn", listener.get(), nullptr);
    EXPECT_EQ(namesIn(registry), (std::vector<std::string>{"AdSelectors/returnFromAD", "bannerSel/returnFromBanner",
                                                           "AdSelectors/onCloseReturn"}));
    registry.removeGroup("AdSelectors");
    EXPECT_EQ(namesIn(registry), std::vector<std::string>{"bannerSel/returnFromBanner"});
    // Removing a group that has no entries leaves the rest as they were.
    registry.removeGroup("noSuchGroup");
    EXPECT_EQ(namesIn(registry), std::vector<std::string>{"bannerSel/returnFromBanner"});
}

// The way every screen registers: its group first removed, so each group holds one entry.
TEST_F(Registry, RegisteringOnCloseReturnAfterReturnFromADLeavesOnlyOnCloseReturn) {
    auto listener = addListener();
    NativeBridge::removeCallbacks("AdSelectors");
    NativeBridge::addCallback("AdSelectors", "returnFromAD", listener.get(), &Listener::onMessage);
    // This second removal takes returnFromAD with it, as both names share one group; without it
    // both entries would remain.
    NativeBridge::removeCallbacks("AdSelectors");
    NativeBridge::addCallback("AdSelectors", "onCloseReturn", listener.get(), &Listener::onMessage);
    EXPECT_EQ(namesIn(NativeBridge::callbacks()), std::vector<std::string>{"AdSelectors/onCloseReturn"});

    // The removed name no longer finds an entry, and two frames pass so that a wrongly queued call
    // would show.
    NativeBridge::receive(R"({"calling_method_name":"returnFromAD"})");
    frames(2);
    EXPECT_TRUE(listener->calls.empty());
}

TEST_F(Registry, NamesMatchByExactBytes) {
    auto listener = addListener();
    BridgeCallbacks registry;
    registry.add("g", "onCloseReturn", listener.get(), nullptr);
    EXPECT_NE(registry.find("onCloseReturn"), nullptr);
    // Each text differs from the registered name in one way: letter case, a trailing space, a
    // missing end, or no text at all.
    for (const char* other : {"oncloseReturn", "onCloseReturn ", "onClose", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(registry.find(other), nullptr);
    }
}

// Lookup stops at the first match in the order of adding, so a message reaches one listener and
// not both.
TEST_F(Registry, ANameRegisteredInTwoGroupsFindsTheEarlierEntry) {
    auto first = addListener();
    auto second = addListener();
    NativeBridge::addCallback("one", "ping", first.get(), &Listener::onMessage);
    NativeBridge::addCallback("two", "ping", second.get(), &Listener::onMessage);
    NativeBridge::receive(R"({"calling_method_name":"ping"})");
    frames(2);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_TRUE(second->calls.empty());
}

}  // namespace
}  // namespace bridgetest
