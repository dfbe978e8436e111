/*
 * Answers which bundle a model or resource belongs to from constant tables, by exact name. The
 * group and fixed lookups share one search, and an empty optional means that no table claims the
 * name.
 */
#include "framework/resources/ResourceConst.h"

#include "engine/core/Lists.h"
#include "engine/core/OrderedMap.h"

namespace cb {

namespace {

using NamesByBundle = OrderedMap<std::string, std::vector<std::string_view>>;

// A key is the bundle and its list the models inside. The models carry the `m_` prefix, so look
// them up with it. A key need not resemble its models: `m_aoe_bingdongqiang_base` lives in
// `group_aoe_penhuoqiang`.
const NamesByBundle group_config = {
    {"group_aoe_penhuoqiang",
     {"m_aoe_bingdongqiang_base", "m_aoe_bingdongqiang_base2", "m_aoe_bingdongqiang_modal", "m_aoe_penhuoqiang",
      "m_aoe_penhuoqiang2", "m_aoe_penhuoqiang3", "m_aoe_penhuoqiang4", "m_aoe_penhuoqiang5", "m_aoe_penhuoqiang_base",
      "m_aoe_penhuoqiang_base2", "m_aoe_penhuoqiang_modal", "m_aoe_penhuoqiang_backup"}},
    {"group_aoe_gaoyadianwang",
     {"m_aoe_gaoyadianwang", "m_aoe_gaoyadianwang2", "m_aoe_gaoyadianwang3", "m_aoe_gaoyadianwang4",
      "m_aoe_gaoyadianwang5"}},
    {"group_aoe_yinxiangzhadan",
     {"m_aoe_yinxiangzhadan", "m_aoe_yinxiangzhadan2", "m_aoe_yinxiangzhadan3", "m_aoe_yinxiangzhadan4",
      "m_aoe_yinxiangzhadan5"}},
};

/// Resources that are pinned to a bundle of their own choosing. This build has none.
const NamesByBundle fixBundleDic;

const OrderedMap<std::string, int> modelAbDependicesPriority = {
    {"groupbattlescene", 2000},  {"m_battlescene", 1999}, {"m_mainscene", 1989},     {"m_sailingscene", 1979},
    {"m_herobattlescene", 1969}, {"m_other", 2100},       {"m_role_solder_1", 2100}, {"m_role_solder_2", 2100},
};

// The first bundle that lists the name wins, so a name entered under two bundles resolves to the
// earlier one in iteration order.
OptionalText firstBundleWith(const NamesByBundle& bundles, std::string_view name) {
    for (const auto& [bundle, names] : bundles) {
        if (contains(names, name)) return bundle;
    }
    return std::nullopt;
}

}  // namespace

// Just the argument is lowered, so the constants must stay lower case to match. `M_Role` gives
// true, `m_castle` false.
bool ResourceConst::IsSingleModel(std::string_view resourceType) {
    return contains(std::array{TYPE_MAP, TYPE_ROLE, TYPE_EFFECT, TYPE_UIEFFECT}, toLower(resourceType));
}

bool ResourceConst::IsSingleImage(std::string_view iconFolderName) {
    return toLower(iconFolderName) == TYPE_IMAGE_DECORATE;
}

OptionalText ResourceConst::GetABNameFormGroup(std::string_view modelName) {
    return firstBundleWith(group_config, modelName);
}

// The table is empty, so every name gives nullopt.
OptionalText ResourceConst::GetFixAbNameByResName(std::string_view resName) {
    return firstBundleWith(fixBundleDic, resName);
}

int ResourceConst::getModelDependPriority(std::string_view abName) {
    return modelAbDependicesPriority.valueOr(abName);
}

}  // namespace cb
