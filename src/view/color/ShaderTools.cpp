#include "view/color/ShaderTools.h"

#include <fmt/format.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "framework/services/LogsManager.h"
#include "view/HandleMap.h"
#include "view/animation/SpineExpand.h"
#include "view/color/AllInOneTools.h"
#include "view/wrappers/ViewTools.h"

namespace cb {
namespace {

/// The matrix shader and the transform shader that stand in for another.
using ColorShaders = std::array<std::string_view, 2>;
using Parts = std::vector<needTransComponent>;

constexpr ColorShaders skeletonShaders{ShaderTools::Custom_ColorMatrix_Spine_Skeleton,
                                       ShaderTools::Custom_ColorTrans_Spine_Skeleton};
constexpr ColorShaders spriteShaders{"Custom/ColorMatrix/Sprites_Default", "Custom/ColorTrans/Sprites_Default"};

constexpr std::array<std::string_view, 2> matrisShader{skeletonShaders[0], spriteShaders[0]};
constexpr std::array<std::string_view, 3> transShader{skeletonShaders[1], spriteShaders[1],
                                                      "Custom/ColorTrans/Sprites_Default_Mix_Alpha"};
constexpr std::array<std::string_view, 7> colorUniforms{"_colorMul", "_colorOffset", "_r", "_g", "_b", "_a", "_offset"};

/// What hangs on a mount point keeps its own colours.
constexpr std::array<std::string_view, 4> shaderFilterNameArr{"bone_hand", "bone_root", "bone_head", "bone_body"};
constexpr size_t tooManyParts = 16;

/// Skeleton shaders join it as they are met.
OrderedMap<std::string, ColorShaders> oriShaderToTransShader{
    {std::string(ShaderTools::type_Spine), skeletonShaders},
    {ShaderNames::sprite, spriteShaders},
    {ShaderNames::ui, spriteShaders},
    {ShaderNames::spriteEffects, spriteShaders},
};

/// Shared, so that a walk survives a script that forgets the target from inside a log line.
HandleMap<SceneObject, std::shared_ptr<Parts>> transColorObj;
HandleMap<SceneObject, needTransComponent> trasOneComponentMap;
/// By kind of effect (a transform at 1) and shader name. Kept over a restart, like the shaders.
std::array<OrderedMap<std::string, bool>, 2> _cacheShaderCorrectMap;

bool isTransform(ColorData colorData) {
    return colorData.size() == ShaderTools::transformLength;
}

Vec4 fourFrom(ColorData colorData, size_t first, size_t stride = 1) {
    return {colorData[first], colorData[first + stride], colorData[first + 2 * stride], colorData[first + 3 * stride]};
}

bool isMountPoint(const SceneObject& node) {
    return std::ranges::any_of(shaderFilterNameArr, [&](auto name) { return containsText(node.name(), name); });
}

bool hasMask(const SceneObject* node) {
    return node && node->getComponent<Mask>();
}

const std::shared_ptr<const needTransMaterials>& noMaterials() {
    static const auto none = std::make_shared<const needTransMaterials>();
    return none;
}

void recordMaterials(needTransComponent& part, const Materials& materials) {
    auto original = std::make_shared<needTransMaterials>();
    original->mats = materials;
    original->oriShader.reserve(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        const std::shared_ptr<Material>& material = materials[i];
        const std::string_view shader = material ? ShaderTools::getShaderName(material->shader().get()) : "";
        original->oriShader.emplace_back(shader);
        if (contains(transShader, shader) || contains(matrisShader, shader)) {
            original->untintedMats.resize(materials.size());
            original->untintedMats[i] = material->clone();
        }
    }
    part.original = std::move(original);
}

needTransComponent inspect(SceneObject& object) {
    needTransComponent part{.original = noMaterials()};
    const auto takes = [&part](Component* component, std::string_view type) {
        part.component = component;
        if (component) part.type = type;
        return component != nullptr;
    };
    if (auto* image = object.getComponent<Image>(); takes(image, ShaderTools::type_Image)) {
        recordMaterials(part, {image->material()});
    } else if (auto* text = object.getComponent<Text>(); takes(text, ShaderTools::type_Text)) {
        part.oriColor = text->color;
        auto original = std::make_shared<needTransMaterials>();
        original->mats = {text->material()};
        part.original = std::move(original);
    } else if (Component* skeleton = SpineExpand::Instance().getSpineAni(&object);
               takes(skeleton, ShaderTools::type_Spine)) {
        part.withChild = !dynamic_cast<SkeletonGraphic*>(skeleton);
    } else if (auto* mesh = object.getComponent<MeshRenderer>(); takes(mesh, ShaderTools::type_MeshRender)) {
        recordMaterials(part, mesh->materials());
    } else if (auto* sprite = object.getComponent<SpriteRenderer>(); takes(sprite, ShaderTools::type_SpriteRender)) {
        recordMaterials(part, sprite->materials());
    }
    return part;
}

std::shared_ptr<Parts> partsOf(SceneObject& target) {
    if (const auto* known = transColorObj.find(target)) return *known;
    auto parts = std::make_shared<Parts>();
    transColorObj[target] = parts;
    ShaderTools::getAllNeedTransCom(target, *parts, true, false);
    if (parts->size() >= tooManyParts) LogsManager::warn("这个对象子对象数量太多了", target.name(), parts->size());
    return parts;
}

/// Tints each material of a part. Its slots are filled at its first tint and kept: a later tint switches a stand-in
/// to a shader of its own kind, or tints the part's own material where that takes the effect, and an empty slot stays
/// empty. Every shader is looked up, so a part's own colour shader is reported as having no stand-in at once.
void tintMaterials(needTransComponent& part, ColorData colorData) {
    const bool isTrans = isTransform(colorData);
    const bool isFirst = !part.isTinted;
    const Materials& mats = part.mats();
    if (isFirst) part.targetMats.resize(mats.size());
    part.isTinted = true;
    for (size_t i = 0; i < mats.size(); ++i) {
        const std::shared_ptr<Material>& own = mats[i];
        if (!own) continue;
        const std::string_view shader = ShaderTools::getShaderName(own->shader().get());
        const std::string_view standIn = ShaderTools::turnShaderName(shader, isTrans);
        const bool correct = ShaderTools::isCorrectShader(shader, isTrans);
        if (!correct && standIn.empty()) continue;
        std::shared_ptr<Material>& slot = part.targetMats[i];
        const std::shared_ptr<Material> material = correct ? own : ViewTools::setMaterialShader(slot, standIn);
        if (!material) continue;
        if (isFirst && material != own) ShaderTools::applyBaseMatParams(*own, *material);
        ShaderTools::setColor(*material, colorData);
        if (isFirst) slot = material;
    }
}

void install(const needTransComponent& part, const Materials& materials) {
    if (materials.empty()) return;
    if (part.type == ShaderTools::type_Image) {
        static_cast<Image&>(*part.component).setMaterial(materials.front());
    } else {
        static_cast<Renderer&>(*part.component).setMaterials(materials);
    }
}

void tint(needTransComponent& part, ColorData colorData) {
    if (part.type == ShaderTools::type_Text) {
        Color& color = static_cast<Text&>(*part.component).color;
        color = isTransform(colorData) ? ShaderTools::getTransColor(color, colorData)
                                       : ShaderTools::getMaTrisColor(color, colorData);
    } else if (part.type == ShaderTools::type_Spine) {
        SpineExpand::Instance().setSpineColor(part.component->object(), colorData, part.withMask);
    } else {
        tintMaterials(part, colorData);
        install(part, part.targetMats);
    }
}

void restoreUniforms(const Material& untinted, Material& material) {
    for (const std::string_view uniform : colorUniforms) {
        if (untinted.hasProperty(uniform)) material.setVector(uniform, untinted.getVector(uniform));
    }
}

void restore(const needTransComponent& part) {
    if (part.type == ShaderTools::type_Text) {
        static_cast<Text&>(*part.component).color = part.oriColor;
    } else if (part.type == ShaderTools::type_Spine) {
        SpineExpand::Instance().resetSpineColor(part.component->object());
    } else {
        const needTransMaterials& original = *part.original;
        for (size_t i = 0; i < original.mats.size(); ++i) {
            if (i < original.untintedMats.size() && original.untintedMats[i]) {
                restoreUniforms(*original.untintedMats[i], *original.mats[i]);
            }
        }
        install(part, original.mats);
    }
}

}  // namespace

void ShaderTools::setImageColor(SceneObject* target, ColorData colorData) {
    if (!target || !checkColorData(colorData)) return;
    const std::shared_ptr<Parts> parts = partsOf(*target);
    for (needTransComponent& part : *parts) {
        if (part.component) {
            tint(part, colorData);
        } else {
            LogsManager::tempCullTag = "setImageColor" + target->name();
            LogsManager::echo("变色时组件为空了,可能是对象的层级发生变化,注意单独处理", target->name());
        }
    }
}

void ShaderTools::setTransColor(SceneObject* target, float r, float g, float b, float a, float offsetR, float offsetG,
                                float offsetB, float offsetA) {
    setImageColor(target, std::array{r, g, b, a, offsetR, offsetG, offsetB, offsetA});
}

void ShaderTools::setMatrisColor(SceneObject* target, const std::array<float, matrixLength>& matrisColor) {
    setImageColor(target, matrisColor);
}

void ShaderTools::setObjAlpha(SceneObject* obj, float alpha) {
    setTransColor(obj, 1, 1, 1, alpha, 0, 0, 0, 0);
}

void ShaderTools::resetImageColor(SceneObject* target) {
    onlyClearTween(target);
    _tempOnlyResetColor(target);
}

void ShaderTools::_tempOnlyResetColor(SceneObject* target) {
    const auto* parts = transColorObj.find(target);
    if (!parts) return;
    for (const needTransComponent& part : **parts) {
        if (part.component) restore(part);
    }
}

void ShaderTools::onTargetChildChange(SceneObject* target) {
    _tempOnlyResetColor(target);
    transColorObj.erase(target);
}

void ShaderTools::onGameDestory() {
    transColorObj.clear();
    dropAllTweens();
    AllInOneTools::cacheAllInOneShaderName = nullptr;
}

const needTransComponent& ShaderTools::getTypeName(SceneObject& transform, bool withMask) {
    return trasOneComponentMap.findOrAdd(transform, [&] {
        needTransComponent part = inspect(transform);
        part.withMask = withMask;
        return part;
    });
}

void ShaderTools::getAllNeedTransCom(SceneObject& obj, std::vector<needTransComponent>& components, bool judgeRoot,
                                     bool withMask) {
    const auto collect = [&components](SceneObject& node, bool isMasked) {
        const needTransComponent& part = getTypeName(node, isMasked);
        if (!part.type.empty()) components.push_back(part);
        return part.withChild;
    };
    if (judgeRoot && !collect(obj, withMask)) return;

    const bool isMasked = withMask || hasMask(&obj) || hasMask(obj.parent());
    for (int i = 0; i < obj.childCount(); ++i) {
        SceneObject& child = *obj.childAt(i);
        if (!isMountPoint(child) && collect(child, isMasked)) getAllNeedTransCom(child, components, false, isMasked);
    }
}

Materials ShaderTools::getMaterialsByType(Component& tempCom, std::string_view type) {
    const auto* graphic = dynamic_cast<Graphic*>(&tempCom);
    auto* renderer = dynamic_cast<Renderer*>(&tempCom);
    if (graphic && (type == type_Image || type == type_Text)) return {graphic->material()};
    if (renderer && type == type_MeshRender) return renderer->sharedMaterials();
    if (renderer && type == type_SpriteRender) return renderer->materials();
    return {};
}

std::vector<float> ShaderTools::createColorTransformArr(float r, float g, float b, float a, float ofr, float ofg,
                                                        float ofb, float ofa) {
    return {r, g, b, a, ofr, ofg, ofb, ofa};
}

std::vector<float> ShaderTools::createColorMatrixArr(const std::array<float, matrixLength>& values) {
    return {values.begin(), values.end()};
}

std::vector<float>& ShaderTools::setMatrisColorAplha(std::vector<float>& matrisColor, float alhpa) {
    constexpr size_t alphaFromAlpha = 18;
    if (hasLength(matrisColor, matrixLength)) matrisColor[alphaFromAlpha] = alhpa;
    return matrisColor;
}

bool ShaderTools::hasLength(ColorData colorData, size_t length) {
    if (colorData.size() == length) return true;
    LogsManager::errorTag("shaderError", "a colour array of the wrong length:", colorData.size());
    return false;
}

bool ShaderTools::checkColorData(ColorData colorData) {
    return isTransform(colorData) || hasLength(colorData, matrixLength);
}

void ShaderTools::setColor(Material& material, ColorData colorData) {
    isTransform(colorData) ? setTransColor(material, colorData) : setMatrisColor(material, colorData);
}

void ShaderTools::setTransColor(Material& material, ColorData colorData) {
    if (!hasLength(colorData, transformLength)) return;
    material.setVector("_colorMul", fourFrom(colorData, 0));
    material.setVector("_colorOffset", fourFrom(colorData, 4));
}

void ShaderTools::setMatrisColor(Material& material, ColorData colorData) {
    if (!hasLength(colorData, matrixLength)) return;
    material.setVector("_r", fourFrom(colorData, 0));
    material.setVector("_g", fourFrom(colorData, 5));
    material.setVector("_b", fourFrom(colorData, 10));
    material.setVector("_a", fourFrom(colorData, 15));
    material.setVector("_offset", fourFrom(colorData, 4, 5));
}

Color ShaderTools::getTransColor(Color color, ColorData colorData) {
    if (!hasLength(colorData, transformLength)) return color;
    return Color::fromVec4(fourFrom(colorData, 4) + fourFrom(colorData, 0) * color.toVec4());
}

Color ShaderTools::getMaTrisColor(Color color, ColorData colorData) {
    if (!hasLength(colorData, matrixLength)) return color;
    const auto column = [colorData](size_t index) { return fourFrom(colorData, index, 5); };
    return Color::fromVec4(column(4) + column(0) * color.r + column(1) * color.g + column(2) * color.b +
                           column(3) * color.a);
}

std::string_view ShaderTools::turnShaderName(std::string_view oldShader, int style) {
    if (const ColorShaders* standIns = oriShaderToTransShader.find(oldShader)) return elementOr(*standIns, style);
    if (oldShader.starts_with(ShaderNames::skeletonPrefix)) {
        return elementOr(oriShaderToTransShader[oldShader] = skeletonShaders, style);
    }
    oriShaderToTransShader[oldShader] = {};
    LogsManager::warn("turnShaderNameWarn", fmt::format("shader:{}不在表里", oldShader));
    return {};
}

bool ShaderTools::isCorrectShader(std::string_view shaderName, bool isTrans) {
    OrderedMap<std::string, bool>& answers = _cacheShaderCorrectMap[isTrans];
    if (const bool* known = answers.find(shaderName)) return *known;
    return answers[shaderName] = isTrans ? contains(transShader, shaderName) : contains(matrisShader, shaderName);
}

std::string_view ShaderTools::getShaderName(const Shader* shader) {
    return shader ? std::string_view(shader->name) : "";
}

std::string_view ShaderTools::getSpineTransShaderName(bool style, bool /*isUI*/) {
    return style ? Custom_ColorMatrix_Spine_Skeleton : Custom_ColorTrans_Spine_Skeleton;
}

std::string_view ShaderTools::getSpineShaderNameByParams(ColorData pa) {
    constexpr size_t shortestMatrix = 10;
    return getSpineTransShaderName(pa.size() >= shortestMatrix);
}

void ShaderTools::applyBaseMatParams(const Material& fromMat, Material& toMat) {
    if (auto texture = fromMat.mainTexture()) toMat.setMainTexture(std::move(texture));
}

void ShaderTools::copyMatParams(const Material& fromMat, Material& toMat) {
    toMat.copyPropertiesFrom(fromMat);
}

}  // namespace cb
