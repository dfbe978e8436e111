#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/animation/ClipSet.h"
#include "engine/animation/SkeletonData.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Prototype.h"
#include "engine/scene/Scene.h"

namespace cb {

/// A headless engine with a screen of 200 by 200 pixels, and templates that find their assets in memory. The sprites
/// "white", "red" and "blue" are squares of 20 pixels.
class StageFixture : public testing::Test {
protected:
    void SetUp() override {
        Engine::start({.width = 200, .height = 200});
        addSprite("white", Bitmap(20, 20, {}));
        addSprite("red", Bitmap(20, 20, {255, 0, 0}));
        addSprite("blue", Bitmap(20, 20, {0, 0, 255}));
        // A world unit is 100 pixels, and the origin is the middle of the screen.
        make(R"({"name": "camera", "position": [0, 0, -10],
                 "components": [{"type": "Camera", "orthographic": true, "orthographicSize": 1}]})");
    }

    void TearDown() override { Engine::shutdown(); }

    Sprite& addSprite(std::string_view name, Bitmap pixels) {
        const auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(std::move(pixels)));
        assets[name] = sprite;
        return *sprite;
    }

    template <class T>
    void addAsset(std::string_view name, std::string_view json) {
        const auto asset = std::make_shared<T>(Json::parse(json), findAsset);
        assets[name] = asset;
    }

    SceneObject& make(std::string_view json, SceneObject* parent = nullptr) {
        return Scene::instantiate(Prototype(Json::parse(json), findAsset).root(), parent);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) Engine::step();
    }

    /// What the screen shows at each point, as "#rgb" with a digit of 0, 8 or f for each channel.
    static std::vector<std::string> colorsAt(std::initializer_list<glm::ivec2> points) {
        const auto digit = [](uint8_t channel) { return channel < 32 ? '0' : channel < 224 ? '8' : 'f'; };
        const Bitmap screen = Engine::capture();
        std::vector<std::string> colors;
        for (const glm::ivec2& point : points) {
            const Color32 pixel = screen.at(point.x, point.y);
            colors.push_back({'#', digit(pixel.r), digit(pixel.g), digit(pixel.b)});
        }
        return colors;
    }

    OrderedMap<std::string, std::shared_ptr<Object>> assets;
    AssetFinder findAsset = [this](const std::string& name) { return assets.valueOr(name); };
};

}  // namespace cb
