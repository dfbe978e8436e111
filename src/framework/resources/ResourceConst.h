#pragma once

#include <string_view>

#include "engine/core/Strings.h"

namespace cb {

/// The names of model types, bundles and effects, and which models share a bundle.
class ResourceConst {
public:
    static constexpr const char* TYPE_MAP = "m_map";
    static constexpr const char* TYPE_CASTLE = "m_castle";
    static constexpr const char* TYPE_COMMON = "m_common";
    static constexpr const char* TYPE_EFFECT = "m_effect";
    static constexpr const char* TYPE_UIEFFECT = "m_uieffect";
    static constexpr const char* TYPE_OTHER = "m_other";
    static constexpr const char* TYPE_ROLE = "m_role";
    static constexpr const char* TYPE_BUILD = "m_build";
    static constexpr const char* TYPE_IMAGE_DECORATE = "img_decorateicon";

    static constexpr const char* EFFECT_BORN_LANDROLE = "efect_same_born_01";
    static constexpr const char* EFFECT_BOSSSTART = "effect_bossstart";
    static constexpr const char* EFFECT_MONSTER_DIE = "effect_xue1";
    static constexpr const char* EFFECT_MONSTER_DIE2 = "effect_xue2";
    static constexpr const char* effect_flashwhite = "effect_flashwhite";
    static constexpr const char* BATTLE_ALPHAMODAL = "alphaModal";
    static constexpr const char* effect_battlepos = "effect_battlepos";

    static constexpr const char* RESTXTPATH = "Assets/UI/Res/txt/";
    static constexpr const char* HPBAR1 = "Assets/UI/Prefabs/battle/HealthBarUI.template";
    static constexpr const char* HPBAR2 = "Assets/UI/Prefabs/battle/HealthBarUI2.template";

    static constexpr const char* bundle_img_itemicon = "img_itemicon";
    static constexpr const char* bundle_img_equipicon = "img_equipicon";
    static constexpr const char* bundle_uires_txt = "uires_txt";
    static constexpr const char* bundle_ui_battle = "ui_battle";
    static constexpr const char* bundle_m_effect = "m_effect";
    static constexpr const char* bundle_m_uieffect = "m_uieffect";
    static constexpr const char* bundle_img_fenceicon = "img_fenceicon";

    /// Whether each model of that type has a bundle of its own.
    static bool IsSingleModel(std::string_view resourceType);
    /// Whether each image of that folder has a bundle of its own.
    static bool IsSingleImage(std::string_view iconFolderName);
    /// The group bundle that holds the model, if one does.
    static OptionalText GetABNameFormGroup(std::string_view modelName);
    static OptionalText GetFixAbNameByResName(std::string_view resName);
    static int getModelDependPriority(std::string_view abName);
};

}  // namespace cb
