/*
 * Tints the images, texts, skeletons and renderers at and below a target object, and puts their
 * recorded look back. A target's first tint walks its hierarchy, inspects the objects it meets and
 * stores a list of parts; later tints and restores run over that list. Texts are recoloured on the
 * CPU, skeletons go to SpineExpand, and the rest are drawn with materials whose shader takes the
 * colour as uniforms. Memory for the first tint can be set aside earlier; the tint reaches it
 * through roomInUse and drops it when done. The maps are shared without locking, so calls have to
 * stay on one thread.
 */
#include "view/color/ShaderTools.h"

#include <fmt/format.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Lists.h"
#include "engine/core/ScopedValue.h"
#include "engine/core/SpareBlocks.h"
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

// The order inside a pair matters: turnShaderName indexes it with its style, so the matrix shader
// has to stay at 0 and the transform shader at 1.
constexpr ColorShaders skeletonShaders{ShaderTools::Custom_ColorMatrix_Spine_Skeleton,
                                       ShaderTools::Custom_ColorTrans_Spine_Skeleton};
constexpr ColorShaders spriteShaders{"Custom/ColorMatrix/Sprites_Default", "Custom/ColorTrans/Sprites_Default"};

constexpr std::array<std::string_view, 2> matrisShader{skeletonShaders[0], spriteShaders[0]};
constexpr std::array<std::string_view, 3> transShader{skeletonShaders[1], spriteShaders[1],
                                                      "Custom/ColorTrans/Sprites_Default_Mix_Alpha"};
// The first two carry a transform and the other five a matrix. A uniform that setTransColor or
// setMatrisColor starts to write has to be added here too, or restoring a material tinted in place
// would leave it changed.
constexpr std::array<std::string_view, 7> colorUniforms{"_colorMul", "_colorOffset", "_r", "_g", "_b", "_a", "_offset"};

/// What hangs on a mount point keeps its own colours.
constexpr std::array<std::string_view, 4> shaderFilterNameArr{"bone_hand", "bone_root", "bone_head", "bone_body"};
// Reaching this count only logs a warning; the parts are still tinted.
constexpr size_t tooManyParts = 16;

/// Skeleton shaders join it as they are met.
OrderedMap<std::string, ColorShaders> oriShaderToTransShader{
    {std::string(ShaderTools::type_Spine), skeletonShaders},
    {ShaderNames::sprite, spriteShaders},
    {ShaderNames::ui, spriteShaders},
    {ShaderNames::spriteEffects, spriteShaders},
};

using PartLists = HandleMap<SceneObject, std::shared_ptr<Parts>>;
using PartRecords = HandleMap<SceneObject, needTransComponent>;
using PropertyList = std::vector<Shader::Property>;

/// Shared, so that a walk survives a script that forgets the target from inside a log line.
PartLists transColorObj;
// One record for each inspected object, including those with nothing to tint. The lists of the
// targets hold copies of these records, so the tint state and colour materials of a part belong to
// one target's list, while the original materials are shared.
PartRecords trasOneComponentMap;

/// Memory set aside, as a target's view is made, for the target's first tint: the entries of both maps, the list of
/// its parts, their records' material lists and their slots of colour materials, and the blocks and property lists
/// of the materials that the tint makes. The parts are still found at the first tint, as they are then: the room was
/// sized by a look at the target when it was made, and whatever it lacks then is asked of the system, as without one.
struct TintRoom {
    // Also tells whether the room has been filled: makeRoomForFirstTint leaves a room alone once
    // this is set.
    PartLists::Room list;
    std::vector<PartRecords::Room> records;
    std::vector<std::shared_ptr<needTransMaterials>> originals;
    std::vector<Materials> slotLists;
    // Raw blocks taken from SpareBlocks, owned by the room until lendMaterials gives them back.
    std::vector<void*> materialBlocks;
    std::vector<PropertyList> propertyLists;

    TintRoom() = default;
    // A copy would hold the same raw blocks and give them back a second time.
    TintRoom(const TintRoom&) = delete;
    TintRoom& operator=(const TintRoom&) = delete;
    // Blocks that no tint has claimed, as when the target goes before its first tint, return to
    // the spares here.
    ~TintRoom() { lendMaterials(); }

    /// Hands the materials' blocks to the spares, from which the next materials made take them.
    void lendMaterials() {
        for (void* block : materialBlocks) SpareBlocks::giveBack(block);
        // Clearing the list makes a second call harmless: partsOf lends the blocks before the
        // search, and the destructor calls this again.
        materialBlocks.clear();
    }
};

// An entry lives from makeRoomForFirstTint until the end of the target's first tint.
HandleMap<SceneObject, TintRoom> tintRooms;
/// The room of the target of the first tint under way.
TintRoom* roomInUse = nullptr;

// The list must not be empty; the callers test that first. Taking from the back moves no other
// element.
template <class T>
T takeLast(std::vector<T>& list) {
    T last = std::move(list.back());
    list.pop_back();
    return last;
}

/// By kind of effect (a transform at 1) and shader name. Kept over a restart, like the shaders.
std::array<OrderedMap<std::string, bool>, 2> _cacheShaderCorrectMap;

// Length 8 means a transform. Anything else is treated as a matrix, so the length has to be
// checked separately.
bool isTransform(ColorData colorData) {
    return colorData.size() == ShaderTools::transformLength;
}

// Reads without a bounds check, so callers verify the length first. In a matrix, whose rows are 5
// long, a stride of 5 reads down a column: first 4 gives the elements 4, 9, 14 and 19, which are
// the four offsets.
Vec4 fourFrom(ColorData colorData, size_t first, size_t stride = 1) {
    return {colorData[first], colorData[first + stride], colorData[first + 2 * stride], colorData[first + 3 * stride]};
}

bool isMountPoint(const SceneObject& node) {
    return std::ranges::any_of(shaderFilterNameArr, [&](auto name) { return containsText(node.name(), name); });
}

bool hasMask(const SceneObject* node) {
    return node && node->getComponent<Mask>();
}

// One empty record serves skeletons and objects with nothing to tint, so that `original` can be
// read without a null test.
const std::shared_ptr<const needTransMaterials>& noMaterials() {
    static const auto none = std::make_shared<const needTransMaterials>();
    return none;
}

std::shared_ptr<needTransMaterials> newMaterialsRecord() {
    if (roomInUse && !roomInUse->originals.empty()) return takeLast(roomInUse->originals);
    return std::make_shared<needTransMaterials>();
}

// Keeps the material pointers for putting back later, and copies just those materials that a tint
// would write to directly.
void recordMaterials(needTransComponent& part, std::span<const std::shared_ptr<Material>> materials) {
    auto original = newMaterialsRecord();
    original->mats.assign(materials.begin(), materials.end());
    original->oriShader.reserve(materials.size());
    for (size_t i = 0; i < materials.size(); ++i) {
        const std::shared_ptr<Material>& material = materials[i];
        // A null material gets an empty name, which keeps the names in step with `mats` by index.
        const std::string_view shader = material ? ShaderTools::getShaderName(material->shader().get()) : "";
        original->oriShader.emplace_back(shader);
        if (contains(transShader, shader) || contains(matrisShader, shader)) {
            // Sized on the first match, and unchanged by later ones. With three materials of which
            // the second uses a colour shader, the list becomes null, copy, null.
            original->untintedMats.resize(materials.size());
            // The copy has to be made now, before a tint overwrites the uniforms of the material
            // itself.
            original->untintedMats[i] = material->clone();
        }
    }
    part.original = std::move(original);
}

struct ColourablePart {
    Component* component = nullptr;
    std::string_view type;  ///< empty when the object has nothing to tint
};

/// The first of an object's components that a tint colours.
ColourablePart colourablePart(SceneObject& object) {
    if (auto* image = object.getComponent<Image>()) return {image, ShaderTools::type_Image};
    if (auto* text = object.getComponent<Text>()) return {text, ShaderTools::type_Text};
    if (Component* skeleton = SpineExpand::Instance().getSpineAni(&object)) return {skeleton, ShaderTools::type_Spine};
    if (auto* mesh = object.getComponent<MeshRenderer>()) return {mesh, ShaderTools::type_MeshRender};
    if (auto* sprite = object.getComponent<SpriteRenderer>()) return {sprite, ShaderTools::type_SpriteRender};
    return {};
}

bool isRenderer(std::string_view type) {
    return type == ShaderTools::type_MeshRender || type == ShaderTools::type_SpriteRender;
}

/// A skeleton drawn by the UI takes its parts' place: nothing below it is searched.
bool searchesBelow(const ColourablePart& part) {
    return part.type != ShaderTools::type_Spine || !dynamic_cast<SkeletonGraphic*>(part.component);
}

// Builds the record as the object looks now. For renderers, reading materials() also makes the
// renderer's own copies of its shared materials, so a tint does not spread to other users of
// those.
needTransComponent inspect(SceneObject& object) {
    const ColourablePart found = colourablePart(object);
    needTransComponent part{
        .component = found.component, .type = found.type, .withChild = searchesBelow(found), .original = noMaterials()};
    if (found.type == ShaderTools::type_Image) {
        recordMaterials(part, {&static_cast<Image*>(found.component)->material(), 1});
    } else if (found.type == ShaderTools::type_Text) {
        const auto& text = static_cast<const Text&>(*found.component);
        // Tints overwrite the text's colour, so this is the value that a restore goes back to.
        part.oriColor = text.color;
        auto original = newMaterialsRecord();
        // A text is tinted through its colour, so its shader names are not recorded and
        // `oriShader` stays empty.
        original->mats.assign(1, text.material());
        part.original = std::move(original);
    } else if (isRenderer(found.type)) {
        recordMaterials(part, static_cast<Renderer*>(found.component)->materials());
    }
    return part;
}

/// Visits the objects whose parts a target's tint takes, as `getAllNeedTransCom` finds them; `visit(node, isMasked)`
/// says whether to search below the node.
template <class Visitor>
void walkTintedNodes(SceneObject& obj, bool judgeRoot, bool withMask, Visitor&& visit) {
    if (judgeRoot && !visit(obj, withMask)) return;
    // A mask applies to what lies below it, not to its own object. The test of the parent matters
    // for the root of the walk; deeper down, the parent's mask has already arrived through
    // withMask.
    const bool isMasked = withMask || hasMask(&obj) || hasMask(obj.parent());
    for (int i = 0; i < obj.childCount(); ++i) {
        SceneObject& child = *obj.childAt(i);
        if (!isMountPoint(child) && visit(child, isMasked)) walkTintedNodes(child, false, isMasked, visit);
    }
}

/// The most properties that a colour shader has, for the property lists of colour materials.
size_t colourShaderProperties() {
    // Starts at 1, so a list still gets some room when none of the shaders is found.
    size_t most = 1;
    for (const std::span<const std::string_view> shaders :
         {std::span<const std::string_view>(transShader), std::span<const std::string_view>(matrisShader)}) {
        for (const std::string_view name : shaders) {
            if (const auto shader = Shader::find(name)) most = std::max(most, shader->properties.size());
        }
    }
    return most;
}

/// Adds to a room what the first tint of the object's part would ask for, as the object is now; says whether its
/// children are searched.
bool measure(SceneObject& node, TintRoom& room, size_t& partCount, size_t propertyCount) {
    const needTransComponent* known = trasOneComponentMap.find(node);
    const ColourablePart found = known ? ColourablePart{nullptr, known->type} : colourablePart(node);
    size_t materialCount = 1;
    if (known) {
        materialCount = known->mats().size();
    } else if (isRenderer(found.type)) {
        // A renderer's list of its materials is made as it is first read, and comes out the same whenever that is.
        materialCount = static_cast<const Renderer*>(found.component)->sharedMaterials().size();
    }
    const auto setAsideMaterial = [&] {
        // Nothing is set aside while Material reports a block size of 0.
        if (Material::blockBytes() > 0) room.materialBlocks.push_back(SpareBlocks::take(Material::blockBytes()));
    };

    if (!known) {
        room.records.push_back(trasOneComponentMap.makeRoom());
        if (!found.type.empty() && found.type != ShaderTools::type_Spine) {
            needTransMaterials& original = *room.originals.emplace_back(std::make_shared<needTransMaterials>());
            original.mats.reserve(materialCount);
            original.oriShader.reserve(materialCount);
        }
        // A renderer's own materials are copies of its shared ones, made as its part is first found.
        if (isRenderer(found.type)) {
            for (size_t i = 0; i < materialCount; ++i) setAsideMaterial();
        }
    }
    if (!found.type.empty()) ++partCount;
    if (found.type == ShaderTools::type_Image || isRenderer(found.type)) {
        room.slotLists.emplace_back().reserve(materialCount);
        for (size_t i = 0; i < materialCount; ++i) {
            setAsideMaterial();
            room.propertyLists.emplace_back().reserve(propertyCount);
        }
    }
    return known ? known->withChild : searchesBelow(found);
}

/// Gives the parts' slots of colour materials room from the target's room.
void giveSlots(Parts& parts, TintRoom& room) {
    for (needTransComponent& part : parts) {
        if (room.slotLists.empty()) return;
        // The same kinds as in measure, since texts and skeletons have no slots.
        if (part.type == ShaderTools::type_Image || isRenderer(part.type)) part.targetMats = takeLast(room.slotLists);
    }
}

/// At a target's first tint, in its room if it has one.
std::shared_ptr<Parts> partsOf(SceneObject& target) {
    if (const auto* known = transColorObj.find(target)) return *known;
    TintRoom* room = roomInUse;
    // This has to precede the search, which already makes materials: the renderers' own copies and
    // the clones of materials that use colour shaders.
    if (room) room->lendMaterials();
    std::shared_ptr<Parts>& entry =
        room && room->list ? transColorObj.add(target, std::move(room->list)) : transColorObj[target];
    if (!entry) entry = std::make_shared<Parts>();
    // A copy of the pointer, not the reference into the map, is used from here on, because the
    // warning below may run a script that removes the entry.
    const std::shared_ptr<Parts> parts = entry;
    // The arguments match those of the walk in makeRoomForFirstTint; if they differed, the room
    // would be sized for other parts.
    ShaderTools::getAllNeedTransCom(target, *parts, true, false);
    if (room) giveSlots(*parts, *room);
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
        if (isFirst && material != own) {
            if (roomInUse && !roomInUse->propertyLists.empty()) {
                // Handed over before the texture and the colours are set, so that those properties
                // land in the prepared memory.
                material->takePropertyRoom(takeLast(roomInUse->propertyLists));
            }
            ShaderTools::applyBaseMatParams(*own, *material);
        }
        ShaderTools::setColor(*material, colorData);
        // For a material tinted in place, the slot holds that very material, so installing the
        // list keeps it in use.
        if (isFirst) slot = material;
    }
}

void install(const needTransComponent& part, const Materials& materials) {
    // A renderer without materials is left untouched, and front() below is not called on an empty
    // list.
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
        // Computed from the current colour, not from oriColor, so repeated tints build on each
        // other until a restore.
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
        // A colour shader has the uniforms of its own effect, so those that the material lacks are
        // skipped.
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
                // Putting the list back would not undo a tint here, since the material in it is
                // the one that was written to.
                restoreUniforms(*original.untintedMats[i], *original.mats[i]);
            }
        }
        install(part, original.mats);
    }
}

}  // namespace

// Arrays that are neither 8 nor 20 long are logged and change nothing. Either length may follow
// the other on the same target.
void ShaderTools::setImageColor(SceneObject* target, ColorData colorData) {
    if (!target || !checkColorData(colorData)) return;
    // A target whose parts are known is past its first tint, so no room is looked up for it.
    TintRoom* room = transColorObj.find(*target) ? nullptr : tintRooms.find(*target);
    {
        // Ends before the room is erased below, so roomInUse does not point to an erased room.
        const ScopedValue inRoom(roomInUse, room);
        const std::shared_ptr<Parts> parts = partsOf(*target);
        for (needTransComponent& part : *parts) {
            if (part.component) {
                tint(part, colorData);
            } else {
                // An empty handle is logged and passed over, and the remaining parts still get
                // their tint.
                LogsManager::tempCullTag = "setImageColor" + target->name();
                LogsManager::echo("变色时组件为空了,可能是对象的层级发生变化,注意单独处理", target->name());
            }
        }
    }
    if (room) tintRooms.erase(*target);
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
    // The tweens end first, as one still running would tint the parts again after the restore.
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
    // The restore reads the list, so it has to come before the erase.
    _tempOnlyResetColor(target);
    // The next tint builds a new list and counts as a first one, but objects inspected before keep
    // their records.
    transColorObj.erase(target);
}

// Does nothing for a target that has been tinted or already has its room, so it may be called
// repeatedly.
void ShaderTools::makeRoomForFirstTint(SceneObject& target) {
    if (transColorObj.find(target)) return;
    TintRoom& room = tintRooms[target];
    if (room.list) return;
    size_t partCount = 0;
    const size_t propertyCount = colourShaderProperties();
    walkTintedNodes(target, true, false,
                    [&](SceneObject& node, bool) { return measure(node, room, partCount, propertyCount); });
    // Set after the walk, as a set list marks the room as filled.
    room.list = transColorObj.makeRoom();
    room.list.value() = std::make_shared<Parts>();
    room.list.value()->reserve(partCount);
}

void ShaderTools::onGameDestory() {
    // The lists are dropped without restoring the parts.
    transColorObj.clear();
    tintRooms.clear();
    dropAllTweens();
    AllInOneTools::cacheAllInOneShaderName = nullptr;
}

const needTransComponent& ShaderTools::getTypeName(SceneObject& transform, bool withMask) {
    if (const needTransComponent* known = trasOneComponentMap.find(transform)) return *known;
    needTransComponent part = inspect(transform);
    // The mask state is that of the first call for this object; a later call with another value
    // gets the stored one.
    part.withMask = withMask;
    // Without a prepared record, the map allocates the entry itself.
    if (!roomInUse || roomInUse->records.empty()) return trasOneComponentMap[transform] = std::move(part);
    PartRecords::Room entry = takeLast(roomInUse->records);
    entry.value() = std::move(part);
    return trasOneComponentMap.add(transform, std::move(entry));
}

void ShaderTools::getAllNeedTransCom(SceneObject& obj, std::vector<needTransComponent>& components, bool judgeRoot,
                                     bool withMask) {
    walkTintedNodes(obj, judgeRoot, withMask, [&components](SceneObject& node, bool isMasked) {
        // The reference is used up before the walk goes on to the children, whose own records may
        // be added to the same map.
        const needTransComponent& part = getTypeName(node, isMasked);
        if (!part.type.empty()) components.push_back(part);
        return part.withChild;
    });
}

// The component has to fit the type, or the list comes back empty. For a mesh this gives the
// shared materials, for a sprite the renderer's own, so writing to the former can affect other
// objects.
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
    // Row 3 (alpha out), column 3 (alpha in): 3 * 5 + 3 = 18.
    constexpr size_t alphaFromAlpha = 18;
    // An array of another length is logged and returned unchanged.
    if (hasLength(matrisColor, matrixLength)) matrisColor[alphaFromAlpha] = alhpa;
    return matrisColor;
}

bool ShaderTools::hasLength(ColorData colorData, size_t length) {
    if (colorData.size() == length) return true;
    LogsManager::errorTag("shaderError", "a colour array of the wrong length:", colorData.size());
    return false;
}

bool ShaderTools::checkColorData(ColorData colorData) {
    // The transform is tested first and silently, so an error is logged only when neither length
    // fits: 8 and 20 pass, 12 is logged.
    return isTransform(colorData) || hasLength(colorData, matrixLength);
}

void ShaderTools::setColor(Material& material, ColorData colorData) {
    // Whatever is not a transform goes to the matrix setter, which checks the length again.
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
    // The offsets end the rows, at 4, 9, 14 and 19, so they are collected with a stride of 5.
    material.setVector("_offset", fourFrom(colorData, 4, 5));
}

Color ShaderTools::getTransColor(Color color, ColorData colorData) {
    if (!hasLength(colorData, transformLength)) return color;
    // Offset plus multiplier times colour, by channel: red 0.5 with multiplier 0.5 and offset 0.25
    // gives 0.25 + 0.25 = 0.5.
    return Color::fromVec4(fourFrom(colorData, 4) + fourFrom(colorData, 0) * color.toVec4());
}

Color ShaderTools::getMaTrisColor(Color color, ColorData colorData) {
    if (!hasLength(colorData, matrixLength)) return color;
    const auto column = [colorData](size_t index) { return fourFrom(colorData, index, 5); };
    // Sums whole columns, so the four outputs come out together. Red, for instance, is m[4] + m[0]
    // * r + m[1] * g + m[2] * b + m[3] * a.
    return Color::fromVec4(column(4) + column(0) * color.r + column(1) * color.g + column(2) * color.b +
                           column(3) * color.a);
}

std::string_view ShaderTools::turnShaderName(std::string_view oldShader, int style) {
    if (const ColorShaders* standIns = oriShaderToTransShader.find(oldShader)) return elementOr(*standIns, style);
    // The name joins the table, so this prefix test runs once for each skeleton shader.
    if (oldShader.starts_with(ShaderNames::skeletonPrefix)) {
        return elementOr(oriShaderToTransShader[oldShader] = skeletonShaders, style);
    }
    // Storing an empty pair makes the next lookup succeed, which limits the warning to one for
    // each name.
    oriShaderToTransShader[oldShader] = {};
    LogsManager::warn("turnShaderNameWarn", fmt::format("shader:{}不在表里", oldShader));
    return {};
}

bool ShaderTools::isCorrectShader(std::string_view shaderName, bool isTrans) {
    // The flag serves as the index, false for the matrix answers and true for the transform ones.
    // The lists behind the answers are constant, so a stored answer stays right.
    OrderedMap<std::string, bool>& answers = _cacheShaderCorrectMap[isTrans];
    if (const bool* known = answers.find(shaderName)) return *known;
    return answers[shaderName] = isTrans ? contains(transShader, shaderName) : contains(matrisShader, shaderName);
}

// Gives a view, not a copy; recordMaterials turns it into a string to keep it. A null shader gives
// an empty name.
std::string_view ShaderTools::getShaderName(const Shader* shader) {
    return shader ? std::string_view(shader->name) : "";
}

std::string_view ShaderTools::getSpineTransShaderName(bool style, bool /*isUI*/) {
    // True picks the matrix shader here, the reverse of turnShaderName, where 1 picks the
    // transform.
    return style ? Custom_ColorMatrix_Spine_Skeleton : Custom_ColorTrans_Spine_Skeleton;
}

std::string_view ShaderTools::getSpineShaderNameByParams(ColorData pa) {
    constexpr size_t shortestMatrix = 10;
    // Decides by size alone, without checking the length: 8 values give the transform shader and
    // 20 the matrix shader.
    return getSpineTransShaderName(pa.size() >= shortestMatrix);
}

void ShaderTools::applyBaseMatParams(const Material& fromMat, Material& toMat) {
    // Without a texture to copy, the target material keeps the one it has.
    if (auto texture = fromMat.mainTexture()) toMat.setMainTexture(std::move(texture));
}

void ShaderTools::copyMatParams(const Material& fromMat, Material& toMat) {
    toMat.copyPropertiesFrom(fromMat);
}

}  // namespace cb
