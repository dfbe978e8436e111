/*
 * Fills the shared static tuning values from the global parameters, two config tables and the
 * device's screen size, converting units on the way: ten-thousandths to fractions, milliseconds to
 * logic frames, design size to battle units. readTuning runs one reader for each subject, and
 * since none uses a value another has set, their order is free. Values read without a conversion
 * keep the table's unit.
 */
#include "battle/core/BattleTuning.h"

#include <cmath>

#include "battle/core/BattleFunc.h"
#include "framework/config/ConfigManager.h"
#include "framework/config/GlobalParamsFunc.h"
#include "view/screen/DevicePerformanceUtil.h"

namespace cb {

namespace {

constexpr int unitsPerDesignPixel = 100;

int number(std::string_view key) {
    return GlobalParamsFunc::instance().getDataNum(key);
}

// The cast keeps the division in floating point: 2500 becomes 0.25.
float fraction(int tenThousandths) {
    return static_cast<float>(tenThousandths) / BattleConst::ratioOne;
}

float ratio(std::string_view key) {
    return fraction(number(key));
}

// At 60 logic frames a second, 500 ms come to 30 frames.
int frames(std::string_view millisecondsKey) {
    return BattleFunc::turnMinisecondToframe(static_cast<float>(number(millisecondsKey)));
}

IntArr1 numbers(std::string_view key) {
    return TableUtils::turnJsonArrToIntArr1(GlobalParamsFunc::instance().getDataArray(key));
}

StrArr1 carSlotGroup(std::string_view id) {
    return TableUtils::turnJsonArrToStrArr1(ConfigManager::GetCfgDatasByKey("CarSlotCfg", id, "group"));
}

}  // namespace

// Members are initialised in the order they are declared, so r must stay ahead of rad, and rad
// ahead of cos and sin. For 90 degrees rad is about 1.571, cos about 0 and sin about 1.
RotationDataDefine::RotationDataDefine(float rr, float vr, int wa, float rx, float ry, float rz)
    : r(rr), viewr(vr), way(wa), rad(r / 180 * pi), cos(std::cos(rad)), sin(std::sin(rad)), x(rx), y(ry), z(rz) {}

// An entry's index times 45 is its r in degrees, which reordering the rows would break. The struct
// has no default constructor, so a missing row does not compile.
const std::array<RotationDataDefine, BattleTuning::wayNums> BattleTuning::rotationIndexMap = {{
    {0, 0, 1, 0, -90, 45},
    {45, 45, 1, 18.919f, -127.339f, 20.892f},
    {90, 90, 1, 30, -180, 0},
    {135, 135, 1, 18.919f, 127, -20},
    {180, 180, 1, 0, 90, -45},
    {225, 225, 1, -20.116f, 40, -18.794f},
    {270, 270, 1, -30, 0, 0},
    {315, 315, 1, -20.116f, -40, 18.794f},
}};

void BattleTuning::readTuning() {
    readScreenSize();
    readCar();
    readFurvex();
    readDamage();
    readModes();
    readSpawning();
    readAttributeList();
}

void BattleTuning::readScreenSize() {
    const int width = DevicePerformanceUtil::width * unitsPerDesignPixel;
    const int height = DevicePerformanceUtil::height * unitsPerDesignPixel;
    halfWidth = DevicePerformanceUtil::halfWidth * unitsPerDesignPixel;
    halfHeight = DevicePerformanceUtil::halfHeight * unitsPerDesignPixel;
    // A width of 800 gives 400 here and 200 on the next line; the cast keeps the half of an odd
    // width.
    refreshMinXPos = static_cast<float>(width) / 2;
    refreshXArea = static_cast<float>(width) / 4;
    refreshMinZPos = static_cast<float>(height) / 2;
    // Comes to refreshXArea plus half of refreshMinZPos, so both must be set first: 200 and 600
    // give 500.
    refreshZArea = (refreshXArea + refreshMinZPos) - 0.5f * refreshMinZPos;
}

void BattleTuning::readCar() {
    friction = ratio("battleFriction");
    colliderValue = ratio("battleColliderValue");
    colliderJumpValue = ratio("colliderJumpValue");
    colliderJumpFrame = number("colliderJumpFrame");
    carLunziSpeedRatio = ratio("carLunziSpeedRatio");
    carRotateEaseParams = ratio("carRotateEaseParams");
    carRotateEaseParams2 = ratio("carRotateEaseParams2");
    battleFirstHitFrame = number("battleFirstHitFrame");
    // The two cooldowns are configured in milliseconds and converted, while the keys ending in
    // "Frame" are stored as read.
    carBeHitCd = frames("carBeHitCd");
    carHitMonsterCd = frames("carHitMonsterCd");
    carAddSpeedValue = ratio("carAddSpeedValue");
    carAddSpeedFrame = number("carAddSpeedFrame");
    monsterBeHitRotate = number("monsterBeHitRotate");
    // CarParts::showBaseSet hides this list and then shows the next one.
    carInitHideSlot = carSlotGroup("99");
    carInitShowSlot = carSlotGroup("100");
    car2InitHideSlot = carSlotGroup("101");
}

void BattleTuning::readFurvex() {
    battleFurvexTotalNumArray = numbers("battleFurvexTotalNum");
    battleFurvexDuration = number("battleFurvexDuration");
    battleReviveFurvexDuration = number("battleReviveFurvexDuration");
    battleFurvexSkillId = number("battleFurvexSkillId");
    battleReviveFurvexSkillId = number("battleReviveFurvexSkillId");
}

void BattleTuning::readDamage() {
    luckCritValue = ratio("battleLuckCritValue");
    battleDamageYellowEffectArray = numbers("battleDamageYellowEffectArray");
    battleBingDongSkillTriggerGroupArray = numbers("battleBingDongSkillTriggerGroupArray");
    // Kept in ten-thousandths, unlike luckCritValue, so it still needs dividing where it is
    // applied. The same goes for battleRainPowerExtDamageRate.
    battleBingDongExtraDamageRatio = number("battleBingDongExtraDamageRatio");
    battleRainSkillGroupId = number("battleRainSkillGroupId");
    battlePowerSeriesGroupArray = numbers("battlePowerSeriesGroupArray");
    battleRainPowerExtDamageRate = number("battleRainPowerExtDamageRate");
}

void BattleTuning::readModes() {
    carnivalLevelSpeed = number("levelSpeed");
    carnivalLevelCountDown = number("levelCountdown");
    carnivalLevelTimeInterval = number("levelTimeinterval");
    carnivalLevelRelativeDistance = number("levelRelativeDistance");
    carnivalLevelPanelSpacing = number("levelPanelspacing");
    // Rounded down to a whole multiple: 25000 gives 2.5 and then 2, and anything from 0 to 9999
    // gives 0.
    endLessRatio = floorToInt(ratio("endLessRatio"));
    endLessWaveGroup = numbers("endLessWaveGroup");
    // Stored as text, the form in which config rows are looked up; a missing parameter gives "0",
    // not an empty string.
    endLessValue = std::to_string(number("endLessValue"));
    endLessValueBoss = std::to_string(number("endLessValueBoss"));
}

void BattleTuning::readSpawning() {
    bornExpItemArr = numbers("bornExpItem");
    battleFormationUpDownDis = numbers("battleFormationUpDownDis");
    battleFormationLeftRightDis = numbers("battleFormationLeftRightDis");
    outAreaHei = ratio("battleOutAreaHei");
    outAreaWid = ratio("battleOutAreaWid");
    battleCarFrontRefreshRatio = number("battleCarFrontRefreshRatio");
    // Integer division: a configured 45 leaves 22.
    battleCarFrontRefreshArea = number("battleCarFrontRefreshArea") / 2;
    maxDiedNums = number("battleMaxDiedViewNums");
    battleShowViewRatio = numbers("battleShowViewRatio");
    // The list is appended to rather than assigned, so a second read without the clear would
    // double it.
    battleMonsterRefreshList.clear();
    for (const int appearRatio : numbers("battleMonsterAppearRatio")) {
        battleMonsterRefreshList.push_back(fraction(appearRatio));
    }
}

void BattleTuning::readAttributeList() {
    const Json attributes = ConfigManager::GetAllCfgData("AttributeList");
    for (int i = 0; i < attributes.size(); ++i) {
        const AttrId id(attributes.keyAt(i));
        // A key that yields no valid AttrId is left out of both maps.
        if (!id) continue;
        idToShowMap[id] = attributes[i].find("display").asInt();
        idToPowerMap[id] = attributes[i].find("power").asInt();
    }
}

}  // namespace cb
