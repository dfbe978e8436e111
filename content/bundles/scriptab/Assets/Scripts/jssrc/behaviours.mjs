// The first module. The game runs it at every start and restart, and then hands it the stage.
import { ConfigManager, DevicePerformanceUtil, MessageManager, ResourceManager, Screen } from "native";
import { startGame } from "./game/app.mjs";

const writers = { echo: console.log, warn: console.warn, error: console.error };
MessageManager.tsLogAction = (type, line) => writers[type](line);

ResourceManager.initStageAction = (stageRoot, uiRoot) => {
    // The battle measures its spawn area by the screen in design pixels, so this comes before anything else.
    const width = 640;
    DevicePerformanceUtil.initScreenAdapter(width, Math.round((width * Screen.height) / Screen.width), 0, 0);
    ConfigManager.OnConfigGroupLoadComplete();
    ConfigManager.SetLanguage(ConfigManager.systemLanguage);
    ResourceManager.__tempHideCtn?.setActive(false);
    startGame(stageRoot, uiRoot);
};
