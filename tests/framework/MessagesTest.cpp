/*
 * Checks how messages and log lines travel between native code, the scripts and the phone. The Bus
 * tests cover the order of listeners and their removal while a message is being sent. The Logs
 * tests cover the format of lines, dropping repeats by tag, and the way back for engine errors.
 * The Bridge tests boot the app, put a recorder in place of the scripts' delegate and look at both
 * ends. The bus, the delegate and the log tag are static state, so what one step sets is still
 * there for the next.
 */
#include <gmock/gmock.h>

#include "app/DesktopBridge.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/services/LogsManager.h"
#include "framework/services/MessageManager.h"
#include "framework/services/PoolTools.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using Lines = std::vector<std::string>;

/// Writes down what it hears, and may do something on its turn.
struct Listener : IMessgae {
    Listener(Lines& heard, std::string name) : heard(heard), name(std::move(name)) {}

    // The line is written before onTurn runs, so a listener that removes itself is still on record
    // for that turn.
    void receiveMessgae(std::string_view eventName, const Value& datas) override {
        heard.push_back(fmt::format("{} {} {}", name, eventName, datas.isNull() ? "null" : datas.toString()));
        if (onTurn) onTurn();
    }

    // A reference, so that several listeners write into one list and their order across the bus
    // can be checked. The list must outlive them.
    Lines& heard;
    std::string name;
    std::function<void()> onTurn;
};

TEST(Bus, ListenersAreCalledNewestFirstAndOncePerRegistration) {
    Lines heard;
    Listener a(heard, "a"), b(heard, "b");
    MessageManager::registMessage("E", &a);
    MessageManager::registMessage("E", &b);
    // A second registration is not folded into the first: "a" is called twice for one message,
    // once on either side of "b".
    MessageManager::registMessage("E", &a);
    MessageManager::registMessage("F", &b);
    MessageManager::sendMessage("E", Value(3));
    MessageManager::sendMessage("nobody");
    EXPECT_THAT(heard, ElementsAre("a E 3", "b E 3", "a E 3"));

    heard.clear();
    // One removal takes away both registrations of "a" for this event. removeObjEvent below drops
    // "b" from E and F together, so the last two messages reach nobody.
    MessageManager::removeMessage("E", &a);
    MessageManager::sendMessage("E");
    MessageManager::removeObjEvent(&b);
    MessageManager::sendMessage("E");
    MessageManager::sendMessage("F");
    EXPECT_THAT(heard, ElementsAre("b E null"));
}

TEST(Bus, AListenerThatRemovesOthersOrItselfMakesNoneRunTwice) {
    struct Case {
        const char* remover;
        std::vector<const char*> removed;
        Lines heard;
    };
    // The calls run c, b, a. A listener removed before its turn is skipped: when c removes a, only
    // c and b run. Removing one that has already run must not shift the walk: when b removes c,
    // the order is still c, b, a, with b not called again.
    const Case cases[] = {
        {"c", {"a"}, {"c", "b"}},      {"c", {"c"}, {"c", "b", "a"}}, {"b", {"a", "b"}, {"c", "b"}},
        {"b", {"c"}, {"c", "b", "a"}}, {"c", {"a", "b", "c"}, {"c"}},
    };
    for (const Case& test : cases) {
        Lines heard;
        std::map<std::string, std::unique_ptr<Listener>> listeners;
        for (const char* name : {"a", "b", "c"}) {
            listeners[name] = std::make_unique<Listener>(heard, name);
            MessageManager::registMessage("E", listeners[name].get());
        }
        listeners[test.remover]->onTurn = [&] {
            for (const char* removed : test.removed) MessageManager::removeMessage("E", listeners[removed].get());
        };
        MessageManager::sendMessage("E");
        // Keeps just the name, the first letter of the line.
        for (std::string& line : heard) line = line.substr(0, 1);
        EXPECT_THAT(heard, ElementsAreArray(test.heard)) << test.remover;
        MessageManager::onGameDestory();
    }
}

TEST(Bus, ADestroyedListenerLeavesTheBus) {
    Lines heard;
    {
        // Goes out of scope while still registered. Listener declares no destructor, so its base
        // has to take it off the bus, or the message below would go to a dead object.
        Listener gone(heard, "gone");
        MessageManager::registMessage("E", &gone);
    }
    MessageManager::sendMessage("E");
    EXPECT_TRUE(heard.empty());
}

TEST(Logs, LinesHaveTheirPrefixAndSeparatorsAndNullValues) {
    const ConsoleCapture console;
    LogsManager::echo("text", 1, Value(), "b");
    LogsManager::warn("text", 1, Value());
    LogsManager::errorTag("cfgError", "x", 1, Value());
    LogsManager::echo("alone");
    // echo joins its parts with spaces, warn and errorTag with commas, and an empty Value is
    // written as null. An error line appears in both captured lists.
    EXPECT_THAT(console.lines,
                ElementsAre("echo:text 1 null b", "warn:text,1,null", "errorTag:cfgError, msg:x,1,null", "echo:alone"));
    EXPECT_THAT(console.errors, ElementsAre("errorTag:cfgError, msg:x,1,null"));
}

TEST(Logs, ATagLogsTheNextLineOnceUntilTheCacheIsCleared) {
    const ConsoleCapture console;
    const auto logTagged = [](std::string_view tag, std::string_view text) {
        // The tag applies to the next line only and is used up even when that line is dropped.
        // That is why "untagged" gets through right after a dropped repeat.
        LogsManager::tempCullTag = tag;
        LogsManager::warn(text);
    };
    logTagged("t", "first");
    logTagged("t", "again");
    LogsManager::warn("untagged");  // the used tag was still reset
    logTagged("u", "other tag");
    // The tags already seen go with the pools' cache, so "t" may log once more.
    PoolTools::clearAllCache();
    logTagged("t", "after a restart");
    EXPECT_THAT(console.lines, ElementsAre("warn:first", "warn:untagged", "warn:other tag", "warn:after a restart"));
}

TEST(Logs, TheEngineErrorsComeBackAsSystemErrorsButNotTheLogsOwnLines) {
    const ConsoleCapture console;
    LogsManager::listenToEngineErrors();
    Console::exception("the engine broke");
    Console::error("an engine error");
    Console::warn("a warning");
    LogsManager::errorTag("cfgError", "ours");
    // An engine error is followed by a copy tagged sysError, while a warning is not copied. The
    // log's own error line reaches the same console and must not be copied, or it would keep
    // logging itself.
    EXPECT_THAT(console.errors,
                ElementsAre("the engine broke", "errorTag:sysError, msg:the engine broke", "an engine error",
                            "errorTag:sysError, msg:an engine error", "errorTag:cfgError, msg:ours"));
}

class Bridge : public AppFixture {
protected:
    void SetUp() override {
        // Comes first, so that the recorder is set on a booted app and the phone's messages from
        // booting are cleared away. Tests then see only what they caused.
        boot();
        MessageManager::tsDelegate = [this](const std::string& name, const OptionalText& data) {
            heard.push_back(name + " " + data.value_or("none"));
        };
        phone().received.clear();
    }

    Lines heard;
};

TEST_F(Bridge, StartUpToldThePhoneThatLoadingEnded) {
    start();
    ASSERT_FALSE(phone().received.empty());
    EXPECT_EQ(phone().received.front(), R"({"event":"ENGINE_LOADING_END","params":null})");
}

TEST_F(Bridge, TheScriptsParametersReachThePhoneAsJson) {
    runScript(R"(
        import { MessageManager } from "native";
        MessageManager.callNative("A", "");
        MessageManager.callNative("B", null);
        MessageManager.callNative("C", '{"n":1,"s":"x"}');
        MessageManager.callNative("D", '"text"');)");
    EXPECT_THAT(phone().received,
                ElementsAre(R"({"event":"A","params":null})", R"({"event":"B","params":null})",
                            R"({"event":"C","params":{"n":1,"s":"x"}})", R"({"event":"D","params":"text"})"));
}

TEST_F(Bridge, MalformedParametersForThePhoneAreLoggedAndDropped) {
    // The text is parsed before anything is sent, so the phone gets no half-made message, just an
    // error in the log.
    MessageManager::callNative("A", "{broken");
    EXPECT_TRUE(phone().received.empty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Malformed")));
}

TEST_F(Bridge, ThePhonesMessagesReachTheBusAndTheScriptsWithParamsAsJsonText) {
    Lines bus;
    Listener listener(bus, "native");
    MessageManager::registMessage("P", &listener);
    phone().send("P", Json::object({{"k", 1}}));
    phone().send("P", "text");
    phone().send("P");
    // An envelope without an event name reaches neither the bus nor the scripts.
    phone().sendEnvelope(R"({"params": 1})");
    // The phone's messages are looked for only after a frame has run. The text parameter keeps its
    // quotes, as parameters arrive as JSON text.
    frames(1);
    EXPECT_THAT(heard, ElementsAre(R"(P {"k":1})", R"(P "text")", "P null"));
    EXPECT_THAT(bus, ElementsAre(R"(native P {"k":1})", R"(native P "text")", "native P null"));
}

TEST_F(Bridge, AMalformedMessageFromThePhoneIsLoggedAndDropped) {
    phone().sendEnvelope("{\"event\": \"P\", ");
    // A good message sent after the broken one shows that the failure does not hold up those
    // behind it.
    phone().send("after");
    frames(1);
    EXPECT_THAT(heard, ElementsAre("after null"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Malformed")));
}

TEST_F(Bridge, TheScriptsSendOnTheBusAndLogWhatTheySend) {
    Lines bus;
    Listener listener(bus, "native");
    MessageManager::registMessage("S", &listener);
    runScript(R"(
        import { MessageManager } from "native";
        MessageManager.receiveTS("S", "payload");
        MessageManager.receiveTS("S", null);)");
    // The payload passes through unchanged, without the quotes that a phone message's text would
    // have.
    EXPECT_THAT(bus, ElementsAre("native S payload", "native S null"));
    EXPECT_EQ(countLogged("echo:接收消息 S_payload"), 1);
}

TEST_F(Bridge, NativeCallsReachTheScriptsDelegate) {
    MessageManager::callTs("T", "text");
    MessageManager::callTs("T", std::nullopt);
    // The Json is turned into text first, as the delegate takes text only. Without data it gets no
    // value rather than the text "null".
    MessageManager::callTsByJsData("J", Json::object({{"a", Json::array({1, 2})}}));
    MessageManager::callTsByJsData("J");
    EXPECT_THAT(heard, ElementsAre("T text", "T none", R"(J {"a":[1,2]})", "J none"));
}

TEST_F(Bridge, WithAScriptEnvironmentLinesGoToTheScriptsLogger) {
    runScript(R"(
        import { MessageManager } from "native";
        globalThis.logged = [];
        MessageManager.tsLogAction = (type, line, tag) => logged.push([type, line, tag]);)");
    LogsManager::echo("e", 1);
    LogsManager::errorTag("cfgError", "x");
    // The logger receives the kind, the finished line with its prefix, and the tag, which is empty
    // for a line without one.
    EXPECT_EQ(evaluate("logged"), R"([["echo","echo:e 1",""],["error","errorTag:cfgError, msg:x","cfgError"]])");
    takeErrors();

    runScript(R"(
        import { MessageManager } from "native";
        MessageManager.tsLogAction = null;)");
    LogsManager::echo("plain");
    // With the script logger set to null, the line goes to the console again. The first "echo:"
    // here is the kind of the logged entry, the second the line's own prefix.
    EXPECT_EQ(countLogged("echo:echo:plain"), 1);
}

TEST_F(Bridge, AScriptLoggerThatWritesErrorsToTheConsoleDoesNotFeedThemBack) {
    runScript(R"(
        import { MessageManager } from "native";
        MessageManager.tsLogAction = (type, line) => console.error(line);)");
    LogsManager::errorTag("cfgError", "x");
    EXPECT_EQ(countLogged("errorTag:cfgError, msg:x"), 1);
    EXPECT_EQ(countLogged("sysError"), 0);
    takeErrors();
}

TEST_F(Bridge, AThrowingScriptLoggerEndsWithoutFeedingItself) {
    runScript(R"(
        import { MessageManager } from "native";
        globalThis.calls = 0;
        MessageManager.tsLogAction = () => { ++calls; throw new Error("logger down"); };)");
    LogsManager::errorTag("cfgError", "x");
    LogsManager::echo("y");
    // Two lines, two calls: the exception from the first is reported without going through the
    // logger again, and the logger stays in place for the second.
    EXPECT_EQ(evaluate("calls"), "2");
    const Lines errors = takeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("logger down")));
    EXPECT_EQ(countLogged("sysError"), 0);
}

}  // namespace
}  // namespace cb
