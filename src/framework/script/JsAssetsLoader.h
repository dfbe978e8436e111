#pragma once

#include <string>

#include "engine/script/ScriptEnvironment.h"

namespace cb {

/// Reads modules from the scripts' bundle: "a/b.mjs" is the asset "Assets/Scripts/jssrc/a/b.mjs", and "a/b.js", "a/b"
/// and "a.b" are all "Assets/Scripts/jssrc/a/b.js.txt".
class JsAssetsLoader : public ScriptLoader {
public:
    JsAssetsLoader();
    explicit JsAssetsLoader(std::string root) : root(std::move(root)) {}

    bool FileExists(const std::string& /*filepath*/) override { return true; }
    /// A module that the bundle lacks is empty.
    std::string ReadFile(const std::string& filepath, std::string& debugpath) override;

    /// The folder that a debugger shows the modules in.
    std::string root;
};

}  // namespace cb
