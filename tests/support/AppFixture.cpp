/*
 * Gives a test its own content, packs it, runs the application on the result and lets the test
 * drive it by frames and scripts. What `addContent` and `addFile` write reaches the game only
 * through `pack`, and `start` then builds the application on the packed data. Config rows go
 * another way, straight into the tables in memory. At the end, `TearDown` fails the test for
 * errors that it has not taken with `takeErrors`.
 */
#include "support/AppFixture.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/Application.h"
#include "app/ScenarioHost.h"
#include "engine/Engine.h"
#include "engine/core/Files.h"
#include "framework/config/CfgTable.h"
#include "framework/config/ConfigManager.h"
#include "framework/services/MessageManager.h"
#include "packer/Packer.h"

namespace cb {

namespace {

// Changes `rows` in place, nested rows included. With {"1": {"a": 1, "b": 2}} and the change {"1":
// {"b": null, "c": 3}}, row 1 ends as {"a": 1, "c": 3}. An object under a new key is set whole, so
// nulls inside it stay.
void mergeRows(const Json& rows, const Json& changes) {
    for (int i = 0; i < changes.size(); ++i) {
        const std::string key = changes.keyAt(i);
        if (changes[i].isNull()) {
            rows.remove(key);
        } else if (changes[i].isObject() && rows.find(key).isObject()) {
            mergeRows(rows.find(key), changes[i]);
        } else {
            rows.set(key, changes[i]);
        }
    }
}

/// Turns rows by column name, `depth` keys down, into arrays. `columns` gains the names that it lacks.
Json compact(const Json& node, int depth, int keyCount, const Json& columns) {
    Json packed = depth > 0 ? Json::object() : Json::array();
    for (int i = 0; i < node.size(); ++i) {
        const std::string key = node.keyAt(i);
        if (depth > 0) {
            packed.set(key, compact(node[i], depth - 1, keyCount, columns));
            continue;
        }
        if (TableUtils::jsonStringArrIndexOf(columns, key) < 0) columns.push(key);
        // Key columns come first and are not stored in the row, so their place is negative. With
        // columns id, name and size and one key, {"size": 5} has place 1 and becomes ["", 5].
        const int place = TableUtils::jsonStringArrIndexOf(columns, key) - keyCount;
        while (packed.size() < place) packed.push("");
        if (place >= 0) packed.setAt(place, node[i]);
    }
    return packed;
}

}  // namespace

AppFixture::AppFixture() : _host(std::make_unique<ScenarioHost>()) {
    // Rows set before the boot merge into the tables in memory: those of a test that ran before in this process are
    // none of this one's.
    ConfigManager::onGameDestory();
    addContent("tests/content");
    addFile("resources/PhysicsSettings.json", readFile(SOURCE_DIR "/content/resources/PhysicsSettings.json").value());
}

AppFixture::~AppFixture() = default;

void AppFixture::TearDown() {
    // Goes first, so that errors raised while shutting down count too.
    _application.reset();
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

void AppFixture::addContent(const std::filesystem::path& folder) {
    using std::filesystem::copy_options;
    std::filesystem::copy(SOURCE_DIR / folder, contentFolder(),
                          copy_options::recursive | copy_options::overwrite_existing);
}

void AppFixture::addFile(const std::filesystem::path& path, std::string_view bytes) {
    ASSERT_TRUE(writeFile(contentFolder() / path, bytes));
}

void AppFixture::pack() {
    _application.reset();
    Application::registerTypes();
    packContent(contentFolder(), dataFolder());
}

void AppFixture::start() {
    // Destroys the old application before the new one is built; the assignment alone would do so
    // only afterwards.
    _application.reset();
    _application = std::make_unique<Application>(
        ApplicationOptions{.dataFolder = dataFolder(), .writableFolder = writableFolder()});
}

void AppFixture::frames(int count) {
    for (int frame = 0; frame < count; ++frame) Engine::step();
}

void AppFixture::runScript(std::string_view source) {
    const std::string thrown = _host->runSource(fmt::format("test{}.mjs", ++_scriptCount), source);
    if (!thrown.empty()) ADD_FAILURE() << thrown;
}

std::string AppFixture::evaluate(std::string_view expression) {
    // The expression is passed as a string literal and compiled by Function inside the try, so a
    // syntax error also comes back as "throws ...". The native exports are its parameters, so it
    // can name them without an import.
    runScript(fmt::format(R"(
        import * as native from "native";
        let result;
        try {{
            const value = Function(...Object.keys(native), {})(...Object.values(native));
            result = typeof value === "string" ? value : String(JSON.stringify(value));
        }} catch (error) {{
            result = `throws ${{error}}`;
        }}
        native.MessageManager.tempTSResultStr = result;)",
                          Json(fmt::format("return ({});", expression)).dump()));
    return std::exchange(MessageManager::tempTSResultStr, "");
}

void AppFixture::setRows(std::string_view table, std::string_view rowsJson, bool hasTwoKeys) {
    const CfgTable before(ConfigManager::GlobalConfigMap.find(table));
    const Json rows = Json::object();
    for (int i = 0; i < before.rows.size(); ++i) {
        rows.set(before.rows.keyAt(i), before.expand(before.rows.keyAt(i), before.rows[i]));
    }
    mergeRows(rows, Json::parse(rowsJson));

    const int keyCount = hasTwoKeys || before.hasTwoKeys ? 2 : 1;
    const Json columns = before.columns.empty() ? Json::array({"id"}) : before.columns;
    if (columns.size() < keyCount) columns.push("key");
    // `compact` adds to the same `columns` that "m" holds, so names first seen while packing are
    // in the stored table too.
    const Json after = Json::object(
        {{"t", ConfigManager::streamType_DelHead}, {"m", columns}, {"d", compact(rows, keyCount, keyCount, columns)}});
    if (keyCount == 2) after.set("k", 1);

    ConfigManager::GlobalConfigMap.set(table, after);
    // Drops what was kept of the old table, so that the next lookup reads the new rows.
    ConfigManager::cacheConfigs.remove(table);
    ConfigManager::initAllCfgs.remove(table);
}

void AppFixture::setTables(std::string_view tablesJson) {
    const Json tables = Json::parse(tablesJson);
    for (int i = 0; i < tables.size(); ++i) setRows(tables.keyAt(i), tables[i].dump());
}

DesktopBridge& AppFixture::phone() const {
    return _application->phone;
}

std::vector<std::string> AppFixture::takeErrors() {
    return _host->takeErrors();
}

}  // namespace cb
