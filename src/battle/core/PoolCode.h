/*
 * Names the battle's object pools and pool groups as compile-time text, so that code asking for a
 * pool and code filling it can share one spelling. The members are static constexpr and so
 * implicitly inline, which lets many sources include them without a second definition.
 */
#pragma once

#include <string_view>

namespace cb {

/// The keys of the battle's pools, or what they begin with.
struct PoolCode {
    // Apart from POOL_MONSTER_ANI, each key's text is the same as its name. The text is the key
    // itself, so its spelling must stay in step with any place that writes it out.
    static constexpr std::string_view POOL_MONSTER = "POOL_MONSTER";
    static constexpr std::string_view POOL_PLAYER = "POOL_PLAYER";
    static constexpr std::string_view POOL_BUTTLE = "POOL_BUTTLE";
    // Some keys begin with another whole key, as POOL_EFFECTIMAGE does with this one and
    // POOL_HOMEHITED with POOL_HOME, so keys must be compared in full and not by their beginnings.
    static constexpr std::string_view POOL_EFFECT = "POOL_EFFECT";
    static constexpr std::string_view POOL_EFFECTIMAGE = "POOL_EFFECTIMAGE";
    static constexpr std::string_view POOL_HPBAR = "POOL_HPBAR";
    static constexpr std::string_view POOL_BUFFBAR = "POOL_BUFFBAR";
    static constexpr std::string_view POOL_BUFFICON = "POOL_BUFFICON";
    static constexpr std::string_view POOL_AOEDATA = "POOL_AOEDATA";
    static constexpr std::string_view POOL_SHADE = "POOL_SHADE";
    static constexpr std::string_view POOL_ITEM = "POOL_ITEM";
    static constexpr std::string_view POOL_DAMAGE = "POOL_DAMAGE";
    static constexpr std::string_view POOL_ROLE_RENDER = "POOL_ROLE_RENDER";
    static constexpr std::string_view POOL_PASSIVE = "POOL_PASSIVE";
    static constexpr std::string_view POOL_ROLE = "POOL_ROLE";
    static constexpr std::string_view POOL_FRAMEDATA = "POOL_FRAMEDATA";
    static constexpr std::string_view POOL_HOME = "POOL_HOME";
    static constexpr std::string_view POOL_HOMEHITED = "POOL_HOMEHITED";
    static constexpr std::string_view POOL_OBSTRACLE = "POOL_OBSTRACLE";
    static constexpr std::string_view POOL_MAP = "POOL_MAP";
    static constexpr std::string_view POOL_FOLLOW = "POOL_FOLLOW";
    static constexpr std::string_view POOL_EASYVALUEPARAMS = "POOL_EASYVALUEPARAMS";
    static constexpr std::string_view POOL_TWEENVALUE = "POOL_TWEENVALUE";
    static constexpr std::string_view POOL_DROP_ITEMDATA = "POOL_DROP_ITEMDATA";
    static constexpr std::string_view POOL_DEBUGBLOCKCUB = "POOL_DEBUGBLOCKCUB";
    static constexpr std::string_view POOL_MAPBLOCKCUB = "POOL_MAPBLOCKCUB";
    static constexpr std::string_view POOL_CIRCLEMAPBLOCKCUB = "POOL_CIRCLEMAPBLOCKCUB";
    static constexpr std::string_view POOL_BOSSOBSTACLE = "POOL_BOSSOBSTACLE";
    static constexpr std::string_view POOL_QUADTWEENPARAMS = "POOL_QUADTWEENPARAMS";
    static constexpr std::string_view POOL_DROP_ITEM_INSTANCE = "POOL_DROP_ITEM_INSTANCE";
    static constexpr std::string_view POOL_QUADDAMAGETWEENPARAMS = "POOL_QUADDAMAGETWEENPARAMS";
    static constexpr std::string_view POOL_QUADROLEPARAMS = "POOL_QUADROLEPARAMS";
    static constexpr std::string_view POOL_MONSTER_DIED_INFO = "POOL_MONSTER_DIED_INFO";
    static constexpr std::string_view POOL_FORMATION_RULE = "POOL_FORMATION_RULE";
    // Ends in an underscore, unlike the others: it is a beginning to which a suffix is joined,
    // which takes a std::string, since a view cannot grow.
    static constexpr std::string_view POOL_MONSTER_ANI = "POOL_MONSTER_ANI_";

    // Pool groups
    static constexpr std::string_view pool_model_battle = "battle";
    // Group names lack the POOL_ beginning of the keys, so the two kinds cannot be equal.
    static constexpr std::string_view pool_model_sys = "sys";
    static constexpr std::string_view pool_model_scene = "scene";
};

}  // namespace cb
