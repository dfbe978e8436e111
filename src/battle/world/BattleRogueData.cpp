/*
 * Reads a saved run into typed fields and keeps the snapshot itself beside them; expStep comes
 * from the key "curLevel" and currentExp from "curExp".
 */
#include "battle/world/BattleRogueData.h"

namespace cb {

BattleRogueData::BattleRogueData(const Json& snapshot)
    : rogueData(snapshot),
      hp(snapshot.find("hp").asInt()),
      wave(snapshot.find("wave").asInt()),
      time(snapshot.find("time").asInt()),
      expStep(snapshot.find("curLevel").asInt()),
      currentExp(snapshot.find("curExp").asInt()),
      seed(snapshot.find("seed").asInt()),
      skills(snapshot.find("skills")),
      passiveSkills(snapshot.find("passiveSkills")),
      isUseCiXi(snapshot.find("isUseCiXi").asInt()) {}

}  // namespace cb
