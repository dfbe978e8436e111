/*
 * Shows one shared loading screen, built from its template when first needed and afterwards only
 * switched on and off. `onCreate` looks up the parts by name and measures the bar, and the
 * progress calls then size the filled image from that width. Parts missing from the template are
 * skipped.
 */
#include "view/ui/LoadingUI.h"

#include <algorithm>

#include "engine/assets/ObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigManager.h"
#include "view/screen/DevicePerformanceUtil.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr const char* templatePath = "UI/Prefabs/loading/LoadingUI";
constexpr float fullProgress = 100;

template <class T>
T* partNamed(SceneObject& root, std::string_view name) {
    // A missing child and a child without the component both give null, so users of the parts test
    // them first.
    SceneObject* part = ViewTools::getChildByName(&root, name, true);
    return part ? part->getComponent<T>() : nullptr;
}

RectTransform* frameOf(const Handle<Image>& image) {
    return image ? image->object().getComponent<RectTransform>() : nullptr;
}

}  // namespace

void LoadingUI::showLoading(SceneObject* ctn) {
    if (!instance) {
        const auto screen = Resources::load<ObjectTemplate>(templatePath);
        // Without the template nothing is shown, and the next call tries again.
        if (!screen) return;
        SceneObject& copy = screen->instantiate();
        instance = copy.addComponent<LoadingUI>();
    }
    // Done on each call, as a reused screen may have to move to another parent.
    instance->object().setParent(ctn, false);
    instance->object().setActive(true);
}

void LoadingUI::closeLoading() {
    if (instance) instance->object().setActive(false);
}

void LoadingUI::onCreate() {
    SceneObject& root = object();
    img_progress = partNamed<Image>(root, "img_progress");
    img_bar = partNamed<Image>(root, "img_bar");
    label_des = partNamed<Text>(root, "label_des");
    label_des_1 = partNamed<Text>(root, "label_des_1");
    label_progress = partNamed<Text>(root, "label_progress");
    label_hint = partNamed<Text>(root, "label_hint");
    btn_tishi = partNamed<Button>(root, "btn_tishi");
    // Must come before `setProgress(0)`, which multiplies by this width.
    if (RectTransform* bar = frameOf(img_bar)) imgWid = bar->rect().width;
    const bool isChinese = ConfigManager::is_language_zh_CN();
    if (btn_tishi) btn_tishi->object().setActive(isChinese);
    if (label_des_1) label_des_1->object().setActive(isChinese);
    setProgress(0);
    setTishiImg();
}

void LoadingUI::setProgress(float progress) {
    currrentProgress = progress;
    RectTransform* bar = frameOf(img_bar);
    RectTransform* done = frameOf(img_progress);
    if (!done) return;
    // A progress of 25 on a bar 400 wide gives a width of 100. Without a bar image, the filled
    // part keeps its own height.
    done->setSize({progress / fullProgress * imgWid, bar ? bar->rect().height : done->rect().height});
}

void LoadingUI::addProgress(float progress) {
    // Adding 10 to 95 stops at 100. The cap is only here; `setProgress` takes its value as given.
    setProgress(std::min(currrentProgress + progress, fullProgress));
}

void LoadingUI::SetHintState(bool isActive) {
    if (label_hint) label_hint->object().setActive(isActive);
}

void LoadingUI::setTishiImg() {
    if (auto* frame = object().getComponent<RectTransform>()) {
        frame->setSize(
            {static_cast<float>(DevicePerformanceUtil::width), static_cast<float>(DevicePerformanceUtil::height)});
    }
}

}  // namespace cb
