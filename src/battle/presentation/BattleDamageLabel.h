#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/presentation/LableDataDefine.h"
#include "view/wrappers/SpriteExpand.h"

namespace cb {

class ImageExpand;

/// A damage or heal number on the UI layer, made of one image for each glyph.
class BattleDamageLabel : public SpriteExpand {
public:
    using Glyph = std::shared_ptr<ImageExpand>;

    static std::shared_ptr<BattleDamageLabel> create();

    /// `newKind` is a `BattleConst::effect_label_` style; one without images is logged. A value of `_currentValue`
    /// changes nothing.
    void setValue(std::string_view newKind, float value);
    /// Shows the glyph `key` of the current style at (x, y), on `image` or else on a new one.
    Glyph updateLabel(std::string_view key, int x, int y, Glyph image);

    std::string kind;
    LableDataDefine _cfgs;    ///< the style of `kind`
    float _currentValue = 0;  ///< a value equal to it shows nothing
    // Each is made when it is first needed.
    Glyph _headLabel, _fuhaoLabel, _bigStrLabel;
    std::vector<Glyph> _childLabels;  ///< the digits

private:
    void layOutAmount(const LableDataDefine& style, float amount);

    std::string _baseUrl;
};

/// Labels that are kept for reuse.
struct LabelEffectCaheDefine {
    int nums = 0;
    std::vector<std::shared_ptr<BattleDamageLabel>> views;
};

}  // namespace cb
