/*
 * Tests whether a point lies in a gate of the carnival mode and applies the gate's rule to the
 * main car. AddAttribute reads the rule from array and hands over to the attack or the saw change;
 * sawsAfter works out the new count before a skill is touched.
 */
#include "battle/units/field/InstanceCarnival.h"

#include <algorithm>
#include <cstdlib>

#include "battle/core/BattleLogicalControler.h"
#include "battle/presentation/BattleRoleView.h"
#include "battle/skills/AttributeExtendData.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/units/roles/InstanceHero.h"

namespace cb {

InstanceCarnival::InstanceCarnival(BattleLogicalControler* controler) : InstanceBasic(controler) {
    classModel = BattleConst::model_carnival;
}

// Edges count as inside. The gate reaches to both sides in x but just forward in z: at x 5000 and
// z 1000 it covers x from -15000 to 25000 and z from 1000 to 21000.
bool InstanceCarnival::IsTouch(float x, float z) const {
    return x >= GetMinWidth() && x <= GetMaxWidth() && z >= GetMinHeight() && z <= GetMaxHeight();
}

void InstanceCarnival::AddAttribute() {
    constexpr int attackRule = 1;
    InstanceHero* car = controler->mainHero;
    if (!car || !car->attrData) return;
    const BattleTicket battle = controler->ticket();
    if (elementOr(array, 0) == attackRule) {
        changeAttack(*car);
    } else {
        changeSaws(*car);
    }
    // Changing saws can end the battle, and the car must not be used after that.
    if (!battle.ended()) car->reportPower();
}

/// Whole, and without its sign.
int InstanceCarnival::factor() const {
    // The division cuts to a whole number before the sign goes: -25000 becomes 2, and -5000
    // becomes 0.
    return std::abs(elementOr(array, 2) / BattleConst::ratioOne);
}

void InstanceCarnival::changeAttack(InstanceHero& car) const {
    float& attack = car.attrData->carnivalAttack;
    if (array.size() <= 3) {
        attack += static_cast<float>(elementOr(array, 1));
    } else if (array[2] > 0) {
        attack *= static_cast<float>(factor());
    } else if (factor() != 0) {
        attack /= static_cast<float>(factor());
    }
    // Attack does not drop below 1, whatever the gate takes away.
    attack = std::max(attack, 1.0f);
}

int InstanceCarnival::sawsAfter(int saws) const {
    // Gates multiply, and each saw is a skill with effects of its own.
    constexpr int64_t mostSaws = 1000;
    const auto limited = [=](int64_t count) { return static_cast<int>(std::clamp<int64_t>(count, 0, mostSaws)); };
    // An amount to add goes before the factor. With 5 saws, -8 gives 0 and not -3.
    if (const int64_t added = elementOr(array, 1); added != 0) return limited(saws + added);
    if (elementOr(array, 2) > 0) return limited(int64_t{saws} * std::max(factor(), 1));
    if (factor() >= saws) return 0;
    // A factor cut to 0 changes nothing, and must be caught before the modulo below.
    if (factor() == 0) return saws;
    // An uneven division leaves the remainder, not the quotient.
    return saws % factor() == 0 ? saws / factor() : saws % factor();
}

void InstanceCarnival::changeSaws(InstanceHero& car) const {
    const BattleTicket battle = controler->ticket();
    InstanceLife::Skills& saws = car.normalSkills;
    const int before = static_cast<int>(saws.size());
    const int after = sawsAfter(before);
    for (int count = before; count < after && !battle.ended(); ++count) car.insertOneSkill(InstanceHero::sawSkillId, 1);
    for (int count = before; count > after && !saws.empty() && !battle.ended(); --count) {
        // The copied pointer keeps the saw alive until the view, the skill and the list have let
        // go of it.
        const std::shared_ptr<BattleSkillData> saw = saws.back();
        if (car._myView) car._myView->RemoveJuchi(saw.get());
        saw->clearSkill();
        eraseFirst(saws, saw);
    }
}

}  // namespace cb
