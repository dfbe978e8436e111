#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/TemporaryFolder.h"
#include "engine/core/Json.h"
#include "support/ConsoleCapture.h"

namespace cb {

class Application;
class DesktopBridge;
class ScenarioHost;

/// Boots the real application, headless, on the small game in tests/content. To add to that content, override `SetUp`:
///
///     addContent("tests/battle/content");
///     addFile("bundles/scriptab/Assets/Scripts/other/grid.json", "{}");
///     boot();
///
/// A test fails if it leaves a logged error that it did not take with `takeErrors`.
class AppFixture : public testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    void SetUp() override { boot(); }
    void TearDown() override;

    /// Lays a folder of the repository, or one file, over the content. Both go before `boot`.
    void addContent(const std::filesystem::path& folder);
    void addFile(const std::filesystem::path& path, std::string_view bytes);
    void boot() {
        pack();
        start();
    }
    /// Turns the content into `dataFolder`.
    void pack();
    /// Called again, it starts anew on the same folders.
    void start();

    std::filesystem::path dataFolder() const { return _folder.path() / "data"; }
    std::filesystem::path writableFolder() const { return _folder.path() / "writable"; }

    /// Engine frames of 1/60 s.
    static void frames(int count = 1);
    /// Runs frames until the condition holds; false when `maxFrames` were not enough.
    template <class Condition>
    static bool framesUntil(Condition holds, int maxFrames = 600) {
        for (int frame = 0; frame < maxFrames && !holds(); ++frame) frames();
        return holds();
    }

    /// Runs a module to its end, with frames if it waits for them. It may import "native" and "host". What it throws
    /// fails the test.
    void runScript(std::string_view source);
    /// An expression that sees every export of "native": a text as it is, any other value as JSON, or "throws " and
    /// the error.
    std::string evaluate(std::string_view expression);

    /// Adds rows {id: {column: value}} to a table, or merges them into those it has; null removes a column. A two-key
    /// table has one more level, and `hasTwoKeys` makes a new table one. A restart loads the content's tables again.
    static void setRows(std::string_view table, std::string_view rowsJson, bool hasTwoKeys = false);
    /// The same for {table: rows}.
    static void setTables(std::string_view tablesJson);

    /// The stand-in for the phone side.
    DesktopBridge& phone() const;

    /// How many log lines of any level hold that text.
    int countLogged(std::string_view text) const { return console.count(text); }
    /// The error lines since the last call.
    std::vector<std::string> takeErrors();

    ConsoleCapture console;

private:
    std::filesystem::path contentFolder() const { return _folder.path() / "content"; }

    TemporaryFolder _folder;
    std::unique_ptr<ScenarioHost> _host;
    std::unique_ptr<Application> _application;
    int _scriptCount = 0;
};

}  // namespace cb
