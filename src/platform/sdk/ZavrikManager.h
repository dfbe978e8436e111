/*
 * Declares the single object that starts the publisher's SDK, receiving the outcome in its two
 * private callbacks.
 */
#pragma once

#include <string>
#include <string_view>

namespace cb {

// A forward declaration is enough for a reference parameter and spares includers PublisherSdk.h.
struct QVInitSuccessInfo;

/// Starts the publisher's SDK and opens its windows.
class ZavrikManager {
public:
    static constexpr std::string_view FRAMEWORKEVENT_ZAVRIK_SDK_INIT_SUCCESS = "FRAMEWORKEVENT_ZAVRIK_SDK_INIT_SUCCESS";

    static ZavrikManager& instance();

    void Init();
    void OpenPersonalPrivacySettingsWindow();
    void OpenAgeTip();
    void CloseDeviceInfo() {}

private:
    void InitSuccess(const QVInitSuccessInfo& info);
    void InitFail(int code, const std::string& message);
};

}  // namespace cb
