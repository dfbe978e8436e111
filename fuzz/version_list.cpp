// Any text in the cached version list is used or set aside for the packaged one, and an accepted list never sends a
// bundle path out of the bundle folders.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "Quiet.h"
#include "framework/resources/ResourceManager.h"
#include "framework/update/VersionManager.h"

namespace {

// Set once by the initializer and read by every run. It holds the cached list itself, with the
// "packaged" folder beside it.
std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    using namespace cb;
    fuzz::silenceConsole();
    // The process id in the name keeps fuzzers that run side by side from overwriting each other's
    // list.
    folder = std::filesystem::temp_directory_path() / ("version_list_fuzzer." + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "packaged");
    // Runs on a normal exit only: `std::abort` skips exit handlers, so a failed check leaves the
    // folder and its list behind.
    std::atexit([] { std::filesystem::remove_all(folder); });
    ResourceManager::persistentDataPath = folder.string();
    ResourceManager::versionPath = (folder / "packaged").string() + "/";
    ResourceManager::localAssetBundlePath = "packaged/";
    ResourceManager::persistentBundlePath = "downloaded/";
    VersionManager::packageResKind = VersionManager::package_res_none;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cb;
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before `initVersionInfo` looks for them.
    std::ofstream(folder / VersionManager::getCacheVersionStr(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    VersionManager::initVersionInfo();

    const Json map = VersionManager::_versionJsonMap;
    for (int i = 0; i < map.size(); ++i) {
        const std::string path = VersionManager::getRealBundlePath(map.keyAt(i));
        // "packaged/../x" fails, while a name such as "a..b" passes, since only a whole ".." step
        // leaves a folder.
        if (path.find("/../") != std::string::npos || path.ends_with("/..") || path.find('\\') != std::string::npos) {
            std::abort();
        }
        VersionManager::getBundleLoadInfo(map.keyAt(i));
    }
    return 0;
}
