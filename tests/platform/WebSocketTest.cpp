#include <thread>

#include <gmock/gmock.h>

#include "framework/resources/ResourceManager.h"
#include "platform/socket/WebSocketExpand.h"
#include "support/AppFixture.h"
#include "support/LoopbackServer.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* key = "0123456789abcdef";

/// How game_server.py answers.
enum Opcode { Echo, InFragments, Dynamic, Plain, Close, CutId, Huge, NotBase64, CloseMidway };

class WebSocketClient : public AppFixture {
protected:
    WebSocketClient() { setenv("SSL_CERT_FILE", (certificates().path() / "trusted.pem").c_str(), 1); }

    void TearDown() override {
        EXPECT_EQ(countLogged(key), 0);
        AppFixture::TearDown();
    }

    std::string urlOf(std::string_view start, std::string_view port) const {
        return fmt::format("{}:{}/game?v=1", start, server.greeting[port].asInt());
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

    std::string next() {
        for (int frame = 0; frame < 30000 && heard.empty(); ++frame) waitAFrame();
        return heard.empty() ? "nothing" : std::exchange(heard, {}).front();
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

    LoopbackServer server{"tests/platform/game_server.py", {certificates().path()}};
    std::shared_ptr<WebSocketExpand> client;
    std::vector<std::string> heard;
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
