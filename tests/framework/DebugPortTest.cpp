/*
 * Starts the packed game as a child process and speaks to its debugger port over a plain loopback
 * socket, in the Debug Adapter Protocol's framing: a Content-Length header, a blank line, then
 * JSON. A test takes a port number from freeLoopbackPort, starts the game, and polls with
 * connectTo until something accepts or the game ends. The process id in `child` ties these steps
 * together, and TearDown uses it to end the game.
 */
#include <chrono>
#include <csignal>
#include <thread>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/TemporaryFolder.h"
#include "engine/core/Json.h"
#include "support/AppFixture.h"
#include "support/GameProcess.h"

namespace cb {
namespace {

using Clock = std::chrono::steady_clock;

/// The packed test game, started as the program itself, with or without a debugger port.
class DebugPortTest : public AppFixture {
protected:
    // The guard matters because kill(0, ...) would signal the test's own process group. waitpid
    // then reaps the game, so it is gone before `writable` is destroyed.
    void TearDown() override {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        AppFixture::TearDown();
    }

    void startGame(std::optional<int> port, int frames) {
        std::vector<std::string> extra;
        if (port) extra = {"--debug-port", std::to_string(*port)};
        child = cb::startGame(dataFolder(), writable.path(), frames, extra);
        ASSERT_GT(child, 0);
    }

    // WNOHANG makes waitpid return 0 while the game still runs. Once it has ended, the first call
    // reaps it and later ones return -1, and both read as not running.
    bool isRunning() const { return waitpid(child, nullptr, WNOHANG) == 0; }

    // Binding to port 0 lets the kernel choose a free port, which getsockname reads back. The
    // probe is closed so that the game can bind the number itself.
    static int freeLoopbackPort() {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        bind(probe, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }

    /// A connected socket, or -1 once the game has ended or `patience` ran out.
    int connectTo(int port, std::chrono::seconds patience) const {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        for (const auto until = Clock::now() + patience; Clock::now() < until && isRunning();) {
            // A fresh socket per try, since POSIX leaves a socket's state unspecified after a
            // failed connect.
            const int client = socket(AF_INET, SOCK_STREAM, 0);
            if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return client;
            close(client);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    // Doubled braces are fmt's escape for single ones. For "initialize" the body is 64 bytes long,
    // so the header says 64.
    static void send(int client, std::string_view command) {
        const std::string body =
            fmt::format(R"({{"seq":1,"type":"request","command":"{}","arguments":{{}}}})", command);
        const std::string message = fmt::format("Content-Length: {}\r\n\r\n{}", body.size(), body);
        ::send(client, message.data(), message.size(), MSG_NOSIGNAL);
    }

    // Reads the header byte by byte so that none of the body is swallowed with it. A closed or
    // timed-out socket gives a null Json.
    static Json read(int client) {
        std::string header;
        for (char byte = 0; !header.ends_with("\r\n\r\n"); header += byte) {
            if (recv(client, &byte, 1, 0) != 1) return {};
        }
        std::string body(std::stoul(header.substr(header.find(':') + 1)), '\0');
        // MSG_WAITALL waits for the whole body even when it arrives in several segments.
        recv(client, body.data(), body.size(), MSG_WAITALL);
        return Json::parse(body);
    }

    TemporaryFolder writable;
    pid_t child = 0;
};

TEST_F(DebugPortTest, TheGameListensForAnEditorOnTheLoopbackPortItWasGiven) {
    const int port = freeLoopbackPort();
    // So many frames that the game does not end by itself during the conversation.
    startGame(port, 1'000'000'000);
    const int editor = connectTo(port, std::chrono::seconds(60));
    ASSERT_GE(editor, 0) << "nothing listened on port " << port;
    const timeval patience{.tv_sec = 30};
    // Makes a silent game fail the read instead of hanging the test.
    setsockopt(editor, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);

    send(editor, "initialize");
    const Json answer = read(editor);
    EXPECT_EQ(answer["command"].asString(), "initialize");
    EXPECT_TRUE(answer["success"].asBool());
    EXPECT_EQ(read(editor)["event"].asString(), "initialized");
    send(editor, "threads");
    EXPECT_EQ(read(editor)["body"]["threads"][0]["name"].asString(), "scripts");
    close(editor);
}

TEST_F(DebugPortTest, WithoutAPortNothingListens) {
    const int port = freeLoopbackPort();
    // Here the game must end by itself: connectTo then gives up early with -1.
    startGame(std::nullopt, 600);
    EXPECT_EQ(connectTo(port, std::chrono::seconds(60)), -1);
}

}  // namespace
}  // namespace cb
