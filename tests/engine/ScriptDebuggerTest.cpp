/*
 * Talks to the script debugger over a real socket, as an editor would. The session runs on a
 * second thread with blocking reads, while the calling thread ticks the environment and calls the
 * script's frame function until the session is over. Requests and events are JSON messages behind
 * a Content-Length header, read in the order they arrive. A paused script holds the calling
 * thread, so a session has to let the scripts run on or hang up before the test can finish.
 */
#include <atomic>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/script/Binder.h"
#include "engine/script/ScriptEnvironment.h"
#include "support/ConsoleCapture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr std::string_view gameSource = R"(import { Game } from "game";
function damage(hit) {
    const total = hit.base * 2;
    return total;
}
Game.onFrame = () => {
    let dealt = damage({ base: 21 });
    Game.dealt = dealt;
};)";

Delegate<void()> onFrame;
int dealt = 0;

/// The editor's side. It blocks, so it runs on a thread of its own.
class Editor {
public:
    explicit Editor(sockaddr_in address) : _socket(socket(AF_INET, SOCK_STREAM, 0)) {
        // After 30 seconds without data recv gives up, so a game that stays silent makes read()
        // return null instead of hanging the test.
        const timeval patience{.tv_sec = 30};
        setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        EXPECT_EQ(connect(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    Editor(const Editor&) = delete;
    ~Editor() { close(_socket); }

    void write(std::string_view bytes) const { send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// Null once the game has hung up.
    Json read() const {
        std::string text;
        // Byte by byte, so that nothing of the body is taken with the header. From
        // "Content-Length: 52" stoi skips the space and stops at the line's end.
        for (char byte = 0; !text.ends_with("\r\n\r\n"); text += byte) {
            if (recv(_socket, &byte, 1, 0) != 1) return {};
        }
        text.resize(std::stoi(text.substr(text.find(':') + 1)));
        recv(_socket, text.data(), text.size(), MSG_WAITALL);
        return Json::parse(text);
    }

    /// The response's body, or its message for a failure.
    Json ask(std::string_view command, std::string_view arguments = "{}") const {
        const auto text =
            fmt::format(R"({{"seq":1,"type":"request","command":"{}","arguments":{}}})", command, arguments);
        write(fmt::format("Content-Length: {}\r\n\r\n{}", text.size(), text));
        // The next message is taken for the response, so an event that is due has to be read
        // before asking again.
        const Json response = read();
        return response[response["success"].asBool() ? "body" : "message"];
    }

    /// Waits for the scripts to stop, and tells where.
    std::string stop() const {
        EXPECT_EQ(read()["event"].asString(), "stopped");
        const Json top = ask("stackTrace")["stackFrames"][0];
        return top["source"]["name"].asString() + ":" + top["line"].asString();
    }

    Json open(const Json& expandable) const {
        return ask("variables",
                   Json::object({{"variablesReference", expandable["variablesReference"]}}).dump())["variables"];
    }

private:
    int _socket;
};

sockaddr_in freeLoopbackAddress() {
    // Port 0 lets the system pick a free one, which getsockname tells; the probe is closed to let
    // the debugger listen there.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&address), length), 0);
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return address;
}

/// Runs the game's frames while `session` talks to its debugger.
void debug(FunctionRef<void(sockaddr_in)> session) {
    ScriptModule::named("game").statics("Game").staticField("onFrame", &onFrame).staticField("dealt", &dealt);
    const sockaddr_in address = freeLoopbackAddress();
    ScriptEnvironment environment(nullptr, ntohs(address.sin_port));
    environment.runSource("rules/damage.js", gameSource);

    std::atomic<bool> isOver = false;
    // Declared last, so it is joined before the flag and the environment it works with are gone.
    const std::jthread editor([&] {
        session(address);
        isOver = true;
    });
    while (!isOver) {
        environment.tick();
        onFrame();
    }
}

TEST(ScriptDebugger, StopsAtABreakpointShowsVariablesStepsAndGoesOn) {
    const ConsoleCapture console;
    debug([](sockaddr_in address) {
        const Editor editor(address);
        editor.ask("initialize");
        EXPECT_EQ(editor.read()["event"].asString(), "initialized");
        const Json set = editor.ask("setBreakpoints", R"({"source": {"path": "/game/rules/damage.js"},
                                                          "breakpoints": [{"line": 7}, {"line": 99}]})");
        EXPECT_EQ(set.dump(), R"({"breakpoints":[{"line":7,"verified":true},{"line":99,"verified":false}]})");
        std::vector<std::string> stops{editor.stop()};
        for (const char* step : {"stepIn", "next"}) {
            editor.ask(step);
            stops.push_back(editor.stop());
        }

        const Json locals = editor.open(editor.ask("scopes", R"({"frameId": 0})")["scopes"][0]);
        std::map<std::string, Json> byName;
        for (const Json local : locals) byName[local["name"].asString()] = local;
        EXPECT_EQ(byName["total"]["value"].asString(), "42");
        EXPECT_EQ(editor.open(byName["hit"])[0]["value"].asString(), "21");
        EXPECT_EQ(editor.ask("evaluate", R"({"expression": "total += 1"})")["result"].asString(), "43");
        EXPECT_THAT(editor.ask("evaluate", R"({"expression": "absent"})").asString(), HasSubstr("not defined"));

        editor.ask("stepOut");
        stops.push_back(editor.stop());
        editor.ask("continue");
        stops.push_back(editor.stop());
        EXPECT_EQ(editor.ask("evaluate", R"({"expression": "Game.dealt"})")["result"].asString(), "43");
        EXPECT_THAT(stops, ElementsAre("rules/damage.js:7", "rules/damage.js:3", "rules/damage.js:4",
                                       "rules/damage.js:8", "rules/damage.js:7"));
        // The editor goes away with the scripts still paused.
    });
    // Hanging up lets the paused frame go on; it computes afresh and overwrites the 43.
    EXPECT_EQ(dealt, 42);
    EXPECT_THAT(console.errors, testing::IsEmpty());
}

TEST(ScriptDebugger, DropsAClientThatSpeaksSomethingElseAndTakesTheNext) {
    debug([](sockaddr_in address) {
        const Editor browser(address);
        // The second line alone would pass for the header of a 2-byte message, but the request
        // line before it does not belong, and the game hangs up.
        browser.write("POST / HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
        EXPECT_TRUE(browser.read().isNull());

        const Editor editor(address);
        editor.ask("initialize");
        editor.read();
        editor.ask("pause");
        EXPECT_EQ(editor.stop(), "rules/damage.js:7");
        editor.ask("disconnect");
    });
}

}  // namespace
}  // namespace cb
