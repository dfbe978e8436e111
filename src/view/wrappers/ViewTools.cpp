/*
 * Makes scene objects from bundled templates or as new scene nodes, wraps them in views and
 * searches hierarchies. Binding by type asks the registry of views first, so an object that is
 * already registered keeps the view it has. Lookups of a child by name go through a second table
 * of remembered answers, kept by parent and then by name. The other searches and walks keep no
 * state and read the tree afresh on each call.
 */
#include "view/wrappers/ViewTools.h"

#include <fmt/format.h>

#include "engine/assets/ObjectTemplate.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceCommonConst.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/LogsManager.h"
#include "view/HandleMap.h"
#include "view/wrappers/Base3DViewExpand.h"
#include "view/wrappers/ImageExpand.h"
#include "view/wrappers/LabelExpand.h"

namespace cb {
namespace {

// Holds shared pointers, so a registered view lives at least as long as its entry, even when no
// caller keeps it. Entries come in only through `setObjCacheView`.
HandleMap<SceneObject, std::shared_ptr<BaseViewExpand>> _objToViewMap;
// The outer key is the object searched from, the inner one the child's name. A default handle
// records a name that was not found.
HandleMap<SceneObject, OrderedMap<std::string, Handle<SceneObject>>> childTransformMap;

// Gives null when the template does not load. `bind3DObj` passes that on as a null view.
SceneObject* instantiate(const std::string& pathWithoutExtension, const std::string& bundle) {
    const std::string path = pathWithoutExtension + ObjectTemplate::extension;
    const auto objectTemplate = ResourceManager::Instance().LoadAsset<ObjectTemplate>(path, path, bundle);
    return objectTemplate ? &objectTemplate->instantiate() : nullptr;
}

SceneObject* createUiContainer() {
    return instantiate(std::string(ResourceCommonConst::UIBasePrefabPath) + "BaseContainer",
                       ResourceCommonConst::bundle_uibase);
}

// Makes a new view without asking the registry, so it suits objects just created. An object that
// may already have a view goes through `bindOneObj`.
template <class View>
std::shared_ptr<View> wrap(SceneObject* obj) {
    auto view = std::make_shared<View>();
    view->bindCObject(obj);
    return view;
}

}  // namespace

SceneObject* ViewTools::create3DObject(std::string_view modelName, std::string_view shortPath) {
    // Only the bundle lookup uses the folder in lower case. For `shortPath` "Car" and model "a" it
    // asks for "m_car", while the template path keeps "Car/Prefabs/a".
    const std::string sourceBundle = ResourceManager::Instance().GetModelABName("m_" + toLower(shortPath), modelName);
    return instantiate(fmt::format("{}{}/Prefabs/{}", ResourceCommonConst::ModelPrefabPath, shortPath, modelName),
                       ResourceManager::Instance().getFinalAbName(sourceBundle));
}

std::shared_ptr<Base3DViewExpand> ViewTools::create3DModel(std::string_view modelName, std::string_view shortPath) {
    return bind3DObj(create3DObject(modelName, shortPath));
}

std::shared_ptr<Base3DViewExpand> ViewTools::create3DContainer(std::string_view name) {
    return bind3DObj(&Scene::create(name));
}

std::shared_ptr<SpriteExpand> ViewTools::createContainer() {
    return wrap<SpriteExpand>(createUiContainer());
}

std::shared_ptr<ImageExpand> ViewTools::createImage(const OptionalText& path, const std::string& boundName) {
    auto image = wrap<ImageExpand>(createUiContainer());
    image->setSkin(path, boundName, true);
    return image;
}

std::shared_ptr<BaseViewExpand> ViewTools::bindOneObj(SceneObject* obj, std::string_view type) {
    if (!obj) return nullptr;
    // Must come before the type tests: a registered view is returned whatever `type` says, so an
    // unknown type is logged only for an object without a view.
    if (auto known = getObjCacheView(obj)) return known;
    if (type == UICompConst::comp_base3d) return wrap<Base3DViewExpand>(obj);
    if (type == UICompConst::comp_base) return wrap<BaseViewExpand>(obj);
    if (type == UICompConst::comp_img) return wrap<ImageExpand>(obj);
    if (type == UICompConst::comp_label) return wrap<LabelExpand>(obj);
    LogsManager::errorTag("uiTypeERROR", fmt::format("未识别的绑定类型{}", type));
    return nullptr;
}

std::shared_ptr<Base3DViewExpand> ViewTools::bind3DObj(SceneObject* obj) {
    return std::dynamic_pointer_cast<Base3DViewExpand>(bindOneObj(obj, UICompConst::comp_base3d));
}

std::shared_ptr<BaseViewExpand> ViewTools::getObjCacheView(SceneObject* obj) {
    const auto* view = _objToViewMap.find(obj);
    return view ? *view : nullptr;
}

void ViewTools::setObjCacheView(SceneObject* obj, std::shared_ptr<BaseViewExpand> view) {
    if (obj && view) {
        _objToViewMap[obj] = std::move(view);
    } else {
        _objToViewMap.erase(obj);
    }
}

SceneObject* ViewTools::getChildByName(SceneObject* trans, std::string_view na, bool withrecrsion) {
    if (!trans) return nullptr;
    auto& answers = childTransformMap[trans];
    if (const Handle<SceneObject>* known = answers.find(na)) {
        // A remembered handle has three cases. Equal to the default one, it is a stored miss and
        // gives null. If it still resolves, it is a hit. If it is set but its child is gone, the
        // code falls through to a new search that replaces the entry.
        const bool isMiss = *known == Handle<SceneObject>();
        if (isMiss || *known) return known->get();
    }
    // The recursion flag counts only here, when an entry is filled. A child found deep down is
    // later also returned to a call without recursion.
    return (answers[na] = getChildTransForm(trans, na, withrecrsion)).get();
}

SceneObject* ViewTools::getChildTransForm(SceneObject* trans, std::string_view na, bool withrecrsion) {
    for (int i = 0; trans && i < trans->childCount(); ++i) {
        SceneObject* child = trans->childAt(i);
        if (child->name() == na) return child;
        // A child's whole subtree comes before its next sibling. With children A (holding an X)
        // and X, a recursive search for X gives the one below A, a flat search the direct child.
        if (SceneObject* below = withrecrsion ? getChildTransForm(child, na, true) : nullptr) return below;
    }
    return nullptr;
}

SceneObject* ViewTools::getChildTransByDepth(SceneObject* trans, std::span<const int> depth) {
    if (depth.empty()) return nullptr;
    // {0, 2} means the third child of the first child. Once a step gives null, the remaining
    // indices keep it null.
    for (const int index : depth) trans = trans ? trans->childAt(index) : nullptr;
    return trans;
}

SceneObject* ViewTools::findSceneRootObj(std::string_view name) {
    return Scene::findRoot(name);
}

bool ViewTools::isInStage(SceneObject* trans) {
    for (const SceneObject* node = trans; node; node = node->parent()) {
        if (!node->activeSelf() || node->name() == "cacheCtn") return false;
    }
    // A null object skips the loop just as a fully active chain ends it, so the two are told apart
    // here.
    return trans != nullptr;
}

void ViewTools::lookAtPoint(SceneObject* trans, float x, float y, float z) {
    if (trans) trans->setLocalRotation(lookRotation({-x, -y, -z}));
}

void ViewTools::turnTextLanguage(SceneObject* transfrom) {
    if (!transfrom) return;
    if (Text* label = transfrom->getComponent<Text>(); label && label->text.starts_with("#tid")) {
        label->text = ConfigManager::GetTranslateByTs(std::string(label->text));
    }
    for (int i = 0; i < transfrom->childCount(); ++i) {
        SceneObject* child = transfrom->childAt(i);
        // A skipped child takes its whole subtree with it. The name is tested on children only, so
        // a starting object named "ui_..." is still translated.
        if (!child->name().starts_with("ui_")) turnTextLanguage(child);
    }
}

void ViewTools::destoryViewChild(SceneObject* obj, bool withSelf) {
    if (!obj) return;
    // Goes from the last child to the first, so a child that leaves the list when destroyed does
    // not shift those still to come.
    for (int i = obj->childCount(); i-- > 0;) obj->childAt(i)->destroy();
    if (withSelf) obj->destroy();
}

void ViewTools::onGameDestory() {
    _objToViewMap.clear();
    clearRenderingCaches();
}

}  // namespace cb
