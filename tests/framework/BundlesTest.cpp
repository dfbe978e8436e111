/*
 * Checks when LoadAssetBundle loads and unloads bundles by what holds them: assets handed out and
 * bundles that depend on them. The fixture writes the source files and boots; the tests then ask
 * isLoaded after loads, releases and unloads. A load brings in the dependencies too, and a bundle
 * leaves once neither its assets nor a dependant hold it. Errors are compared through takeErrors,
 * which also empties the list.
 */
#include <gmock/gmock.h>

#include "engine/assets/TextAsset.h"
#include "framework/resources/ResourceManager.h"
#include "framework/update/VersionManager.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// "top" refers into "dep"; "ringa" and "ringb" refer into each other; the file of "gone" is taken away.
class Bundles : public AppFixture {
protected:
    void SetUp() override {
        addFile("bundles/top/Assets/Top/top.txt", "top");
        addFile("bundles/top/Assets/Top/link.template", R"({"uses": "Assets/Dep/dep.txt"})");
        addFile("bundles/dep/Assets/Dep/dep.txt", "dep");
        addFile("bundles/ringa/Assets/RingA/a.txt", "a");
        addFile("bundles/ringa/Assets/RingA/link.template", R"({"uses": "Assets/RingB/b.txt"})");
        addFile("bundles/ringb/Assets/RingB/b.txt", "b");
        addFile("bundles/ringb/Assets/RingB/link.template", R"({"uses": "Assets/RingA/a.txt"})");
        addFile("bundles/gone/Assets/Gone/g.txt", "g");
        boot();
        // Removed after boot, so the bundle is still known and the fault comes up when its file is
        // opened.
        std::filesystem::remove(VersionManager::getRealBundlePath("gone"));
    }

    static LoadAssetBundle& loader() { return *ResourceManager::Instance().bundleManager; }
    static bool isLoaded(std::string_view bundle) { return loader().checkBundleHasLoaded(bundle); }
    static std::shared_ptr<TextAsset> load(std::string_view asset, std::string_view bundle) {
        // Takes the asset first and the bundle second, while ReleaseAsset takes the bundle first;
        // both are strings, so the compiler does not notice a swap.
        return loader().GetAsset<TextAsset>(asset, bundle);
    }
};

TEST_F(Bundles, ABundleLoadsAfterItsDependencies) {
    // Follows from the path inside link.template, which names a file of dep.
    EXPECT_EQ(loader().getABDependencies("top"), std::vector<std::string>{"dep"});
    ASSERT_TRUE(load("Assets/Top/top.txt", "top"));
    EXPECT_TRUE(isLoaded("top"));
    EXPECT_TRUE(isLoaded("dep"));
    EXPECT_EQ(load("Assets/Dep/dep.txt", "dep")->text, "dep");
    // An asset missing from a bundle that opened gives null without an error; the one error below
    // comes from gone.
    EXPECT_FALSE(load("Assets/Top/absent.txt", "top"));
    EXPECT_FALSE(load("Assets/Gone/g.txt", "gone"));
    EXPECT_FALSE(isLoaded("gone"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Cannot open the bundle")));
}

TEST_F(Bundles, ABundleStaysWhileEitherItsAssetsOrItsDependantsHoldIt) {
    for (const bool assetsGoFirst : {true, false}) {
        ASSERT_TRUE(load("Assets/Top/top.txt", "top"));
        ASSERT_TRUE(load("Assets/Dep/dep.txt", "dep"));
        if (assetsGoFirst) {
            loader().ReleaseAsset("dep", "Assets/Dep/dep.txt");
            EXPECT_TRUE(isLoaded("dep"));  // "top" still depends on it
            // The last hold on top goes, so top unloads and gives up its hold on dep, which then
            // leaves too.
            loader().ReleaseAsset("top", "Assets/Top/top.txt");
        } else {
            loader().UnloadBundle("top", true);
            EXPECT_TRUE(isLoaded("dep"));  // its asset is still out
            loader().ReleaseAsset("dep", "Assets/Dep/dep.txt");
        }
        EXPECT_FALSE(isLoaded("top")) << assetsGoFirst;
        EXPECT_FALSE(isLoaded("dep")) << assetsGoFirst;
    }
    // By now dep has given back its asset in both rounds, so this release is one too many and is
    // answered by a log line.
    loader().ReleaseAsset("dep", "Assets/Dep/dep.txt");
    EXPECT_EQ(countLogged("The bundle dep does not have a refcounter for Assets/Dep/dep.txt"), 1);
}

TEST_F(Bundles, ADependencyLoadedBeforeAnAsynchronousLoadIsStillHeldByIt) {
    ASSERT_TRUE(load("Assets/Dep/dep.txt", "dep"));
    bool delivered = false;
    loader().GetAssetAsync("Assets/Top/top.txt", "top",
                           [&](const std::shared_ptr<Asset>& asset) { delivered = !!asset; });
    ASSERT_TRUE(framesUntil([&] { return delivered; }));
    // The asset's own hold ends here. dep stays because the load of top took a hold on it although
    // it was already loaded.
    loader().ReleaseAsset("dep", "Assets/Dep/dep.txt");
    EXPECT_TRUE(isLoaded("dep"));
    loader().ReleaseAsset("top", "Assets/Top/top.txt");
    EXPECT_FALSE(isLoaded("top"));
    EXPECT_FALSE(isLoaded("dep"));
}

TEST_F(Bundles, BundlesThatDependOnEachOtherLoadAndUnloadOnce) {
    ASSERT_TRUE(load("Assets/RingA/a.txt", "ringa"));
    EXPECT_TRUE(isLoaded("ringb"));
    // Each of the two depends on the other, so plain counting would keep both; unloading one has
    // to take the other along.
    loader().UnloadBundle("ringa", true);
    EXPECT_FALSE(isLoaded("ringa"));
    EXPECT_FALSE(isLoaded("ringb"));

    bool delivered = false;
    loader().GetAssetAsync("Assets/RingB/b.txt", "ringb",
                           [&](const std::shared_ptr<Asset>& asset) { delivered = !!asset; });
    EXPECT_TRUE(framesUntil([&] { return delivered; }));
    EXPECT_TRUE(isLoaded("ringa"));
}

TEST_F(Bundles, AsynchronousLoadsCallBackWithNoneAndGoOn) {
    std::vector<std::string> delivered;
    const AssetCallBack<> record = [&](const std::shared_ptr<Asset>& asset) {
        delivered.push_back(asset ? std::static_pointer_cast<TextAsset>(asset)->text : "none");
    };
    loader().GetAssetAsync("Assets/Gone/g.txt", "gone", record);
    loader().GetAssetAsync("Assets/Top/absent.txt", "top", record);
    loader().PreloadBundle("dep");
    loader().GetAssetAsync("Assets/Top/top.txt", "top", record);
    loader().GetAssetAsync("x", "unknown", record);
    // One request is answered within its call while the other three need frames, so a callback has
    // to be ready for both.
    EXPECT_THAT(delivered, ElementsAre("none"));
    // record refers to the local list, so waiting for all four deliveries also keeps a late
    // callback from outliving it.
    EXPECT_TRUE(framesUntil([&] { return delivered.size() == 4; }));
    EXPECT_THAT(delivered, ElementsAre("none", "none", "none", "top"));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Cannot open the bundle")));

    // The missing asset was never counted, so the one real asset is all that holds "top".
    loader().ReleaseAsset("top", "Assets/Top/absent.txt");
    EXPECT_EQ(countLogged("The bundle top does not have a refcounter for Assets/Top/absent.txt"), 1);
    loader().ReleaseAsset("top", "Assets/Top/top.txt");
    EXPECT_FALSE(isLoaded("top"));
}

TEST_F(Bundles, TheFacadeReportsAMissingAssetOncePerName) {
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_FALSE(resources.LoadAsset("Assets/Top/absent.txt", "", "top"));
    EXPECT_FALSE(resources.LoadAsset("Assets/Top/absent.txt", "", "top"));
    EXPECT_EQ(resources.LoadAsset<TextAsset>("Assets/Top/top.txt", "", "top")->text, "top");
    EXPECT_THAT(takeErrors(), ElementsAre("errorTag:assetError, msg:资源加载失败:top_assetName:Assets/Top/absent.txt"));

    std::vector<std::string> delivered;
    resources.LoadAssetAsync<TextAsset>("Assets/Dep/dep.txt", "", "dep", [&](const std::shared_ptr<TextAsset>& text) {
        delivered.push_back(text->text);
    });
    EXPECT_TRUE(framesUntil([&] { return !delivered.empty(); }));
}

TEST_F(Bundles, ARestartUnloadsEveryBundle) {
    ASSERT_TRUE(load("Assets/Top/top.txt", "top"));
    ASSERT_TRUE(load("Assets/RingA/a.txt", "ringa"));
    // Both assets are still held here; the restart unloads their bundles regardless of the counts,
    // and loading works again afterwards.
    ResourceManager::Instance().restartGame();
    for (const char* bundle : {"top", "dep", "ringa", "ringb"}) EXPECT_FALSE(isLoaded(bundle)) << bundle;
    EXPECT_TRUE(load("Assets/Top/top.txt", "top"));
}

}  // namespace
}  // namespace cb
