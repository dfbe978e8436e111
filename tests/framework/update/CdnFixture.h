#pragma once

#include <chrono>
#include <thread>

#include <fmt/format.h>

#include "app/TemporaryFolder.h"
#include "engine/core/Files.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "framework/net/HttpRequestExpand.h"
#include "support/AppFixture.h"
#include "support/LoopbackServer.h"

namespace cb {

/// The game, and a CDN on loopback that answers as `setRules` says (see cdn_server.py).
class CdnFixture : public AppFixture {
protected:
    CdnFixture() {
        setenv("SSL_CERT_FILE", (served.path() / "trusted.pem").c_str(), 1);
        HttpRequestExpand::downloadTimeoutMs = 400;
    }

    int port(std::string_view kind = "plain") const { return server.greeting[kind].asInt(); }
    std::string urlOf(std::string_view path, std::string_view kind = "plain",
                      std::string_view host = "127.0.0.1") const {
        return fmt::format("{}://{}:{}/test/{}", kind == "plain" ? "http" : "https", host, port(kind), path);
    }

    /// {piece of a path: [answer, ...]}: the requests whose path holds the piece get the answers in turn.
    void setRules(const Json& rules) const {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a new stamp on the file
        ASSERT_TRUE(writeFile(served.path() / "rules.json", rules.dump()));
    }

    /// "path answer" for each request so far.
    std::vector<std::string> requests() const { return linesOf(served.path() / "requests.log"); }
    void forgetRequests() const { std::filesystem::remove(served.path() / "requests.log"); }
    /// The most requests that were ever in flight at once.
    int mostAtOnce() const { return parseInt(readFile(served.path() / "most.txt").value_or("0")).value_or(0); }

    /// Runs frames, each a little apart, until the condition holds or some seconds have passed.
    template <class Condition>
    static bool waitFor(Condition holds, double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!holds() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            frames();
        }
        return holds();
    }

    TemporaryFolder served;
    LoopbackServer server{"tests/framework/update/cdn_server.py", {served.path()}};

    /// Of a text file; none when it is missing.
    static std::vector<std::string> linesOf(const std::filesystem::path& file) {
        std::string text = readFile(file).value_or("");
        if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
        std::vector<std::string> lines = split(text, "\n");
        std::erase_if(lines, [](const std::string& line) { return trim(line).empty(); });
        for (std::string& line : lines) line = std::string(trim(line));
        return lines;
    }
};

}  // namespace cb
