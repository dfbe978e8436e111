/*
 * Gives view tests a booted application and static helpers for building objects, sending touches
 * and reading back the middle pixel. Pictures come from one test atlas, which build() requests
 * before it instantiates a template. Touch offsets are measured from the screen centre, the same
 * spot that centerPixel() samples.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/Engine.h"
#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "framework/resources/ResourceManager.h"
#include "support/AppFixture.h"

namespace cb {

/// The application with a few models and pictures. The main camera looks at the origin from z = -100.
class ViewFixture : public AppFixture {
protected:
    /// 64 by 32 pixels.
    static constexpr const char* orangePath = "Assets/Images/test/orange.png";
    static constexpr Color32 orange{200, 100, 0, 255};
    static constexpr Color32 background{0x14, 0x18, 0x1f, 255};

    void SetUp() override {
        addContent("tests/view/content");
        boot();
    }

    static std::shared_ptr<SpriteAtlas> atlas() {
        return ResourceManager::Instance().LoadAsset<SpriteAtlas>("test.spriteatlas", "", "img_test");
    }

    /// Makes the objects of a template, which may refer to the pictures.
    static SceneObject& build(std::string_view json, SceneObject* parent = nullptr) {
        // Called for its loading alone; the result is dropped, but the pictures a template names
        // have to be available when it is instantiated.
        atlas();
        return ObjectTemplate(Json::parse(json)).instantiate(parent);
    }

    static SceneObject* uiRoot() { return Scene::findRoot("uiRoot"); }
    static Vec2 screenCenter() { return Screen::size() / 2.0f; }
    static Color32 centerPixel() { return Engine::capture().at(Screen::width / 2, Screen::height / 2); }

    // Runs frames() after queueing, so the Began and Ended of a tap() are handled in separate
    // frames.
    static void touch(TouchPhase phase, Vec2 fromCenter = {}, int finger = 0) {
        Input::queueTouch(phase, screenCenter() + fromCenter, finger);
        frames();
    }

    static void tap() {
        touch(TouchPhase::Began);
        touch(TouchPhase::Ended);
    }
};

MATCHER_P3(IsRgb, r, g, b, "") {
    // Allowed difference per channel, since blending rounds: 15.5 may be read as 15 or 16.
    constexpr int tolerance = 2;
    *result_listener << "is " << +arg.r << ", " << +arg.g << ", " << +arg.b;
    return std::abs(arg.r - r) <= tolerance && std::abs(arg.g - g) <= tolerance && std::abs(arg.b - b) <= tolerance;
}

}  // namespace cb
