/*
 * Turns the obstacle asset from JSON into plain records, one for each entry of its list and in the
 * same order.
 */
#include "battle/units/field/BattleObstructionInstanceData.h"

#include "framework/utils/TableUtils.h"

namespace cb {

namespace {

// Expects at least three numbers and ignores what follows, which lets it read the x, y and z of a
// rotation too.
Vec3 readVector(const Json& numbers) {
    return {numbers[0].asFloat(), numbers[1].asFloat(), numbers[2].asFloat()};
}

ObstructionInstanceData readObstruction(const Json& record) {
    const auto number = [&](std::string_view key) { return record.find(key).asInt(); };
    const Vec3 center = readVector(record.find("bound").find("center"));
    const Vec3 extents = readVector(record.find("bound").find("extents"));
    const Json rotation = record.find("rotation");
    // The box is stored by its corners: center 10 and extent 2 become 8 and 12. Block and obstacle
    // types are cast straight from their numbers, so the order of the enumerators is part of the
    // data format: block type 2 is SlowDown. The quaternion takes w first although the array has
    // it last. A record without a scale gets 1 on each axis.
    return {.landId = number("landId"),
            .bound = {center - extents, center + extents},
            .ObstuctionBlockLists = TableUtils::turnJsonArrToIntArr1(record.find("ObstuctionBlockLists")),
            .IsDamage = record.find("IsDamage").asBool(),
            .DamageCount = number("DamageCount"),
            .blockType = static_cast<BlockType>(number("blockType")),
            .hurtValue = number("hurtValue"),
            .PrefabName = record.find("PrefabName").asString(),
            .rotation = rotation.isNull() ? Quat() : Quat(rotation[3].asFloat(), readVector(rotation)),
            .pos = readVector(record.find("pos")),
            .scale = record.has("scale") ? readVector(record.find("scale")) : Vec3(1),
            .type = static_cast<ObstructionType>(number("type")),
            .id = number("id"),
            .level = number("level"),
            .star = number("star")};
}

}  // namespace

BattleObstructionInstanceData BattleObstructionInstanceData::fromJson(const Json& asset) {
    BattleObstructionInstanceData data;
    for (const Json record : asset.find("ObstructionDataLists")) {
        data.ObstructionDataLists.push_back(readObstruction(record));
    }
    return data;
}

}  // namespace cb
