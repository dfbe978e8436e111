/*
 * Finds the named nodes inside a bound model and keeps them for later calls: mounts for effects,
 * parts to show or hide, auras and saw nodes. `_initBoneMap` fills the mount and scale maps for
 * players and enemies, and the getters read them, falling back to the view, the model or a default
 * scale. Part states are kept by node name in `_cacheChildMap`, which also takes in names first
 * asked for later. The saw slots work only between `InitJuchiArray` and the pooling of the view.
 */
#include <fmt/format.h>

#include "battle/core/BattleConst.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/BattleSkillData.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

constexpr std::string_view wholeModelKind = "6";
constexpr int mountsOfCar = 10;
constexpr int mountsOfOtherPlayer = 2;
constexpr size_t juchiSlots = 75;

void reportUnknownKind(std::string_view kind, std::string cullTag) {
    LogsManager::tempCullTag = std::move(cullTag);
    LogsManager::errorTag("boneError", fmt::format("错误的挂点类型:{}", kind));
}

}  // namespace

// Decides more than the auras: it also sets how many mounts are looked for and how their names are
// spelt.
bool BattleRoleView::isPlayerCar() const {
    return lifeType == BattleConst::LIFE_PLAYER || lifeType == BattleConst::LIFE_PLAYER_EXPAND;
}

void BattleRoleView::_initBoneMap() {
    const bool isEnemy = lifeType == BattleConst::LIFE_MONSTER || lifeType == BattleConst::LIFE_BOSS;
    // For all other views the maps stay empty, which the getters take as "no mounts".
    if (_shortPath != BattleConst::model_role || !(isEnemy || isPlayerCar())) return;

    for (size_t i = 0; i < boneMapArr.size(); ++i) findMounts(std::to_string(i + 1), boneMapArr[i]);
    // Four empty lists count as no mounts at all, so that `getBoneByKind` answers with the view.
    // If just some kinds are empty their lists stay, and those kinds are answered with the model.
    if (std::ranges::all_of(bone_map, [](const auto& kind) { return kind.second.empty(); })) bone_map.clear();
    if (isPlayerCar()) {
        effect_danqi = findHiddenAura("effect_danqi");
        effect_danqi_furvex = findHiddenAura("effect_danqi_furvex");
        effect_qiliu = findHiddenAura("effect_qiliu");
    }
}

/// The lists have no gaps: without "bone_hand_2", "bone_hand_3" is the second hand. Only the first has its scale kept.
void BattleRoleView::findMounts(const std::string& kind, std::string_view boneName) {
    // An enemy has one mount of each kind, named like "bone_hand1". A player's are named like
    // "bone_hand_1", up to 10 if the view name contains "car_" and up to 2 otherwise.
    const int count = !isPlayerCar() ? 1 : containsText(_viewName, "car_") ? mountsOfCar : mountsOfOtherPlayer;
    std::vector<std::shared_ptr<Base3DViewExpand>> mounts;
    std::vector<Vec3> scales;
    for (int number = 1; number <= count; ++number) {
        auto mount = findChildViewByName(model(), fmt::format("{}{}{}", boneName, isPlayerCar() ? "_" : "", number));
        if (!mount) continue;
        if (number == 1) scales.push_back(countChildScale(*mount->__cobject));
        // Room for the effect that a buff or a hit hangs here, so that the first one allocates nothing.
        mount->__cobject->reserveChildren(1);
        mounts.push_back(std::move(mount));
    }
    // Stored even when empty, so that the kind counts as known and is not reported as a wrong one.
    bone_map[kind] = std::move(mounts);
    bone_scaleMap[kind] = std::move(scales);
}

std::shared_ptr<Base3DViewExpand> BattleRoleView::findHiddenAura(std::string_view name) {
    std::shared_ptr<Base3DViewExpand> aura = findChildViewByName(model(), name);
    if (aura) aura->setActive(false);
    return aura;
}

std::shared_ptr<Base3DViewExpand> BattleRoleView::findChildViewByName(SceneObject* start, std::string_view name) {
    const bool isStart = start && start->name() == name;
    return ViewTools::bind3DObj(isStart ? start : ViewTools::getChildTransForm(start, name, true));
}

// Multiplies upwards and stops after the view's root, so the scale of the scene around it does not
// count. A node of 0.5 in a model of 2 under a root of 1 gives 1. The node has to lie below the
// root, as only its parents are compared with it.
Vec3 BattleRoleView::countChildScale(SceneObject& node) {
    constexpr int maxParents = 99;
    constexpr float smallestScale = 0.001f;

    Vec3 product = node.localScale();
    const SceneObject* above = node.parent();
    for (int parents = 0; above && parents < maxParents; ++parents, above = above->parent()) {
        product *= above->localScale();
        if (above == __cobject.get()) break;
    }
    // Only x is tested, by its size, so a mirrored model raises no warning. The small product is
    // still returned.
    if (std::abs(product.x) < smallestScale) {
        LogsManager::warn("_worngError", "缩放值太小了", product.x, _viewName, node.name(),
                          node.parent() ? node.parent()->name() : "");
    }
    return product;
}

std::shared_ptr<Base3DViewExpand> BattleRoleView::getBoneByKind(std::string_view kind, int index) {
    // Tested before the maps, so the whole model can be had from a view without mounts too.
    if (kind == wholeModelKind) return currentAni;
    if (bone_map.empty()) return shared(this);

    const auto* mounts = bone_map.find(kind);
    if (!mounts) {
        reportUnknownKind(kind, fmt::format("boneError{}{}", _viewName, kind));
        return shared(this);
    }
    if (mounts->empty()) {
        const std::string place = fmt::format("{},kind:{}", _viewName, kind);
        LogsManager::tempCullTag = place;
        LogsManager::warn("该动画没有绑挂点," + place);
        return currentAni;
    }
    // Index 0 and 1 both mean the first mount, and 3 means the third in the list. An index past
    // the end is reported and answered with the view.
    if (const auto* mount = elementAt(*mounts, index == 0 ? 0 : index - 1)) return *mount;

    const std::string complaint = fmt::format("guadianError{},kind:{} ,index:{}", _viewName, kind, index);
    LogsManager::tempCullTag = complaint;
    LogsManager::warn(complaint);
    return shared(this);
}

// Where `getBoneByKind` falls back to the view itself, the offset is zero.
Vec3 BattleRoleView::getBonePos(std::string_view kind, int index) {
    const std::shared_ptr<Base3DViewExpand> mount = getBoneByKind(kind, index);
    return mount && mount->__cobject ? mount->worldPosition() - worldPosition() : Vec3();
}

// Since `findMounts` keeps the scale of mount number 1 only, a higher index gets the default
// scale.
Vec3 BattleRoleView::getBoneScale(std::string_view kind, int index) {
    if (bone_map.empty()) return _tempScale;
    if (const auto* scales = bone_scaleMap.find(kind)) return elementOr(*scales, std::max(index, 1) - 1, _tempScale);
    reportUnknownKind(kind, fmt::format("boneError{},kind:{}", _viewName, kind));
    return _tempScale;
}

void BattleRoleView::initAllSlotState() {
    if (model()) model()->forEachInTree([this](SceneObject& node) { initSlotChildTrans(node); });
}

// The name is the key: if two parts share one, both are hidden but only the one visited last can
// be shown again.
void BattleRoleView::initSlotChildTrans(SceneObject& node) {
    if (!containsText(node.name(), "bujian_")) return;
    _cacheChildMap[node.name()] = {node, 0};
    node.setActive(false);
}

void BattleRoleView::showOrHideSlot(std::string_view name, bool value) {
    // A name not seen before is looked up once. If the model lacks it, the entry stays with a null
    // node, so later calls neither search nor report again. A part found this way is from then on
    // hidden by `resetAllSlot` as well.
    if (!_cacheChildMap.contains(name)) {
        SceneObject* node = ViewTools::getChildByName(model(), name, true);
        _cacheChildMap[name].trans = node;
        if (!node) return LogsManager::errorTag("slotError", "对应的部件没有,aniName:", _viewName, "boneName", name);
    }
    BattleRoleBoneSlotState& part = _cacheChildMap[name];
    part.state = value;
    if (part.trans) part.trans->setActive(value);
}

void BattleRoleView::resetAllSlot() {
    for (auto& [name, part] : _cacheChildMap) {
        part.state = 0;
        if (part.trans) part.trans->setActive(false);
    }
}

// Resetting first keeps parts of an earlier call from staying visible. Rows [["bujian_a", 3],
// ["bujian_b", 1]] show these two parts, and no rows hide all known ones.
void BattleRoleView::showSlots(const Json& rows) {
    resetAllSlot();
    for (const Json row : rows) showOrHideSlot(row[0].asString(), true);
}

void BattleRoleView::showSlotsByJsonStr(std::string_view text) {
    showSlots(Json::parse(text).asArray());
}

// `isFurvex` outweighs `isActive`: it hides the plain aura and shows the other two even when
// `isActive` is false. Without the plain aura nothing is changed.
void BattleRoleView::setEffectDanQiActive(bool isActive, bool isFurvex) {
    if (!isPlayerCar() || !effect_danqi) return;
    effect_danqi->setActive(isActive && !isFurvex);
    if (effect_danqi_furvex) effect_danqi_furvex->setActive(isFurvex);
    if (effect_qiliu) effect_qiliu->setActive(isFurvex);
}

void BattleRoleView::InitJuchiArray() {
    juchiArray.assign(juchiSlots, nullptr);
}

SceneObject* BattleRoleView::GetJuChiNode(int index) const {
    const SceneObject* nodes = juchi_node ? juchi_node->childAt(0) : nullptr;
    return nodes ? nodes->findChild("node_" + std::to_string(index)) : nullptr;
}

// A skill that already has an index gets the node of that slot again and takes no second one. A
// new skill takes the first free slot, and the array then shares ownership of it.
SceneObject* BattleRoleView::AddJuChi(BattleSkillData* skill) {
    if (!skill || juchiArray.empty()) return nullptr;
    if (skill->juchiIndex == -1) {
        const int slot = indexOf(juchiArray, nullptr);
        if (slot < 0) return nullptr;
        juchiArray[slot] = shared(skill);
        skill->juchiIndex = slot;
    }
    return GetJuChiNode(skill->juchiIndex);
}

// Only the saw hanging on the node is destroyed; the node stays for the next skill that takes the
// slot.
void BattleRoleView::RemoveJuchi(BattleSkillData* skill) {
    const int slot = skill ? indexOf(juchiArray, shared(skill)) : -1;
    if (slot < 0) return;
    juchiArray[slot] = nullptr;
    const SceneObject* node = GetJuChiNode(slot);
    if (SceneObject* saw = node ? node->childAt(0) : nullptr) saw->destroy();
}

// An empty array makes `AddJuChi` answer null until `InitJuchiArray` runs again. The handle is
// nulled first, so a second call finds nothing to remove.
void BattleRoleView::removeJuchiNode() {
    juchiArray.clear();
    SceneObject* node = std::exchange(juchi_node, nullptr).get();
    if (!node) return;
    // Detached too, because the next battle may take this view before the frame ends.
    node->setActive(false);
    node->setParent(nullptr);
    node->destroy();
}

}  // namespace cb
