/*
 * Packs small content folders into bundles and checks the result by loading the bundles directly
 * and by drawing from them in a booted game. `Packer` writes content with `write`, runs
 * `packContent`, and finds a bundle's file through the version file that packing leaves in the
 * data folder. That file is read anew on each call, so a test that compares two packs must keep
 * the earlier values before it packs again. `PackedGame` adds its files before `boot()`, then
 * checks pixels of a captured picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/TemporaryFolder.h"
#include "engine/Engine.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Files.h"
#include "packer/Packer.h"
#include "support/AppFixture.h"
#include "support/Pixels.h"

namespace cb {
namespace {

namespace fs = std::filesystem;

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

/// Its upper half is of that colour, and its lower half transparent.
std::string svg(int width, int height, std::string_view color) {
    return fmt::format(R"(<svg width="{0}" height="{1}"><rect width="{0}" height="{2}" fill="{3}"/></svg>)", width,
                       height, height / 2, color);
}

constexpr std::string_view carTemplate = R"({"components": [
    {"type": "SpriteRenderer", "sprite": "Assets/Icons/red.png"}, {"type": "Rigidbody2D"}, {"type": "CircleCollider2D"}]})";

class Packer : public testing::Test {
protected:
    void SetUp() override {
        Engine::registerTypes();
        write("resources/AppBuildInfo.txt", R"({"APP_BUILD_NUM": "7"})");
        write("bundles/icons/Assets/Icons/red.svg", svg(20, 10, "red"));
        write("bundles/cars/Assets/Cars/car.template", carTemplate);
    }

    void write(const fs::path& path, std::string_view bytes) const { writeFile(content / path, bytes); }
    Json versions() const { return Json::parse(readFile(served / "version_android_7.txt").value())["map"]; }

    // The path in the version file lacks the extension and changes with the bundle's content. Ask
    // again after each pack, since a path kept from before may name a deleted file.
    fs::path fileOf(std::string_view bundle) const {
        return served / "android" / (versions()[bundle]["path"].asString() + ".bundle");
    }

    TemporaryFolder folder;
    const fs::path content = folder.path() / "content";
    const fs::path data = folder.path() / "data";
    const fs::path served = data / "Assets/AssetsBoundles";
};

TEST_F(Packer, ImagesKeepTheirPixelsAndSettingsAloneAndInAnAtlas) {
    write("bundles/icons/Assets/Icons/icons.spriteatlas", "{}");
    // "*" sets the pivot for all the images here and "red" adds a scale to it; the checks of `red`
    // at the end need both.
    write("bundles/icons/Assets/Icons/images.json", R"({"*": {"pivot": [0.5, 0]}, "red": {"scale": 4}})");
    // Sizes run from 5x45 to 44x6, so the atlas has to place unlike shapes. With red that makes 41
    // sprites.
    for (int i = 0; i < 40; ++i) {
        const Bitmap pixels(5 + i, 45 - i, {0, uint8_t(i * 6), 0});
        write(fmt::format("bundles/icons/Assets/Icons/more/green{}.png", i), pixels.encodePng());
    }
    packContent(content, data);

    const auto bundle = AssetBundle::loadFromFile(fileOf("icons"), AssetBundle::leadingBlockLength);
    const auto atlas = bundle->loadAsset<SpriteAtlas>("icons");
    ASSERT_EQ(atlas->sprites.size(), 41);
    // The other sprites are looked up in red's texture too, so the check holds only if all of them
    // share one page.
    const Bitmap page = atlas->getSprite("red")->texture->pixels();
    for (const auto& [name, sprite] : atlas->sprites) {
        const auto alone = bundle->loadAsset<Sprite>(name);
        EXPECT_EQ(sprite->localRect(), alone->localRect());
        const Bitmap pixels = alone->texture->pixels();
        for (const Vec2& corner : Rect{0, 0, alone->rect.width - 1, alone->rect.height - 1}.corners()) {
            const Vec2 onPage = sprite->rect.min() + corner;
            EXPECT_EQ(page.at(int(onPage.x), int(onPage.y)), pixels.at(int(corner.x), int(corner.y))) << name;
        }
    }

    const auto red = bundle->loadAsset<Sprite>("Assets/Icons/red.png");
    // Scale 4 turns 20x10 into 80x40 pixels, which is 0.8 by 0.4 units at 100 pixels a unit. The
    // pivot (0.5, 0) is the middle of the lower edge, hence x from -0.4 and y from 0.
    EXPECT_EQ(red->localRect(), (Rect{-0.4f, 0, 0.8f, 0.4f}));
    // Rows count from the bottom: 30 of 40 lies in the coloured upper half, 10 in the transparent
    // lower one.
    EXPECT_THAT(red->texture->pixels().at(70, 30), IsRgb(255, 0, 0));
    EXPECT_EQ(red->texture->pixels().at(70, 10).a, 0);
}

TEST_F(Packer, ReferencesBecomeDependenciesAndOnlyAChangedBundleChangesItsPath) {
    packContent(content, data);
    const auto manifest =
        AssetBundle::loadFromFile(fileOf("android"))->loadAsset<AssetBundleManifest>("AssetBundleManifest");
    EXPECT_THAT(manifest->allBundles(), ElementsAre("cars", "icons"));
    EXPECT_THAT(manifest->allDependencies("cars"), ElementsAre("icons"));
    const Json before = versions();
    const fs::path oldIcons = fileOf("icons");
    EXPECT_EQ(before["icons"]["size"].asInt(), fs::file_size(oldIcons));
    EXPECT_EQ(before["icons"]["crc"].asString().size(), 10);

    // The same bytes are written again, so a rewritten file alone must not change the entry of
    // cars.
    write("bundles/cars/Assets/Cars/car.template", carTemplate);
    write("bundles/icons/Assets/Icons/red.svg", svg(20, 10, "darkred"));
    packContent(content, data);
    EXPECT_EQ(versions()["cars"].dump(), before["cars"].dump());
    // The manifest's entry stays too: the bundle names and dependencies are the same, though icons
    // has a new path.
    EXPECT_EQ(versions()["android"].dump(), before["android"].dump());
    EXPECT_NE(fileOf("icons"), oldIcons);
    EXPECT_FALSE(fs::exists(oldIcons));
}

TEST_F(Packer, FaultyContentIsNamedAndLeavesTheDataAsItWas) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* blamed;
        // An empty reason fits any message, so that case checks only which file is blamed.
        const char* reason;
    };
    const Case cases[] = {
        {"bundles/cars/a.template", R"({"sprite": "Assets/gone.png"})", "a.template", "Assets/gone.png"},
        {"resources/a.template", R"({"sprite": "Assets/Icons/red.png"})", "a.template", "Assets/Icons/red.png"},
        {"bundles/cars/a.mat", "{", "a.mat", ""},
        {"bundles/cars/a.png", "pixels", "a.png", "not a PNG"},
        {"bundles/cars/a.svg", "<svg></svg>", "a.svg", "bad image"},
        {"bundles/icons/Assets/Icons/images.json", R"({"red": {"pivit": [0, 0]}})", "red.svg", "pivit"},
        {"bundles/icons/Assets/Icons/RED.png", Bitmap(1, 1).encodePng(), "red.svg", "another file"},
        {"bundles/loose.txt", "", "loose.txt", "folder"},
    };
    packContent(content, data);
    const std::string before = versions().dump();
    for (const Case& test : cases) {
        write(test.file, test.bytes);
        EXPECT_THAT([&] { packContent(content, data); },
                    testing::ThrowsMessage<PackError>(AllOf(HasSubstr(test.blamed), HasSubstr(test.reason))));
        // Each fault is taken out again, so that the next pack can fail only for its own case.
        fs::remove(content / test.file);
    }
    EXPECT_THROW(packContent(content / "missing", data), PackError);
    EXPECT_EQ(versions().dump(), before);
}

class PackedGame : public AppFixture {
    void SetUp() override {
        addFile("bundles/icons/Assets/Icons/red.svg", svg(100, 100, "red"));
        addFile("bundles/cars/Assets/Cars/car.template", carTemplate);
        boot();
    }
};

TEST_F(PackedGame, ShowsSpritesFromBundlesMovedByAScriptAndByPhysics) {
    runScript(R"(
        import { Material, Physics2D, ResourceManager, SceneObject, Screen } from "native";

        const camera = new SceneObject("camera").addComponent("Camera");
        camera.object.position = {x: 0, y: 0, z: -10};
        camera.orthographic = true;
        camera.orthographicSize = Screen.height / 200;
        camera.depth = 100;

        const template = ResourceManager.Instance.luaLoadAsset("car", "", "cars");
        const placed = template.instantiate();
        placed.position = {x: -2, y: 0, z: 0};
        const glowing = new Material("Custom/ColorTrans/Sprites_Default");
        glowing.setVector("_colorOffset", {x: 0, y: 1, z: 0, w: 0});
        placed.getComponent("SpriteRenderer").material = glowing;

        template.instantiate().getComponent("Rigidbody2D").velocity = {x: 2, y: 0};
        Physics2D.simulate(1);
    )");
    const Bitmap picture = Engine::capture();
    // The camera shows 100 pixels a unit, so x = -2 and x = 2 lie 200 pixels either side of column
    // 270. The left car is yellow because its own material adds full green to the red; the other
    // instance keeps the plain one.
    EXPECT_THAT(picture.at(70, 500), IsRgb(255, 255, 0));
    EXPECT_THAT(picture.at(270, 500), IsRgb(0, 0, 0));
    EXPECT_THAT(picture.at(470, 500), IsRgb(255, 0, 0));
    EXPECT_THAT(picture.at(470, 460), IsRgb(0, 0, 0));
}

}  // namespace
}  // namespace cb
