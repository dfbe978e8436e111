// Texts from the translation table; "#1", "#2", ... take the values given.
import { ConfigManager, StoredSettings } from "native";

export const languages = ["en_US", "zh_CN", "zh_TW"];
let current = "en_US";

export function tr(id, ...values) {
    let text = ConfigManager.GetTranslateByTs(id, "Translate");
    values.forEach((value, i) => (text = text.split(`#${i + 1}`).join(String(value))));
    return text;
}

/** The language the player chose before, else the device's. */
export function chooseLanguage() {
    const chosen = StoredSettings.getString("language", "");
    current = languages.includes(chosen) ? chosen : ConfigManager.systemLanguage;
    ConfigManager.SetLanguage(current);
}

export function nextLanguage() {
    const next = (current = languages[(languages.indexOf(current) + 1) % languages.length]);
    StoredSettings.setString("language", next);
    StoredSettings.save();
    ConfigManager.SetLanguage(next);
    return next;
}

/** "m:ss" */
export function clock(seconds) {
    const s = Math.max(0, Math.floor(seconds));
    return `${Math.floor(s / 60)}:${String(s % 60).padStart(2, "0")}`;
}
