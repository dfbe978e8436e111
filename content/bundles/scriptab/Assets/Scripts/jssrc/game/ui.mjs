// Building screens from code: panels, texts, buttons and icons, in design pixels of a 640-wide canvas.
import { AudioManager, ComponentExtension, Layers, ResourceManager, SceneObject, Time, isAlive } from "native";

const uiLayer = Layers.find("UI");
const middleCenter = 4;

export const colours = {
    ink: "#1b1f2a",
    panel: "@panel_dark",
    dim: "#0b0d12a0",
    button: "@button_green",
    buttonDark: "@button_grey",
    buttonBlue: "@button_blue",
    buttonRed: "@button_red",
    card: "@card",
    gold: "#f2b233",
    text: "#fff6e0",
    dark: "#1b1f2a",
    accent: "#5fd35f",
    danger: "#e2483d",
    exp: "#55c8ff",
};

export function colour(hex) {
    const value = (i) => parseInt(hex.slice(1 + 2 * i, 3 + 2 * i), 16) / 255;
    return { r: value(0), g: value(1), b: value(2), a: hex.length > 7 ? value(3) : 1 };
}

/**
 * An object under `parent` placed by its anchors: `at` is [x, y] from the anchor, `size` [w, h], and `anchor`
 * [x, y] in shares of the parent (both anchors there), or [[x0, y0], [x1, y1]] to stretch.
 */
export function node(parent, name, { at = [0, 0], size = [100, 100], anchor = [0.5, 0.5], pivot } = {}) {
    const object = new SceneObject(name, parent);
    object.layer = uiLayer;
    const frame = object.addComponent("RectTransform");
    const [low, high] = Array.isArray(anchor[0]) ? anchor : [anchor, anchor];
    frame.anchorMin = { x: low[0], y: low[1] };
    frame.anchorMax = { x: high[0], y: high[1] };
    frame.pivot = pivot ? { x: pivot[0], y: pivot[1] } : { x: 0.5, y: 0.5 };
    frame.sizeDelta = { x: size[0], y: size[1] };
    frame.anchoredPosition = { x: at[0], y: at[1] };
    return object;
}

const sliced = 1;
const skins = new Map();

/** A picture of the UI's own bundle, "Assets/Images/ui/NAME.png", or null when it is not there. */
export function uiSprite(name) {
    if (!skins.has(name)) {
        const path = `Assets/Images/ui/${name}.png`;
        skins.set(name, ResourceManager.Instance.luaLoadSpriteAsset(path, path, "img_ui") ?? null);
    }
    return skins.get(name);
}

/** `fill` is a colour, or "@" and the name of a sliced picture of the UI, tinted by the colour after a space. */
/** A row across the parent, `y` above or below its middle. */
export function strip(y, height) {
    return { anchor: [[0, 0.5], [1, 0.5]], size: [0, height], at: [0, y] };
}

export function panel(parent, name, fill, place) {
    const object = node(parent, name, place);
    const image = object.addComponent("Image");
    const [skin, tint] = fill.startsWith("@") ? fill.slice(1).split(" ") : [null, fill];
    const sprite = skin ? uiSprite(skin) : null;
    if (sprite) {
        image.sprite = sprite;
        image.mode = sliced;
        image.color = colour(tint ?? "#ffffff");
    } else {
        image.color = colour(skin ? fallbacks[skin] ?? "#3d4660" : tint);
    }
    return object;
}

/** The colours that stand in for the pictures while they are missing. */
const fallbacks = {
    panel: "#262c3bee", panel_dark: "#1b1f2aee", card: "#2f3850", button_green: "#5fd35f", button_blue: "#3f7fe0",
    button_grey: "#3d4660", button_red: "#e2483d",
};

/** A panel that covers its parent. */
export function cover(parent, name, fill) {
    return panel(parent, name, fill, { anchor: [[0, 0], [1, 1]], size: [0, 0] });
}

export function label(parent, name, text, options = {}) {
    const { size = 28, colour: fill = colours.text, bold = false, place, align, shadow = true } = options;
    const object = node(parent, name, place ?? { anchor: [[0, 0], [1, 1]], size: [0, 0] });
    const field = object.addComponent("Text");
    field.text = text;
    field.fontSize = size;
    field.bold = bold;
    field.alignment = align ?? middleCenter;
    field.color = colour(fill);
    field.raycastTarget = false;
    if (shadow) {
        const outline = object.addComponent("Outline");
        outline.color = colour("#00000090");
        outline.distance = { x: 1.5, y: -1.5 };
    }
    return field;
}

export function setText(object, path, text) {
    object.find(path).getComponent("Text").text = text;
}

export function playSound(name) {
    AudioManager.Am?.PlaySound(name, "soundab", false);
}

/** A coloured button with a centred caption; `onClick` runs when it is let go over the button. */
export function button(parent, name, caption, onClick, { place, fill = colours.button, size = 30, ink } = {}) {
    const object = panel(parent, name, fill, place ?? { size: [300, 80] });
    const control = object.addComponent("Button");
    control.addClickListener(() => {
        playSound("click");
        onClick();
    });
    label(object, "label", caption, { size, bold: true, colour: ink ?? colours.text });
    return object;
}

/** An icon from a bundle of pictures, or nothing when the picture is not there. */
export function icon(parent, name, bundle, path, place) {
    const object = node(parent, name, place);
    const image = object.addComponent("Image");
    image.preserveAspect = true;
    image.raycastTarget = false;
    const sprite = ResourceManager.Instance.luaLoadSpriteAsset(path, path, bundle);
    if (sprite) image.sprite = sprite;
    else image.color = colour("#00000000");
    return object;
}

/** Pointer events of an object: 2 down, 3 up, 5 drag. */
export function onPointer(object, type, listener) {
    ComponentExtension.AddCompListener(object, type, listener);
}

export function clear(object) {
    for (let i = object.childCount - 1; i >= 0; --i) discard(object.childAt(i));
}

/** Destroys an object at the end of the frame, and takes it out of lookups by name at once. */
export function discard(object) {
    if (!object) return;
    object.name = "";
    object.setActive(false);
    object.destroy();
}

/** Seconds that a tip stands before it goes. */
const tipSeconds = 3.5;
let tip = null;

/** A line of news over whatever screen shows, below the top bar; a new one takes the place of the last. */
export function showTip(parent, text) {
    if (tip && isAlive(tip.object)) discard(tip.object);
    const object = panel(parent, "tip", "#1b1f2ae6",
        { anchor: [[0, 1], [1, 1]], pivot: [0.5, 1], size: [-60, 76], at: [0, -170] });
    object.getComponent("Image").raycastTarget = false;
    label(object, "text", text, { size: 24, bold: true, place: { anchor: [[0, 0], [1, 1]], size: [-30, 0] } });
    tip = { object, seconds: tipSeconds };
}

export function tickTip() {
    if (!tip || (tip.seconds -= Time.deltaTime) > 0) return;
    if (isAlive(tip.object)) discard(tip.object);
    tip = null;
}
