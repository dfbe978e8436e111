// Tables, translations and messages, as the scripts see them in the real game.
import { ConfigManager, MessageManager } from "native";
import { expectError, frames, phone, sendEnvelope } from "host";

function expectSame(actual, expected) {
    const [got, wanted] = [actual, expected].map((value) => JSON.stringify(value));
    if (got !== wanted) throw new Error(`got ${got}, wanted ${wanted}`);
}

// The table file, loaded again.
ConfigManager.OnConfigGroupLoadComplete();
const textIds = JSON.parse(ConfigManager.GetCfgAllKeysToString("Translate"));
if (textIds.length < 2 || !textIds.every((id) => id.startsWith("#"))) throw new Error(`text ids ${textIds}`);
const [shown, changed] = textIds;

// A translation is its row's text in the language chosen, whether the id has its "#" or not.
const row = JSON.parse(ConfigManager.GetCfgDatasToString("Translate", shown));
expectSame(row.id, shown);
for (const language of ["en_US", "zh_CN", "zh_TW"]) {
    ConfigManager.SetLanguage(language);
    expectSame(ConfigManager.GetTranslateByTs(shown.slice(1), null), row[language]);
    expectSame(ConfigManager.GetTranslateByTs(shown, "Translate"), row[language]);
}
expectError("多语言配置缺失1:");
expectSame(ConfigManager.GetTranslateByTs("no_such_text", null), "#no_such_text");

// Overrides: merged into a row, a row of their own, and whole translations.
ConfigManager.SetLanguage("en_US");
ConfigManager.InitHotCfgs(
    JSON.stringify({
        Translate: { [changed]: { note: { by: "scenario" } }, "#scenario_only": { en_US: "Only here" } },
        GlobalParams: { scenarioValue: { num: 7 } },
    }),
);
const merged = JSON.parse(ConfigManager.GetCfgDatasToString("Translate", changed));
expectSame([merged.id, merged.note], [changed, { by: "scenario" }]);
expectSame(ConfigManager.GetCfgDatasByKeyToString("GlobalParams", "scenarioValue", "num"), "7");
expectSame(ConfigManager.GetTranslateByTs("scenario_only", null), "Only here");
expectSame(JSON.parse(ConfigManager.GetCfgIdsByValueToString("Translate", "id", shown)), []);

// The bus: what the scripts send is logged on its way.
const logged = [];
const writeLog = MessageManager.tsLogAction;
MessageManager.tsLogAction = (type, line, tag) => logged.push([type, line, tag]);
MessageManager.receiveTS("SCENARIO_EVENT", "payload");
MessageManager.tsLogAction = writeLog;
expectSame(logged, [["echo", "echo:接收消息 SCENARIO_EVENT_payload", ""]]);

// The phone: envelopes out, and answers in, with "params" as JSON text.
const heard = [];
MessageManager.tsDelegate = (event, params) => heard.push([event, params]);
phone.received();
MessageManager.callNative("SCENARIO_ASK", JSON.stringify({ n: 1 }));
MessageManager.callNative("SCENARIO_BARE", "");
expectSame(phone.received(), [
    { event: "SCENARIO_ASK", params: { n: 1 } },
    { event: "SCENARIO_BARE", params: null },
]);
phone.send("SCENARIO_ANSWER", { n: 2 });
phone.send("SCENARIO_TEXT", "text");
phone.send("SCENARIO_NOTHING");
expectError("Malformed");
sendEnvelope("{not json");
await frames(2);
expectSame(heard, [
    ["SCENARIO_ANSWER", `{"n":2}`],
    ["SCENARIO_TEXT", `"text"`],
    ["SCENARIO_NOTHING", "null"],
]);
