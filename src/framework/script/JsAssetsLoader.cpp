/*
 * Turns a module name into an asset name in the scripts' bundle and gives back the text found
 * there, or an empty text after a log line.
 */
#include "framework/script/JsAssetsLoader.h"

#include "engine/assets/TextAsset.h"
#include "engine/core/Console.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/utils/FileTools.h"

namespace cb {

namespace {

bool removeSuffix(std::string_view& text, std::string_view suffix) {
    if (!text.ends_with(suffix)) return false;
    text.remove_suffix(suffix.size());
    return true;
}

}  // namespace

JsAssetsLoader::JsAssetsLoader() {
    Console::log("没有获取到相应的函数！！");
}

std::string JsAssetsLoader::ReadFile(const std::string& filepath, std::string& debugpath) {
    std::string_view stem = filepath;
    // At most one suffix is cut: "a.js" stops at the first test, while "a.mjs" fails it and passes
    // the second.
    const bool isMjs = !removeSuffix(stem, ".js") && removeSuffix(stem, ".mjs");
    // The suffix is gone by now, so only dots inside the name become slashes: "ui.main.mjs" gives
    // "ui/main".
    const std::string path = replaceAll(stem, ".", "/");
    debugpath = root.empty() ? path : FileTools::connectPath(root, path);

    const std::string assetName = "Assets/Scripts/jssrc/" + path + (isMjs ? ".mjs" : ".js.txt");
    const auto source =
        ResourceManager::Instance().LoadAsset<TextAsset>(assetName, "", ResourceCommonConst::bundle_script);
    if (!source) Console::log("__没有这个脚本文件:" + path);
    return source ? source->text : "";
}

}  // namespace cb
