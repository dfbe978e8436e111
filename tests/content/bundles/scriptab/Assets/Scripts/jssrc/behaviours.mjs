import { ConfigManager, ResourceManager } from "native";

ResourceManager.initStageAction = (stageRoot, uiRoot) => {
    Object.assign(globalThis, { stageRoot, uiRoot });
    ConfigManager.OnConfigGroupLoadComplete();
};
