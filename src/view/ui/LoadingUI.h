#pragma once

#include "engine/scene/Component.h"

namespace cb {

class Button;
class Image;
class Text;

/// The loading screen: a progress bar, its texts and a hint button. There is one, made on its first show.
class LoadingUI final : public Component {
public:
    static inline Handle<LoadingUI> instance;

    Handle<Image> img_progress;
    Handle<Image> img_bar;  ///< as wide as the progress at 100
    Handle<Text> label_des;
    Handle<Text> label_des_1;
    Handle<Text> label_progress;
    Handle<Text> label_hint;
    Handle<Button> btn_tishi;
    float imgWid = 0;
    float currrentProgress = 0;  ///< 0 to 100

    /// Puts the loading screen under `ctn` and shows it, making it first when there is none.
    static void showLoading(SceneObject* ctn);
    static void closeLoading();

    void setProgress(float progress);
    /// Up to 100 at most.
    void addProgress(float progress);
    void SetHintState(bool isActive);
    /// Covers the logical screen.
    void setTishiImg();

    void onCreate() override;
};

}  // namespace cb
