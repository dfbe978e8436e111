/*
 * Runs the special wave modes: the endless schedule, the boss phase and the carnival with its
 * panels. A boss phase stops the battle clock, clears the field and opens an arena; the first
 * death reported from it releases the clock and resumes scheduling. In a carnival the boss phase
 * also turns `gameTime` into a countdown that ends in defeat. Carnival panels are drawn from the
 * wave's "nlevel" rows, through two levels of weighted skill boxes.
 */
#include <utility>

#include "battle/core/BattleFunc.h"
#include "battle/core/BattleLogicalControler.h"
#include "battle/core/BattleObjControler.h"
#include "battle/core/BattleSceneManager.h"
#include "battle/units/roles/InstanceEmpty.h"
#include "battle/units/roles/InstanceHero.h"
#include "battle/world/Draws.h"
#include "battle/world/drops/BattlePropControler.h"
#include "battle/world/map/BattleMapControler.h"
#include "battle/world/map/PositionControler.h"
#include "battle/world/waves/RefreshControler.h"
#include "framework/resources/ResourceConst.h"
#include "framework/services/LogsManager.h"
#include "view/wrappers/Base3DViewExpand.h"

namespace cb {
namespace {

// How often the endless group is repeated: a group of 5 waves adds 500 to the schedule.
constexpr int endlessRounds = 100;

// Shorter than `bossOpeningFrames`, so the effect is over 60 frames before deaths count again.
constexpr int bossStartEffectFrames = 120;
/// After these the arena's outline goes, and its fences take over.
constexpr int arenaOutlineFrames = 60;

/// The rows of a wave's "nlevel".
enum PanelSetting { OptionWeights, SkillBoxId, SecondPanelChance, ThirdPanelChance, PanelSettingCount };
constexpr int maxOptionWeights = 3;
// Also caps the draw: the third option weight asks for three options and gets two.
constexpr int maxPanelOptions = 2;

const IntArr2& skillBoxRows(int id) {
    return TableUtils::getCacheIntArr2(
        BattleFunc::instance().getCfgDatasByKey("SkillBox", std::to_string(id), "Random"));
}

}  // namespace

// Needs `totalWaveCount` to cover the configured waves already. If the start second is 300 and a
// row runs from 10 to 40, its length is 30 and the wave gets 301 to 331. A following row of length
// 0 starts and ends at 331, without the one-second gap.
void RefreshControler::extendEndlessSchedule() {
    totalWaveCount += endlessRounds * static_cast<int>(BattleFunc::endLessWaveGroup.size());
    // The repeats run alongside the last configured wave, not after it.
    int second = waveEndTimeMap.valueOr(oriTotalCount - 1);
    for (int wave = oriTotalCount + 1; wave <= totalWaveCount; ++wave) {
        const Json row = getWaveCfg(wave);
        const int length = row.find("endTime").asInt() - row.find("time").asInt();
        if (length > 0) ++second;
        waveTypeMap[wave] = row.find("waveType").asInt();
        waveStartTimeMap[wave] = second;
        second += length;
        waveEndTimeMap[wave] = second;
    }
}

// Meant for waves above `oriTotalCount`. With 20 configured waves and the group {18, 19, 20}, wave
// 21 gives 18, wave 23 gives 20 and wave 24 gives 18 again. An empty group gives 0, which also
// avoids a division by zero.
int RefreshControler::GetRealCfgIndexByWave(int wave) const {
    const std::vector<int>& group = BattleFunc::endLessWaveGroup;
    return group.empty() ? 0 : elementOr(group, (wave - oriTotalCount - 1) % std::ssize(group));
}

void RefreshControler::startBossPhase(const Json& waveCfg) {
    const BattleTicket battle = controler->ticket();
    CacheDiedMonsterAll();
    _isStopTime = true;
    // Set before killMonsters, so that the deaths it causes are ignored and do not count towards a
    // wave.
    bossStep = 1;
    controler->propControler->killMonsters();
    if (battle.ended()) return;
    controler->setCallBack(bossOpeningFrames, {this, &RefreshControler::delayResetBossState}, this);

    // Still the centre of the arena before this one.
    const Vec2 center = controler->posControler->bossCenter;
    controler->emptyInstance1->setPos(center.x, 0, center.y);
    controler->emptyInstance1->createEfect(
        {.effectName = ResourceConst::EFFECT_BOSSSTART, .isLoop = true, .frame = bossStartEffectFrames});
    if (battle.ended()) return;

    controler->setCallBack(arenaOutlineFrames, {this, &RefreshControler::onEnterBossWave}, this);
    controler->mapControler->enterOneWave(waveCfg, false);
    // From here countDownCarnival takes the time down from this value.
    if (isCarnival()) gameTime = BattleFunc::carnivalLevelCountDown;
}

void RefreshControler::delayResetBossState() {
    bossStep = 0;
}

void RefreshControler::onEnterBossWave() {
    if (const auto& arena = controler->mapControler->bossMapBlock) arena->setVisible(false);
}

void RefreshControler::onBossWaveUnitDied(const InstanceLogical& unit) {
    const BattleTicket battle = controler->ticket();
    // Clearing the flag while reading it lets just one death resume the schedule. Further deaths
    // in the same phase still remove fences and notify the interface, but start no second
    // scheduling.
    const bool endsPhase = std::exchange(_isStopTime, false);
    controler->mapControler->removeFences();
    BattleSceneManager::otherUICallBack(BattleConst::callTs_bossDied, unit.wave, battleData.find("stageId").asInt(), 0);
    if (endsPhase && currentWave < totalWaveCount && !battle.ended()) startCheckMonstWave();
}

void RefreshControler::countDownCarnival() {
    const BattleTicket battle = controler->ticket();
    --gameTime;
    sendTime();
    // The zero is sent before the defeat: from 1 the clock drops to 0, the interface hears of it,
    // and then the battle is lost.
    if (gameTime <= 0 && !battle.ended()) checkGameLose();
}

void RefreshControler::refreshCarnival() {
    if (isBossWave() || currentWave == 0) return;
    const IntRows& nlevel = TableUtils::getCacheIntArr2(getWaveCfg(currentWave).find("nlevel"));
    if (nlevel.size() < PanelSettingCount) {
        return LogsManager::errorTag("cfgError", "LevelWave needs four rows of nlevel in wave:", currentWave);
    }

    const BattleTicket battle = controler->ticket();
    int index = 1;
    placeCarnivalPanel(nlevel, index);
    for (const PanelSetting chance : {SecondPanelChance, ThirdPanelChance}) {
        // A missing chance counts as 0. Failing the second panel's draw returns, so a third panel
        // never appears without a second.
        if (battle.ended() || elementOr(nlevel[chance], 0) < drawIndex(BattleConst::ratioOne)) return;
        placeCarnivalPanel(nlevel, ++index);
    }
}

void RefreshControler::placeCarnivalPanel(const IntRows& nlevel, int index) {
    // Panels line up ahead of the car: with a distance of 1000 and a spacing of 300 they stand
    // 1000, 1300 and 1600 in front of it.
    const int lead = BattleFunc::carnivalLevelRelativeDistance + (index - 1) * BattleFunc::carnivalLevelPanelSpacing;
    const float z = controler->mainHero->pos.z + static_cast<float>(lead);
    int optionCount = 0;
    const IntRows options = getOneSkillBoxData(nlevel, optionCount);
    controler->objControler->createOneCarnival(options, optionCount, z, gameTime, index);
}

RefreshControler::IntRows RefreshControler::getOneSkillBoxData(const IntRows& nlevel, int& optionCount) const {
    const IntArr1 pairs = elementOr(nlevel, OptionWeights);
    std::vector<float> weights;
    // The weights are the second numbers of the pairs: {1, 50, 2, 30, 3, 20} gives 50, 30 and 20.
    // The first numbers are not read, as the position of the drawn weight decides the option
    // count.
    for (size_t i = 1; i < pairs.size() && weights.size() < maxOptionWeights; i += 2) {
        weights.push_back(static_cast<float>(pairs[i]));
    }
    optionCount =
        std::min(RandomUtis::getOneIndexByWeight(weights, BattleFunc::battleRandomIndex) + 1, maxPanelOptions);

    // Slots from `optionCount` on stay empty rows. The filled ones are drawn independently, so
    // both may hold the same option.
    IntRows options(maxPanelOptions);
    const int boxId = elementOr(elementOr(nlevel, SkillBoxId), 0);
    for (int i = 0; i < optionCount; ++i) {
        // The outer box yields a row whose first number is the id of an inner box; the option
        // itself is a row of that inner box.
        const int innerBoxId = elementOr(getRandomSkillboxArray(skillBoxRows(boxId)), 0);
        options[i] = getRandomSkillboxArray(skillBoxRows(innerBoxId));
    }
    return options;
}

std::vector<int> RefreshControler::getRandomSkillboxArray(const IntRows& rows) const {
    std::vector<float> weights;
    // An empty row gets weight 0 instead of being left out, which keeps the weights' indexes equal
    // to the rows'. The returned row still carries its weight at the end.
    for (const IntArr1& row : rows) weights.push_back(row.empty() ? 0 : static_cast<float>(row.back()));
    return elementOr(rows, RandomUtis::getOneIndexByWeight(weights, BattleFunc::battleRandomIndex));
}

}  // namespace cb
