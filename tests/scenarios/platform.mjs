// Ads, the SDK's start and analytics, as the scripts see them.
import { AdManager, MessageManager, SDKManager, StatisticsManager } from "native";
import { frames, phone } from "host";

function expectSame(actual, expected) {
    const [got, wanted] = [actual, expected].map((value) => JSON.stringify(value));
    if (got !== wanted) throw new Error(`got ${got}, wanted ${wanted}`);
}

const heard = [];
const listen = (name, data) => heard.push([name, data]);
async function heardIn(frameCount) {
    await frames(frameCount);
    return heard.splice(0);
}

function channel(id) {
    const ads = AdManager.GetManagerByID(id);
    ads.RegisterEvent(listen);
    ads.Init(JSON.stringify({ adVideoId: "v", adInterstitialId: "i" }));
    return ads;
}

// Simulated channels: what is raised together arrives reversed.
expectSame(AdManager.GetManagerByID(null) === AdManager.GetManagerByID("dev"), true);
channel("dev").ShowVideoAd("unit");
expectSame(await heardIn(2), [["9", "unit"], ["8", null]]);
channel(AdManager.MOPUB).ShowVideoAd("unit");
expectSame(await heardIn(2), [["9", "unit"], ["8", `{"unitID":"unit","arg3":0}`]]);

// The publisher's channel: starting the SDK preloads a video, and each close loads the next ad.
const ads = channel(AdManager.ZAVRIK);
MessageManager.tsDelegate = listen;
SDKManager.init("");
expectSame(await heardIn(40), [["event_init_result", null], ["5", "v"]]);
expectSame([ads.HasVideoAd(), ads.HasInterstitialAd()], [true, false]);
expectSame(await heardIn(40), [["2", "i"]]);
ads.ShowInterstitialAd();
expectSame(await heardIn(40), [["8", `{"unitID":"i"}`], ["4", "i"], ["2", "i"]]);

// Analytics: only a started channel reports, and it starts only once.
phone.received();
StatisticsManager.TrackEvent(StatisticsManager.VASTREL, `{"early":true}`);
StatisticsManager.Init(StatisticsManager.VASTREL, "");
StatisticsManager.Init(StatisticsManager.VASTREL, `{"again":true}`);
StatisticsManager.TrackEvent(StatisticsManager.VASTREL, `{"level":3}`);
expectSame(phone.received(), [{ event: "VASTREL_TRACK", params: null }, { event: "VASTREL_TRACK", params: { level: 3 } }]);
expectSame(["1", "3", "7"].map((id) => StatisticsManager.Init(id, "{}")), [null, null, ""]);
