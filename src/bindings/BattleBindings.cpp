/*
 * Exposes the battle to scripts: entering it and its callbacks, the running controler, the roles
 * with their attributes, and the debug switches. Scripts enter through BattleSceneManager and then
 * work with the objects the battle hands them. InstanceHero is bound on top of InstanceLife, so it
 * offers the members of both.
 */
#include "battle/core/BattleDebugTool.h"
#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/roles/InstanceHero.h"
#include "bindings/Bindings.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"

namespace cb {

void bindBattle(ScriptModule& module) {
    // The callbacks are static fields, so they are shared by the whole program and not tied to one
    // battle.
    module.statics("BattleSceneManager")
        .function("enterBattle", &BattleSceneManager::enterBattle)
        .function("setDebugRoleId", &BattleSceneManager::setDebugRoleId)
        .function("setBattleDebugInfo", &BattleSceneManager::setBattleDebugInfo)
        .staticField("heroUICallBack", &BattleSceneManager::heroUICallBack)
        .staticField("otherUICallBack", &BattleSceneManager::otherUICallBack)
        .staticField("herolGiveSkillGuildCallBack", &BattleSceneManager::herolGiveSkillGuildCallBack);

    using Battle = BattleLogicalControler;
    // The defaults fill the last parameters: a script may leave out up to four of
    // receiveUIHandle's, which then become 0.
    module.type<Battle>("BattleLogicalControler")
        .method("receiveUIHandle", &Battle::receiveUIHandle, defaults(0, 0, 0, 0))
        .method("playSound", &Battle::playSound, defaults(0))
        .method("addEquips", &Battle::addEquips, defaults(false))
        .method("showCarDisplay", &Battle::showCarDisplay, defaults(false))
        .method("exitBattle", &Battle::exitBattle)
        .field("isGameOver", &Battle::isGameOver);

    using Role = InstanceLife;
    // hp is written through setHp, while energy and formationId are plain fields that a script
    // changes directly. The maxima can only be read.
    module.type<Role>("InstanceLife")
        .method(
            "getAttrValue",
            [](const Role& self, const std::string& attrId, int attrType) {
                // Scripts pass the id as a string, which is converted to an AttrId on each call;
                // the type is 1 if left out.
                return self.getAttrValue(AttrId(attrId), attrType);
            },
            defaults(1))
        .method("getEnergyLeftCd", &Role::getEnergyLeftCd)
        .method("getEnergyInitCd", &Role::getEnergyInitCd)
        .method("setData", &Role::setData)
        .method("dispose", &Role::dispose)
        .method("onSetToCache", &Role::onSetToCache)
        .method("movePos", &Role::movePos)
        .method("setPos", &Role::setPos)
        .property("hp", &Role::hp, &Role::setHp)
        .property("maxHp", &Role::maxHp)
        .property("maxEnergy", &Role::maxEnergy)
        .field("formationId", &Role::formationId)
        .field("energy", &Role::energy);

    // The car that the hero reports carry.
    module.type<InstanceHero, Role>("InstanceHero")
        .method("onCheckGiveEnergySkill", &InstanceHero::onCheckGiveEnergySkill, defaults(false))
        .method("checkIsHandleAreaSkill", &InstanceHero::checkIsHandleAreaSkill)
        .method("setData", &InstanceHero::setData)
        .method("doAiLogical", &InstanceHero::doAiLogical)
        .method("doRelive", overload<const Value&>(&InstanceHero::doRelive))
        .method("setView", &InstanceHero::setView, defaults(0, 0, 0))
        .method("setRotationRad", &InstanceHero::setRotationRad)
        .method("onDataChange", &InstanceHero::onDataChange, defaults(Value()));

    // A script's constructor call goes through BaseFunc::create, and the result is held by a
    // shared pointer. The shared instance is a separate static property.
    module.type<BattleFunc>("BattleFunc")
        .constructor([] { return std::shared_ptr(BaseFunc::create<BattleFunc>()); })
        .staticProperty("instance", &BattleFunc::instance)
        .method("getHeroAttrToTs", &BattleFunc::getHeroAttrToTs);

    module.statics("BattleDebugTool")
        .function("damicSetValue", &BattleDebugTool::damicSetValue)
        .staticField("isDebug", &BattleDebugTool::isDebug);
}

}  // namespace cb
