/*
 * Checks the ad, login and statistics services against a desktop SDK and a simulated phone, mostly
 * through the messages that they send to the scripts. `SetUp` boots the app and then hooks one
 * recorder to both the message manager and the ad manager, so `_heard` keeps the messages of both
 * as "name data", in order of arrival. `heardIn` runs frames and empties that list, so a call
 * gives only what came since the last one. The analytics test needs no app and calls the parsers
 * directly.
 */
#include <gmock/gmock.h>

#include "app/DesktopBridge.h"
#include "app/DesktopSdk.h"
#include "engine/device/StoredSettings.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/MessageManager.h"
#include "platform/ads/AdManager.h"
#include "platform/analytics/StatisticsChannels.h"
#include "platform/sdk/GoogleManager.h"
#include "platform/sdk/SDKManager.h"
#include "support/AppFixture.h"

namespace cb {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

class Services : public AppFixture {
protected:
    void SetUp() override {
        boot();
        const auto record = [this](const OptionalText& name, const OptionalText& data) {
            _heard.push_back(*name + " " + data.value_or("null"));
        };
        MessageManager::tsDelegate = record;
        ads.RegisterEvent(record);
        ads.Init(R"({"adVideoId": "v", "adInterstitialId": "i"})");
    }

    // The cast is unchecked, so this holds only while the current core is the desktop one.
    static DesktopSdk& sdk() { return static_cast<DesktopSdk&>(*QVSDKCore::current); }

    /// What reaches the scripts within that many frames.
    Lines heardIn(int frameCount) {
        frames(frameCount);
        return std::exchange(_heard, {});
    }

    BaseAdManager& ads = AdManager::GetManagerByID("zavrik");

private:
    Lines _heard;
};

TEST_F(Services, AFailedLoadIsRetriedOnlyWhenAShowStartedIt) {
    sdk().loadsFail = true;
    const std::string videoFailed = R"(6 {"unitID":"v","errorCode":404})";
    const std::string interstitialFailed = R"(3 {"unitID":"i","errorCode":404})";

    EXPECT_FALSE(ads.HasVideoAd({}));
    frames(20);
    ads.RequestVideoAd({});
    frames(28);
    // Nothing has been asked of the SDK 28 frames after the request: a load waits first. The
    // single entry found below shows that the two early calls together lead to one load.
    EXPECT_THAT(sdk().requests, IsEmpty());
    EXPECT_THAT(heardIn(200), ElementsAre(videoFailed));
    EXPECT_THAT(sdk().requests, ElementsAre("load video v for desktop"));
    ads.ShowVideoAd({});
    // One failure comes from the load that the show starts, the other from its one retry.
    EXPECT_THAT(heardIn(200), ElementsAre(videoFailed, videoFailed));

    ads.RequestInterstitialAd({});
    EXPECT_THAT(heardIn(200), ElementsAre(interstitialFailed));
    ads.ShowInterstitialAd({});
    EXPECT_THAT(heardIn(200), ElementsAre(interstitialFailed, interstitialFailed));
}

TEST_F(Services, EachEndOfAVideoHasItsCodesAndOnlyACloseReloads) {
    using Show = DesktopSdk::Show;
    // Code 9 marks the close and the 5 after it the reload, so the last three cases, which have no
    // 9, must have no 5 either.
    const std::pair<Show, Lines> cases[] = {
        {Show::Completed, {R"(8 {"unitID":"v"})", "9 v", "5 v"}},
        {Show::ClosedEarly, {"9 v", "5 v"}},
        {Show::Skipped, {R"(7 {"unitID":"v","errorCode":"expressrewardAd OnSkippedVideo for Android"})"}},
        {Show::FailedToShow, {R"(7 {"unitID":"v","errorCode":404})"}},
        {Show::BrokenVideo, {R"(7 {"unitID":"v","errorCode":"errCode"})"}},
    };
    for (const auto& [show, codes] : cases) {
        ads.RequestVideoAd({});
        // Lets the load finish and throws away what it reported, so that only the show's codes are
        // compared.
        heardIn(40);
        sdk().nextShow = show;
        ads.ShowVideoAd({});
        EXPECT_THAT(heardIn(40), ElementsAreArray(codes));
    }
}

TEST_F(Services, AFailedSdkStartCarriesItsReasonAndLoadsNothing) {
    sdk().initFails = true;
    SDKManager::init({});
    EXPECT_THAT(heardIn(60), ElementsAre(HasSubstr(R"(event_init_result {"code":404,"message":")")));
    EXPECT_THAT(sdk().requests, ElementsAre("init"));
}

TEST_F(Services, AnAdEventForAReceiverFromBeforeARestartIsDropped) {
    runScript(R"(import { AdManager } from "native";
                 AdManager.GetManagerByID("mopub").RegisterEvent(() => console.log("stale"));)");
    // The callback belongs to the scripts of the run that ends here. The show then raises an event
    // for that manager, and the frames after it give a late call time to be logged.
    ResourceManager::Instance().restartGame();
    AdManager::GetManagerByID("mopub").ShowVideoAd("v");
    frames(3);
    EXPECT_EQ(countLogged("stale"), 0);
}

TEST_F(Services, ASignInReachesTheScriptsButNotTheLog) {
    GoogleManager::instance().Login("");
    EXPECT_THAT(phone().received.back(), HasSubstr("CJ_NATIVE_GOOGLE_LOGIN"));
    phone().send("JC_NATIVE_GOOGLE_LOGIN", Json::object({{"token", "s3cret"}}));
    EXPECT_EQ(heardIn(3).back(), R"(event_login_result {"result":1,"params":{"token":"s3cret"}})");
    phone().send("JC_NATIVE_GOOGLE_LOGINCACHE");
    EXPECT_EQ(heardIn(3).back(), R"(event_login_result {"result":4})");
    EXPECT_EQ(countLogged("s3cret"), 0);
}

TEST_F(Services, TheMediaSourceIsStoredOnceThePhoneKnowsIt) {
    AppsflyerManager channel;
    channel.TryGetMediaSource({});
    phone().answers["platform.Appsflyer.AppsflyerManager.getMediaSource"] = "poster";
    channel.TryGetMediaSource({});
    // No frame runs here, so the message must have been sent at once. That there is just one shows
    // that the first try, made without an answer, said nothing.
    EXPECT_THAT(heardIn(0), ElementsAre(R"(APPSFLYER_MEDIASOURCE {"mediaSource":"poster"})"));
    EXPECT_EQ(StoredSettings::getString("Appsflyer_MediaSource"), "poster");
}

TEST(Analytics, MessagesBecomeTypedPropertiesOrTextColumns) {
    const Json event = Json::parse(R"({"p": {"at": "DateTime:86400", "gone": null, "n": 2, "ok": true}})");
    BaseStatistics::Properties properties;
    TGAManager::ParseMessage(event, "p", properties);
    using testing::Pair;
    using Property = BaseStatistics::Property;
    EXPECT_EQ(properties.size(), 3u);
    EXPECT_TRUE(properties["at"] == Property(std::chrono::sys_seconds(std::chrono::hours(24))));
    EXPECT_TRUE(properties["n"] == Property(2.0));

    OrderedMap<std::string, std::string> columns;
    FlowStatisticsManager().ParseMessage(event, "p", columns);
    // The null is left out but still uses up its column: at, gone, n and ok stand for tab_a to
    // tab_d, so tab_b is absent.
    EXPECT_THAT(std::vector(columns.begin(), columns.end()),
                ElementsAre(Pair("tab_a", "1970-01-02 00:00:00"), Pair("tab_c", "2"), Pair("tab_d", "true")));
}

}  // namespace
}  // namespace cb
