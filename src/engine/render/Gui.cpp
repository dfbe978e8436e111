/*
 * Collects labels until beginFrame empties the list; draw lays them out and paints them in the
 * order they were asked for, so later ones lie on top.
 */
#include "engine/render/Gui.h"

#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/render/TextLayout.h"

namespace cb {

namespace {

struct Label {
    std::string text;
    float fontSize;
    Color color;
    Vec2 topLeft;
};

std::vector<Label> labels;

}  // namespace

void Gui::label(std::string_view text, float fontSize, const Color& color, Vec2 topLeft) {
    labels.push_back({std::string(text), fontSize, color, topLeft});
}

int Gui::labelCount() {
    return static_cast<int>(labels.size());
}

std::string_view Gui::labelText(int index) {
    return index >= 0 && index < labelCount() ? labels[index].text : std::string_view();
}

void Gui::beginFrame() {
    labels.clear();
}

void Gui::draw(Painter& painter) {
    TextLayout layout;
    for (const Label& label : labels) {
        // The layout's area is measured from the bottom: on a screen 600 high, a label 4 below the
        // top gets an area from 0 up to 596.
        const Vec2 room = Screen::size() - label.topLeft;
        layout.set(label.text, {.fontSize = label.fontSize, .wrap = true}, {label.topLeft.x, 0, room.x, room.y});
        painter.drawText({.tint = label.color}, Mat4(), layout);
    }
}

}  // namespace cb
