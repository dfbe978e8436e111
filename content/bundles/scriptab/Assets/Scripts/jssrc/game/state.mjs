// What the screens share: the stage, the running battle, and the last battle's result.
export const game = {
    stageRoot: null,
    uiRoot: null,
    /** The screens, and beneath them the battle's health bars. */
    layer: null,
    barLayer: null,
    /** Tips, over every screen. */
    tipLayer: null,
    container: null,
    /** The screen being shown: "menu" or "battle". */
    screen: "",
    /** The running battle's controller, the showcase's included. */
    battle: null,
    /** The result of the last battle, as the battle sent it. */
    lastResult: null,
};
