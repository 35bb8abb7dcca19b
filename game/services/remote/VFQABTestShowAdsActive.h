#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

/// Shows or hides an object (an ad button, its replacement) by the "showAds" switch, and for a
/// no-more-lives offer also by the levels of "showNoMoreLivesAds". Applied each time it becomes
/// active.
class VFQABTestShowAdsActive : public engine::Component {
public:
    /// True: the object is shown when ads are on; false: shown when they are off.
    bool ShowIfShowAds() const { return showIfShowAds_; }
    void SetShowIfShowAds(bool value) { showIfShowAds_ = value; }
    bool IsNoMoreLives() const { return isNoMoreLives_; }
    void SetIsNoMoreLives(bool value) { isNoMoreLives_ = value; }
    /// The object switched; when absent, this component's own object.
    engine::SceneObject* ObjectToShow() const { return objectToShow_.Get(); }
    void SetObjectToShow(engine::SceneObject* object) { objectToShow_ = object; }

protected:
    void OnEnable() override;

private:
    bool showIfShowAds_ = true;
    bool isNoMoreLives_ = false;
    engine::Handle<engine::SceneObject> objectToShow_;
};
