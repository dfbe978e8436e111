#include <thread>

#include <gmock/gmock.h>

#include "engine/core/Clock.h"
#include "engine/core/ScopedValue.h"
#include "framework/resources/ResourceManager.h"
#include "platform/socket/WebSocketExpand.h"
#include "support/AppFixture.h"
#include "support/LoopbackServer.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* key = "0123456789abcdef";

/// How game_server.py answers.
enum Opcode {
    Echo,
    InFragments,
    Dynamic,
    Plain,
    Close,
    CutId,
    Huge,
    NotBase64,
    CloseMidway,
    ThenUnaskedAndPing,
    DidPongCome,
    ThenUnaskedAndClose
};

class WebSocketClient : public AppFixture {
protected:
    WebSocketClient() { setenv("SSL_CERT_FILE", (certificates().path() / "trusted.pem").c_str(), 1); }

    void TearDown() override {
        EXPECT_EQ(countLogged(key), 0);
        AppFixture::TearDown();
    }

    std::string urlOf(std::string_view start, std::string_view port, std::string_view path = "/game?v=1") const {
        return fmt::format("{}:{}{}", start, server.greeting[port].asInt(), path);
    }

    /// Gives the first callback.
    std::string connect(const std::string& url) {
        const auto recordAs = [this](std::string kind) -> OnWSBack {
            return [this, kind](const OptionalText& text) { heard.push_back(kind + " " + text.value_or("null")); };
        };
        client = WebSocketExpand::create(url, key, recordAs("open"), recordAs("message"), recordAs("close"),
                                         recordAs("error"));
        return next();
    }

    std::string ask(Opcode opcode, const std::string& text = "hi") {
        client->sendRequest(text, "ab", opcode, 0, 7, 2);
        return next();
    }

    /// The first callback not taken yet. Counts the frames that it waited in `waited`.
    std::string next() {
        for (waited = 0; waited < 30000 && heard.empty(); ++waited) waitAFrame();
        if (heard.empty()) return "nothing";
        const std::string first = heard.front();
        heard.erase(heard.begin());
        return first;
    }

    void waitForUnasked(int count) {
        for (int frame = 0; frame < 30000 && countLogged("___onemssage") < count; ++frame) waitAFrame();
        EXPECT_EQ(countLogged("___onemssage"), count);
    }

    static void waitAFrame() {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames();
    }

    /// One for the whole process: the client reads its trust store once, with the first secure connection.
    static const TemporaryFolder& certificates() {
        static const TemporaryFolder folder;
        return folder;
    }

    // A frame moves the virtual clock on by 1/60 s however long it took, and on a busy machine connecting takes
    // more frames than the usual time-out allows.
    const ScopedValue<double> patience{WebSocketExpand::connectTimeoutMs, 60'000};
    LoopbackServer server{"tests/platform/game_server.py", {certificates().path()}};
    std::shared_ptr<WebSocketExpand> client;
    std::vector<std::string> heard;
    int waited = 0;
};

TEST_F(WebSocketClient, ExchangesEncryptedFramesPlainAndOverTls) {
    for (const std::string& url : {urlOf("ws://127.0.0.1", "plain"), urlOf("wss://localhost", "trusted")}) {
        ASSERT_EQ(connect(url), "open 1");
        EXPECT_EQ(ask(Dynamic, "车"), "message 0b020000000000000007000000026162 车");
        const std::string longText(20000, 'x');
        EXPECT_EQ(ask(InFragments, longText), "message 0c010000000000000007000000026162 " + longText);
        EXPECT_EQ(ask(Plain), "message ");
        EXPECT_EQ(ask(Echo), "message 2000000000000000000700000002 ");
        EXPECT_THROW(ask(Echo, ""), std::invalid_argument);
    }
}

TEST_F(WebSocketClient, RefusesWhatItCannotTrustOrSpeak) {
    for (const std::string& url : {urlOf("wss://localhost", "stranger"), urlOf("wss://127.0.0.1", "trusted"),
                                   urlOf("http://127.0.0.1", "plain"), std::string("ws://127.0.0.1:1")}) {
        EXPECT_EQ(connect(url), "close notopen") << url;
    }
    EXPECT_EQ(countLogged("certificate verify failed"), 2);
    WebSocketExpand::create("no address", key, {}, {}, {}, {});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("invalid URI")));
}

TEST_F(WebSocketClient, GivesUpOnAServerThatNeverOpensTheConnection) {
    // The silent server takes the connection and reads: plainly it never answers the upgrade, and over TLS it never
    // begins the handshake.
    const std::pair<std::string, double> cases[] = {{urlOf("ws://127.0.0.1", "silent"), 10'000},
                                                    {urlOf("wss://localhost", "silent"), 2500}};
    for (const auto& [url, timeoutMs] : cases) {
        const ScopedValue setting(WebSocketExpand::connectTimeoutMs, timeoutMs);
        EXPECT_EQ(connect(url), "close notopen") << url;
        EXPECT_NEAR(waited * 1000.0 / 60, timeoutMs, 20) << url;
        EXPECT_EQ(countLogged(fmt::format("no open connection after {} ms", timeoutMs)), 1) << url;
        EXPECT_EQ(client->status, WebSocketExpand::statusFinished);
    }
}

TEST_F(WebSocketClient, GivesUpInTimeOnTheRealClockToo) {
    Clock::useRealTime();  // as in a window; the next start goes back to virtual time
    const ScopedValue setting(WebSocketExpand::connectTimeoutMs, 500.0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(connect(urlOf("ws://127.0.0.1", "silent")), "close notopen");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // A busy machine may only make it later; one that never gives up is caught by `next`, which stops waiting.
    EXPECT_GE(took.count(), 500);
}

TEST_F(WebSocketClient, LetsAMessageThatCameUnaskedGoAndKeepsListening) {
    // Spoken to first, it lets that go, and the first request gets its own answer.
    ASSERT_EQ(connect(urlOf("ws://127.0.0.1", "plain", "/unasked")), "open 1");
    waitForUnasked(1);
    EXPECT_THAT(ask(Echo, "mine"), EndsWith(" mine"));

    // A ping after an unasked message is answered, and a close after one is seen without a request.
    EXPECT_THAT(ask(ThenUnaskedAndPing), EndsWith(" hi"));
    waitForUnasked(2);
    EXPECT_EQ(ask(DidPongCome), "message pong");
    EXPECT_THAT(ask(ThenUnaskedAndClose), EndsWith(" hi"));
    EXPECT_EQ(next(), "close closed");
    EXPECT_EQ(countLogged("___onemssage"), 3);
    EXPECT_EQ(client->status, WebSocketExpand::statusFinished);
}

TEST_F(WebSocketClient, ABadResponseOrACloseFinishesItOnce) {
    const std::pair<Opcode, const char*> cases[] = {{Close, "close closed"},
                                                    {CloseMidway, "close closed"},
                                                    {CutId, "error "},
                                                    {Huge, "error "},
                                                    {NotBase64, "error "}};
    for (const auto& [opcode, outcome] : cases) {
        connect(urlOf("ws://127.0.0.1", "plain"));
        EXPECT_THAT(ask(opcode), StartsWith(outcome)) << opcode;
        EXPECT_EQ(client->status, WebSocketExpand::statusFinished);
        client->sendRequest("one", "", Close, 0, 0, 0);
        client->sendRequest("too many", "", Close, 0, 0, 0);
        EXPECT_THAT(heard, IsEmpty());
    }
}

TEST_F(WebSocketClient, ReconnectingAndRestartingDropThePendingRequestSilently) {
    connect(urlOf("ws://127.0.0.1", "plain"));
    client->sendRequest("old", "ab", Echo, 0, 0, 2);
    client->Connect();
    EXPECT_EQ(next(), "open 1");
    EXPECT_THAT(ask(Echo, "new"), testing::EndsWith("new"));

    client->sendRequest("last", "ab", Echo, 0, 0, 2);
    const Handle<WebSocketExpand> released = std::exchange(client, nullptr).get();
    ResourceManager::Instance().restartGame();
    frames(5);
    EXPECT_FALSE(released);
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(WebSocketClient, ScriptsUseIt) {
    runScript(fmt::format(R"(import {{ WebSocketExpand }} from "native";
        const client = new WebSocketExpand("{}", "{}", () => client.sendRequest("ping", "", 0, 0, 0, 0),
                                           (text) => console.log("heard " + text), null, null);)",
                          urlOf("ws://127.0.0.1", "plain"), key));
    for (int frame = 0; frame < 30000 && !countLogged("heard "); ++frame) waitAFrame();
    EXPECT_EQ(countLogged("heard 0b00000000000000000000000000 ping"), 1);
}

}  // namespace
}  // namespace cb
