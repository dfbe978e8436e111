// The first module. The game runs it at every start and restart, and then hands it the stage.
import { ConfigManager, MessageManager, ResourceManager } from "native";

const writers = { echo: console.log, warn: console.warn, error: console.error };
MessageManager.tsLogAction = (type, line) => writers[type](line);

ResourceManager.initStageAction = () => {
    ConfigManager.OnConfigGroupLoadComplete();
    ConfigManager.SetLanguage(ConfigManager.systemLanguage);
    ResourceManager.__tempHideCtn?.setActive(false);
};
