/*
 * Turns the battle description into the player's car and brings units into the world. The
 * formation is walked slot by slot; a created hero becomes the main hero first and then gets the
 * saved run laid over it. Heroes go through the same record-based creation as other units, which
 * ends by settling view, body, rotation and wave number. Steps that can end the battle are
 * followed by a check of a ticket taken beforehand, and the remaining work is dropped once it has
 * ended.
 */
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/units/motion/InstancePhysics.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/BattleFunctionControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "engine/scene/SceneObject.h"
#include "framework/services/LogsManager.h"
#include "view/color/ShaderTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

// Goes through the slots in formation order. A slot with an empty key, or without an object under
// "heros", is passed over. If several slots yield a hero, the last one created stays as
// `mainHero`, and all of them start at the same point.
void RefreshControler::initCreateHeros() {
    const BattleTicket battle = controler->ticket();
    const Vec2 start = heroStartPosition();
    for (const Json heroKey : battleData.find("formation").find("heros")) {
        const Json info = battleData.find("heros").find(heroKey.asString());
        if (!heroKey.asString().empty() && info.isObject() && !battle.ended()) createSlotHero(info, start);
    }
    // A battle that ended during creation is not reported here, as the missing hero then says
    // nothing about the description.
    if (!controler->mainHero && !battle.ended()) {
        LogsManager::errorTag("battleError", "The battle's description yields no hero");
    }
}

// A saved run's position wins over the level's "xpos" and "zpos", which count only when both are
// there. Without either, the car starts at the origin.
Vec2 RefreshControler::heroStartPosition() const {
    const Json snapshot = battleData.find("rogueData");
    if (snapshot.has("x")) return {snapshot.find("x").asInt(), snapshot.find("z").asInt()};
    if (battleData.has("xpos") && battleData.has("zpos")) {
        return {battleData.find("xpos").asInt(), battleData.find("zpos").asInt()};
    }
    return {};
}

void RefreshControler::createSlotHero(const Json& info, Vec2 start) {
    const BattleTicket battle = controler->ticket();
    // A non-empty "heroId" replaces "id", the key under which createHero looks up what to create.
    if (const Json heroId = info.find("heroId"); !heroId.asString().empty()) info.set("id", heroId);
    if (info.find("id").asString().empty()) return;
    auto* hero = dynamic_cast<InstanceHero*>(createHero(info, BattleConst::camp_player, start.x, start.y));
    if (!hero || battle.ended()) return;

    // Has to come before restoreRun, which dereferences `mainHero`.
    controler->mainHero = hero;
    restoreRun(battleData.find("rogueData"));
    if (battle.ended()) return;
    controler->functionControler->SetFunctionData(battleData.find("funcSkills"));
    hero->disableDanQi();
    if (controler->gameMode != BattleConst::battle_game_mode_display) {
        BattleSceneManager::heroUICallBack(hero, BattleConst::callTs_hero_init, 0, 0);
    }
}

void RefreshControler::restoreRun(const Json& snapshot) {
    const BattleTicket battle = controler->ticket();
    InstanceHero& hero = *controler->mainHero;
    // changeHp takes a difference: with 300 saved and 500 on the new hero it gets -200. A saved 0
    // means there is nothing to restore, and the hero keeps its starting health.
    if (const int hp = snapshot.find("hp").asInt(); hp != 0) hero.changeHp(static_cast<float>(hp) - hero.hp());

    // A carnival drops the saved skills by reading an empty list instead, yet still restores the
    // passive ones below. In both lists the key is the skill's id.
    const Json skills = isCarnival() ? Json() : snapshot.find("skills");
    for (int i = 0; i < skills.size() && !battle.ended(); ++i) {
        hero.insertOneSkill(parseInt(skills.keyAt(i)).value_or(0), skills[i].find("num").asInt());
    }
    const Json passives = snapshot.find("passiveSkills");
    for (int i = 0; i < passives.size() && !battle.ended(); ++i) {
        hero.insertPassiveSkill(parseInt(passives.keyAt(i)).value_or(0), passives[i].find("num").asInt(),
                                passives[i].find("index").asInt());
    }
}

InstanceLogical* RefreshControler::createHero(const Json& info, int camp, float x, float z) {
    InstanceLogical* hero = showRole(Json::object({{"x", x},
                                                   {"z", z},
                                                   {"id", info.find("id")},
                                                   {"data", info},
                                                   {"lifeType", BattleConst::LIFE_PLAYER},
                                                   {"camp", camp}}));
    if (!hero) return nullptr;
    // Reached only with a unit that showRole has settled, so the body already stands at the view's
    // position.
    hero->bindPhysics->initBehaviour();
    if (isCarnival()) attachBladeNode(*hero);
    return hero;
}

void RefreshControler::attachBladeNode(InstanceLogical& hero) {
    BattleRoleView* view = hero.myView();
    SceneObject* node = view ? ViewTools::create3DObject("juchi_node", BattleConst::model_other) : nullptr;
    if (!node) return;
    SceneObject* model = view->currentAni->__cobject.get();
    // The node hangs on the model's first child if there is one, otherwise on the model itself.
    node->setParent(model && model->childCount() > 0 ? model->childAt(0) : model);
    view->juchi_node = node;
    view->InitJuchiArray();
}

// Null has two meanings: no unit was created, or the battle ended while it was being settled.
// "showDelay" is written into the unit's own data before creation, so that createRole receives it
// with the rest.
InstanceLogical* RefreshControler::showRole(const Json& record) {
    const Json data = record.find("data");
    const int camp = record.find("camp").asInt();
    data.set("showDelay", record.find("showDelay").asInt());
    InstanceLogical* role =
        controler->objControler->createRole(record.find("id").asString(), data, 0, 0, record.find("lifeType").asInt(),
                                            camp, record.find("x").asFloat(), record.find("z").asFloat());
    return role && settleNewRole(*role, record.find("wave").asInt()) ? role : nullptr;
}

// A unit without a view skips the placing but still gets its rotation and wave.
bool RefreshControler::settleNewRole(InstanceLogical& role, int wave) {
    const BattleTicket battle = controler->ticket();
    if (const BattleRoleView* view = role.myView()) {
        if (role.physicsView) role.physicsView->set3dPos(view->localPosition());
        PositionControler::placeBodyAtView(role);
        ShaderTools::clearObjColorTween(view->__cobject.get(), true);
    }
    const bool isOnShow =
        controler->gameMode == BattleConst::battle_game_mode_display && role.camp == BattleConst::camp_player;
    // The showcase turns just the player's camp; other units, and those of a normal battle, start
    // at rotation 0.
    role.setRotation(isOnShow ? showcaseAngle : 0);
    role.wave = wave;
    if (currentWave == 0) LogsManager::echo("波次为0了");
    return !battle.ended();
}

}  // namespace cb
