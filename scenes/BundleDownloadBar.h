#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace scenes {

/// While new levels download, shows how far the download has come: a bar that fills and
/// "Downloading new levels 40%" in the player's language. Hidden the rest of the time. The web
/// requests wake the frame loop as the parts arrive, so it moves without frames of its own.
class BundleDownloadBar : public engine::Component {
public:
    static constexpr const char* DOWNLOADING_LEVELS = "DOWNLOADING_LEVELS";

    /// What shows while a download runs.
    engine::Handle<engine::SceneObject> bar;
    engine::Handle<engine::RectTransform> fill;
    engine::Handle<engine::Text> label;
    float fullWidth = 0;

    /// The whole percentage shown, or -1 while hidden.
    int ShownPercent() const { return shownPercent_; }

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Show(int percent);

    int shownPercent_ = -2;
};

}  // namespace scenes
