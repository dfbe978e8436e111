/*
 * Exposes device facts, stored settings, resources, configuration tables, messages, audio and
 * general utilities to scripts. The entry function passes one module through six helpers, each of
 * which describes a related group of classes. Functions whose C++ signature suits scripts are
 * bound directly, while small lambdas adapt the others, mostly to accept null for a text or to fix
 * which arguments a script may give. Null handling rests on a local text type and its conversion,
 * which therefore come before the helpers that use them.
 */
#include "bindings/Bindings.h"
#include "bindings/ConvertPoint.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/device/Device.h"
#include "engine/device/StoredSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/script/Binder.h"
#include "framework/bytes/RijndaelTools.h"
#include "framework/config/ConfigManager.h"
#include "framework/resources/ResourceManager.h"
#include "framework/services/AudioManager.h"
#include "framework/services/MessageManager.h"
#include "framework/update/VersionManager.h"
#include "framework/utils/CommonUtil.h"
#include "framework/utils/FileTools.h"

namespace cb {

namespace {

/// A text for which a script may pass null, meaning "".
struct TextOrEmpty {
    // Owns its characters, so it does not depend on the script value it was read from.
    std::string text;

    // Lets the lambdas below hand the value straight to functions that take a string_view. The
    // view points into this object and must not be kept after it is gone; in the lambdas the
    // argument lives until the call returns.
    operator std::string_view() const { return text; }
};

}  // namespace

// A specialization has to stand in a namespace that encloses the primary template, which is why
// the unnamed namespace is closed before it and opened again after. It must also precede the first
// binding that converts a TextOrEmpty.
template <>
struct Convert<TextOrEmpty> : ConvertKind<ScriptIn::Kind::Text, true> {
    // Null is tested first, so toText is reached only for a value that is not null. Null and ""
    // give the same result, and the called function cannot tell them apart.
    static TextOrEmpty from(ScriptIn in) { return {in.isNull() ? "" : in.toText()}; }
};

namespace {

// Describes the device facts, which scripts can only read, and the key-value settings, which they
// can also change.
void bindDevice(ScriptModule& module) {
    // These properties have a getter and no setter. The lambdas run on access, so a folder set
    // after binding is still seen. For reachability a script gets the name made by nameOf, not the
    // enum value.
    module.statics("Device")
        .staticProperty("id", &Device::id)
        .staticProperty("model", [] { return Device::facts().model; })
        .staticProperty("reachability", [] { return Device::nameOf(Device::facts().reachability); })
        .staticProperty("dataFolder", [] { return Device::dataFolder; })
        .staticProperty("writableFolder", [] { return Device::writableFolder; });

    // The getters may be called with the key alone: the last argument is then "" for getString and
    // 0 for getInt and getFloat.
    module.statics("StoredSettings")
        .function("getString", &StoredSettings::getString, defaults(""))
        .function("getInt", &StoredSettings::getInt, defaults(0))
        .function("getFloat", &StoredSettings::getFloat, defaults(0))
        .function("hasKey", &StoredSettings::hasKey)
        .function("setString", &StoredSettings::setString)
        .function("setInt", &StoredSettings::setInt)
        .function("setFloat", &StoredSettings::setFloat)
        .function("deleteKey", &StoredSettings::deleteKey)
        .function("deleteAll", &StoredSettings::deleteAll)
        .function("save", &StoredSettings::save);
}

// Covers asset loading and the two version texts kept by VersionManager.
void bindResources(ScriptModule& module) {
    // Several entries are lambdas so that the script-side argument list is fixed here:
    // delayRestartGame is offered without arguments, and the two load methods take exactly a name,
    // a path and a bundle. Path and bundle may be null and then arrive as "", while the name is a
    // plain string_view without that treatment.
    module.type<ResourceManager>("ResourceManager")
        .staticProperty("Instance", &ResourceManager::Instance)
        .staticField("initStageAction", &ResourceManager::initStageAction)
        .staticProperty("__tempHideCtn", [] { return ResourceManager::__tempHideCtn; })
        .method("delayRestartGame", [](ResourceManager& self) { self.delayRestartGame(); })
        .method("luaLoadAsset", [](ResourceManager& self, std::string_view name, const TextOrEmpty& path,
                                   const TextOrEmpty& bundle) { return self.luaLoadAsset(name, path, bundle); })
        .method("luaLoadSpriteAsset",
                [](ResourceManager& self, std::string_view name, const TextOrEmpty& path, const TextOrEmpty& bundle) {
                    // Path and bundle turn into string views through the conversion operator of
                    // TextOrEmpty.
                    return self.luaLoadSpriteAsset(name, path, bundle);
                })
        .method("createObjectByPath", &ResourceManager::createObjectByPath)
        .method("preLoadAssetBundle", &ResourceManager::preLoadAssetBundle)
        .method("checkBundleHasLoaded", &ResourceManager::checkBundleHasLoaded)
        .method("getFinalAbName", &ResourceManager::getFinalAbName)
        .method("GetModelABName", &ResourceManager::GetModelABName)
        .method("GetDownLoadPath", &ResourceManager::GetDownLoadPath)
        .method("GetBundleInfo", &ResourceManager::GetBundleInfo)
        .method("GetString", &ResourceManager::GetString)
        .method("loadLocalFile", &ResourceManager::loadLocalFile)
        .method("Dispose", &ResourceManager::Dispose);

    // Bound by address, so a version that is assigned after binding is the one scripts read.
    module.statics("VersionManager")
        .staticField("localAppVersion", &VersionManager::localAppVersion)
        .staticField("currentAppVersion", &VersionManager::currentAppVersion);
}

// Gives scripts the configuration queries, most of which hand their result over as text.
void bindConfig(ScriptModule& module) {
    // Queries bound with defaults(false) may be called without their last flag. GetTranslateByTs
    // treats its two arguments differently: a null tid becomes "", whereas the table is passed on
    // as an OptionalText and is not replaced by "" here.
    module.statics("ConfigManager")
        .function("OnConfigGroupLoadComplete", &ConfigManager::OnConfigGroupLoadComplete)
        .function("InitHotCfgs", [](const TextOrEmpty& overrides) { ConfigManager::InitHotCfgs(overrides); })
        .function("GetAllCfgDataToString", &ConfigManager::GetAllCfgDataToString, defaults(false))
        .function("GetCfgDatasToString", &ConfigManager::GetCfgDatasToString, defaults(false))
        .function("GetCfgDatasByKeyToString", &ConfigManager::GetCfgDatasByKeyToString, defaults(false))
        .function("GetCfgDatasByMultyKeyToString", &ConfigManager::GetCfgDatasByMultyKeyToString, defaults(false))
        .function("GetCfgAllKeysToString", &ConfigManager::GetCfgAllKeysToString)
        .function("GetMultyCfgAllKeyByIdToString", &ConfigManager::GetMultyCfgAllKeyByIdToString)
        .function("GetCfgIdsByValueToString", &ConfigManager::GetCfgIdsByValueToString, defaults(false))
        .function("GetTranslateByTs",
                  [](const TextOrEmpty& tid, const OptionalText& table) {
                      return ConfigManager::GetTranslateByTs(tid, table);
                  })
        .function("SetLanguage", &ConfigManager::SetLanguage)
        .staticField("systemLanguage", &ConfigManager::systemLanguage);
}

// Both directions of the message exchange are bound here, along with the static fields that belong
// to it. For callNative the parameters may be null and arrive as "", but the event name has no
// such conversion.
void bindMessages(ScriptModule& module) {
    module.statics("MessageManager")
        .staticField("tsDelegate", &MessageManager::tsDelegate)
        .staticField("tsLogAction", &MessageManager::tsLogAction)
        .staticField("tempTSResultStr", &MessageManager::tempTSResultStr)
        .function("receiveTS", &MessageManager::receiveTS)
        .function("callNative",
                  [](std::string_view event, const TextOrEmpty& params) { MessageManager::callNative(event, params); });
}

// AudioPlayer is described before AudioManager, whose fields MusicPlayer, SoundPlayer and
// SoundPlayer2 scripts reach next.
void bindAudio(ScriptModule& module) {
    // Volume and mute go through setters, so a write runs the player's own code; clip and loop are
    // plain members. The state isPlaying has no setter and changes through play and stop.
    module.type<AudioPlayer, Component>("AudioPlayer")
        .field("clip", &AudioPlayer::clip)
        .field("loop", &AudioPlayer::loop)
        .property("volume", &AudioPlayer::volume, &AudioPlayer::setVolume)
        .property("mute", &AudioPlayer::mute, &AudioPlayer::setMute)
        .property("isPlaying", &AudioPlayer::isPlaying)
        .method("play", &AudioPlayer::play)
        .method("stop", &AudioPlayer::stop);

    // Am is read by a lambda at each access, so scripts get the current manager and not the one
    // present at binding. StopSound is registered twice under one name: one C++ overload takes no
    // argument, the other a text.
    module.type<AudioManager, Component>("AudioManager")
        .staticProperty("Am", [] { return AudioManager::Am; })
        .field("MusicPlayer", &AudioManager::MusicPlayer)
        .field("SoundPlayer", &AudioManager::SoundPlayer)
        .field("SoundPlayer2", &AudioManager::SoundPlayer2)
        .method("PlayMusic", &AudioManager::PlayMusic)
        .method("resumeMusic", &AudioManager::resumeMusic)
        .method("StopMusic", &AudioManager::StopMusic)
        .method("PlaySound", &AudioManager::PlaySound, defaults(false))
        .method("PlaySoundByVolume", &AudioManager::PlaySoundByVolume, defaults(false))
        .method("StopSound", overload<>(&AudioManager::StopSound))
        .method("StopSound", overload<std::string_view>(&AudioManager::StopSound))
        .method("setSoundIntervalMap", &AudioManager::setSoundIntervalMap);
}

// Collects time, hash, file, cipher and point helpers that do not belong to a larger group.
void bindUtilities(ScriptModule& module) {
    module.statics("CommonUtil")
        .staticField("timeManagerUpdate", &CommonUtil::timeManagerUpdate)
        .staticField("timeManagerUpdateLater", &CommonUtil::timeManagerUpdateLater)
        .staticField("tempSetValue", &CommonUtil::tempSetValue)
        .function("GetPlatformString", &CommonUtil::GetPlatformString)
        .function("EncodingToMd5", &CommonUtil::EncodingToMd5)
        .function("GetTimeStamp", &CommonUtil::GetTimeStamp)
        .function("GetMiniStampToTs", &CommonUtil::GetMiniStampToTs)
        .function("GetWeiMiaoToTs", &CommonUtil::GetWeiMiaoToTs);

    module.statics("TableUtils").function("base64Decode", &TableUtils::base64Decode);

    module.statics("FileTools")
        .function("saveFileByStr", &FileTools::saveFileByStr)
        .function("getFileStr", &FileTools::getFileStr);

    // An instance is built from two byte arrays and works on bytes, while AesEncrypt and
    // AesDecrypt are called on the class and work on text. Decrypt passes a length of 0 when a
    // script gives none. The text may be null and counts as "", but the key must be a real text.
    module.type<RijndaelTools>("RijndaelTools")
        .constructor<Bytes, Bytes>()
        .method("Encrypt", [](RijndaelTools& self, const Bytes& plain) { return self.Encrypt(plain); })
        .method(
            "Decrypt",
            [](RijndaelTools& self, const Bytes& cipher, int length) { return self.Decrypt(cipher, length); },
            defaults(0))
        .function("AesEncrypt",
                  [](const TextOrEmpty& text, std::string_view key) { return RijndaelTools::AesEncrypt(text, key); })
        .function("AesDecrypt",
                  [](const TextOrEmpty& text, std::string_view key) { return RijndaelTools::AesDecrypt(text, key); });

    // Scripts hold a ScriptPoint, since a plain PointExpand is not an Object. Missing coordinates
    // are 0, so a point made from 5 alone is (5, 0, 0). The members are inherited, so a pointer to
    // one names the class that declares it; the explicit template arguments convert it to a member
    // of ScriptPoint.
    module.type<ScriptPoint>("PointExpand")
        .constructor([](float x, float y, float z) { return PointExpand(x, y, z); }, defaults(0, 0, 0))
        .field<ScriptPoint, float>("x", &ScriptPoint::x)
        .field<ScriptPoint, float>("y", &ScriptPoint::y)
        .field<ScriptPoint, float>("z", &ScriptPoint::z)
        .method("reset", [](ScriptPoint& self) { self.reset(); })
        .method("toString", [](ScriptPoint& self) { return self.toString(); });
}

}  // namespace

// The helpers share nothing but the module they add to.
void bindFramework(ScriptModule& module) {
    bindDevice(module);
    bindResources(module);
    bindConfig(module);
    bindMessages(module);
    bindAudio(module);
    bindUtilities(module);
}

}  // namespace cb
