/*
 * Holds compile-time bundle names, asset paths and layer numbers, with no state of its own.
 */
#pragma once

namespace cb {

/// The bundles, folders and layers that the framework and the view toolkit share.
struct ResourceCommonConst {
    // The script JSON and the first script module are both loaded from this bundle.
    static constexpr const char* bundle_script = "scriptab";
    static constexpr const char* bundle_uibase = "ui_base";
    static constexpr const char* bundle_modelcommon = "m_common";
    static constexpr const char* bundle_modelother = "m_other";
    static constexpr const char* bundle_modeleffect = "m_effect";

    // Each folder ends in a slash, so a file name can be appended directly.
    static constexpr const char* UIResPath = "Assets/UI/Res/";
    static constexpr const char* UIBasePrefabPath = "Assets/UI/Prefabs/base/";
    static constexpr const char* ModelPrefabPath = "Assets/Model3d/";
    static constexpr const char* ModelRolePrefabPath = "Assets/Model3d/Role/Prefabs/";
    static constexpr const char* ImagePath = "Assets/Images/";
    static constexpr const char* AnimationPath = "Assets/AnimationTexture/";
    // Unlike the folders above, these two carry no `Assets/` root.
    static constexpr const char* baseLabelPrefeb = "base/BaseLabel";
    static constexpr const char* baseContainerPrefeb = "base/BaseContainer";

    static constexpr int LAYER_UI = 5;
    static constexpr int LAYER_BATTLE_UI = 12;
};

}  // namespace cb
