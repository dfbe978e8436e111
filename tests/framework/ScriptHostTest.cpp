/*
 * Boots the application with two small script modules added to the scripts bundle, then checks how
 * a module path becomes a text asset, how scripts import such modules, and how the scriptab
 * bundle's load state follows the script environment. SetUp adds the files before boot, because
 * the boot already starts an environment on that bundle.
 */
#include <gmock/gmock.h>

#include "framework/resources/ResourceManager.h"
#include "framework/script/JSEnvExpand.h"
#include "framework/script/JsAssetsLoader.h"
#include "framework/services/MessageManager.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

class ScriptHost : public AppFixture {
protected:
    void SetUp() override {
        addFile("bundles/scriptab/Assets/Scripts/jssrc/lib/util.js.txt", "export const from = 'util.js.txt';");
        addFile("bundles/scriptab/Assets/Scripts/jssrc/lib/other.mjs", "export const from = 'other.mjs';");
        boot();
    }
};

TEST_F(ScriptHost, ModulePathsMapOntoTextAssetsOfTheScriptsBundle) {
    JsAssetsLoader loader("/debug/root");
    std::string debugPath;
    // Path asked for, then the text and the debug path expected. Dots work as folder separators,
    // so "lib.util.js" finds the same asset as "lib/util.js", and the debug path loses the
    // extension.
    const std::pair<std::string_view, std::pair<std::string_view, std::string_view>> cases[] = {
        {"lib/util.js", {"export const from = 'util.js.txt';", "/debug/root/lib/util"}},
        {"lib.util.js", {"export const from = 'util.js.txt';", "/debug/root/lib/util"}},
        {"lib/other.mjs", {"export const from = 'other.mjs';", "/debug/root/lib/other"}},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(loader.ReadFile(std::string(path), debugPath), expected.first) << path;
        EXPECT_EQ(debugPath, expected.second) << path;
    }
    // A path without any asset still counts as existing, so a missing module first shows in
    // ReadFile, as empty text plus a log line.
    EXPECT_TRUE(loader.FileExists("anything/at/all.js"));

    EXPECT_EQ(loader.ReadFile("lib/missing.js", debugPath), "");
    EXPECT_EQ(countLogged("__没有这个脚本文件:lib/missing"), 1);
    EXPECT_EQ(takeErrors().size(), 1u);  // the asset's own line
}

TEST_F(ScriptHost, ScriptsImportModulesFromTheBundle) {
    runScript(R"(
        import { from as util } from "lib/util.js";
        import { from as other } from "lib/other.mjs";
        import { MessageManager } from "native";
        MessageManager.tempTSResultStr = util + " " + other;)");
    // The native static string carries the imported values out of the script to C++.
    EXPECT_EQ(MessageManager::tempTSResultStr, "util.js.txt other.mjs");
}

TEST_F(ScriptHost, DisposingTheEnvironmentUnloadsTheScriptsBundle) {
    ASSERT_TRUE(ResourceManager::Instance().checkBundleHasLoaded("scriptab"));
    JSEnvExpand::destoryEnv();
    EXPECT_FALSE(JSEnvExpand::isEnvExist());
    EXPECT_FALSE(ResourceManager::Instance().checkBundleHasLoaded("scriptab"));
    JSEnvExpand::restartJSEnv();
    EXPECT_TRUE(JSEnvExpand::isEnvExist());
    EXPECT_TRUE(ResourceManager::Instance().checkBundleHasLoaded("scriptab"));
}

}  // namespace
}  // namespace cb
