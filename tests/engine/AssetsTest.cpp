/*
 * Writes bundles in memory with the packer's writer, opens them through the engine and checks what
 * loading gives back: the right asset, or nothing together with an error on the captured console.
 * The fixture starts and stops the engine around each test. The manifest test needs neither, as it
 * works on parsed JSON alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Material.h"
#include "packer/BundleWriter.h"
#include "support/ConsoleCapture.h"

namespace cb {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class Bundles : public testing::Test {
protected:
    void SetUp() override { Engine::start(); }
    void TearDown() override { Engine::shutdown(); }

    static std::shared_ptr<AssetBundle> open(const std::vector<AssetSource>& assets) {
        return AssetBundle::loadFromMemory(writeBundle("test", assets));
    }

    // As a member it exists before SetUp and until after TearDown. Tests that open several bundles
    // clear it in between, so that a count belongs to one case.
    ConsoleCapture console;
};

TEST_F(Bundles, FindAssetsByPathOrNameAndKindUntilUnloaded) {
    const auto bundle = open({{"Assets/Cars/Red.txt", "notes"}, {"Assets/Cars/Red.template", "{}"}});
    const auto notes = bundle->loadAsset<TextAsset>("Assets/Cars/Red.txt");
    ASSERT_TRUE(notes);
    // Case does not matter, and the folders or the extension may be left out. The same object
    // comes back each time, not a second copy.
    for (const char* name : {"assets/cars/red", "RED.txt", "red"}) EXPECT_EQ(bundle->loadAsset<TextAsset>(name), notes);
    EXPECT_EQ(bundle->loadAsset<ObjectTemplate>("red")->root().name(), "Red");
    // The folders must be given in full or not at all: "Cars/Red" matches nothing.
    for (const char* name : {"", "../Red.txt", "index.json", "Cars/Red"}) EXPECT_FALSE(bundle->loadAsset(name));
    EXPECT_FALSE(bundle->loadAsset<Material>("red"));

    auto request = bundle->loadAssetAsync("red.txt");
    // Asked for its result only after the unload, so it must come back empty although it was
    // requested while the bundle was open.
    auto tooLate = bundle->loadAssetAsync("red.txt");
    EXPECT_FALSE(request.isDone());
    Engine::step();
    EXPECT_TRUE(request.isDone());
    EXPECT_EQ(request.result(), notes);

    bundle->unload();
    EXPECT_FALSE(tooLate.result());
    EXPECT_FALSE(Assets::find("Assets/Cars/Red.txt"));
    // An asset that was already handed out outlives its bundle.
    EXPECT_EQ(notes->text, "notes");
}

TEST_F(Bundles, EveryTruncationIsRefusedAndNoChangedByteGivesWrongContent) {
    const std::vector<AssetSource> assets = {{"a.txt", "the text of the one asset"}};
    // The four bytes in front check that the offset is honoured. Lengths below 4 also cover an
    // offset beyond the end of the data.
    const std::string whole = "skip" + writeBundle("test", assets);
    ASSERT_TRUE(AssetBundle::loadFromMemory(whole, 4));

    for (size_t length = 0; length < whole.size(); ++length) {
        EXPECT_FALSE(AssetBundle::loadFromMemory(whole.substr(0, length), 4)) << length;
    }
    EXPECT_EQ(console.count("Cannot open the bundle"), whole.size());

    for (size_t place = 0; place < whole.size(); ++place) {
        for (const int flippedBits : {0x01, 0xFF}) {
            std::string damaged = whole;
            damaged[place] = static_cast<char>(damaged[place] ^ flippedBits);
            console.clear();
            const auto bundle = AssetBundle::loadFromMemory(damaged, 4);
            const auto text = bundle ? bundle->tryLoadAsset<TextAsset>("a") : nullptr;
            // A flip in the skipped bytes does no harm, so a correct text is a valid outcome.
            // Otherwise exactly one error must appear, whether opening or loading failed; a wrong
            // text without one fails the test.
            EXPECT_TRUE(text ? text->text == assets[0].bytes : console.errors.size() == 1) << place;
        }
    }
    EXPECT_FALSE(AssetBundle::loadFromFile("/no/such.bundle"));
    EXPECT_FALSE(AssetBundle::loadFromFile("/"));
}

TEST_F(Bundles, AFaultyAssetFailsItsOwnLoadAndSaysWhy) {
    // Each reason is part of the message expected for that asset. "good.txt" exists but is no
    // sprite, hence "right kind". The 100000 brackets make sure that deep nesting ends in an error
    // instead of exhausting the stack.
    const std::pair<AssetSource, const char*> cases[] = {
        {{"a.template", R"({"components": [{"type": "SpriteRenderer", "sprite": "gone.png"}]})"}, "gone.png"},
        {{"a.template", R"({"components": [{"type": "SpriteRenderer", "sprite": "good.txt"}]})"}, "right kind"},
        {{"a.template", R"({"components": [{"type": "Camera", "stack": ["ui"]}]})"}, "no object at \"ui\""},
        {{"a.template", R"({"children": [)"}, "a.template"},
        {{"a.template", std::string(100000, '[')}, "a.template"},
        {{"a.mat", R"({"texture": "a.mat"})"}, "refers to itself"},
        {{"a.mat", R"({"shader": "Shiny"})"}, "no shader \"Shiny\""},
        {{"a.png", "", Json::parse(R"({"pixelsPerUnit": 0})")}, "pixelsPerUnit"},
        {{"a.spriteatlas", ""}, "expected an object"},
        {{"a.manifest", R"({"ui": ["fonts"]})"}, "\"fonts\", which is not listed"},
    };
    for (const auto& [asset, reason] : cases) {
        console.clear();
        const auto bundle = open({asset, {"good.txt", "fine"}});
        // Only "good.txt" loads: the faulty neighbour neither spoils it nor stops the others.
        EXPECT_EQ(bundle->loadAllAssets().size(), 1);
        EXPECT_THAT(console.errors, ElementsAre(AllOf(HasSubstr(asset.path), HasSubstr(reason))));
    }

    std::vector<AssetSource> chain;
    // Each material names the next as its texture, so none refers to itself and only the limit on
    // length can stop the loading. The error must come once, not once for each link.
    for (int i = 0; i < 100; ++i) {
        chain.push_back({fmt::format("{}.mat", i), fmt::format(R"({{"texture": "{}.mat"}})", i + 1)});
    }
    EXPECT_FALSE(open(chain)->tryLoadAsset("0"));
    EXPECT_EQ(console.count("too long a chain"), 1);
}

TEST_F(Bundles, WhileSomethingDrawsABundleMakesItsPicturesAsItOpens) {
    for (const bool ahead : {false, true}) {
        Texture::decodesAhead = ahead;
        // Needed in each round, since loading all assets at the end of the first reports "bad.png"
        // too.
        console.clear();
        const std::string png = Bitmap(1, 1, {255, 0, 0, 255}).encodePng();
        const auto bundle = open({{"Assets/a.png", png, Json::parse(R"({"rect": [0, 0, 1, 1]})")},
                                  {"Assets/bad.png", png, Json::parse(R"({"pixelsPerUnit": 0})")},
                                  {"Assets/a.template", "{}"}});
        // Decoding ahead shows the fault when the bundle opens; otherwise it stays silent until
        // the picture is loaded. Templates are not built early in either case.
        EXPECT_EQ(console.count("bad.png"), ahead ? 1 : 0) << ahead;
        EXPECT_EQ(console.count("a.template"), 0) << ahead;
        const auto sprite = bundle->loadAsset<Sprite>("Assets/a.png");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->texture->drawablePixels().at(0, 0).r, 255) << ahead;
        EXPECT_EQ(bundle->loadAllAssets().size(), 2);
    }
}

TEST(Manifest, ListsIndirectDependenciesInItsOwnOrderEvenInACycle) {
    const AssetBundleManifest manifest(Json::parse(R"({"a": [], "b": ["d"], "c": [], "d": ["a", "b"]})"));
    // From "b" the walk meets "d" first and then "a", but the result follows the manifest's order.
    // The cycle back through "d" must neither hang nor list "b" as its own dependency.
    EXPECT_THAT(manifest.allDependencies("b"), ElementsAre("a", "d"));
    EXPECT_THAT(manifest.allDependencies("unknown"), ElementsAre());
}

}  // namespace
}  // namespace cb
