/*
 * Follows a message from the host's JSON text to the registered call-back. Receiving parses the
 * text, looks up the name and converts the parameters, but the call itself waits as an action on
 * the target node and runs when a frame is stepped. That is why the tests step frames before they
 * look at a listener's calls. The remaining tests cover what is dropped: calls whose target has
 * gone, unknown or missing names, and malformed JSON, of which only the last writes a log line.
 */
#include <gtest/gtest.h>

#include "bridge_fixture.h"

namespace bridgetest {
namespace {

using Incoming = BridgeFixture;

TEST_F(Incoming, ACallRunsOnTheTargetsNextActionStepWithItsParameters) {
    auto listener = addListener();
    NativeBridge::addCallback("AdSelectors", "onCloseReturn", listener.get(), &Listener::onMessage);
    // Goes through the Host rather than NativeBridge::receive, so it also proves that the
    // fixture's install() connected the two.
    tulip::Host::instance().receiveMessage(R"({"calling_method_name":"onCloseReturn","calling_method_params":{"a":"b"}})");
    // Nothing may run inside the receive itself; the call is due on the next frame.
    EXPECT_TRUE(listener->calls.empty());
    frames(1);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].target, listener.get());
    EXPECT_EQ(listener->calls[0].params, BridgeValue::strings({{"a", "b"}}));
    // Further frames show that the queued call runs once and is not repeated.
    frames(3);
    EXPECT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(trace->eventsOf("bridge_in").size(), 1u);
}

TEST_F(Incoming, ParametersBecomeNativeValues) {
    struct Case {
        const char* params;
        BridgeValue expected;
    };
    const Case cases[] = {
        {R"("text")", BridgeValue::string("text")},
        {"true", BridgeValue::string("1")},
        {"false", BridgeValue::string("0")},
        {"90", BridgeValue::string("90")},
        {"-7", BridgeValue::string("-7")},
        {"1.5", BridgeValue::string("1.5")},
        {"null", BridgeValue()},
        {R"(["x",2,null])", BridgeValue::array({BridgeValue::string("x"), BridgeValue::string("2"), BridgeValue()})},
        {R"({"z":{"y":true},"a":[]})",
         BridgeValue::dictionary({{"z", BridgeValue::dictionary({{"y", BridgeValue::string("1")}})},
                                  {"a", BridgeValue::array({})}})},
        {R"("caf\u00e9")", BridgeValue::string("caf\xC3\xA9")},
    };
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), &Listener::onMessage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        // One listener serves all cases, so its record is emptied to let the count of one and
        // index 0 refer to the current case.
        listener->calls.clear();
        NativeBridge::receive(std::string(R"({"calling_method_name":"call","calling_method_params":)") + c.params + "}");
        frames(1);
        ASSERT_EQ(listener->calls.size(), 1u);
        EXPECT_EQ(listener->calls[0].params, c.expected);
    }
}

// A missing parameter key still leads to a call, with the same empty value that an explicit null
// gives.
TEST_F(Incoming, AMessageWithoutParametersPassesNothing) {
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), &Listener::onMessage);
    NativeBridge::receive(R"({"calling_method_name":"call"})");
    frames(1);
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_TRUE(listener->calls[0].params.isNone());
}

// The registry holds its targets weakly: a screen that has gone away is neither kept alive nor
// reached (under ASan a read of the freed screen would fail this test).
TEST_F(Incoming, ACallForATargetThatIsGoneRunsNothing) {
    std::weak_ptr<Listener> watch;
    int calls = 0;
    {
        auto listener = addListener();
        watch = listener;
        // The call-back counts in a local variable and captures no reference to the listener, so
        // it cannot keep the listener alive by itself.
        NativeBridge::addCallback("g", "call", listener.get(), [&calls](tulip::Node*, const BridgeValue&) { ++calls; });
        listener->removeFromParent();
    }
    // Confirms that the node is really gone before the message arrives; if the registry owned its
    // target, this would fail first.
    ASSERT_TRUE(watch.expired());
    NativeBridge::receive(R"({"calling_method_name":"call","calling_method_params":{"a":"b"}})");
    frames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(sent.empty());
}

TEST_F(Incoming, ACallPendingWhenItsTargetLeavesTheSceneIsDropped) {
    int calls = 0;
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), [&calls](tulip::Node*, const BridgeValue&) { ++calls; });
    NativeBridge::receive(R"({"calling_method_name":"call"})");
    // The message has already been accepted here, so its action is waiting on the node. Leaving
    // the scene before the next frame cancels it.
    listener->removeFromParent();
    listener.reset();
    frames(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(Incoming, UnknownNamesAreDroppedSilently) {
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), &Listener::onMessage);
    // The parameters look like a banner report, but the name is not one, so nothing is stored
    // under "adData".
    NativeBridge::receive(R"({"calling_method_name":"somethingElse","calling_method_params":{"bundleid":"90"}})");
    frames(2);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(logLines().empty());
    EXPECT_FALSE(tulip::Store::instance().has("adData"));
}

// Texts that are JSON but carry no usable name: nothing happens and nothing is said.
TEST_F(Incoming, MessagesWithoutANameDoNothing) {
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), &Listener::onMessage);
    // The cases are an empty object, parameters without a name, a name that is a number, a null
    // name, and a top-level array. All of them parse, which sets them apart from malformed text:
    // no error line is written.
    for (const char* text : {R"({})", R"({"calling_method_params":{"a":"b"}})", R"({"calling_method_name":7})",
                             R"({"calling_method_name":null})", R"(["call"])"}) {
        SCOPED_TRACE(text);
        NativeBridge::receive(text);
    }
    frames(2);
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(Incoming, MalformedJsonWritesOneLineAndIsDropped) {
    struct Case {
        std::string text;
        // Null where only the start of the line is checked and not its full wording.
        const char* expectedLine;
    };
    // The text with a zero byte in its name is built with an explicit length of 30, because a
    // string made from the bare literal would end at that byte. The last case holds FF, which is
    // not valid UTF-8.
    const Case cases[] = {
        {"", "error: on line 1: '[' or '{' expected near end of file"},
        {"{\"calling_method_name\":\"call\"", "error: on line 1: '}' expected near end of file"},
        {"{\n\"calling_method_name\":}", "error: on line 2: unexpected token near '}'"},
        {"not json", "error: on line 1: '[' or '{' expected near 'not'"},
        {std::string("{\"calling_method_name\":\"c\0ll\"}", 30), nullptr},
        {"{\"calling_method_name\":\"\xFF\"}", nullptr},
    };
    auto listener = addListener();
    NativeBridge::addCallback("g", "call", listener.get(), &Listener::onMessage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new capture for each case keeps the line count at one. The old one is released first,
        // because otherwise the new capture would be constructed while the old one still existed.
        trace.reset();
        trace = std::make_unique<tulip::testing::TraceCapture>();
        NativeBridge::receive(c.text);
        frames(1);
        auto lines = logLines();
        ASSERT_EQ(lines.size(), 1u);
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(lines[0].rfind("error: on line ", 0), 0u) << lines[0];
        if (c.expectedLine) {
            EXPECT_EQ(lines[0], c.expectedLine);
        }
    }
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(sent.empty());
}

}  // namespace
}  // namespace bridgetest
