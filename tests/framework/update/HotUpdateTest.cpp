/*
 * Plays whole updates from an installed version 5 to a version 6 offered by a local server, and
 * checks which version the game runs afterwards. A test typically sets how the server answers,
 * announces a version through `VersionManager.setCurrentVersion`, waits for a restart in the log
 * or an event in events.txt, and then compares the requests, the events and cacheVersion_test.txt.
 * The writable folder carries the outcome from one `start()` to the next, so cases that need a
 * fresh installation empty it first. The last test kills games that run in processes of their own.
 */
#include <csignal>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

#include <gmock/gmock.h>

#include "engine/assets/TextAsset.h"
#include "engine/core/Clock.h"
#include "framework/net/HttpRequestManager.h"
#include "framework/resources/GameConstants.h"
#include "framework/resources/ResourceManager.h"
#include "framework/update/CdnFixture.h"
#include "framework/update/VersionManager.h"
#include "framework/utils/FileTools.h"
#include "packer/Packer.h"
#include "support/GameProcess.h"

namespace cb {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

/// Tells which script runs and which note it reads, writes each start and each event to the writable folder, and
/// starts the check when "announced.txt" there names a version.
constexpr std::string_view scriptOf = R"(
import {{ ConfigManager, Device, FileTools, MessageManager, ResourceManager, VersionManager }} from "native";

const here = Device.writableFolder;
const append = (file, line) => FileTools.saveFileByStr((FileTools.getFileStr(here, file) ?? "") + line + "\n", here, file);
globalThis.running = "{}:" + ResourceManager.Instance.luaLoadAsset("Assets/Notes/note.txt", "", "notes").text;
append("runs.txt", running);
MessageManager.tsDelegate = (event, payload) => append("events.txt", `${{event}} ${{payload}}`);
ResourceManager.initStageAction = (stageRoot, uiRoot) => {{
    Object.assign(globalThis, {{ stageRoot, uiRoot }});
    ConfigManager.OnConfigGroupLoadComplete();
}};
const announced = FileTools.getFileStr(here, "announced.txt");
if (announced) VersionManager.setCurrentVersion(announced);
)";

// The folder after "bundles/" is the bundle's name, under which the tests look it up in the list's
// "map": "scriptab" here, "notes" below.
constexpr const char* scriptPath = "bundles/scriptab/Assets/Scripts/jssrc/behaviours.mjs";
constexpr const char* notePath = "bundles/notes/Assets/Notes/note.txt";
// Relative to the served folder. The 6 has to match the build number that `SetUp` gives to
// `packNewVersion`.
constexpr const char* newListPath = "Assets/AssetsBoundles/version_android_6.txt";

/// Version 5 is installed; version 6, on the CDN, has another script and another note, and the same shaders.
class HotUpdate : public CdnFixture {
protected:
    // Both versions are packed before the start, so the list on the CDN is there as soon as a test
    // announces version 6.
    void SetUp() override {
        // Both builds name the same server and upgrade path and differ in the number alone. The
        // doubled braces are literal ones for fmt.
        const auto buildInfo = [this](int version) {
            return fmt::format(R"({{"CDN_URL": "http://127.0.0.1:{}", "UPGRADE_PATH": "test", "APP_BUILD_NUM": "{}",
                                  "APP_DEPLOYMENT": "test"}})",
                               port(), version);
        };
        addFile("resources/AppBuildInfo.txt", buildInfo(5));
        // The word lands in front of the colon in `running` and the note's text behind it, so
        // "old:old" and "new:new" are whole versions, while "new:old" would be new scripts on an
        // old note.
        addFile(scriptPath, fmt::format(fmt::runtime(scriptOf), "old"));
        addFile(notePath, "old");
        pack();
        packNewVersion(buildInfo(6));
        start();
    }

    // Packs into the served folder from a copy of the test content, so neither the sources nor the
    // installed version change.
    void packNewVersion(const std::string& buildInfo) const {
        const TemporaryFolder content;
        // The copy has to come before the additions: without an overwrite option, `fs::copy`
        // raises an error on a file that already exists.
        fs::copy(SOURCE_DIR "/tests/content", content.path(), fs::copy_options::recursive);
        const auto add = [&](const fs::path& path, std::string_view bytes) { writeFile(content.path() / path, bytes); };
        add("resources/PhysicsSettings.json", readFile(SOURCE_DIR "/content/resources/PhysicsSettings.json").value());
        add("resources/AppBuildInfo.txt", buildInfo);
        add(scriptPath, fmt::format(fmt::runtime(scriptOf), "new"));
        add(notePath, "new");
        packContent(content.path(), served.path());
    }

    // Read from the packed list on each call, so the tests hold no path, size or checksum that
    // would change with the content.
    Json newList() const { return Json::parse(readFile(served.path() / newListPath).value()); }
    // The path as the server notes it: "/test" is the UPGRADE_PATH of the build info, and the file
    // name comes from the new list. Callers append how the server answered, such as " ok" or "
    // stall".
    std::string bundleRequest(std::string_view bundle) const {
        return fmt::format("/test/Assets/AssetsBoundles/android/{}.bundle",
                           newList()["map"][bundle]["path"].asString());
    }

    // The lines the scripts have appended to a file so far, oldest first. A file that does not
    // exist yet gives none, so this can be polled before the first event. Every line ends in a
    // break, and the empty piece behind the last one is dropped.
    std::vector<std::string> written(std::string_view file) const {
        const std::string text = FileTools::getFileStr(writableFolder().string(), file).value_or("");
        std::vector<std::string> lines = split(text, "\n");
        std::erase(lines, "");
        return lines;
    }
    // Null while there is no cache file, which is how the tests tell that no update has been
    // recorded.
    Json cacheFile() const {
        return Json::tryParse(FileTools::getFileStr(writableFolder().string(), "cacheVersion_test.txt").value_or(""));
    }

    /// Until the check ends: with a restart, or with a "VERSION_STATUS" that says nothing needs one.
    bool awaitEndOfCheck(int restartsBefore) {
        // `restartsBefore` has to be counted before the check is announced, or a quick restart
        // would be missed. The status may stand anywhere in events.txt, so the file must hold none
        // from an earlier check.
        return waitFor([&] {
            const std::vector<std::string> events = written("events.txt");
            return countLogged("restartGamestep_7") > restartsBefore ||
                   std::ranges::count(events, R"(VERSION_STATUS {"state":0})") > 0;
        });
    }
};

// Follows one update from end to end: the requests, the events, the cache file, and a second start
// from what is on disk.
TEST_F(HotUpdate, DownloadsTheChangedBundlesOnlyReportsProgressAndRestartsOnThem) {
    EXPECT_EQ(evaluate("running"), "old:old");
    evaluate("VersionManager.setCurrentVersion('6')");
    ASSERT_TRUE(waitFor([&] { return countLogged("restartGamestep_7") == 1; }));
    EXPECT_EQ(evaluate("running"), "new:new");

    // No request for the shaders, whose bundle is the same in both versions. The two bundles may
    // arrive in either order.
    EXPECT_THAT(requests(), UnorderedElementsAre("/test/" + std::string(newListPath) + " ok",
                                                 bundleRequest("scriptab") + " ok", bundleRequest("notes") + " ok"));
    const Json map = newList()["map"];
    const int scriptSize = map["scriptab"]["size"].asInt(), noteSize = map["notes"]["size"].asInt();
    const int total = scriptSize + noteSize;
    std::vector<std::string> events = written("events.txt");
    // The script writes down every event it gets; those that have nothing to do with the update
    // are left out before counting.
    std::erase_if(events, [](const std::string& event) { return !event.starts_with("VERSION"); });
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0], fmt::format(R"(VERSION_STATUS {{"state":2,"size":{}}})", total));
    // Formatted once more below, hence the doubled braces inside a raw string.
    const std::string progress = R"(VERSION_PROCESS {{"num1":1,"num2":2,"size1":{},"size2":{}}})";
    // Either bundle may finish first. With sizes of 300 and 100, the event holds "size1":300 or
    // "size1":100, and "size2":400 both times. The second bundle gives no progress event, as
    // VERSIONUPDATE_COMPLETE takes its place.
    EXPECT_THAT(events[1], testing::AnyOf(fmt::format(fmt::runtime(progress), scriptSize, total),
                                          fmt::format(fmt::runtime(progress), noteSize, total)));
    EXPECT_EQ(events[2], "VERSIONUPDATE_COMPLETE null");

    const Json cached = cacheFile();
    // `dump` keeps the quotes, so a version stored as a number would not pass.
    EXPECT_EQ(cached["version"].dump(), R"("6")");
    // Comparing the whole text also catches a field too many. A fetched bundle has type 2, while
    // the shaders below keep RESTYPE_LOCAL and their path, as they are still read from the
    // package.
    EXPECT_EQ(
        cached["map"]["scriptab"].dump(),
        Json::object(
            {{"path", map["scriptab"]["path"]}, {"size", scriptSize}, {"crc", map["scriptab"]["crc"]}, {"type", 2}})
            .dump());
    EXPECT_EQ(cached["map"]["shader"]["type"].asInt(), VersionManager::RESTYPE_LOCAL);
    EXPECT_EQ(cached["map"]["shader"]["path"].asString(), map["shader"]["path"].asString());

    // Started again, it runs the new version, and finds nothing more to fetch.
    forgetRequests();
    // The writable folder is kept here, so this start has to find the new version through the
    // cache file and the downloads.
    start();
    EXPECT_EQ(evaluate("running"), "new:new");
    evaluate("VersionManager.setCurrentVersion('6')");
    // Gives a request that should not be made a few frames to show up.
    frames(5);
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_EQ(written("events.txt").back(), R"(VERSION_STATUS {"state":0})");
}

// Whatever the server does, the next start must give both old parts or both new ones, never a
// mixture.
TEST_F(HotUpdate, AFailingServerLeavesACompleteOldOrNewVersion) {
    // Parsed twice, so that spoiling one list leaves the other as it was.
    Json badPath = newList(), badSize = newList();
    // This path climbs out of the folder for bundles, and the negative size below cannot be that
    // of a file. Either one must make the game turn down the whole list, not just the entry.
    badPath["map"]["notes"].set("path", "../../notes");
    badSize["map"]["notes"].set("size", -1);
    struct Case {
        std::string name;
        Json rules;
        std::string outcome;
    };
    // Trouble with the list ends the check on the old version. Trouble with a bundle is met by
    // fetching it again, so "500", "500", "500", "ok" still ends on the new version at the fourth
    // answer.
    const Case cases[] = {
        {"list 500", Json::object({{"version_android", Json::array({"500"})}}), "old:old"},
        {"list stalls", Json::object({{"version_android", Json::array({"stall"})}}), "old:old"},
        {"list no JSON", Json::object({{"version_android", Json::array({"notjson"})}}), "old:old"},
        {"list without map", Json::object({{"version_android", Json::array({R"(text:{"version": "6"})"})}}), "old:old"},
        {"list leads out", Json::object({{"version_android", Json::array({"text:" + badPath.dump()})}}), "old:old"},
        {"list bad size", Json::object({{"version_android", Json::array({"text:" + badSize.dump()})}}), "old:old"},
        {"bundle 500", Json::object({{"scriptab_", Json::array({"500", "500", "500", "ok"})}}), "new:new"},
        {"bundle stalls", Json::object({{"notes_", Json::array({"stall", "ok"})}}), "new:new"},
        {"bundle cut", Json::object({{"scriptab_", Json::array({"cut", "ok"})}}), "new:new"},
        {"bundle wrong crc", Json::object({{"notes_", Json::array({"badcrc", "ok"})}}), "new:new"},
        {"bundle no data", Json::object({{"scriptab_", Json::array({"nodata", "ok"})}}), "new:new"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a case after a successful one would start on version 6 and have nothing to
        // update.
        fs::remove_all(writableFolder());
        start();
        setRules(c.rules);
        // Counted after this case's start and before its check, so a restart from an earlier case
        // does not end the wait.
        const int restarts = countLogged("restartGamestep_7");
        evaluate("VersionManager.setCurrentVersion('6')");
        ASSERT_TRUE(awaitEndOfCheck(restarts));
        const bool isNew = c.outcome == "new:new";
        // The cache file has to exist exactly when the update went through, since the next start
        // picks its version by it.
        EXPECT_EQ(cacheFile().isNull(), !isNew);

        // A start of its own shows what the files on disk amount to, apart from what the running
        // game still holds in memory.
        start();
        EXPECT_EQ(evaluate("running"), c.outcome);
        const std::vector<std::string> errors = takeErrors();
        // A wrong checksum is the one failure here that leaves an error line, even though the
        // retry succeeds.
        if (c.name == "bundle wrong crc") {
            EXPECT_THAT(errors, ElementsAre(HasSubstr("crcCheckError")));
        } else {
            EXPECT_THAT(errors, IsEmpty());
        }
    }
}

// Watches the objects behind the requests: one that has ended and been replaced by a new try must
// be destroyed, not kept until the run is over.
TEST_F(HotUpdate, ABundleFetchedAgainAndAgainKeepsNoneOfTheDownloadsThatEnded) {
    // Three answers without data, each fetched again a second later, then one that never comes while the run waits.
    setRules(Json::object({{"scriptab_", Json::array({"nodata", "nodata", "nodata", "stall"})}}));
    // Weak pointers, as shared ones would themselves keep alive the downloads whose end is being
    // tested.
    std::vector<std::weak_ptr<HttpRequestExpand>> downloads;
    const auto noteDownloads = [&] {
        for (const auto& request : HttpRequestManager::_currentLoadArr) {
            // An expired entry locks to null, which equals no running request, so a new download
            // is never taken for one that is gone.
            const bool isNoted =
                std::ranges::any_of(downloads, [&](const auto& noted) { return noted.lock() == request; });
            if (!isNoted) downloads.push_back(request);
        }
    };
    evaluate("VersionManager.setCurrentVersion('6')");
    // The condition also does the noting: `waitFor` calls it again and again, which is how short
    // downloads are seen while they are in the list of running ones. The stalled request ends the
    // wait, being the fourth and last for the scripts.
    ASSERT_TRUE(waitFor([&] {
        noteDownloads();
        return std::ranges::count(requests(), bundleRequest("scriptab") + " stall") == 1;
    }));
    frames(2);
    noteDownloads();

    // The list, the notes and four of the scripts: the list and the three that ended without data are gone.
    EXPECT_EQ(downloads.size(), 6);
    // The 6 - 4 = 2 still alive are the notes and the stalled try for the scripts.
    EXPECT_EQ(std::ranges::count_if(downloads, [](const auto& download) { return download.expired(); }), 4);
}

// Two announcements must never lead to two runs side by side. The second one waits, and becomes
// needless if the first run restarts the game.
TEST_F(HotUpdate, ACheckAnnouncedAgainWhileOneIsUnderWayWaitsForIt) {
    const std::string list = "/test/" + std::string(newListPath);
    struct Case {
        std::string name;
        Json rules;
        std::string begun;  ///< the event after which the second check is announced; none for at once
        std::vector<std::string> requests;
        std::vector<std::string> events;  ///< how each event starts
    };
    // Beginnings of events, cut before the sizes, which depend on the packed content.
    const std::vector<std::string> oneRun = {R"(VERSION_STATUS {"state":2,)", "VERSION_PROCESS",
                                             "VERSIONUPDATE_COMPLETE"};
    // The rule "android/" slows both bundles but not the list, whose name goes on with "_6.txt"
    // after "android".
    const Case cases[] = {
        // Each waits for a run that restarts the game, which the restarted scripts would check again.
        {"while the list comes",
         Json::object({{"version_android", Json::array({"slow"})}}),
         "",
         {list + " slow", bundleRequest("scriptab") + " ok", bundleRequest("notes") + " ok"},
         oneRun},
        {"while the bundles come",
         Json::object({{"android/", Json::array({"slow"})}}),
         "VERSION_STATUS",
         {list + " ok", bundleRequest("scriptab") + " slow", bundleRequest("notes") + " slow"},
         oneRun},
        // The first check fails after its retry and tells so; then the second runs.
        {"after a failed list",
         Json::object({{"version_android", Json::array({"500", "500", "ok"})}}),
         "",
         {list + " 500", list + " 500", list + " ok", bundleRequest("scriptab") + " ok",
          bundleRequest("notes") + " ok"},
         {R"(VERSION_STATUS {"state":0})", oneRun[0], oneRun[1], oneRun[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writableFolder());
        forgetRequests();
        start();
        setRules(c.rules);
        const int restarts = countLogged("restartGamestep_7");
        evaluate("VersionManager.setCurrentVersion('6')");
        // With an empty `begun` this holds at once, and the second announcement follows directly
        // on the first.
        ASSERT_TRUE(waitFor([&] {
            return c.begun.empty() || std::ranges::any_of(written("events.txt"), [&](const std::string& event) {
                       return event.starts_with(c.begun);
                   });
        }));
        evaluate("VersionManager.setCurrentVersion('6')");
        ASSERT_TRUE(waitFor([&] { return countLogged("restartGamestep_7") > restarts; }));
        // Had the waiting check run after all, its requests or a second restart would turn up
        // within these frames and fail the exact counts below.
        frames(60);

        EXPECT_EQ(countLogged("restartGamestep_7"), restarts + 1);
        EXPECT_EQ(evaluate("running"), "new:new");
        EXPECT_THAT(requests(), testing::UnorderedElementsAreArray(c.requests));
        std::vector<std::string> events = written("events.txt");
        std::erase_if(events, [](const std::string& event) { return !event.starts_with("VERSION"); });
        ASSERT_EQ(events.size(), c.events.size());
        for (size_t i = 0; i < events.size(); ++i) EXPECT_THAT(events[i], testing::StartsWith(c.events[i])) << i;
    }
}

// With `package_res_onlysrc` the run ends in state 1 instead of a restart: the new bundles lie in
// the bundle cache while the game goes on.
TEST_F(HotUpdate, ABuildOfScriptsOnlyTakesTheNewBundlesFromMemoryWithoutARestart) {
    VersionManager::packageResKind = VersionManager::package_res_onlysrc;
    evaluate("VersionManager.setCurrentVersion('6')");
    // Counts lines rather than looking for one, as the fourth event is the closing status checked
    // below.
    ASSERT_TRUE(waitFor([&] { return written("events.txt").size() == 4; }));
    // A static that outlives this test, so it goes back to its other value before the checks.
    VersionManager::packageResKind = VersionManager::package_res_all;
    EXPECT_EQ(written("events.txt").back(), R"(VERSION_STATUS {"state":1})");
    frames(60);
    EXPECT_EQ(countLogged("restartGamestep_7"), 0);
    // The note is loaded through the cached bundle itself. Its text "new" proves that the cache
    // holds the downloaded bundle and not the one from the package.
    const auto& inMemory = ResourceManager::Instance().bundleManager->cacheBundleMap;
    ASSERT_TRUE(inMemory.contains("notes"));
    EXPECT_EQ(inMemory.valueOr("notes")->loadAsset<TextAsset>("Assets/Notes/note.txt")->text, "new");
    EXPECT_TRUE(inMemory.contains("scriptab"));
    EXPECT_EQ(cacheFile()["version"].asString(), "6");
}

// Version 5 is installed, so the same number, a lower one and text that is no number all end in
// state 0 without a request. Being forced makes the game ask for the list even when the number is
// its own.
TEST_F(HotUpdate, TheAnnouncedVersionDecidesWhetherTheListIsFetched) {
    struct Case {
        std::string announced;
        bool isForced;
        std::string fetched;  ///< the list asked for, if any
    };
    const Case cases[] = {{"5", false, ""},   {"4", false, ""}, {"1", false, ""},
                          {"six", false, ""}, {"", false, ""},  {"5", true, "version_android_5.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.announced);
        forgetRequests();
        GameConstants::isForceCheckVersion = c.isForced;
        // The folder is not emptied between these cases and events.txt keeps growing, so each
        // waits for one line more than before and reads the last.
        const size_t eventsBefore = written("events.txt").size();
        evaluate(fmt::format("VersionManager.setCurrentVersion('{}')", c.announced));
        ASSERT_TRUE(waitFor([&] { return written("events.txt").size() > eventsBefore; }));
        EXPECT_EQ(written("events.txt").back(), R"(VERSION_STATUS {"state":0})");
        const std::vector<std::string> asked = requests();
        if (c.fetched.empty()) {
            EXPECT_THAT(asked, IsEmpty());
        } else {
            // Not on the CDN: tried twice.
            EXPECT_THAT(asked, ElementsAre(HasSubstr(c.fetched), HasSubstr(c.fetched)));
        }
    }
    // A static as well; left on, it would make later tests fetch lists they do not expect.
    GameConstants::isForceCheckVersion = false;
    EXPECT_EQ(VersionManager::currentAppVersion, "5");
    EXPECT_TRUE(cacheFile().isNull());
}

// Version 6 is announced, but the list served for it is that of version 5. Every bundle is where
// it was, so there is nothing to download and no reason to restart, yet the new number has to be
// remembered.
TEST_F(HotUpdate, AListThatMovesNoBundleOnlyRenumbersTheVersion) {
    const Json installed = Json::parse(readFile(dataFolder() / "Assets/AssetsBoundles/version_android_5.txt").value());
    setRules(Json::object({{"version_android", Json::array({"text:" + installed.dump()})}}));
    evaluate("VersionManager.setCurrentVersion('6')");
    ASSERT_TRUE(waitFor([&] { return !written("events.txt").empty(); }));
    // The complete list of events: neither progress nor completion is told, just state 1.
    EXPECT_THAT(written("events.txt"), ElementsAre(R"(VERSION_STATUS {"state":1})"));
    EXPECT_EQ(requests().size(), 1);
    const Json cached = cacheFile();
    EXPECT_EQ(cached["version"].asString(), "6");
    EXPECT_EQ(cached["map"]["scriptab"]["path"].asString(), installed["map"]["scriptab"]["path"].asString());
    // Still local, so the next start reads the scripts from the package although the cache file
    // says version 6.
    EXPECT_EQ(cached["map"]["scriptab"]["type"].asInt(), VersionManager::RESTYPE_LOCAL);

    // Shows the two apart: the content is the old one, the version number the new one.
    start();
    EXPECT_EQ(evaluate("running"), "old:old");
    EXPECT_EQ(VersionManager::currentAppVersion, "6");
}

// Puts bundles where an earlier, broken-off update would have left them. Those that match the list
// count as finished, and others are fetched.
TEST_F(HotUpdate, BundlesLeftWholeOnDiskAreKeptAndDamagedOnesFetchedAgain) {
    const auto fileOf = [&](std::string_view bundle) {
        return newList()["map"][bundle]["path"].asString() + ".bundle";
    };
    // Where the game keeps its downloads; the part from "Assets" on is the same as in the served
    // folder.
    const fs::path downloads = writableFolder() / "GameRes/Assets/AssetsBoundles/android";
    const fs::path onCdn = served.path() / "Assets/AssetsBoundles/android";
    struct Case {
        bool isNoteWhole;
        std::vector<std::string> events;
    };
    const Json map = newList()["map"];
    const int total = map["scriptab"]["size"].asInt() + map["notes"]["size"].asInt();
    // "size1" is the size of the one bundle finished so far, so it tells which came first.
    const auto progressAfter = [&](std::string_view bundle) {
        return fmt::format(R"(VERSION_PROCESS {{"num1":1,"num2":2,"size1":{},"size2":{}}})",
                           map[bundle]["size"].asInt(), total);
    };
    const std::string status = fmt::format(R"(VERSION_STATUS {{"state":2,"size":{}}})", total);
    // Bundles on disk finish in list order, within the start of the run; when every one is there, the update is
    // complete before it has been reported as begun.
    const Case cases[] = {{false, {progressAfter("scriptab"), status, "VERSIONUPDATE_COMPLETE null"}},
                          {true, {progressAfter("notes"), "VERSIONUPDATE_COMPLETE null", status}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isNoteWhole);
        fs::remove_all(writableFolder());
        forgetRequests();
        fs::create_directories(downloads);
        fs::copy_file(onCdn / fileOf("scriptab"), downloads / fileOf("scriptab"));
        std::string note = readFile(onCdn / fileOf("notes")).value();
        // Flips one bit and keeps the length, so comparing sizes would not notice it, but the
        // checksum does.
        if (!c.isNoteWhole) note.back() ^= 1;
        ASSERT_TRUE(writeFile(downloads / fileOf("notes"), note));
        start();

        const int restarts = countLogged("restartGamestep_7");
        evaluate("VersionManager.setCurrentVersion('6')");
        ASSERT_TRUE(waitFor([&] { return countLogged("restartGamestep_7") > restarts; }));
        EXPECT_EQ(evaluate("running"), "new:new");
        EXPECT_THAT(written("events.txt"), testing::ElementsAreArray(c.events));
        // The order is fixed here, unlike in the first test: the list, and after it at most one
        // bundle.
        std::vector<std::string> asked = {"/test/" + std::string(newListPath) + " ok"};
        if (!c.isNoteWhole) asked.push_back(bundleRequest("notes") + " ok");
        EXPECT_EQ(requests(), asked);
    }
}

// Text that is no JSON, a list without a map, a version that is no number and a path outside the
// game's folders: each makes the start ignore the file and run version 5.
TEST_F(HotUpdate, ADamagedCacheFileFallsBackOnThePackagedList) {
    for (const std::string_view damage : {"no list", R"({"version": "7"})", R"({"version": "x7", "map": {}})",
                                          R"({"version": "7", "map": {"notes": {"path": "/etc/notes", "size": 1}}})"}) {
        ASSERT_TRUE(writeFile(writableFolder() / "cacheVersion_test.txt", damage));
        start();
        EXPECT_EQ(evaluate("running"), "old:old") << damage;
        EXPECT_EQ(VersionManager::currentAppVersion, "5");
        // The test leaves open what is logged for each kind of damage, and takes the lines away
        // before the next start.
        takeErrors();
    }
}

// Makes one real update, keeps a copy of the folder, and spoils a fresh copy in each case. A start
// on spoiled downloads goes back to version 5, and the next check must repair them by fetching no
// more than the damaged bundle.
TEST_F(HotUpdate, DownloadsThatAreGoneCutOrDamagedStartThePackagedVersionAndAreFetchedAgain) {
    evaluate("VersionManager.setCurrentVersion('6')");
    ASSERT_TRUE(waitFor([&] { return countLogged("restartGamestep_7") == 1; }));
    const TemporaryFolder updated;
    fs::copy(writableFolder(), updated.path(), fs::copy_options::recursive);
    const auto fileOf = [&](std::string_view bundle) {
        return writableFolder() / "GameRes/Assets/AssetsBoundles/android" /
               (newList()["map"][bundle]["path"].asString() + ".bundle");
    };

    struct Case {
        std::string name;
        std::function<void()> damage;
        std::string announced;
        std::vector<std::string> fetched;  ///< the bundles fetched again
        std::string error;                 ///< what the error line at the start holds, if there is one
    };
    // A missing file or a wrong size is noticed without an error line. Damage that keeps the size
    // comes out when the bundle is opened, which logs one.
    const Case cases[] = {
        {"scripts gone", [&] { fs::remove(fileOf("scriptab")); }, "6", {"scriptab"}, ""},
        {"note a byte longer",
         [&] { writeFile(fileOf("notes"), readFile(fileOf("notes")).value() + "x"); },
         "6",
         {"notes"},
         ""},
        {"scripts damaged, same size",
         [&] { writeFile(fileOf("scriptab"), std::string(fs::file_size(fileOf("scriptab")), 'x')); },
         "6",
         {"scriptab"},
         "Cannot open the bundle"},
        // The cache file names the installed version: the check fetches its list again all the same.
        {"scripts gone, version as installed",
         [&] {
             // There is no list for version 5 on the CDN, so a rule answers that request with the
             // list of version 6. Its scripts differ from the installed ones and have to be
             // fetched.
             fs::remove(fileOf("scriptab"));
             const Json cached = cacheFile();
             cached.set("version", "5");
             FileTools::saveFileByStr(cached.dump(), writableFolder().string(), "cacheVersion_test.txt");
             setRules(Json::object({{"version_android_5", Json::array({"text:" + newList().dump()})}}));
         },
         "5",
         {"scriptab"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writableFolder());
        // The order matters: restore, damage, then start, since the start is what has to notice
        // the damage.
        fs::copy(updated.path(), writableFolder(), fs::copy_options::recursive);
        c.damage();
        forgetRequests();
        start();
        // One bad bundle takes the whole version back. With the note damaged and the new scripts
        // intact, the result is still "old:old", not "new:old".
        EXPECT_EQ(evaluate("running"), "old:old");
        EXPECT_EQ(VersionManager::currentAppVersion, "5");
        const std::vector<std::string> errors = takeErrors();
        if (c.error.empty()) {
            EXPECT_THAT(errors, IsEmpty());
        } else {
            EXPECT_THAT(errors, ElementsAre(HasSubstr(c.error)));
        }
        EXPECT_EQ(countLogged("__initStageActionError"), 0);

        const int restarts = countLogged("restartGamestep_7");
        evaluate(fmt::format("VersionManager.setCurrentVersion('{}')", c.announced));
        ASSERT_TRUE(waitFor([&] { return countLogged("restartGamestep_7") > restarts; }));
        EXPECT_EQ(evaluate("running"), "new:new");
        std::vector<std::string> asked = requests();
        ASSERT_FALSE(asked.empty());
        // The list is asked for first, and its name shows which version was checked. It is removed
        // so that the bundles can be compared in any order.
        EXPECT_THAT(asked[0], HasSubstr("version_android_" + c.announced));
        asked.erase(asked.begin());
        std::vector<std::string> expected;
        for (const std::string& bundle : c.fetched) expected.push_back(bundleRequest(bundle) + " ok");
        EXPECT_THAT(asked, testing::UnorderedElementsAreArray(expected));
        // Drops the rule that the last case sets inside `damage`.
        setRules(Json::object());
    }
}

/// A small filesystem of its own at `folder`, full to the last byte. Unmounted at the end.
class FullDisk {
public:
    explicit FullDisk(fs::path folder) : _folder(std::move(folder)) {
        fs::create_directories(_folder);
        // Mounting needs rights that the test may not have, so failure is remembered and left to
        // the caller to ask for.
        _isMounted = std::system(fmt::format("mount -t tmpfs -o size=16k tmpfs '{}'", _folder.string()).c_str()) == 0;
        if (!_isMounted) return;
        std::ofstream filler(_folder / "filler", std::ios::binary);
        // Up to 64 KiB go into 16 KiB, and the loop stops at the first write that fails. The flush
        // makes each write reach the filesystem at once; otherwise the failure would show up late,
        // out of the stream's buffer.
        for (int i = 0; i < 64 && filler; ++i) filler << std::string(1024, 'x') << std::flush;
    }
    // A copy would unmount the same folder a second time.
    FullDisk(const FullDisk&) = delete;
    ~FullDisk() {
        // A lazy unmount detaches the folder even while a file in it is still open.
        if (_isMounted) std::system(fmt::format("umount -l '{}'", _folder.string()).c_str());
    }

    bool isMounted() const { return _isMounted; }

private:
    fs::path _folder;
    bool _isMounted = false;
};

// When saving keeps failing, the run must end by itself, tell the scripts about the storage, and
// leave version 5 in use both now and after another start.
TEST_F(HotUpdate, AnUpdateWithNoRoomGivesUpTellsTheScriptsAndLeavesTheOldVersionWhole) {
    struct Case {
        std::string name;
        bool isDiskFull;  ///< else the cache file cannot be written; a full disk is tried on the real clock
    };
    // The case that needs no filesystem of its own comes first: where none can be mounted, the test ends there.
    for (const Case& c : {Case{"the cache file cannot be written", false}, Case{"no room for the bundles", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(writableFolder());
        forgetRequests();
        // Lives for one round of the loop, so the filesystem is unmounted before the folder is
        // needed again.
        std::optional<FullDisk> disk;
        if (c.isDiskFull) {
            // Only the folder for downloads is full. The script can still write events.txt next to
            // it, which the test depends on.
            disk.emplace(writableFolder() / "GameRes");
            if (!disk->isMounted()) GTEST_SKIP() << "a small filesystem cannot be mounted here";
        } else {
            // A folder that bears the name of the cache file makes writing that file fail,
            // whatever rights the test runs with.
            fs::create_directories(writableFolder() / "cacheVersion_test.txt");
        }
        start();
        if (c.isDiskFull) Clock::useRealTime();  // as in a window; the next start goes back to virtual time

        const auto begun = std::chrono::steady_clock::now();
        evaluate("VersionManager.setCurrentVersion('6')");
        ASSERT_TRUE(waitFor([&] {
            return !written("events.txt").empty() && written("events.txt").back() == R"(VERSION_STATUS {"state":0})";
        }));
        if (c.isDiskFull) {
            // After the first and the second failure to save, the waits before the next try: 100 ms, then 1 s. A busy
            // machine may only make it later; waits that never end are caught by `waitFor`, which gives up.
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - begun;
            EXPECT_GE(took.count(), 1.1);
        }
        frames(120);
        EXPECT_EQ(countLogged("restartGamestep_7"), 0);
        EXPECT_EQ(evaluate("running"), "old:old");
        EXPECT_EQ(VersionManager::currentAppVersion, "5");
        // The path in use must not lead into the writable folder, even if a bundle was saved there
        // before the update was given up.
        EXPECT_EQ(VersionManager::getRealBundlePath("notes").find(writableFolder().string()), std::string::npos);
        std::vector<std::string> events = written("events.txt");
        EXPECT_THAT(events, testing::Contains(R"(EVENT_SHOWTIPS {"tips":"#tid_storage_full"})"));
        EXPECT_THAT(events, testing::Not(testing::Contains("VERSIONUPDATE_COMPLETE null")));
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("The update is given up")));
        // Each bundle was tried a few times at most.
        EXPECT_LE(requests().size(), 1 + 2 * (1 + HttpRequestExpand::maxSaveRetryCount));

        start();
        EXPECT_EQ(evaluate("running"), "old:old");
        EXPECT_EQ(VersionManager::currentAppVersion, "5");
    }
}

/// Starts the game in a process of its own, and kills it once `isOver` holds; never, when there is none. Gives its
/// exit code, or -1 when it was killed.
int runGame(const fs::path& data, const fs::path& writable, int frames, const std::function<bool()>& isOver = {}) {
    // Waits in steps of a millisecond, so the kill lands close to the moment asked for. SIGKILL
    // cannot be caught: the game gets no chance to finish a file or tidy up. The child is waited
    // for in both cases, so none is left behind.
    const pid_t child = startGame(data, writable, frames);
    if (isOver) {
        while (!isOver()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        kill(child, SIGKILL);
    }
    return awaitGame(child);
}

TEST_F(HotUpdate, AGameKilledAtAnyPointOfAnUpdateStartsOnAWholeVersion) {
    // Makes the bundles come in slowly, to stretch the update over the moments at which the game
    // is killed.
    setRules(Json::object({{"android/", Json::array({"trickle"})}}));
    std::set<std::string> outcomes;
    // The last run is killed only once the new version has started, or after half a minute.
    constexpr int untilNew = -1;
    for (const int killAfterMs : {0, 150, 250, 350, 450, 600, 800, untilNew}) {
        SCOPED_TRACE(killAfterMs);
        const TemporaryFolder writable;
        // No `evaluate` reaches a game in another process, so the script reads the version from
        // this file and starts the check itself.
        ASSERT_TRUE(writeFile(writable.path() / "announced.txt", "6"));
        const auto start = std::chrono::steady_clock::now();
        // So many frames that the game does not end by itself before it is killed.
        runGame(dataFolder(), writable.path(), 1'000'000'000, [&] {
            const auto elapsed = std::chrono::steady_clock::now() - start;
            if (killAfterMs != untilNew) return elapsed >= std::chrono::milliseconds(killAfterMs);
            // Each start of the scripts adds a line to runs.txt, so the second line means that the
            // game has restarted after the update.
            return elapsed >= std::chrono::seconds(30) || linesOf(writable.path() / "runs.txt").size() == 2;
        });

        // Without the file the next run starts no check, and shows what the kill left on disk.
        fs::remove(writable.path() / "announced.txt");
        ASSERT_EQ(runGame(dataFolder(), writable.path(), 3), 0);
        const std::vector<std::string> lines = linesOf(writable.path() / "runs.txt");
        ASSERT_FALSE(lines.empty());
        // The line of the second run. The killed one may have added none, one or two before it.
        const std::string last = lines.back();
        EXPECT_THAT(last, testing::AnyOf("old:old", "new:new"));
        outcomes.insert(last);
    }
    // A set is sorted, so "new:new" comes first. Both must have occurred, or every kill would have
    // fallen on the same side of the update and proved little.
    EXPECT_THAT(outcomes, ElementsAre("new:new", "old:old"));
}

}  // namespace
}  // namespace cb
