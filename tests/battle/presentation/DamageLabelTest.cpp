/*
 * Gives a damage label a kind and an amount and compares what it shows as text. glyphsOf turns
 * each visible glyph into its sprite's short name and x position, so one list checks choice, order
 * and placement together. The fixture first registers the glyph images that the expected names
 * refer to. No battle is entered: the labels are made and read directly.
 */
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "battle/BattleFixture.h"
#include "battle/presentation/BattleDamageLabel.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "view/wrappers/ImageExpand.h"

namespace cb {
namespace {

class DamageLabelTest : public BattleFixture {
protected:
    void addOwnContent() override {
        addFile("bundles/ui_base/Assets/UI/Prefabs/base/BaseContainer.template",
                R"({"layer": "UI", "components": [{"type": "RectTransform"}]})");
        for (const char* glyph : {"putong_jian", "putong_1", "putong_2", "putong_3", "putong_4", "baoji", "baoji_jian",
                                  "baoji_2", "baoji_5", "baoji_0", "baoji_k", "miss"}) {
            addImage("uires_txt", fmt::format("Assets/UI/Res/txt/battle_txt_{}", glyph));
        }
    }

    /// The shown glyphs, head, sign, digits and unit, as "stem@x".
    static std::vector<std::string> glyphsOf(const BattleDamageLabel& label) {
        std::vector<std::string> shown;
        // A glyph slot may be null or its object inactive; both count as not shown. The eleven
        // characters cut off are the prefix "battle_txt_", so battle_txt_putong_1 at -13 reads
        // putong_1@-13.
        const auto add = [&](const BattleDamageLabel::Glyph& glyph) {
            if (!glyph) return;
            if (!glyph->__cobject->activeSelf()) return;
            const Image* image = glyph->__cobject->getComponent<Image>();
            const std::string name = image && image->sprite ? image->sprite->name : "?";
            shown.push_back(fmt::format("{}@{}", name.substr(name.find("battle_txt_") + 11), glyph->x()));
        };
        add(label._headLabel);
        add(label._fuhaoLabel);
        for (const auto& digit : label._childLabels) add(digit);
        add(label._bigStrLabel);
        return shown;
    }
};

TEST_F(DamageLabelTest, AUiNumberPlacesOneImagePerGlyphCentredOnItsUnshortenedWidth) {
    struct Case {
        const char* kind;
        float value;
        std::vector<std::string> glyphs;
    };
    // half = w + (head + w + unit + w x digits) / 2; the sign sits at head - half, the digits follow it.
    const Case cases[] = {
        {"normal", 1234.5f, {"putong_jian@-45", "putong_1@-32", "putong_2@-19", "putong_3@-6", "putong_4@7"}},
        {"crit", 250000, {"baoji@-90", "baoji_jian@-75", "baoji_2@-60", "baoji_5@-45", "baoji_0@-30", "baoji_k@-15"}},
        {"normal", 0.3f, {"putong_jian@-26", "putong_1@-13"}},
        {"miss", 1, {"miss@0"}},
    };
    // The amount 0.3 is drawn as 1. With w = 13 and neither head nor unit, half = 13 + (13 + 13) /
    // 2 = 26, which puts the sign at -26 and the digit at -13.
    for (const Case& c : cases) {
        const std::shared_ptr<BattleDamageLabel> label = BattleDamageLabel::create();
        label->setValue(c.kind, c.value);
        EXPECT_EQ(glyphsOf(*label), c.glyphs) << c.kind << " " << c.value;
        EXPECT_EQ(label->kind, c.kind);
    }

    // One label takes both values in turn: a zero shows no glyph and keeps the scale at 1, and a
    // later crit still enlarges it.
    const std::shared_ptr<BattleDamageLabel> label = BattleDamageLabel::create();
    label->setValue("normal", 0);
    EXPECT_TRUE(glyphsOf(*label).empty());
    EXPECT_EQ(label->scale().x, 1);
    label->setValue("crit", 250000);
    EXPECT_EQ(label->scale().x, 1.5f);
}

}  // namespace
}  // namespace cb
