#pragma once

#include "view/wrappers/BaseViewExpand.h"

namespace cb {

class Outline;
class Text;

/// A 2D view of a UI text.
class LabelExpand : public BaseViewExpand {
public:
    BaseViewExpand& bindCObject(SceneObject* cobj) override;

    /// The last text set through this view.
    const std::string& text() const { return _text; }
    void setText(std::string_view str);
    void changeText(std::string_view str) { setText(str); }

    void setColor(float r, float g, float b, float a);
    void setFontSize(int value);
    /// Overflow modes by number. Mind the names: `xSyle` is the vertical mode and `yStyle` the horizontal one.
    void setWrapStyle(int xSyle, int yStyle);
    /// The channels are taken as they are, so 1 is full.
    void setOutLine(int xlen, int ylen, int r, int g, int b, int a);

    /// These three change nothing on the label.
    void setFont(std::string_view) {}
    void setShade();
    static void addpoint(Vec2, Vec2& p2) { p2 = {1, 2}; }

    Handle<Text> __textComp;
    Handle<Outline> __outLineComp;

private:
    std::string _text;
};

}  // namespace cb
