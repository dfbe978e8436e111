/*
 * Sends requests through `HttpRequestExpand` to a local server and checks what reaches it and what
 * the callbacks hear. Text requests go through `ask`, which waits for the one answer, and
 * downloads through `download`, which counts successes and failures in the fixture. Downloads
 * share the static lists of `HttpRequestManager`, ten running and the rest queued, so several
 * tests look at those lists directly. Tests that provoke error lines take them with `takeErrors`
 * and compare or drop them.
 */
#include <gmock/gmock.h>

#include "framework/net/HttpRequestManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/update/CdnFixture.h"

namespace cb {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class HttpRequests : public CdnFixture {
protected:
    /// Gives "text" or "error" and what came with it, once the request is over.
    std::string ask(const std::string& url, const std::string& method = "get", const std::string& body = "",
                    const std::string& head = "", const std::string& headKey = "") {
        // Both callbacks write here by reference, with the key in front: an answer "hi" becomes "k
        // text hi". It stays empty until one of them is called, and is returned empty if the wait
        // runs out.
        std::string heard;
        const auto request = std::make_shared<HttpRequestExpand>();
        request->requestHttp(
            url, method, body, [&](const std::string& text, const std::string& key) { heard = key + " text " + text; },
            [&](const std::string& error, const std::string& key) { heard = key + " error " + error; }, "k", head,
            headKey);
        EXPECT_TRUE(waitFor([&] { return !heard.empty(); }));
        return heard;
    }

    /// A download that counts how it ends.
    std::shared_ptr<HttpRequestExpand> download(const std::string& url, int maxTries = 1) {
        const auto request = std::make_shared<HttpRequestExpand>();
        // Counts the retries after the first try: with 1, a download that keeps failing is tried
        // twice and then adds one to `failed`.
        request->maxTryLoadCount = maxTries;
        request->downLoadFile(
            url, [this](const std::shared_ptr<HttpRequest>&, const std::string&) { ++succeeded; }, {},
            [this](const std::string&, const std::string&) { ++failed; }, "", "");
        return request;
    }

    void SetUp() override {
        AppFixture::SetUp();
        // A known length, which the tests compare with what arrives.
        ASSERT_TRUE(writeFile(served.path() / "file.bin", std::string(3000, 'x')));
    }

    void TearDown() override {
        // `ScriptsUseIt` changes this static, and later tests need the usual value.
        HttpRequestExpand::progressIntervalMs = usualProgressMs;
        CdnFixture::TearDown();
    }

    // Read when the fixture is built, which is before the body of the test can change it.
    const int usualProgressMs = HttpRequestExpand::progressIntervalMs;

    int succeeded = 0;
    int failed = 0;
};

TEST_F(HttpRequests, TextRequestsSendTheirMethodHeadersAndBody) {
    setRules(Json::object({{"echo", Json::array({"echo"})}}));
    struct Case {
        std::string method, body, sentMethod;
    };
    // Just the lower-case "get" is sent as GET, with or without a body; "GET" goes out as a POST.
    // The last body is not ASCII and has to arrive unchanged.
    for (const Case& c : {Case{"get", "", "GET"}, Case{"get", "{\"a\":1}", "GET"}, Case{"GET", "", "POST"},
                          Case{"post", "车", "POST"}}) {
        const std::string heard = ask(urlOf("echo"), c.method, c.body, "token 7", "X-Token");
        ASSERT_THAT(heard, StartsWith("k text ")) << c.method;
        // Skips "k text ", which is 7 characters long.
        const Json said = Json::parse(heard.substr(7));
        EXPECT_EQ(said["method"].asString(), c.sentMethod) << c.method;
        EXPECT_EQ(said["body"].asString(), c.body);
        EXPECT_EQ(said["headers"]["Accept-Language"].asString(), "zh-CN,zh;q=0.9");
        EXPECT_EQ(said["headers"]["X-Token"].asString(), "token 7");
    }
}

// The callback hears the status alone, while the log also holds the body of the answer. One
// request at the server shows that text requests are not tried again.
TEST_F(HttpRequests, AFailedTextRequestIsLoggedAndReportedOnce) {
    setRules(Json::object({{"down", Json::array({"500"})}}));
    EXPECT_EQ(ask(urlOf("down")), "k error HTTP 500");
    EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("httperror"), HasSubstr("HTTP 500\ndown for a while"))));
    EXPECT_EQ(requests().size(), 1);
}

TEST_F(HttpRequests, AHeaderWithALineBreakIsRefusedAndNothingIsSent) {
    // A break in the value, as CR LF or as a bare LF, a break in the name, and a value without a
    // name.
    for (const auto& [head, key] :
         {std::pair{"a\r\nX-Evil: 1", "X-Token"}, {"a\nb", "X-Token"}, {"a", "X-T\r\nB"}, {"a", ""}}) {
        EXPECT_THAT(ask(urlOf("echo"), "get", "", head, key), StartsWith("k error ")) << key;
        EXPECT_THAT(ask(urlOf("echo"), "post", "", head, key), StartsWith("k error ")) << key;
    }
    takeErrors();
    // The refusal has to come before sending, so the server must not have seen a single request.
    EXPECT_THAT(requests(), IsEmpty());
}

TEST_F(HttpRequests, OnlyHttpAndHttpsAreSpokenAndCertificatesAndHostsAreChecked) {
    setRules(Json::object({{"to-http", Json::array({"redirect:" + urlOf("file.bin")})},
                           {"to-file", Json::array({"redirect:file:///etc/hostname"})},
                           {"to-ftp", Json::array({"redirect:ftp://127.0.0.1:" + std::to_string(port()) + "/"})}}));
    EXPECT_EQ(ask(urlOf("to-http")), "k text " + std::string(3000, 'x'));
    // The certificate is valid for "localhost". The same server asked for by its number fails
    // below, and so does the certificate of a stranger.
    EXPECT_EQ(ask(urlOf("file.bin", "trusted", "localhost")), "k text " + std::string(3000, 'x'));
    // A redirect must not lead to a scheme that is refused when asked for directly, so both ways
    // are tried.
    for (const std::string& url :
         {urlOf("to-file"), urlOf("to-ftp"), std::string("file:///etc/hostname"),
          "ftp://127.0.0.1:" + std::to_string(port()) + "/", "gopher://127.0.0.1:" + std::to_string(port()) + "/",
          urlOf("file.bin", "stranger", "localhost"), urlOf("file.bin", "trusted", "127.0.0.1")}) {
        EXPECT_THAT(ask(url), StartsWith("k error ")) << url;
    }
    takeErrors();
    EXPECT_EQ(requests().size(), 5);  // the three redirects, the page that one led to, and the trusted one
}

TEST_F(HttpRequests, AtMostTenDownloadsRunAtOnceAndTheOthersWaitInOrder) {
    setRules(Json::object({{"file.bin", Json::array({"slow"})}}));
    std::vector<std::shared_ptr<HttpRequestExpand>> all;
    for (int i = 0; i < 25; ++i) all.push_back(download(urlOf("file.bin")));
    EXPECT_EQ(HttpRequestManager::_currentLoadArr.size(), 10);
    // Ten run, so the eleventh, at index 10, is the next in line.
    EXPECT_EQ(HttpRequestManager::_cacheLoadArr.front(), all[10]);
    ASSERT_TRUE(waitFor([&] {
        // Checked at every poll, as the limit must also hold each time a finished download makes
        // room for the next.
        EXPECT_LE(HttpRequestManager::_currentLoadArr.size(), 10);
        return succeeded == 25;
    }));
    // The server sees as many as the client lets run, unless one ended before the last of them arrived.
    EXPECT_LE(mostAtOnce(), 10);
    EXPECT_GT(mostAtOnce(), 5);
    EXPECT_THAT(HttpRequestManager::_currentLoadArr, IsEmpty());
}

// A place that is not given up would block the queue for good once ten were lost.
TEST_F(HttpRequests, EveryWayADownloadEndsGivesUpItsPlace) {
    setRules(Json::object({{"slow", Json::array({"slow"})}, {"down", Json::array({"500"})}}));
    // Failures, a callback that raises, a failed save, and being destroyed while running or waiting.
    auto failing = download(urlOf("down"), 0);
    const auto raising = std::make_shared<HttpRequestExpand>();
    raising->downLoadFile(
        urlOf("file.bin"),
        [](const std::shared_ptr<HttpRequest>&, const std::string&) { throw std::runtime_error("no"); }, {}, {}, "",
        "");
    const auto unsaved = std::make_shared<HttpRequestExpand>();
    // One retry, so a failed save is reported after the second try.
    unsaved->maxTryLoadCount = 1;
    unsaved->downLoadFile(
        urlOf("file.bin"), {}, {}, [this](const std::string&, const std::string&) { ++failed; }, "",
        (served.path() / "file.bin" / "under a file").string());
    const auto destroyed = download(urlOf("file.bin?slow"));
    // With the four above this fills the ten places, so the next two have to wait.
    for (int i = 0; i < 6; ++i) download(urlOf("file.bin?slow"));
    const auto waiting = download(urlOf("file.bin?slow"));
    const auto last = download(urlOf("file.bin?slow"));
    EXPECT_EQ(HttpRequestManager::_cacheLoadArr.size(), 2);
    destroyed->destory();
    waiting->destory();
    // One running download is destroyed and `last` moves up into its place; `waiting` leaves the
    // queue without having run.
    EXPECT_EQ(HttpRequestManager::_currentLoadArr.size(), 10);
    EXPECT_THAT(HttpRequestManager::_cacheLoadArr, IsEmpty());

    ASSERT_TRUE(waitFor([&] { return HttpRequestManager::_currentLoadArr.empty(); }));
    // The refused download and the unsaved one fail. The six from the loop and `last` succeed,
    // which makes 7; those destroyed call nothing, and the one that raises is found in the log
    // instead.
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(succeeded, 7);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no")));
}

TEST_F(HttpRequests, ARestartCancelsRunningAndWaitingDownloads) {
    setRules(Json::object({{"slow", Json::array({"slow"})}}));
    // Ten run and two wait, so the restart has both kinds to cancel.
    for (int i = 0; i < 12; ++i) download(urlOf("file.bin?slow"));
    ResourceManager::Instance().restartGame();
    EXPECT_THAT(HttpRequestManager::_currentLoadArr, IsEmpty());
    EXPECT_THAT(HttpRequestManager::_cacheLoadArr, IsEmpty());
    // The condition never holds, so this just lets time pass for a late callback to show itself.
    waitFor([] { return false; }, 0.5);
    EXPECT_EQ(succeeded + failed, 0);
}

TEST_F(HttpRequests, RetriesWaitLongerAfterMoreFailuresAndTheTipComesOnTheSecond) {
    const std::pair<int, int> delays[] = {{1, 100},  {2, 1000},  {3, 1000},  {4, 2000},  {6, 2000},
                                          {7, 3000}, {10, 4000}, {12, 4000}, {13, 5000}, {100, 5000}};
    // The steps: 100 ms after one failure, 1 s after 2 or 3, 2 s from 4 to 6, then 3, 4 and 5 s,
    // where it stays.
    for (const auto& [failures, delay] : delays) EXPECT_EQ(HttpRequestExpand::getDelayTryTime(failures), delay);

    runScript(R"(
        import { MessageManager } from "native";
        globalThis.tips = [];
        MessageManager.tsDelegate = (event, payload) => tips.push(event + " " + payload);)");
    // Static, so a tip from an earlier test could otherwise hold back the first one here.
    HttpRequestExpand::lastCallTipsTime = 0;
    // An address in a scheme that is not spoken fails on the next frame, so these two fail in step.
    const std::string unspoken = "gopher://127.0.0.1:1/";
    download(unspoken, 3);
    download(unspoken, 3);
    ASSERT_TRUE(waitFor([&] { return failed == 2; }));
    const std::string tip = R"("EVENT_SHOWTIPS {\"tips\":\"#tid_network_error2\"}")";
    // Both downloads fail for the second time together, but tips less than a second apart are told
    // once.
    EXPECT_EQ(evaluate("tips"), "[" + tip + "]");
    // Each of the two waits 100 ms once and 1000 ms twice, which gives 2 and 4 lines, and 6
    // retries in all.
    EXPECT_EQ(countLogged("delay:100,"), 2);
    EXPECT_EQ(countLogged("delay:1000,"), 4);
    EXPECT_EQ(countLogged("_重试下载"), 6);  // the fourth failure is final

    // A second failure that is final tells nothing; one that is retried, more than a second later, tells again.
    download(unspoken, 1);
    download(unspoken, 2);
    ASSERT_TRUE(waitFor([&] { return failed == 4; }));
    EXPECT_EQ(evaluate("tips"), "[" + tip + "," + tip + "]");
}

TEST_F(HttpRequests, ScriptsUseIt) {
    // Progress every frame: at its usual 300 ms of the virtual clock, a machine that runs few frames while the file
    // trickles in could see the whole download end before the first report.
    HttpRequestExpand::progressIntervalMs = 1;
    setRules(Json::object({{"echo", Json::array({"echo"})}, {"file.bin", Json::array({"trickle"})}}));
    runScript(fmt::format(R"(
        import {{ HttpRequestExpand }} from "native";
        globalThis.said = [];
        globalThis.progress = [];
        new HttpRequestExpand().requestHttp("{}", "get", null, (text, key) => said.push(`text ${{key}} ${{JSON.parse(text).method}}`),
                                           null, "first", null, null);
        const file = new HttpRequestExpand();
        file.maxTryLoadCount = 0;
        file.downLoadFile("{}", (request, key) => said.push(`file ${{key}} ${{request.text.length}} ${{request.responseCode}}`),
                          (bytes, done) => progress.push([bytes, done]), null, "second", null);
        said.push(`tries ${{file.maxTryLoadCount}}`);)",
                          urlOf("echo"), urlOf("file.bin")));
    // Three lines: the text, the file, and the count of tries read back.
    ASSERT_TRUE(waitFor([&] { return evaluate("said.length") == "3"; }));
    // Sorted, since the text and the file may finish in either order.
    EXPECT_EQ(evaluate("said.sort().join()"), "file second 3000 200,text first GET,tries 0");
    EXPECT_EQ(evaluate("progress.length > 0 && progress.every(([bytes, done]) => bytes <= 3000 && done <= 1)"), "true");
}

}  // namespace
}  // namespace cb
