// The tutorial's prompts, and the escort car's two stops, between the steps that the battle plays out itself.
import { CameraTools, isAlive } from "native";
import { tr } from "./text.mjs";
import { button, colours, cover, discard, label, panel } from "./ui.mjs";

const SECOND_WAVE = 18, GUIDE_STATE = 17, ESCORT = 21;
const LET_FIGHT = 4, DROP_RINGS = 6;
/** The battle's seconds from the second wave's start until the camera is back: zoom, attack, zoom back. */
const surroundSeconds = 7;
/** A wait that ends with the next frame of the battle. */
const nextFrameSeconds = 1e-6;
/**
 * Where the car's drive-in ends, in world units. The battle's camera stands still until the car gets there and follows
 * it from then on, so the camera waits there: the car drives up into the middle, and the camera takes it without a jump.
 */
const driveInEnd = { x: -0.7, y: -1.69 };

export class TutorialGuide {
    constructor(run, screen, send) {
        Object.assign(this, { run, screen, send, wait: -1, then: null, shown: null, surrounded: false, rammed: false });
        const camera = CameraTools.getMainCamera();
        if (camera) camera.object.position = { ...camera.object.position, ...driveInEnd };
        this.prompt(tr("guide_steer") + "\n" + tr("guide_ram"));
    }

    /**
     * A line of text, or a card with a button that the player must press, low on the screen: the car, which the
     * camera keeps in the middle, and what the prompts speak of (the monsters, the friend car) stay in plain view.
     */
    prompt(text, caption = null, onPress = null) {
        if (this.shown && isAlive(this.shown)) discard(this.shown);
        this.shown = null;
        if (!text) return;
        if (!caption) {
            const place = { anchor: [[0, 0], [1, 0]], pivot: [0.5, 0], size: [0, 140], at: [0, 60] };
            const strip = panel(this.screen, "guide", "#1b1f2acc", place);
            label(strip, "text", text, { size: 26, bold: true });
            this.shown = strip;
            return;
        }
        // The field is not dimmed, and takes no touch while the card waits.
        const box = cover(this.screen, "guide", "#00000000");
        this.shown = box;
        const card = panel(box, "card", colours.panel,
            { anchor: [0.5, 0], pivot: [0.5, 0], size: [560, 250], at: [0, 40] });
        label(card, "text", text,
            { size: 30, bold: true, place: { anchor: [[0, 0.5], [1, 0.5]], size: [-40, 100], at: [0, 50] } });
        button(card, "go", caption, () => {
            this.prompt("");
            onPress();
        }, { place: { size: [320, 84], at: [0, -65] } });
    }

    fightBack() {
        if (!this.surrounded) return;
        this.surrounded = false;
        this.send(GUIDE_STATE, LET_FIGHT);
        this.prompt(tr("guide_ram"));
    }

    /** A monster died: while the car is surrounded, only a ram kills. */
    onKill() {
        if (!this.surrounded) return;
        this.rammed = true;
        if (this.wait <= 0) this.fightBack();
    }

    after(seconds, then) {
        this.wait = seconds;
        this.then = then;
    }

    /** `seconds` of the battle's time have passed. */
    tick(seconds) {
        if (this.wait > 0 && (this.wait -= seconds) <= 0) this.then();
    }

    onWaveCleared(wave) {
        if (wave === 1) {
            this.prompt("");
            // The battle closes the first wave only after this event, which would undo a second wave begun inside it:
            // its pen would go, and the camera would stay close in with the enemies standing out of sight.
            this.after(nextFrameSeconds, () => {
                this.send(SECOND_WAVE);
                this.surrounded = true;
                // The car is told when it may fight back, unless it is already ramming its way out: a card that
                // waits for a press would then only stand over the fight.
                this.after(surroundSeconds, () => {
                    if (this.run.steering || this.rammed) return this.fightBack();
                    this.prompt(tr("guide_surrounded"), tr("guide_fight"), () => this.fightBack());
                });
            });
        } else if (wave === 2) {
            this.wait = -1;
            this.surrounded = false;
            this.prompt(tr("guide_collect"), tr("guide_tap"), () => {
                this.send(GUIDE_STATE, DROP_RINGS);
                this.prompt(tr("guide_go"));
            });
        }
    }

    onReport(code, value) {
        if (code === 17) return this.prompt("");
        if (code !== ESCORT) return;
        if (value === 1401) this.prompt(tr("guide_escort"), tr("guide_escort_fight"), () => this.send(ESCORT, 1));
        if (value === 1402) this.prompt(tr("guide_escort_done"), tr("guide_escort_bye"), () => this.send(ESCORT, 2));
    }
}
