/*
 * Shows a number or a miss as a row of images. `setValue` picks the style, hides the glyphs of the
 * previous number and lays out the new ones from left to right: head, sign, digits and, for large
 * amounts, a unit. `updateLabel` reuses the image in each position, so a label that is shown again
 * creates images only for positions it has not filled before.
 */
#include "battle/presentation/BattleDamageLabel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "battle/core/BattleLogsManager.h"
#include "battle/core/BattleTuning.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "framework/resources/ResourceConst.h"
#include "view/wrappers/ImageExpand.h"
#include "view/wrappers/ViewTools.h"

namespace cb {

namespace {

constexpr Color32 noColor{0, 0, 0, 0};
// The miss style has no widths and no sign, because `setValue` draws it as one image and skips the
// layout.
constexpr std::pair<std::string_view, LableDataDefine> _labelCfgs[] = {
    {BattleConst::effect_label_dmg, {13, 30, 20, "jian", "putong", 1.5f, 0, noColor}},
    {BattleConst::effect_label_dmg2, {13, 30, 20, "jian", "putong2", 1.5f, 0, noColor}},
    {BattleConst::effect_label_crit, {15, 30, 18, "jian", "baoji", 1.5f, 15, noColor}},
    {BattleConst::effect_label_crit2, {15, 30, 18, "jian", "baoji2", 1.5f, 15, noColor}},
    {BattleConst::effect_label_trit, {13, 30, 20, "jia", "zhiliao", 1.5f, 0, noColor}},
    {BattleConst::effect_label_tritCrit, {13, 30, 20, "jia", "zhiliao", 1.8f, 0, noColor}},
    {BattleConst::effect_label_hudun, {13, 30, 20, "jian", "putong", 1, 0, noColor}},
    {BattleConst::effect_label_miss, {0, 0, 0, "", "miss", 1, 0, noColor}},
    {BattleConst::effect_label_dmg_enemy, {13, 30, 20, "jian", "baoji", 1.5f, 0, noColor}},
};

constexpr float smallestShortened = 100000;
constexpr float unitStep = 1000;

std::string wholeDigits(double amount) {
    return fmt::format("{:.0f}", roundHalfEven(amount));
}

/// How many steps of a thousand the shown number leaves out.
int unitStepsOf(float amount) {
    // 99999 is shown in full. 100000 becomes 100 with one step, and 2500000 goes through 2500 to
    // 2.5 with two, if the unit list is long enough. Exactly 1000000 stops at 1000 with one step,
    // as the loop goes on only above 1000.
    if (amount < smallestShortened) return 0;
    int steps = 0;
    do {
        amount /= unitStep;
        ++steps;
    } while (amount > unitStep && steps < std::ssize(BattleTuning::reducedUnitArr) - 1);
    return steps;
}

void hide(const BattleDamageLabel::Glyph& glyph) {
    if (glyph) glyph->setVisible(false);
}

}  // namespace

std::shared_ptr<BattleDamageLabel> BattleDamageLabel::create() {
    auto label = std::make_shared<BattleDamageLabel>();
    label->bindCObject(&Scene::create("DamageLabel"));
    return label;
}

void BattleDamageLabel::setValue(std::string_view newKind, float value) {
    // This comes before the kind is looked at, so a miss too needs a finite value that differs
    // from `_currentValue`.
    if (value == _currentValue || !std::isfinite(value)) return;
    const auto* found = std::ranges::find(_labelCfgs, newKind, [](const auto& entry) { return entry.first; });
    // Nothing has been changed yet, so the label keeps its former look.
    if (found == std::end(_labelCfgs)) return BattleLogsManager::battleError("there is no label style", newKind);

    const LableDataDefine& style = _cfgs = found->second;
    kind = newKind;
    _baseUrl = fmt::format("{}battle_txt_{}", ResourceConst::RESTXTPATH, style.name);
    setScale(style.scale, style.scale, 1);
    // If 56 follows 1234, two digit images are left over and must not stay visible.
    for (const Glyph& glyph : {_headLabel, _fuhaoLabel, _bigStrLabel}) hide(glyph);
    std::ranges::for_each(_childLabels, hide);

    if (kind == BattleConst::effect_label_miss) {
        _headLabel = updateLabel("", 0, 0, _headLabel);
        // `updateLabel` anchors at the left edge, so centring has to come after it.
        if (_headLabel) _headLabel->setAnchor(0.5f, 0.5f);
    } else {
        // Amounts below 1, negative ones included, are shown as 1.
        layOutAmount(style, std::max(value, 1.0f));
    }
}

void BattleDamageLabel::layOutAmount(const LableDataDefine& style, float amount) {
    const int steps = unitStepsOf(amount);
    const std::string shown = wholeDigits(amount / std::pow(double{unitStep}, steps));

    // A shortened number is still centred as if it had all its digits.
    const int digitCount = static_cast<int>(wholeDigits(amount).size());
    // With w 10, head 20 and sw 10, 2500000 counts 7 digits and starts at -(10 + (20 + 10 + 10 +
    // 70) / 2) = -65, though a single digit is drawn.
    int x = -(style.w + (style.head + style.w + (steps > 0 ? style.sw : 0) + style.w * digitCount) / 2);
    const auto append = [&](Glyph& glyph, std::string_view key, int width) {
        glyph = updateLabel(key, x, 0, glyph);
        x += width;
    };

    if (style.head != 0) append(_headLabel, "", style.head);
    append(_fuhaoLabel, style.fuhao, style.w);
    // The list only grows; new places are null until `updateLabel` fills them.
    if (_childLabels.size() < shown.size()) _childLabels.resize(shown.size());
    for (size_t i = 0; i < shown.size(); ++i) append(_childLabels[i], {&shown[i], 1}, style.w);
    // The first unit belongs to one step, hence the minus 1. The limit in `unitStepsOf` keeps the
    // index inside the list.
    if (steps > 0) append(_bigStrLabel, toLower(BattleTuning::reducedUnitArr[steps - 1]), style.sw);
}

BattleDamageLabel::Glyph BattleDamageLabel::updateLabel(std::string_view key, int x, int y, Glyph image) {
    if (!image) {
        image = ViewTools::createImage(std::nullopt, ResourceConst::bundle_uires_txt);
        if (!image) return nullptr;
        addChild(image);
    }
    image->setVisible(true);
    image->setAnchor(0, 0.5f);
    // Key "7" gives the base path followed by "_7.png". An empty key gives the base image itself,
    // which serves as the head and as the miss text.
    image->setSkin(fmt::format("{}{}{}.png", _baseUrl, key.empty() ? "" : "_", key), ResourceConst::bundle_uires_txt);
    image->set2dPos(static_cast<float>(x), static_cast<float>(y));
    return image;
}

}  // namespace cb
