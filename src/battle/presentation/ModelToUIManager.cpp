/*
 * Renders battle unit models into textures for UI panels. `ShowModel` parses a description, builds
 * a view and puts it before a new camera on a stage of its own; the model is then kept under its
 * tag. Later requests with that tag share the texture and raise its user count, so each
 * `ShowModel` needs a matching `RemoveModel`. The last removal destroys the view and the camera.
 */
#include "battle/presentation/ModelToUIManager.h"

#include <charconv>

#include <fmt/format.h>

#include "battle/presentation/BattleRoleView.h"
#include "engine/assets/Bitmap.h"
#include "engine/core/Console.h"
#include "engine/scene/Scene.h"
#include "framework/services/LogsManager.h"
#include "framework/utils/TableUtils.h"
#include "view/animation/AnimationManager.h"

namespace cb {

namespace {

constexpr int defaultWidth = 350;
constexpr int defaultHeight = 500;
/// "pos" is in these parts of a world unit.
constexpr float posUnit = 10000;

/// Scripts may ask for any size; the device draws only so much.
int textureSide(int asked, int fallback) {
    // 0 means that no size was asked for, so it is not reported as an error.
    if (asked == 0) return fallback;
    // Negative sizes become 1, and sizes above the device's limit become that limit.
    const int side = std::clamp(asked, 1, Bitmap::maxSide);
    if (side != asked) LogsManager::errorTag("paramsError", "a model texture side out of range:", asked);
    return side;
}

/// Missing numbers read as 0.
Vec3 vectorOf(const Json& values) {
    Vec3 vector;
    for (int i = 0; i < 3 && i < values.size(); ++i) vector[i] = values[i].asFloat();
    return vector;
}

int bodyOf(const Json& data) {
    const std::string text = data.find("body").asString();
    int body = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), body);
    // The whole text must be a number: "12" gives 12, while "12a" and an empty text are logged and
    // give 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        LogsManager::errorTag("paramsError", "a model body is not a number:", text);
        return 0;
    }
    return body;
}

}  // namespace

ModelToUIManager::ModelUI::ModelUI(std::shared_ptr<BattleRoleView> obj, Vec3 pos, Vec3 rotate, int wid, int hei,
                                   std::optional<std::string> animation)
    : obj(std::move(obj)) {
    renderTexture = std::make_shared<RenderTexture>(wid, hei);

    SceneObject& cameraObject = Scene::create("RawCamera");
    camera = &cameraObject.addComponent<Camera>();
    camera->depth = -1;
    camera->targetTexture = renderTexture;
    camera->clearMode = ClearMode::SolidColor;
    // Zero alpha leaves the area around the model transparent in the panel.
    camera->backgroundColor = {0, 0, 0, 0};
    // With two models made before, `index` is 2 and the stage lies at x 1000 + 50 * 2 = 1100.
    cameraObject.setPosition({firstStageX + stageSpacing * static_cast<float>(index), 0, 0});
    cameraObject.setEulerAngles({0, 0, 0});

    const Vec3 stage = cameraObject.position();
    // `pos` counts from the camera's own position, so the same description looks alike on any
    // stage.
    this->obj->set3dWorldPos(stage.x + pos.x, stage.y + pos.y, stage.z + pos.z);
    if (SceneObject* view = this->obj->__cobject.get()) view->setEulerAngles(rotate);

    // Raised after the stage is placed and not lowered on removal, so a new model cannot land on
    // the stage of one still shown.
    ++index;
    // Whoever creates the model is its first user; `ShowModel` therefore adds none for a new tag.
    usingCount = 1;

    ClipPlayer* clips = this->obj->aniComp();
    if (animation && !animation->empty() && clips) {
        // The named animation comes first and "idle" follows it.
        AnimationManager::Instance().PlayAnimationSequence(
            clips, std::make_shared<std::vector<AnimationSequence>>(
                       std::vector{AnimationSequence(*animation, false, -1), AnimationSequence("idle", true, -1)}));
    }
}

void ModelToUIManager::ModelUI::Destroy() {
    // Stopped while the view still exists, since the clips belong to it.
    if (ClipPlayer* clips = obj->aniComp()) AnimationManager::Instance().StopSequence(clips);
    if (SceneObject* view = obj->__cobject.get()) view->destroy();
    obj->destroy();
    // `Destroy` can run once only, because it reads `obj` at its start.
    obj = nullptr;

    if (camera) {
        // Detached first, so that the camera lets go of the texture before its object is
        // destroyed.
        camera->targetTexture = nullptr;
        camera->object().destroy();
    }
    camera = nullptr;
    renderTexture = nullptr;
    // Assets go when their last holder lets go of them, so nothing further is left to unload.
}

std::shared_ptr<RenderTexture> ModelToUIManager::ShowModel(std::string_view data, std::string_view tag) {
    const Json json = TableUtils::jsonStrToObj(data);
    if (std::unique_ptr<ModelUI>* shown = dic_model.find(tag)) {
        (*shown)->AddOneUsing();
        return (*shown)->renderTexture;
    }

    auto view = std::make_shared<BattleRoleView>();
    view->setData(json.find("name").asString(), 1, bodyOf(json), json.find("shortPath").asString(),
                  BattleRoleView::aniMode_animation, tag, -1);

    // A "pos" of [5000, 0, 0] shifts the model by half a world unit.
    const Vec3 pos = vectorOf(json.find("pos")) / posUnit;
    const Vec3 rotate = vectorOf(json.find("rotate"));
    const Json animationName = json.find("animation");
    const std::optional<std::string> animation =
        animationName.isNull() ? std::nullopt : std::optional(animationName.asString());
    const int width = textureSide(json.find("width").asInt(), defaultWidth);
    const int height = textureSide(json.find("height").asInt(), defaultHeight);

    auto model = std::make_unique<ModelUI>(view, pos, rotate, width, height, animation);
    if (const Json slots = json.find("slotArr"); slots.isArray() && !slots.empty()) view->showSlots(slots);
    if (const Json effects = json.find("effectArr"); effects.isArray() && !effects.empty()) view->showEffetArr();

    // Taken before the next line moves the model into the map and leaves `model` null.
    std::shared_ptr<RenderTexture> texture = model->renderTexture;
    dic_model[tag] = std::move(model);
    return texture;
}

void ModelToUIManager::RemoveModel(std::string_view tag) {
    std::unique_ptr<ModelUI>* shown = dic_model.find(tag);
    Console::log(fmt::format("RemoveModel:{}{}", tag, shown ? "True" : "False"));
    // An unknown tag is merely logged. With two users the first removal keeps the model, and the
    // second goes on to destroy it.
    if (!shown || !(*shown)->RemoveOneUsing()) return;
    (*shown)->Destroy();
    dic_model.erase(tag);
}

}  // namespace cb
