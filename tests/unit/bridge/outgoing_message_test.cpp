/*
 * Checks the exact JSON text that NativeBridge::send hands to the host. The fixture's message
 * sender appends each text to sent, so a test sends and then compares whole strings, including key
 * order and the absence of spaces. Messages that cannot be written properly, with an empty name or
 * with bytes that are not UTF-8, must never reach the sender. What does go out is also recorded in
 * the trace.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace bridgetest {
namespace {

using Outgoing = BridgeFixture;

// Every message the game sends, written exactly as the host side parses it (Jansson writes
// escapes with upper-case hex digits).
TEST_F(Outgoing, TheGamesMessagesAreCompactWithTheNameFirst) {
    const NativeBridge::StringParams ad = {{"bundleid", "loadADMob"}};
    NativeBridge::send("requestAdMobInterstitial", ad);
    NativeBridge::send("loadAdMobInterstitial", ad);
    NativeBridge::send("loadAdMobBanner", ad);
    // Without a parameter argument the "calling_method_params" key is left out altogether, unlike
    // an empty value, which is written as null.
    NativeBridge::send("showAd");
    NativeBridge::send("hideAd");
    NativeBridge::send("savePhoto");
    EXPECT_EQ(sent, (std::vector<std::string>{
        R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})",
        R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})",
        R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})",
        R"({"calling_method_name":"showAd"})",
        R"({"calling_method_name":"hideAd"})",
        R"({"calling_method_name":"savePhoto"})",
    }));
}

TEST_F(Outgoing, ParameterValuesOfEveryKind) {
    struct Case {
        const char* what;
        BridgeValue params;
        const char* expected;
    };
    const Case cases[] = {
        {"non-ASCII is escaped", BridgeValue::strings({{"name", "\xC3\xA9"}}),
         R"({"calling_method_name":"m","calling_method_params":{"name":"\u00E9"}})"},
        {"outside the basic plane as a surrogate pair", BridgeValue::string("\xF0\x9F\x8E\x82"),
         R"({"calling_method_name":"m","calling_method_params":"\uD83C\uDF82"})"},
        {"keys keep their order", BridgeValue::strings({{"b", "1"}, {"a", "2"}}),
         R"({"calling_method_name":"m","calling_method_params":{"b":"1","a":"2"}})"},
        {"nested arrays and nothing", BridgeValue::dictionary({{"list", BridgeValue::array({BridgeValue::string("x"), BridgeValue()})}}),
         R"({"calling_method_name":"m","calling_method_params":{"list":["x",null]}})"},
        {"nothing as parameters is null", BridgeValue(),
         R"({"calling_method_name":"m","calling_method_params":null})"},
        {"quotes and control characters", BridgeValue::string("a\"b\n"),
         R"({"calling_method_name":"m","calling_method_params":"a\"b\n"})"},
        {"an empty dictionary", BridgeValue::dictionary({}),
         R"({"calling_method_name":"m","calling_method_params":{}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that index 0 is the text of the message just sent.
        sent.clear();
        NativeBridge::send("m", c.params);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.expected);
    }
}

// The method name passes through the same escaping as the parameters.
TEST_F(Outgoing, TheNameIsEscapedToo) {
    NativeBridge::send("caf\xC3\xA9");
    EXPECT_EQ(sent, std::vector<std::string>{R"({"calling_method_name":"caf\u00E9"})"});
}

// An empty name stops the message before it is traced, with or without parameters.
TEST_F(Outgoing, AnEmptyNameIsNotSent) {
    NativeBridge::send("");
    NativeBridge::send("", {{"bundleid", "loadADMob"}});
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(trace->eventsOf("bridge_out").empty());
}

// Jansson refuses text that is not UTF-8; such a message is dropped and says so, rather than
// going out with its parameters silently missing.
TEST_F(Outgoing, TextThatIsNotUtf8IsNotSent) {
    // The three sends put the bad bytes in the name, in a value and in a key. FF and FE never
    // occur in UTF-8, and C3 opens a two-byte sequence that is not finished.
    NativeBridge::send("\xFF");
    NativeBridge::send("m", {{"k", "\xC3"}});
    NativeBridge::send("m", BridgeValue::dictionary({{"\xFE", BridgeValue::string("v")}}));
    EXPECT_TRUE(sent.empty());
    // One line for each refused message.
    EXPECT_EQ(logLines().size(), 3u);
}

TEST_F(Outgoing, TheTextIsTracedAsSent) {
    NativeBridge::send("hideAd");
    auto events = trace->eventsOf("bridge_out");
    ASSERT_EQ(events.size(), 1u);
    // The traced field holds the complete text, identical to what the sender receives.
    EXPECT_EQ(tulip::testing::field(events[0], "json"), R"({"calling_method_name":"hideAd"})");
}

}  // namespace
}  // namespace bridgetest
