#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/render/Material.h"
#include "framework/services/PoolKey.h"

namespace cb {

class Component;
class SceneObject;
class ShaderParamsValueTweenData;
struct ColorTweenData;

/// A colour effect, whose length tells its kind. A transform is 8 values: multipliers for R, G, B and A, then their
/// offsets. A matrix is 20: a row for each output channel, of four coefficients and an offset.
using ColorData = std::span<const float>;

/// The materials of a part when it was first inspected. Every list that holds the part shares them, so that listing
/// a part copies none.
struct needTransMaterials {
    std::vector<std::string> oriShader;
    Materials mats;
    /// A copy of each of `mats` that uses a colour shader itself, and so is tinted in place; null for the others, and
    /// empty when none does.
    Materials untintedMats;
};

/// A part that can be tinted, and what it looked like before its first tint.
struct needTransComponent {
    Handle<Component> component;
    std::string_view type;  ///< one of the kind tags of `ShaderTools`; empty when the object has nothing to tint
    Color oriColor{0, 0, 0, 0};
    bool withChild = true;
    std::shared_ptr<const needTransMaterials> original;  ///< never null
    Materials targetMats;  ///< the colour material for each of `mats`; empty before the first tint
    bool withMask = false;
    bool isTinted = false;  ///< `targetMats` are filled at the first tint

    const Materials& mats() const { return original->mats; }
};

/// Tints whole hierarchies, at once or over frames, and restores them. A null target is nothing to do.
///
/// The tweens are in ShaderToolsTweens.cpp.
class ShaderTools {
public:
    static constexpr size_t transformLength = 8;
    static constexpr size_t matrixLength = 20;

    static constexpr std::string_view Custom_ColorMatrix_Spine_Skeleton = "Custom/ColorMatrix/Spine_Skeleton";
    static constexpr std::string_view Custom_ColorTrans_Spine_Skeleton = "Custom/ColorTrans/Spine_Skeleton";

    static constexpr std::string_view type_Text = "Text";
    static constexpr std::string_view type_Image = "Image";
    static constexpr std::string_view type_SpriteRender = "SpriteRender";
    static constexpr std::string_view type_MeshRender = "MeshRender";
    static constexpr std::string_view type_Spine = "Skeleton";

    static constexpr int TWEEN_SHADER_TRANSFROM = 1;
    static constexpr int TWEEN_SHADER_MATIRX = 2;
    static constexpr int TWEEN_TYPE_NORMAL = 1;
    static constexpr int TWEEN_TYPE_LOOP = 2;

    /// The scripts may replace these three.
    static inline std::vector<float> transfrom_default{1, 1, 1, 1, 0, 0, 0, 0};
    static inline std::vector<float> transfrom_alpha_0{1, 1, 1, 0, 0, 0, 0, 0};
    static inline std::vector<float> matrix_default{1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

    /// The parts of a target are searched once; see `onTargetChildChange`. Tints of a text compound.
    static void setImageColor(SceneObject* target, ColorData colorData);
    static void setTransColor(SceneObject* target, float r, float g, float b, float a, float offsetR, float offsetG,
                              float offsetB, float offsetA);
    static void setMatrisColor(SceneObject* target, const std::array<float, matrixLength>& matrisColor);
    static void setObjAlpha(SceneObject* obj, float alpha);
    /// Ends the target's colour tweens and restores its parts.
    static void resetImageColor(SceneObject* target);
    static void _tempOnlyResetColor(SceneObject* target);
    /// Restores the parts and forgets them, so that the next tint searches the hierarchy again.
    static void onTargetChildChange(SceneObject* target);
    /// Sets memory aside for the target's first tint, sized by the parts that it has now, so that the tint then
    /// allocates nothing: a view that is made in one frame and first tinted in a later, quiet one. The tint still finds
    /// the parts as they are then, and asks the system for whatever the room lacks. It goes when the target does.
    static void makeRoomForFirstTint(SceneObject& target);

    /// Moves the tint from `fromValue` to `toValue` in `frame` render frames; an empty one stands for no tint. A loop
    /// goes there and back, `tweenParams[0]` frames each way; any other kind but the normal one holds `toValue`. Both
    /// run until cleared when `frame` is not above 0. A negative `delayFrame` never lets the tween start.
    static void setOneObjColorTween(SceneObject* obj, int frame, int shaderType, int tweenType, ColorData fromValue,
                                    ColorData toValue, std::span<const int> tweenParams, bool endWithClear,
                                    int delayFrame = 0);
    static void setObjAlphaTween(SceneObject* obj, int frame, float fromAlpha, float toAlpha, bool endWithClear,
                                 int delayFrame = 0);
    static void clearObjColorTween(SceneObject* obj, bool resetColor);
    /// Ends the running and waiting tweens, and leaves the colours as they are.
    static void onlyClearTween(SceneObject* obj);

    /// The pool of the colour tweens of that shader type.
    static PoolKey getShaderCacacheKey(int shaderType);

    /// A tween of the material's properties, not yet started. It takes the place of any earlier one.
    static std::shared_ptr<ShaderParamsValueTweenData> startMatParamsTween(const std::shared_ptr<Material>& mat,
                                                                           Delegate<void()> endBack);
    static void clearMatShaderTween(Material* mat);

    static std::vector<float> createColorTransformArr(float r, float g, float b, float a, float ofr, float ofg,
                                                      float ofb, float ofa);
    static std::vector<float> createColorMatrixArr(const std::array<float, matrixLength>& values);
    static std::vector<float>& setMatrisColorAplha(std::vector<float>& matrisColor, float alhpa);
    /// Logs an error unless the length is that of a transform or of a matrix.
    static bool checkColorData(ColorData colorData);

    /// Set the uniforms of a colour shader.
    static void setColor(Material& material, ColorData colorData);
    static void setTransColor(Material& material, ColorData colorData);
    static void setMatrisColor(Material& material, ColorData colorData);
    /// What the shaders compute, for texts.
    static Color getTransColor(Color color, ColorData colorData);
    static Color getMaTrisColor(Color color, ColorData colorData);
    static Vec4 getVector4(float x, float y, float z, float w) { return {x, y, z, w}; }

    /// An object is inspected once: later calls give the record of the first.
    static const needTransComponent& getTypeName(SceneObject& transform, bool withMask);
    static void getAllNeedTransCom(SceneObject& obj, std::vector<needTransComponent>& components, bool judgeRoot,
                                   bool withMask);
    static Materials getMaterialsByType(Component& tempCom, std::string_view type);

    /// The matrix (`style` 0) or transform (1) shader that stands in for a shader; empty when none does.
    static std::string_view turnShaderName(std::string_view oldShader, int style);
    static bool isCorrectShader(std::string_view shaderName, bool isTrans);
    static std::string_view getShaderName(const Shader* shader);
    static std::string_view getSpineTransShaderName(bool style, bool isUI = false);
    static std::string_view getSpineShaderNameByParams(ColorData pa);
    /// Copies the main texture.
    static void applyBaseMatParams(const Material& fromMat, Material& toMat);
    static void copyMatParams(const Material& fromMat, Material& toMat);

    /// Forgets the targets and drops every tween, without callbacks.
    static void onGameDestory();

private:
    /// Logs an error unless it has.
    static bool hasLength(ColorData colorData, size_t length);

    static void delayRunTween(const std::shared_ptr<ColorTweenData>& tweenData);
    friend struct ColorTweenData;

    static void onDelayOver(ColorTweenData& tweenData);
    static void updateFrame();
    static void runOneTween(const std::shared_ptr<ColorTweenData>& tweenData);
    static void clearObjTweenByTweenData(const std::shared_ptr<ColorTweenData>& tweenData);
    static bool retire(const std::shared_ptr<ColorTweenData>& tweenData);
    static void dropAllTweens();
};

}  // namespace cb
