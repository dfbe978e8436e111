/*
 * Puts boxes, equipment, gates and boss fences on the field, and hands every other drop to the
 * item renderer. Input rows are checked first; then `createFieldObject` takes an object from its
 * pool or makes one, and the caller hangs its view in a layer, enters it in the matching list of
 * `controler` and dresses its model. Many of these calls can end the battle, so a ticket taken
 * beforehand, or a null object, tells the code to stop. The helpers at the top work on the model
 * alone and log what they cannot dress.
 */
#include <cstdlib>

#include <fmt/format.h>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/PoolCode.h"
#include "battle/core/RowReader.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/presentation/quads/BattleItemRenderControler.h"
#include "battle/units/field/InstanceCarnival.h"
#include "battle/units/field/InstanceEquip.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceBossObstacle.h"
#include "battle/world/drops/InstanceBox.h"
#include "battle/world/map/BattleLayerControler.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceConst.h"
#include "framework/resources/ResourceManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr std::string_view itemModel = "item_empty";
constexpr float boxDepthOffset = 15;
constexpr float equipScale = 0.7f;
// Equipment takes this one radius, whereas items read "radio" from their own row.
constexpr int equipPickupRadius = 10000;
constexpr float gateDepthOffset = -10;
constexpr float gatePairOffset = 22500;
constexpr int gateIndicesPerSecond = 10;

/// The children of a gate's model.
enum GatePart { GainSign = 0, LossSign = 1, Caption = 3, SawFrame = 4, AttackFrame = 5 };

// Null for an object without a view; `showPicture` and `dressGate` accept that null and log it.
SceneObject* modelOf(const InstanceBasic& instance) {
    return instance.myView() ? instance.myView()->currentAni->__cobject.get() : nullptr;
}

void showPicture(SceneObject* object, const std::string& path, const char* bundle) {
    // Without a renderer nothing is loaded: the error is logged and the model stays as it was.
    const Handle<SpriteRenderer> renderer = object ? object->getComponent<SpriteRenderer>() : nullptr;
    if (!renderer) return BattleLogsManager::battleError("the model has no sprite renderer for", path);
    std::shared_ptr<Sprite> sprite = ResourceManager::Instance().luaLoadSpriteAsset(path, path, bundle);
    // The handle is tested again because the load comes between it and the first test. A sprite
    // that did not load leaves the present picture in place.
    if (sprite && renderer) renderer->sprite = std::move(sprite);
}

/// A rule is [1 for attack or else saws, amount to add, signed factor in 1/10000, ...].
void dressGate(SceneObject* model, const std::vector<int>& rule) {
    // Testing the highest child index covers the lower ones, which are then used unchecked.
    Text* caption = model && model->childAt(AttackFrame) ? model->childAt(Caption)->getComponent<Text>() : nullptr;
    if (!caption) return BattleLogsManager::battleError("the model \"carnival\" needs six children, the fourth a text");

    const bool isAttack = rule[0] == 1;
    // An attack rule adds when it has exactly three cells, whatever they hold; a saw rule adds
    // when its amount is not 0. Otherwise the factor in the third cell counts.
    const bool adds = isAttack ? rule.size() == 3 : rule[1] != 0;
    const bool isGain = rule[adds ? 1 : 2] > 0;
    model->childAt(AttackFrame)->setActive(isAttack);
    model->childAt(SawFrame)->setActive(!isAttack);
    model->childAt(GainSign)->setActive(isGain);
    model->childAt(LossSign)->setActive(!isGain);
    // A negative amount brings its own minus sign, so only gains get a prefix: 5 gives "+5" and -5
    // gives "-5". A factor's sign picks the operator instead: 20000 gives "*2" and -20000 gives
    // "/2".
    caption->text = adds ? fmt::format("{}{}", isGain ? "+" : "", rule[1])
                         : fmt::format("{}{}", isGain ? "*" : "/", std::abs(rule[2] / BattleConst::ratioOne));
}

/// Empty for a fence that has none.
std::string fencePicture(std::string_view resName, int style) {
    constexpr int plainStyle = 1, lastStyle = 4;
    const bool isSide = resName == "bossObstacle";
    if ((!isSide && resName != "bossObstacle1") || style < plainStyle || style > lastStyle) return {};
    // For "bossObstacle", style 1 gives "side_1.png" and style 2 gives "side_ci_2.png";
    // "bossObstacle1" puts "up" in place of "side".
    return fmt::format("Assets/Images/fenceicon/{}_{}{}.png", isSide ? "side" : "up", style == plainStyle ? "" : "ci_",
                       style);
}

}  // namespace

template <class T>
T* BattleObjControler::createFieldObject(std::string_view cacheId, std::string_view model, std::string_view resName,
                                         float x, float z) {
    // The pool's name is also the id of the common data, so it must hold all that tells one kind
    // of object from another.
    return createInstance<T>(
        {.data = commonData(cacheId), .cacheId = cacheId, .model = model, .resName = resName, .pos = {x, 0, z}});
}

void BattleObjControler::createOneDropItem(const std::vector<int>& itemData, float x, float z, int protectFrame) {
    // Taken before the table lookup, so that a battle ending during the lookup is noticed before
    // the row is used.
    const BattleTicket battle = controler->ticket();
    if (!RowReader(itemData, "Drop", "item").has(2)) return;
    const Json row = BattleFunc::instance().getCfgDatas("Item", TableUtils::getIntToString(itemData[1]));
    if (battle.ended() || row.isSameNode(ConfigManager::emptyTable)) return;

    const int type = row.find("type").asInt();
    if (type == BattleConst::battle_drop_type_woodBox || type == BattleConst::battle_drop_type_skillTrigger) {
        createBox(itemData, row, x, z);
    } else {
        controler->itemRenderControler->CreateOneDropItem(itemData, row.find("radio").asInt(), x, z, protectFrame);
    }
}

void BattleObjControler::createBox(const std::vector<int>& itemData, const Json& row, float x, float z) {
    const Json params = row.find("params");
    const Json scale = params[params.size() - 1][0];
    // Checked before the box is made, so a bad cell leaves no half-built object in the lists.
    if (scale.isNull()) return reportBadCell("Item", std::to_string(itemData[1]), 0);

    auto* box =
        createFieldObject<InstanceBox>(fmt::format("Item_{}", itemData[1]), BattleConst::model_other, itemModel, x, z);
    if (!box) return;
    // Read at once, since the next `createInstance` overwrites the flag.
    const bool isFromPool = _tempIsCacheItem;
    box->zorderOffset = boxDepthOffset;
    box->realShowView();
    box->setViewScale(scale.asFloat() / BattleConst::ratioOne);
    box->radio = row.find("radio").asInt();
    controler->layerControler->a22->addChild(box->_myView);
    controler->_boxItemArr.push_back(box);
    box->initItemData(itemData);

    // The pool's name holds the item's id, so a pooled box already wears the right picture and
    // only needs its colour tween cleared.
    if (isFromPool) {
        ShaderTools::clearObjColorTween(modelOf(*box), true);
    } else {
        showPicture(modelOf(*box), fmt::format("Assets/Images/itemicon/{}.png", row.find("icon").asString()),
                    ResourceConst::bundle_img_itemicon);
    }
}

void BattleObjControler::createOneDropEquip(const std::vector<int>& equipData, float x, float z) {
    const BattleTicket battle = controler->ticket();
    // Three cells are needed because both the id and the quality, the third cell, are read below.
    if (!RowReader(equipData, "Drop", "equipment").has(3)) return;
    const std::string id = std::to_string(equipData[1]);
    const Json row = BattleFunc::instance().getCfgDatasByKey("Equip", id, std::to_string(equipData[2]));
    if (battle.ended() || !row.isObject()) return;

    auto* equip = createFieldObject<InstanceEquip>("Euqip_" + id, BattleConst::model_other, itemModel, x, z);
    if (!equip) return;
    equip->setViewScale(equipScale);
    equip->radio = equipPickupRadius;
    controler->layerControler->a21->addChild(equip->_myView);
    controler->_equipArr.push_back(equip);
    equip->initItemData(equipData);
    // Each time: one pool serves every quality.
    showPicture(modelOf(*equip), fmt::format("Assets/Images/equipicon/{}.png", row.find("icon").asString()),
                ResourceConst::bundle_img_equipicon);
}

void BattleObjControler::createOneCarnival(const std::vector<std::vector<int>>& array, int numType, float z,
                                           int gameTime, int index) {
    const BattleTicket battle = controler->ticket();
    const int count = numType == 3 ? 2 : numType;
    // Asked again for each gate, as making or dressing the one before may have ended the battle.
    for (int i = 0; i < count && !battle.ended(); ++i) {
        if (i >= std::ssize(array)) return reportBadCell("SkillBox", "options", i);
        const std::vector<int>& rule = array[i];
        // A short rule costs only its own gate; `count` is unchanged, so the other gate of a pair
        // keeps its side. Three cells are also what `dressGate` relies on.
        if (!RowReader(rule, "SkillBox", "option").has(3)) continue;

        // A pair stands at -22500 and 22500; any other count puts its gates at 0.
        const float x = count != 2 ? 0 : i == 0 ? -gatePairOffset : gatePairOffset;
        auto* gate =
            createFieldObject<InstanceCarnival>("SkillBox_Carnival", BattleConst::model_other, "carnival", x, z);
        if (!gate) return;
        gate->zorderOffset = gateDepthOffset;
        gate->realShowView();
        gate->array = rule;
        // Gates of one call share this number. With `gameTime` 12 and `index` 3 it is 123; calls
        // at different times stay distinct as long as `index` is from 0 to 9.
        gate->index = index + gameTime * gateIndicesPerSecond;
        controler->layerControler->a22->addChild(gate->_myView);
        controler->carnivalArray.push_back(gate);
        dressGate(modelOf(*gate), rule);
    }
}

InstanceBossObstacle* BattleObjControler::createBossObstacle(const Json& data) {
    const std::string resName = data.find("resName").asString();
    // Each model has its own pool, so a reused fence already has the right view. The style is not
    // in the name, hence the picture is set on every call.
    auto* fence = createFieldObject<InstanceBossObstacle>(fmt::format("{}{}", PoolCode::POOL_OBSTRACLE, resName),
                                                          BattleConst::model_obs, resName, data.find("x").asFloat(),
                                                          data.find("z").asFloat());
    if (!fence) return nullptr;
    controler->layerControler->a22->addChild(fence->_myView);
    fence->setData(data);
    controler->setInstanceToMap(fence);
    controler->obstracleArr.push_back(fence);

    const auto dress = [&] {
        const std::string picture = fencePicture(resName, data.find("style").asInt());
        if (picture.empty()) return BattleLogsManager::battleError("there is no picture for the fence", data);
        showPicture(ViewTools::getChildByName(fence->myView()->__cobject.get(), "obstacle"), picture,
                    ResourceConst::bundle_img_fenceicon);
    };
    // The steps run in this order under the ticket: picture, collider, then physics. The fence is
    // already in `obstracleArr` by now, so a null result does not mean that no fence was entered.
    const bool isRunning = controler->ticket().run(
        dress, [&] { fence->bindCollider(); }, [&] { fence->bindPhysics->initBehaviour(); });
    return isRunning ? fence : nullptr;
}

}  // namespace cb
