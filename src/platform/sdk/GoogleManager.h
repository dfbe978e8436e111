#pragma once

#include <string_view>

#include "framework/services/MessageManager.h"

namespace cb {

/// A sign-in that the phone side carries out. Its results reach the scripts through `SDKManager`.
class GoogleManager : public IMessgae {
public:
    /// Made on first use, when it also starts listening to the phone side.
    static GoogleManager& instance();

    void Init(std::string_view initData);
    void Login(std::string_view loginData);
    void LoginOut();
    void checkCacheLogin();

    void receiveMessgae(std::string_view eventName, const Value& datas) override;

private:
    GoogleManager();
};

}  // namespace cb
